#pragma once

#include "engine/core/component.h"

namespace vantorel {

// Removes its object a while after it is shown: switched off (isDisable) or destroyed.
class DestroyObj : public Component {
  public:
    int lifeTime = 1;  // seconds of game time
    bool isDisable = false;

    void OnEnable() override;

  private:
    Routine DisableLater();
};

}  // namespace vantorel
