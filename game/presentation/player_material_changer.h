#pragma once

#include "engine/core/component.h"

namespace vantorel {

// The lobby's two arrow buttons that step the player's body colour, while the equipped skin has
// no colour of its own. The choice is saved at once.
class PlayerMaterialChanger : public Component {
  public:
    int currentIndex = 0;  // the body colour shown (listColorsChar)

    void OnEnable() override;
    void leftButton();
    void rightButton();

  private:
    void Step(int by);
};

}  // namespace vantorel
