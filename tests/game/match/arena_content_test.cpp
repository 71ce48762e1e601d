// The shipped arenas: each loads, passes its checks, builds, and every node the game reads lies
// on the baked nav mesh, reachable, with as many points as the modes need; wherever the player can
// go, the opponents' navigation can follow.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_baker.h"
#include "engine/nav/nav_mesh_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/combat/fighter_prefab.h"
#include "game/data/catalogue.h"
#include "game/data/catalogue_loader.h"
#include "game/data/data_loader.h"
#include "game/data/enums.h"
#include "game/data/game_save.h"
#include "game/match/arena_builder.h"
#include "game/match/arena_layout_loader.h"
#include "game/match/arena_models.h"
#include "game/match/arena_requirements.h"
#include "game/match/arena_validator.h"
#include "game/presentation/transparent_building.h"

namespace vantorel {
namespace {

// The static is filled on the first call and shared by the tests that follow in this process. A
// failed load is therefore reported once, in whichever test called first, and later callers get
// whatever the loader left in it.
const Catalogue& RealCatalogue() {
    static Catalogue c = [] {
        Catalogue cat;
        CatalogueStatus s = CatalogueLoader::Load(CatalogueLoader::DefaultDirectory(), cat);
        EXPECT_TRUE(s) << s.message;
        return cat;
    }();
    return c;
}

// The longest reach any fighter can open a match with: the farthest-flying weapon, the best range
// skin and the head start's first size level.
float LongestOpeningReach(const Catalogue& c) {
    float weapon = 0, skin = 0;
    for (const WeaponData& w : c.listWeapon)
        weapon = std::max(weapon, w.damagePrefab.speed * w.damagePrefab.lifeTime / 10);
    for (const Data_CharSkin& s : c.listCharSkin)
        if (s.property == Property_CharSkin::Range) skin = std::max(skin, s.valueProperty * 0.01f);
    const float huge = c.hugeBase + c.hugeLevelUp;
    return weapon * (1 + skin) * ((2 * huge - 1) * 0.58f + 1);
}

class ArenaContent : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        name = GetParam();
        // The requirements depend on the scene and on the catalogue, and must be known before the
        // load, which checks the layout against them.
        req = ArenaRequirements::ForScene(name, RealCatalogue());
        ArenaStatus s = ArenaLayoutLoader::Load(ArenaLayoutLoader::DefaultDirectory(), name,
                                                ArenaModels::Shared(), req, layout);
        ASSERT_TRUE(s) << s.message;
        // The arena is built inside the callback, so world stays empty until LoadScene has run it.
        // The callback captures this fixture and must not run once the fixture is gone.
        SceneManager::RegisterScene("ArenaContentTest", [this](Scene& scene) {
            world = ArenaBuilder::Build(layout, ArenaModels::Shared(), scene);
        });
        ASSERT_TRUE(SceneManager::LoadScene("ArenaContentTest"));
        // The node code reads the mode, the day and the number of matches played from this static
        // record. Each test gets a fresh one and TearDown drops it, so no setting leaks into the
        // next test.
        DataLoader::gameSave = std::make_shared<GameSave>();
    }
    void TearDown() override { DataLoader::gameSave.reset(); }

    // Null references are passed on as null pointers rather than skipped, so that the caller's
    // check can catch them.
    std::vector<Transform*> AllPoints() const {
        std::vector<Transform*> out;
        for (const Node_StartPlayer& g : world.startGroups) {
            out.push_back(g.node_Player.get());
            for (const auto& z : g.node_Zombie) out.push_back(z.get());
        }
        for (const auto& t : world.nodes_StartGame) out.push_back(t.get());
        for (const auto& t : world.nodes_MoveAI) out.push_back(t.get());
        return out;
    }

    // Declared first and so destroyed last: the references held by world are released while the
    // engine still exists.
    Engine e;
    std::string name;
    ArenaRequirements req;
    ArenaLayout layout;
    ArenaWorld world;
};

TEST_P(ArenaContent, EveryPointLiesOnTheNavMeshAndCanBeReached) {
    ASSERT_TRUE(NavMesh::isReady());
    const std::vector<Transform*> points = AllPoints();
    // Paths are tried from this single point only. If it reaches all the others, no point sits on
    // an island cut off from the rest.
    const Vector3 from = world.startGroups.at(0).node_Player->position();
    for (Transform* t : points) {
        ASSERT_NE(t, nullptr);
        const std::string& n = t->gameObject()->name;
        NavMeshHit hit;
        // The search radius is wider than the accepted distance: a point 0.4 m off the mesh is
        // found here and then fails below with its distance shown.
        ASSERT_TRUE(NavMesh::SamplePosition(t->position(), hit, 0.5f)) << n;
        EXPECT_LT(hit.distance, 0.3f) << n;
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath(from, t->position(), NavMesh::AllAreas, path)) << n;
        EXPECT_EQ(path.status, NavMeshPathStatus::Complete) << n;
    }
}

// Every spot a fighter of the starting size can walk to from a start point is one the opponents'
// navigation reaches too: the mesh comes within touching distance of it and is connected to the
// start. A spot the player could hide in (a strip behind a building, a gap between two) would let a
// zombie stall just out of reach. The walkable spots are found with the player's own capsule on a
// grid finer than the narrowest such strip; the mesh's links are followed once, from the start.
TEST_P(ArenaContent, EverySpotTheStartingPlayerCanReachIsReachableOverTheNavMesh) {
    ASSERT_TRUE(NavMesh::isReady());
    const NavMeshData* data = NavMeshSystem::Get()->data();
    ASSERT_NE(data, nullptr);
    std::vector<unsigned char> tile = data->tile;
    dtNavMesh mesh;
    ASSERT_TRUE(dtStatusSucceed(mesh.init(tile.data(), static_cast<int>(tile.size()), 0)));
    dtNavMeshQuery query;
    ASSERT_TRUE(dtStatusSucceed(query.init(&mesh, 64)));
    dtQueryFilter filter;
    filter.setIncludeFlags(0xffff);

    // The player's body at the starting size, as its mover sees it.
    const float huge = RealCatalogue().hugeBase;
    const ColliderShape body =
        CapsuleCollider::CapsuleShape(FighterPrefab::kBodyRadius, FighterPrefab::kBodyHeight, Vector3(huge));
    const float lift = FighterPrefab::kBodyHeight * 0.5f * huge;
    // An opponent as big touches the player when their centres are this close.
    const float touch = 2.0f * body.radius;

    auto nearest = [&](const Vector3& p, float reach, Vector3* at) -> dtPolyRef {
        const float c[3] = {p.x, p.y, p.z}, e[3] = {reach, 1.0f, reach};
        float n[3];
        dtPolyRef ref = 0;
        if (dtStatusFailed(query.findNearestPoly(c, e, &filter, &ref, n)) || !ref) return 0;
        if (at) *at = Vector3(n[0], n[1], n[2]);
        return ref;
    };
    // The polygons linked to the start's.
    const Vector3 start = world.startGroups.at(0).node_Player->position();
    std::set<dtPolyRef> linked;
    std::deque<dtPolyRef> open;
    if (dtPolyRef first = nearest(start, 1.0f, nullptr)) open.push_back(first);
    ASSERT_FALSE(open.empty()) << "the start is off the mesh";
    while (!open.empty()) {
        const dtPolyRef ref = open.front();
        open.pop_front();
        if (!linked.insert(ref).second) continue;
        const dtMeshTile* t = nullptr;
        const dtPoly* poly = nullptr;
        mesh.getTileAndPolyByRefUnsafe(ref, &t, &poly);
        for (unsigned int k = poly->firstLink; k != DT_NULL_LINK; k = t->links[k].next)
            if (t->links[k].ref && !linked.count(t->links[k].ref)) open.push_back(t->links[k].ref);
    }

    // The grid of spots the player's capsule fits, walked out from the start.
    constexpr float kStep = 0.25f;
    const int nx = static_cast<int>(layout.groundSize.x / kStep),
              nz = static_cast<int>(layout.groundSize.y / kStep);
    auto spot = [&](int i, int k) {
        return Vector3(-layout.groundSize.x * 0.5f + (static_cast<float>(i) + 0.5f) * kStep, 0.0f,
                       -layout.groundSize.y * 0.5f + (static_cast<float>(k) + 0.5f) * kStep);
    };
    PhysicsWorld& physics = *PhysicsWorld::Get();
    std::vector<signed char> free(static_cast<size_t>(nx * nz), -1);  // -1 not looked at yet
    auto fits = [&](int i, int k) {
        signed char& f = free[static_cast<size_t>(k * nx + i)];
        if (f < 0) {
            const Vector3 push =
                physics.CapsulePenetration(body.radius, body.halfHeight, spot(i, k) + Vector3(0, lift, 0));
            f = glm::length(push) < 1e-4f ? 1 : 0;
        }
        return f == 1;
    };
    std::vector<bool> seen(free.size(), false);
    std::deque<std::pair<int, int>> walk;
    const int si = static_cast<int>((start.x + layout.groundSize.x * 0.5f) / kStep);
    const int sk = static_cast<int>((start.z + layout.groundSize.y * 0.5f) / kStep);
    ASSERT_TRUE(fits(si, sk));
    walk.push_back({si, sk});
    seen[static_cast<size_t>(sk * nx + si)] = true;
    int walked = 0, stranded = 0;
    std::string examples;
    while (!walk.empty()) {
        const auto [i, k] = walk.front();
        walk.pop_front();
        ++walked;
        Vector3 at;
        const dtPolyRef ref = nearest(spot(i, k), touch, &at);
        const bool reached = ref && linked.count(ref) &&
                             glm::length(Vector2(at.x, at.z) - Vector2(spot(i, k).x, spot(i, k).z)) <= touch;
        if (!reached && ++stranded <= 5)
            examples += " (" + std::to_string(spot(i, k).x) + ", " + std::to_string(spot(i, k).z) + ")";
        for (const auto [di, dk] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int a = i + di, b = k + dk;
            if (a < 0 || b < 0 || a >= nx || b >= nz || seen[static_cast<size_t>(b * nx + a)]) continue;
            seen[static_cast<size_t>(b * nx + a)] = true;
            if (fits(a, b)) walk.push_back({a, b});
        }
    }
    EXPECT_GT(walked, nx * nz / 4) << "the walk from the start hardly went anywhere";
    EXPECT_EQ(stranded, 0) << "of " << walked << " spots the player can reach, e.g." << examples;
}

TEST_P(ArenaContent, EveryStartGroupHasThePointsItsModesNeed) {
    AllNodes* nodes = world.allNodes.get();
    ASSERT_NE(nodes, nullptr);
    EXPECT_EQ(AllNodes::Instance.get(), nodes);
    // Early Vazodo Rero days draw among groups 0 to 3, so four groups is the least that gives such
    // a draw its full choice.
    ASSERT_GE(nodes->nodes_Player.size(), 4u);
    EXPECT_EQ(nodes->nodes_StartGame.size(), layout.startGame.size());
    EXPECT_EQ(nodes->nodes_MoveAI.size(), layout.moveAI.size());
    EXPECT_LE(world.energyPickups, static_cast<int>(nodes->nodes_MoveAI.size()));
    GameSave& save = *DataLoader::gameSave;
    if (name == EnumName(FormUI::FormZombieCity)) {
        // Every day's fighters get a start point, first list and re-entry list alike.
        save.idMode = 2;
        // Days are sampled in steps of seven: 0, 7, 14 and so on. Staying below DayCount keeps the
        // record lookup in range.
        for (int day = 0; day < RealCatalogue().DayCount(); day += 7) {
            save.zombie_level = day;
            const int fighters = RealCatalogue().DayRecord(day)->maxEnemyExist;
            // The group is drawn at random, and the list's length can vary with it because start
            // points already used by the group are left out. Repeating the draw covers more than
            // one outcome.
            for (int i = 0; i < 10; ++i) {
                EXPECT_GE(static_cast<int>(nodes->getNode_StartGame(false).size()), fighters) << day;
                EXPECT_GE(static_cast<int>(nodes->getNode_StartGame(true).size()), fighters) << day;
            }
        }
        return;
    }
    // Every map this arena plays starts its whole field from any one group.
    save.idMode = 1;
    // With fewer than two finished matches the start is fixed at group 0; ten lets the draws below
    // reach the other groups.
    save.playTime = 10;
    int maps = 0;
    for (const Data_Map& map : RealCatalogue().listMap) {
        // More than one map may use the same arena, so each match is checked against its own
        // maxAI.
        if (EnumName(map.formUI) != name) continue;
        ++maps;
        // The extra one is the group's player point: nine zombie points are enough for a maxAI of
        // 10.
        for (const Node_StartPlayer& g : nodes->nodes_Player)
            EXPECT_GE(static_cast<int>(g.node_Zombie.size()) + 1, map.maxAI)
                << g.node_Player->gameObject()->name;
        for (int i = 0; i < 20; ++i)
            EXPECT_GE(static_cast<int>(nodes->getNode_StartGame(false).size()), map.maxAI);
    }
    // Without this, an arena that no map names would pass with nothing checked.
    EXPECT_GT(maps, 0);
}

TEST_P(ArenaContent, FightersStartApartAndReenterClearOfTheField) {
    AllNodes* nodes = world.allNodes.get();
    ASSERT_NE(nodes, nullptr);
    // Nobody opens the match within half as far again as the longest opening throw of the player:
    // the first seconds are the player's to look round in.
    const float clear = 1.5f * LongestOpeningReach(RealCatalogue());
    EXPECT_GT(clear, 9.0f);
    for (const Node_StartPlayer& g : nodes->nodes_Player) {
        const std::string& group = g.node_Player->gameObject()->name;
        std::vector<NodeFighter> field = {{g.node_Player->position(), 1}};
        for (const auto& z : g.node_Zombie) field.push_back({z->position(), 1});
        for (size_t b = 1; b < field.size(); ++b)
            EXPECT_GE(glm::length(field[b].position - field[0].position), clear) << group << " " << b;
        // Two fighters of the field never start inside each other (a grown fighter is ~1.5 m wide).
        for (size_t a = 0; a < field.size(); ++a)
            for (size_t b = a + 1; b < field.size(); ++b)
                EXPECT_GE(glm::length(field[a].position - field[b].position), 2.0f)
                    << group << " " << a << " " << b;
        // A bot coming back while the whole field stands on the group re-enters well away from it.
        for (int k = 0; k < 4; ++k) {
            Transform* back = nodes->getNodeReborn(1, field);
            ASSERT_NE(back, nullptr) << group;
            for (const NodeFighter& f : field)
                EXPECT_GT(glm::length(back->position() - f.position), 20.0f)
                    << group << " " << back->gameObject()->name;
        }
        // A zombie re-enters 20 to 50 m from a player standing on the group's player point.
        for (int k = 0; k < 10; ++k) {
            Transform* back =
                nodes->getNodeReborn_ZombieCity(3, std::span<const NodeFighter>(field.data(), 1));
            ASSERT_NE(back, nullptr) << group;
            const float d = glm::length(back->position() - g.node_Player->position());
            EXPECT_GT(d, 20.0f) << group;
            EXPECT_LT(d, 50.0f) << group;
        }
    }
}

TEST_P(ArenaContent, BuildingsAreWallsOnTheBuildingLayerDrawnInOpaqueWhite) {
    ASSERT_EQ(world.buildings.size(), layout.buildings.size());
    int volumes = 0;
    for (const Ref<GameObject>& b : world.buildings) {
        const std::string& n = b->name;
        EXPECT_EQ(b->tag, "MeshCollider") << n;
        EXPECT_EQ(b->layer, 13) << n;
        auto* collider = b->GetComponent<MeshCollider>();
        ASSERT_NE(collider, nullptr) << n;
        EXPECT_FALSE(collider->boxes().empty()) << n;
        auto* r = b->GetComponent<Renderer>();
        ASSERT_NE(r, nullptr) << n;
        ASSERT_GE(r->sharedMaterials().size(), 3u) << n;
        for (const auto& m : r->sharedMaterials()) {
            EXPECT_EQ(m->color(), Color(1.0f)) << n << " " << m->name;
            EXPECT_NE(m->mainTexture(), nullptr) << n << " " << m->name;
            EXPECT_FALSE(m->state().blending()) << n << " " << m->name;
            EXPECT_EQ(m->rawRenderQueue(), -1) << n << " " << m->name;
            // Any building can come between the camera and the fight: each opens over it.
            EXPECT_TRUE(m->state().seeThrough) << n << " " << m->name;
        }
        if (Transform* v = b->transform()->Find(n + "_SeeThrough")) {
            ++volumes;
            auto* box = v->gameObject()->GetComponent<BoxCollider>();
            ASSERT_NE(box, nullptr) << n;
            EXPECT_TRUE(box->isTrigger) << n;
            EXPECT_NE(v->gameObject()->layer, 13) << n;
            auto* tb = v->gameObject()->GetComponent<TransparentBuilding>();
            ASSERT_NE(tb, nullptr) << n;
            ASSERT_EQ(tb->listRenderer.size(), 1u) << n;
            EXPECT_EQ(tb->listRenderer[0].renderer.get(), r) << n;
            EXPECT_EQ(tb->listRenderer[0].material_Default, r->sharedMaterials()[0]) << n;
            // The see-through material stays opaque and opens round the player only.
            const Material& see = *tb->listRenderer[0].material_Transparent;
            EXPECT_TRUE(see.state().seeThrough) << n;
            EXPECT_FALSE(see.state().blending()) << n;
            EXPECT_EQ(see.color(), Color(1.0f)) << n;
        }
    }
    EXPECT_GT(volumes, 0);
}

TEST_P(ArenaContent, PropsThatStandUpOpenRoundThePlayerAndFlatOnesStayWhole) {
    GameObject* props = world.root->transform()->Find("Props")->gameObject();
    std::vector<Renderer*> drawn;
    props->GetComponentsInChildren<Renderer>(drawn, true);
    int standing = 0, flat = 0;
    for (const Renderer* r : drawn) {
        const bool tall = r->bounds().max().y >= 1.0f;
        (tall ? standing : flat) += 1;
        for (const auto& m : r->sharedMaterials()) {
            if (m->renderQueue() > RenderQueue::GeometryLast) continue;
            EXPECT_EQ(m->state().seeThrough, tall) << r->gameObject()->name << " " << m->name;
        }
    }
    EXPECT_GT(standing, 0);
    if (name != "FormGamePlay_0") return;
    // Downtown's trees and café umbrellas among them.
    for (const char* model : {"prop_tree", "prop_cafe_table"}) {
        bool found = false;
        for (const Renderer* r : drawn)
            found = found ||
                    (r->gameObject()->name.rfind(model, 0) == 0 && r->sharedMaterial()->state().seeThrough);
        EXPECT_TRUE(found) << model;
    }
}

// Each name serves as the scene to load and as the test's suffix, so it may hold only letters,
// digits and underscores. A new arena is covered only once it is listed here.
INSTANTIATE_TEST_SUITE_P(Shipped, ArenaContent,
                         ::testing::Values("FormGamePlay_0", "FormGamePlay_1", "FormGamePlay_2",
                                           "FormZombieCity"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

}  // namespace
}  // namespace vantorel
