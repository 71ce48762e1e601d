// What the arena paints: the ground picture and the buildings' facades.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "game/match/arena_building_mesh.h"
#include "game/match/arena_facade_painter.h"
#include "game/match/arena_ground_painter.h"
#include "game/match/arena_models.h"

namespace vantorel {
namespace {

Color Pixel(const Texture& t, float u, float v) {
    const int x = std::clamp(static_cast<int>(u * t.width()), 0, t.width() - 1);
    const int y = std::clamp(static_cast<int>(v * t.height()), 0, t.height() - 1);
    const uint8_t* p = &t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4];
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

bool Near(const Color& a, const Color& b, float tol) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// A 40 m ground: a street along z = -10, a park in the north-west, a pond in the north-east and
// a building in the south-east.
TEST(ArenaGroundPainter, PaintsEachThingWhereTheLayoutPutsIt) {
    ArenaLayout l;
    l.groundSize = Vector2(40, 40);
    l.pixelsPerMetre = 4;
    l.streets.push_back({"main", Vector2(-20, -10), Vector2(20, -10), 8, 2, StreetMarking::None,
                         StreetSurface::Asphalt, false});
    l.areas.push_back({"park", ArenaAreaKind::Park, Vector2(-10, 10), Vector2(10, 10), 0, 0});
    l.areas.push_back({"pond", ArenaAreaKind::Water, Vector2(10, 10), Vector2(10, 10), 0, 0});
    ArenaBuilding b;
    b.position = Vector2(10, 5);
    b.size = Vector3(6, 10, 4);
    l.buildings.push_back(b);
    auto t = ArenaGroundPainter::Paint(l);
    ASSERT_EQ(t->width(), 160);
    auto at = [&](float x, float z) { return Pixel(*t, (x + 20) / 40, (z + 20) / 40); };
    const ArenaGroundColors& g = l.groundColors;
    EXPECT_TRUE(Near(at(0, -10), g.asphalt, 0.05f));
    EXPECT_TRUE(Near(at(-10, 10), g.grass, 0.08f));
    // Deep water is darker than its edge (away from the odd white ripple).
    float deepest = 1.0f;
    for (float dx = -1; dx <= 1; dx += 0.25f) deepest = std::min(deepest, at(10 + dx, 10).b);
    EXPECT_LT(deepest, g.water.b + 0.01f);
    EXPECT_GT(at(10, 10).b, at(10, 10).r);
    EXPECT_TRUE(Near(at(-15, 2), g.pavement, 0.05f));
    // Contact shadow next to the building's north face, none far from it.
    EXPECT_LT(at(10, 3.2f).g, at(-15, 2).g - 0.05f);
    // A 400 m ground stays within the cap.
    l.groundSize = Vector2(400, 400);
    EXPECT_FLOAT_EQ(ArenaGroundPainter::PixelsPerMetre(l), ArenaGroundPainter::kMaxPixels / 400.0f);
}

TEST(ArenaFacadePainter, TheBandCarriesTheRoofColour) {
    ArenaBuildingColors c;
    c.wall = Color(0.9f, 0.6f, 0.5f, 1);
    c.roof = Color(0.3f, 0.35f, 0.4f, 1);
    for (FacadeStyle style : {FacadeStyle::Windows, FacadeStyle::Glass, FacadeStyle::Shop,
                              FacadeStyle::Warehouse, FacadeStyle::House}) {
        auto t = ArenaFacadePainter::Facade(style, c, 3);
        ASSERT_TRUE(t->repeat);
        for (float u = 0.01f; u < 1.0f; u += 0.05f)
            ASSERT_TRUE(Near(Pixel(*t, u, ArenaBuildingMesh::BandV()), c.roof, 0.01f))
                << static_cast<int>(style) << " " << u;
    }
}

// A 10 m box model with a roof unit on top, fitted to 13 × 20 × 7 m.
TEST(ArenaBuildingMesh, StretchesTheBodyCarriesTheTopAndLaysWholeBaysOnTheWalls) {
    ArenaModels models;
    std::string err;
    ASSERT_TRUE(models.Load("building_t", R"({
        "materials": [{"color": [1, 1, 1]}, {"color": [1, 1, 1]}, {"color": [1, 1, 1]}],
        "parts": [{"primitive": "box", "size": [10, 10, 10], "position": [0, 5, 0]},
                  {"primitive": "box", "size": [2, 1, 2], "position": [0, 10.5, 0], "material": 2},
                  {"primitive": "box", "size": [1, 1, 0.2], "position": [0, 0.5, -5.1], "material": 1}],
        "arena": {"footprint": [10, 10, 10], "bay": 3, "floor": 3, "groundFloor": 1}})",
                            "building_t.json", &err))
        << err;
    const ArenaModelInfo& info = *models.Find("building_t");
    auto mesh = ArenaBuildingMesh::Make(info, Vector3(13, 20, 7));
    const Bounds b = mesh->bounds();
    EXPECT_NEAR(b.size().x, 13, 1e-3f);
    EXPECT_NEAR(b.max().y, 21, 1e-3f);            // the roof unit keeps its metre
    EXPECT_NEAR(b.min().z, -5.2f * 0.7f, 1e-3f);  // the door keeps to the front wall
    EXPECT_NEAR(b.max().z, 3.5f, 1e-3f);
    std::set<int> wallUs;
    for (size_t s = 0; s < mesh->subMeshes.size(); ++s) {
        const SubMesh& sm = mesh->subMeshes[s];
        for (uint32_t i = sm.indexStart; i < sm.indexStart + sm.indexCount; ++i) {
            const Vertex& v = mesh->vertices[mesh->indices[i]];
            if (s == 2) {
                EXPECT_NEAR(v.position.y - 20, v.position.y > 20.5f ? 1.0f : 0.0f, 1e-3f);
            }
            if (s == 1) {
                EXPECT_LE(v.position.y, 1.0f + 1e-3f);  // the ground floor keeps its height
            }
            if (s != 0 || std::abs(v.normal.y) > 0.5f) {
                EXPECT_FLOAT_EQ(v.uv.y, ArenaBuildingMesh::BandV());  // roofs, trims, details: the band
                continue;
            }
            // Walls: 13 m faces hold 4 bays, 7 m faces 2; 20 m hold 7 floors.
            wallUs.insert(static_cast<int>(std::lround(v.uv.x * ArenaBuildingMesh::kTileBays)));
            EXPECT_NEAR(v.uv.y * ArenaBuildingMesh::kTileFloors * 20.0f / 7.0f, v.position.y, 1e-3f);
        }
    }
    EXPECT_EQ(wallUs, (std::set<int>{0, 2, 4}));
    auto boxes = ArenaBuildingMesh::Colliders(info, Vector3(13, 20, 7));
    ASSERT_EQ(boxes.size(), 1u);  // the mesh's bounds by default
    EXPECT_NEAR(boxes[0].size.y, 21.0f, 1e-3f);
}

}  // namespace
}  // namespace vantorel
