#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/types.h"

namespace vantorel {

// The tutorial's course as the designer lays it out, under "course" in its arena file
// (assets/scenes/FormTutorial.json; read by TutorialCourseLoader, built by TutorialCourseBuilder).
// Metres and degrees on the arena's ground, as the rest of the layout: a position is (x, z), a
// rotation a turn about the vertical axis (0 faces +z, the way the match camera looks).
//
// The course is a row of stages. The first is open from the start; each of the others opens when
// the player reaches the trigger at the end of the one before: its gate sinks, the stage's arrows
// and floor signs come up, the banner moves on to its caption and the bots' name tags show. The
// last stage ends in the finish line, which ends the tutorial.

// A box on the ground that reacts when the player walks in (2.5 m high).
struct CourseZone {
    Vector2 center{0.0f};
    Vector2 size{4.0f};  // x, z
};

// Words painted on the floor, read from the match camera (their foot toward the camera).
struct CourseSign {
    std::string text;
    Vector2 position{0.0f};
    float rotation = 0.0f;
    float width = 8.0f;  // metres; the height follows the text
    Color color{1.0f, 1.0f, 1.0f, 0.92f};
};

// A chevron on the floor pointing the way (along its rotation).
struct CourseArrow {
    Vector2 position{0.0f};
    float rotation = 0.0f;
};

// A line across the way, from one side to the other.
struct CourseLine {
    Vector2 from{0.0f};
    Vector2 to{0.0f};
};

struct CourseStage {
    std::string name;
    std::string caption;  // the banner's words while this stage is the player's
    std::vector<CourseArrow> arrows;
    std::vector<CourseSign> signs;
    // Every stage but the last: the gate that closes the way on, and the trigger before it that
    // opens the next stage.
    std::optional<CourseLine> gate;
    std::optional<CourseZone> trigger;
    // The last stage: the finish line, the tutorial's end.
    std::optional<CourseZone> finish;
};

// A standing opponent of the tutorial, on one of the start group's points (nodes.startGroups[0]
// .zombies), with its name and colour (an index into the catalogue's colours).
struct CourseBot {
    std::string point;
    std::string name;
    int colour = 0;
};

struct TutorialCourse {
    std::vector<CourseBot> bots;
    std::vector<CourseStage> stages;
};

}  // namespace vantorel
