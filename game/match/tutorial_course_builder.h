#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "game/match/tutorial_course.h"

namespace vantorel {

class EndTut;
class GameObject;
class GUIManager;
class Leader;
class Transform;
class TweenPosition;
struct ArenaWorld;

// What the course builder made, for the scene and for whoever inspects it (tests, review scenes).
struct TutorialCourseParts {
    std::vector<Ref<GameObject>> stages;    // each stage's arrows and floor signs; only the first shown
    std::vector<Ref<GameObject>> gates;     // the gate closing each stage but the last
    std::vector<Ref<EndTut>> triggers;      // the stage triggers, then the finish
    std::vector<Ref<GameObject>> captions;  // the banner's card of each stage (form canvas)
    Ref<TweenPosition> bannerLeave;         // takes the whole banner off the top when played
    std::vector<Ref<Leader>> bots;          // in the fighter list's order (slots 1, 2, …)
};

// Builds the tutorial's course into the scene under construction, from the course of its arena:
//   - each stage's floor pieces (arrows, signs) under "Course/Stage_<k>", the first one shown,
//     the others hidden until the trigger before them;
//   - each gate: its barrier sections ("Bars", which sink when the gate opens) and the solid block
//     across the way ("Block", what the stage trigger hides);
//   - the stage triggers (EndTut id 0) with their tweens, and the finish (EndTut id 1) with its
//     arch and chequered line;
//   - the banner at the top of `formCanvas`: one card per stage ("STEP k OF n" and the caption),
//     which the stage triggers slide in and out;
//   - the opponents, inactive (FormTutorial's Show dresses and shows them), on their points of the
//     first start group, appended to the screen manager's fighter list after the player.
// Floor signs are painted only where something is drawn (a GL context); headless they are empty.
class TutorialCourseBuilder {
  public:
    static TutorialCourseParts Build(const TutorialCourse& course, const ArenaWorld& world, GUIManager& gui,
                                     Transform* formCanvas);

    // Seconds of the pieces' drop when their stage opens, and how far they fall, metres.
    static constexpr float kDropSeconds = 0.55f;
    static constexpr float kDropHeight = 2.5f;
    // The gate's sink when it opens.
    static constexpr float kSinkSeconds = 0.6f;
    static constexpr float kSinkDepth = 1.3f;
    static constexpr float kTriggerHeight = 2.5f;
    // Width of one barrier section of a gate, metres.
    static constexpr float kGateSection = 2.0f;
    // The layer of the gates' blocks, which the nav mesh leaves out.
    static constexpr int kGateLayer = 14;
};

}  // namespace vantorel
