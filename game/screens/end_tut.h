#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace vantorel {

class GameObject;
class TweenPosition;

// A trigger zone of the tutorial's course, reacting to the player's fighter only (a collider whose
// object carries the tag "Player").
//   id 0, a stage trigger: the next stage opens. obj_Disable hides (the gate's block), obj_Enable
//     shows (the next stage's arrows and floor signs), every tween of twn_Pos plays forward from
//     its start (the gate sinking, the new pieces coming up, the banner moving on), the trigger
//     switches itself off and every opponent's name tag shows.
//   any other id, the finish: the tutorial is done (once; nothing after the match has ended). The
//     player stops, the save marks the tutorial completed at the local time now (the Vazodo Rero
//     countdown runs from it), goes to Survival with the head start for its first match, and the
//     game leads on to the Survival zone's arena, where that match starts at once.
class EndTut : public Component {
  public:
    int id = 0;
    std::vector<Ref<TweenPosition>> twn_Pos;
    Ref<GameObject> obj_Disable;  // may be absent
    Ref<GameObject> obj_Enable;   // may be absent

    void OnTriggerEnter(Collider& other) override;

  private:
    void OpenNextStage();
    void Finish();
};

}  // namespace vantorel
