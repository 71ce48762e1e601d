#pragma once

#include <memory>

namespace vantorel {

class GUIManager;
class Indicator;
class Sprite;
class Transform;

// The name-tag pool of an arena or Vazodo Rero scene: kCount hidden tags under the screen
// manager's tag canvas, in GUIManager::listIndicator. Slot i serves fighter slot i; in Vazodo Rero
// slots 1 to 15 go to zombies late in a day and slot 16 is the boss's.
//
// A tag, in screen pixels at a 960-pixel-high screen (its locator scales it for others): the name
// in the fighter's colour over a rounded box in that colour holding the fighter's rank badge and
// score; off screen, a coloured arrow beside the box points toward the fighter.
class IndicatorPool {
  public:
    static constexpr int kCount = 17;
    // Pixels per tag unit at a 960-pixel-high screen: the score box widths (340/385/430 units)
    // come out 61 to 77 pixels wide there.
    static constexpr float kArtScale = 0.18f;

    // Fills gui.listIndicator (when it is empty) with kCount hidden tags; nothing without a tag
    // canvas. Scene builders call it inside their construction.
    static void Build(GUIManager& gui);
    // One hidden tag under `canvas` (its locator disabled until the tag is handed out).
    static Indicator* BuildTag(Transform* canvas, int slot);

    // The edge arrow: a rounded triangle pointing up, white for tinting.
    static std::shared_ptr<Sprite> ArrowSprite();
};

}  // namespace vantorel
