#pragma once

#include "engine/core/component.h"

namespace vantorel {

class Transform;

// The "tap to resume" overlay: a dim full-screen sheet over a paused game that lifts the global
// pause (GUIManager::isPause) and goes away at the next touch. Every scene has one, hidden, as
// GUIManager::obj_TouchToResume; the pause popup's continue button hides it too.
class TouchToResume : public Component {
  public:
    void Update() override;
    // The sheet's button: the same, but only while the game is paused.
    void BtnResume();

    // The overlay, hidden, filling `parent` (a canvas).
    static TouchToResume* Build(Transform* parent);

  private:
    void Resume();
};

}  // namespace vantorel
