#pragma once

#include <nlohmann/json_fwd.hpp>

#include "game/match/tutorial_course.h"

namespace vantorel {

class ContentReader;
struct ArenaLayout;

// Reads the tutorial's course from its arena file ("course", see TutorialCourse):
//
//   "course": {
//     "bots": [{"point": "B1", "name": "Rookie", "colour": 2}],   // a point of startGroups[0]
//     "stages": [{"name": "run", "caption": "Hold and drag to run",
//                 "arrows": [{"position": [0, -40], "rotation": 0}],
//                 "signs": [{"text": "DRAG TO RUN", "position": [0, -34], "rotation": 0,
//                            "width": 8, "color": "#FFFFFFEE"}],
//                 "gate": {"from": [-7, -20], "to": [7, -20]},      // every stage but the last
//                 "trigger": {"center": [0, -23], "size": [14, 3]}, // every stage but the last
//                 "finish": {"center": [0, 48], "size": [14, 3]}}]  // the last stage only
//   }
class TutorialCourseLoader {
  public:
    // Reads `course` into `out`; the first problem is recorded in `r`.
    static bool Read(ContentReader& r, const nlohmann::json& course, TutorialCourse& out);
    // What only the whole layout can tell: every bot stands on a point of the first start group,
    // and every piece of the course lies on the ground. An empty text when all is well, else the
    // problem, naming the entry and the field.
    static std::string Check(const ArenaLayout& layout);
};

}  // namespace vantorel
