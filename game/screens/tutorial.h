#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace vantorel {

class GameObject;
class RectTransform;
class Sprite;
class Transform;

// The steering hint of a match start: a hand sweeping along a figure-of-eight over the lower part
// of the screen, with "HOLD & DRAG TO MOVE". While a match runs it hides as soon as the finger
// goes down and comes back when it lifts; the third touch ends it for good, and so does the first
// touch of a practised player (a best Battle IO placing better than 6th or a Survival best score
// above 4). On desktop the steering keys and the stick count as the finger.
class Tutorial : public Component {
  public:
    // Touches after which the hint goes for good (it goes once the count passes this).
    static constexpr int kReleasesShown = 2;

    int amountRelease = 0;    // touches counted since the hint appeared
    Ref<GameObject> obj_All;  // the visible hint
    Ref<RectTransform> hand;  // moved along the figure-of-eight; may be absent

    void Awake() override;
    void Update() override;

    // Whether the save says the player knows how to steer.
    static bool isPractised();
    // The hint, inactive, under `parent` (a form canvas); the scene sets GUIManager::tutorial.
    static Tutorial* Build(Transform* parent);
    // The pointing hand, white with a dark rim.
    static std::shared_ptr<Sprite> HandSprite();

  private:
    // Hides the hint, and ends it for a practised player.
    void OnHeld();
    bool held_ = false;
    float sweep_ = 0;  // seconds along the figure-of-eight
};

}  // namespace vantorel
