#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/match/arena_layout.h"

namespace vantorel {

class ArenaModels;
struct ArenaRequirements;

// Reads an arena layout, assets/scenes/<scene>.json. Metres and degrees throughout; "#RRGGBB"
// colours; comments allowed; an unknown key is an error. The fields, with their defaults:
//
// {
//   "name": "FormGamePlay_0",     // the scene it is for; must be the file's name
//   "title": "Downtown",          // for people (logs, the art-review scene)
//   "base": "FormGamePlay_0",     // optional: start from that layout; every top-level key given
//                                 // here replaces the base's, and two more keys apply:
//   "replaceModels": {"prop_tree": "prop_tree_dead"},  // props of one model drawn with another
//   "addProps": [ ...props... ],  // props added to the base's
//   "ground": {"size": [120, 120], // x and z, centred on the origin (20 to 400)
//              "pixelsPerMetre": 8,  // painted detail (2 to 16; capped at 1024 pixels a side)
//              "colors": {"pavement", "asphalt", "marking", "curb", "grass", "plaza", "path",
//                         "water", "sand", "outside"}},  // each optional
//   "sky": {"background", "ambient", "ambientGround",      // colours
//           "fog": {"color": "#..", "start": 40, "end": 120}},  // no fog without it
//   "light": {"rotation": [50, -30, 0], "color": "#FFF5E6", "intensity": 1.0,
//             "shadowStrength": 0.6, "shadowDistance": 70},
//   "camera": {"fieldOfView": 60, "angle_1": 40, "rateXY_1": 1.05, "remapDistance_1": [10, 0],
//              "angle_CharSkin": 20, "rateXY_CharSkin": 1.3, "remapDistance_CharSkin": [5, 0],
//              "angle_2": 55, "localPosition_2": [0, 22, -15], "rate21_9": 1,
//              "cameraBack": 0},  // the camera's distance behind the rig's pivot
//   "buildingColors": [{"name": "cream", "wall", "roof", "glass", "trim", "accent",  // colours
//                       "litWindows": 0.0}],  // share of lit windows, 0 to 1
//   "streets": [{"name", "from": [x, z], "to": [x, z], "width": 8, "sidewalk": 2,
//                "marking": "dashed" | "double" | "none", "surface": "asphalt" | "cobble",
//                "crosswalks": true}],
//   "areas": [{"name", "kind": "pavement" | "plaza" | "park" | "path" | "parking" | "sand" |
//              "water", "center": [x, z], "size": [w, d], "rotation": 0, "corner": 0}],
//   "buildings": [{"name", "model": "building_…", "position": [x, z], "rotation": 0,
//                  "size": [w, h, d], "colors": "cream", "seeThrough": true}],
//   "props": [{"model": "prop_…", "position": [x, z], "rotation": 0, "scale": 1,
//              "solid": true|false}],  // solid: default from the model
//   "propLines": [{"model", "from": [x, z], "to": [x, z], "spacing": 8, "rotation": …,
//                  "scale": 1, "solid": …}],  // props every `spacing` metres from `from` to `to`;
//                                             // rotation defaults to the line's direction
//   "nodes": {
//     "startGroups": [{"player": POINT, "zombies": [POINT, …]}],
//     "startGame": [POINT, …],
//     "moveAI": [POINT, …]
//   },
//   "energyPickups": 0,           // energy pickups of a match, put on roaming points
//   "course": { ... }             // the tutorial's course (TutorialCourseLoader has its fields)
// }
// POINT = {"name": "P0", "position": [x, z], "rotation": yaw}; without a rotation a player point
// faces the camera (180), a group's other points face their player point, and every other point
// faces the arena's centre.
class ArenaLayoutLoader {
  public:
    // The text of another layout by scene name (for "base"); none when it does not exist.
    using BaseReader = std::function<std::optional<std::string>(const std::string& scene)>;

    // Reads a layout from text; `file` names it in messages. Only the form is checked here
    // (types, ranges, references between the file's own entries); ArenaValidator checks the rest.
    static ArenaStatus FromText(std::string_view file, std::string_view text, const BaseReader& readBase,
                                ArenaLayout& out);
    // Reads <dir>/<scene>.json and checks it with ArenaValidator; `out` is left as it was on failure.
    static ArenaStatus Load(const std::string& dir, const std::string& scene, const ArenaModels& models,
                            const ArenaRequirements& requirements, ArenaLayout& out);
    // assets/scenes of this build.
    static std::string DefaultDirectory();
    // A file's text; none when it cannot be read.
    static std::optional<std::string> ReadFile(const std::string& path);
};

}  // namespace vantorel
