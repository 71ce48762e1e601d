#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/types.h"
#include "game/match/tutorial_course.h"

namespace vantorel {

// One arena as the designer laid it out (assets/scenes/<scene>.json, read by ArenaLayoutLoader,
// checked by ArenaValidator, built by ArenaBuilder). World units are metres; the ground is centred
// on the origin; a "position" is a point (x, z) on the ground; a "rotation" is a turn about the
// vertical axis in degrees (0 faces +z, 90 faces +x).

// A named point the game reads: a start, re-entry or roaming point.
struct ArenaPoint {
    std::string name;
    Vector2 position{0.0f};  // x, z
    float rotation = 0.0f;   // yaw, degrees
};

// A start group: the player's start point and the other fighters' start points around it.
struct ArenaStartGroup {
    ArenaPoint player;
    std::vector<ArenaPoint> zombies;
};

enum class StreetMarking { None, Dashed, Double };
enum class StreetSurface { Asphalt, Cobble };

// A straight street: its roadway runs from `from` to `to`, `width` wide, with a pavement of
// `sidewalk` on each side.
struct ArenaStreet {
    std::string name;
    Vector2 from{0.0f};
    Vector2 to{0.0f};
    float width = 8.0f;
    float sidewalk = 2.0f;
    StreetMarking marking = StreetMarking::Dashed;
    StreetSurface surface = StreetSurface::Asphalt;  // cobbles take the asphalt colour
    bool crosswalks = true;                          // zebra crossings where it meets other streets
};

enum class ArenaAreaKind { Pavement, Plaza, Park, Path, Parking, Sand, Water };

// A painted patch of ground. Water cannot be walked on (the builder walls it off).
struct ArenaArea {
    std::string name;
    ArenaAreaKind kind = ArenaAreaKind::Plaza;
    Vector2 center{0.0f};
    Vector2 size{10.0f};
    float rotation = 0.0f;
    float corner = 0.0f;  // corner radius, metres
};

// The colours of one building look; facades, roofs and trims are painted from them.
struct ArenaBuildingColors {
    std::string name;
    Color wall{1.0f};
    Color roof{1.0f};  // also the floor bands of the facade
    Color glass{1.0f};
    Color trim{1.0f};         // parapets, cornices, plinths
    Color accent{1.0f};       // awnings, doors, rooftop details
    float litWindows = 0.0f;  // share of windows lit from inside (0..1), for dusk and night
};

struct ArenaBuilding {
    std::string name;
    std::string model;  // a building_ model of assets/models
    Vector2 position{0.0f};
    float rotation = 0.0f;
    Vector3 size{10.0f};     // footprint width (x), body height (y) and depth (z) before rotation
    int colors = 0;          // index into ArenaLayout::buildingColors
    bool seeThrough = true;  // turns see-through while the player stands behind it
};

struct ArenaProp {
    std::string model;  // a prop_ model of assets/models
    Vector2 position{0.0f};
    float rotation = 0.0f;
    float scale = 1.0f;
    int solid = -1;      // -1: as the model says; 0: fighters walk through; 1: it blocks them
    std::string source;  // "props[3]" or "propLines[1]", for messages
};

struct ArenaGroundColors {
    Color pavement{0.80f, 0.80f, 0.78f, 1.0f};  // the ground between everything else
    Color asphalt{0.33f, 0.35f, 0.39f, 1.0f};
    Color marking{0.95f, 0.95f, 0.92f, 1.0f};
    Color curb{0.88f, 0.88f, 0.86f, 1.0f};
    Color grass{0.45f, 0.70f, 0.35f, 1.0f};
    Color plaza{0.86f, 0.80f, 0.70f, 1.0f};
    Color path{0.82f, 0.74f, 0.58f, 1.0f};
    Color water{0.30f, 0.62f, 0.80f, 1.0f};
    Color sand{0.92f, 0.85f, 0.65f, 1.0f};
    Color outside{0.40f, 0.42f, 0.45f, 1.0f};  // beyond the arena's edge
};

struct ArenaSky {
    Color background{0.62f, 0.78f, 0.93f, 1.0f};
    Color ambient{0.55f, 0.58f, 0.66f, 1.0f};
    Color ambientGround{0.36f, 0.34f, 0.30f, 1.0f};
    bool fog = false;
    Color fogColor{0.62f, 0.78f, 0.93f, 1.0f};
    float fogStart = 40.0f;  // metres from the camera
    float fogEnd = 120.0f;
};

struct ArenaLight {
    Vector3 rotation{50.0f, -30.0f, 0.0f};  // Euler degrees of the sun; it shines along its forward
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;
    float shadowStrength = 0.6f;  // 0 none .. 1 black
    float shadowDistance = 70.0f;
};

// The camera rig's framing values (camFollower): lobby, wardrobe and match views.
struct ArenaCameraFraming {
    float fieldOfView = 60.0f;             // vertical, degrees
    float angle_1 = 40.0f;                 // lobby pitch, degrees
    float rateXY_1 = 1.05f;                // lobby depth ratio
    Vector2 remapDistance_1{10.0f, 0.0f};  // lobby distance (x)
    float angle_CharSkin = 20.0f;
    float rateXY_CharSkin = 1.3f;
    Vector2 remapDistance_CharSkin{5.0f, 0.0f};
    float angle_2 = 55.0f;                         // match pitch, degrees
    Vector3 localPosition_2{0.0f, 22.0f, -15.0f};  // match position of the rig from the player
    float rate21_9 = 1.0f;                         // tall-screen factor of localPosition_2
    // How far the camera sits behind the rig's pivot along the line of sight, metres: the part of
    // every framing that tall screens pull back.
    float cameraBack = 0.0f;
};

struct ArenaLayout {
    std::string file;   // where it was read from, for messages
    std::string name;   // the scene it is for
    std::string title;  // for people
    Vector2 groundSize{100.0f};
    int pixelsPerMetre = 8;  // detail of the painted ground
    ArenaGroundColors groundColors;
    ArenaSky sky;
    ArenaLight light;
    ArenaCameraFraming camera;
    std::vector<ArenaBuildingColors> buildingColors;
    std::vector<ArenaStreet> streets;
    std::vector<ArenaArea> areas;
    std::vector<ArenaBuilding> buildings;
    std::vector<ArenaProp> props;
    std::vector<ArenaStartGroup> startGroups;
    std::vector<ArenaPoint> startGame;
    std::vector<ArenaPoint> moveAI;
    int energyPickups = 0;
    std::optional<TutorialCourse> course;  // the tutorial's course; only its arena has one

    // World position of a ground point (y = 0).
    static Vector3 World(const Vector2& p) { return Vector3(p.x, 0.0f, p.y); }
};

// The outcome of reading or checking a layout: on failure one line naming the file, the entry and
// the field ("FormGamePlay_1.json: nodes.startGame[4] \"S04\": field \"position\": inside building
// \"b_12\"").
struct ArenaStatus {
    bool ok = true;
    std::string message;

    static ArenaStatus Ok() { return {}; }
    static ArenaStatus Fail(std::string m) { return {false, std::move(m)}; }
    explicit operator bool() const { return ok; }
};

}  // namespace vantorel
