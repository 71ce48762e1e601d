#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "game/screens/form_base.h"

namespace vantorel {

class GUIManager;
class Leader;
class RectTransform;
class Transform;

// The form of the tutorial scene "FormTutorial": a new player's first run through a short course
// (the scene's EndTut triggers open its stages and end it) against a few standing opponents that
// the tutorial's driver (TutManager) holds still. Show dresses the player from the save and each
// opponent from the scene (its colour, hit effect, name tag, weapon 0 in a random colour skin and
// a random single-piece skin), shows the steering hint and starts the match with the level_start
// report "Tut". The opponents' name tags stay hidden until the first stage trigger shows them, so
// the opening stage is only about running.
class FormTutorial : public FormBase {
  public:
    Ref<Leader> enemy;  // the opponent being prepared in Show
    // The course's banner leaving the screen; played once the match has ended (the results, or
    // the way on from the finish line, take the screen). May be absent.
    Ref<TweenPosition> twn_Pos_Banner;
    // The banner's card of each stage (the one on screen is the stage's).
    std::vector<Ref<RectTransform>> banner_Cards;

    void Start() override;
    void Show() override;
    void Update() override;
    // The lowest edge of the banner's card on screen: the course's opponents' tags keep under it.
    float HudTopRowBottom() const override;

    // The form on `formCanvas` with the screen manager's parts of the tutorial scene: the steering
    // hint, the name-tag pool (its canvas shown: the course needs no lobby) and the player's
    // floating texts; sets gui.formCurrent and gui.tutorial.
    static FormTutorial* Build(GUIManager& gui, Transform* formCanvas);

  private:
    void DressThePlayer();
    void DressTheOpponents();
    bool bannerGone_ = false;
};

}  // namespace vantorel
