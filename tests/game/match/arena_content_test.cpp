// The shipped arenas: each loads, passes its checks, builds, and every node the game reads lies
// on the baked nav mesh, reachable, with as many points as the modes need.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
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
        req = ArenaRequirements::ForScene(name, RealCatalogue());
        ArenaStatus s = ArenaLayoutLoader::Load(ArenaLayoutLoader::DefaultDirectory(), name,
                                                ArenaModels::Shared(), req, layout);
        ASSERT_TRUE(s) << s.message;
        SceneManager::RegisterScene("ArenaContentTest", [this](Scene& scene) {
            world = ArenaBuilder::Build(layout, ArenaModels::Shared(), scene);
        });
        ASSERT_TRUE(SceneManager::LoadScene("ArenaContentTest"));
        DataLoader::gameSave = std::make_shared<GameSave>();
    }
    void TearDown() override { DataLoader::gameSave.reset(); }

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

    Engine e;
    std::string name;
    ArenaRequirements req;
    ArenaLayout layout;
    ArenaWorld world;
};

TEST_P(ArenaContent, EveryPointLiesOnTheNavMeshAndCanBeReached) {
    ASSERT_TRUE(NavMesh::isReady());
    const std::vector<Transform*> points = AllPoints();
    const Vector3 from = world.startGroups.at(0).node_Player->position();
    for (Transform* t : points) {
        ASSERT_NE(t, nullptr);
        const std::string& n = t->gameObject()->name;
        NavMeshHit hit;
        ASSERT_TRUE(NavMesh::SamplePosition(t->position(), hit, 0.5f)) << n;
        EXPECT_LT(hit.distance, 0.3f) << n;
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath(from, t->position(), NavMesh::AllAreas, path)) << n;
        EXPECT_EQ(path.status, NavMeshPathStatus::Complete) << n;
    }
}

TEST_P(ArenaContent, EveryStartGroupHasThePointsItsModesNeed) {
    AllNodes* nodes = world.allNodes.get();
    ASSERT_NE(nodes, nullptr);
    EXPECT_EQ(AllNodes::Instance.get(), nodes);
    ASSERT_GE(nodes->nodes_Player.size(), 4u);
    EXPECT_EQ(nodes->nodes_StartGame.size(), layout.startGame.size());
    EXPECT_EQ(nodes->nodes_MoveAI.size(), layout.moveAI.size());
    EXPECT_LE(world.energyPickups, static_cast<int>(nodes->nodes_MoveAI.size()));
    GameSave& save = *DataLoader::gameSave;
    if (name == EnumName(FormUI::FormZombieCity)) {
        // Every day's fighters get a start point, first list and re-entry list alike.
        save.idMode = 2;
        for (int day = 0; day < RealCatalogue().DayCount(); day += 7) {
            save.zombie_level = day;
            const int fighters = RealCatalogue().DayRecord(day)->maxEnemyExist;
            for (int i = 0; i < 10; ++i) {
                EXPECT_GE(static_cast<int>(nodes->getNode_StartGame(false).size()), fighters) << day;
                EXPECT_GE(static_cast<int>(nodes->getNode_StartGame(true).size()), fighters) << day;
            }
        }
        return;
    }
    // Every map this arena plays starts its whole field from any one group.
    save.idMode = 1;
    save.playTime = 10;
    int maps = 0;
    for (const Data_Map& map : RealCatalogue().listMap) {
        if (EnumName(map.formUI) != name) continue;
        ++maps;
        for (const Node_StartPlayer& g : nodes->nodes_Player)
            EXPECT_GE(static_cast<int>(g.node_Zombie.size()) + 1, map.maxAI)
                << g.node_Player->gameObject()->name;
        for (int i = 0; i < 20; ++i)
            EXPECT_GE(static_cast<int>(nodes->getNode_StartGame(false).size()), map.maxAI);
    }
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

INSTANTIATE_TEST_SUITE_P(Shipped, ArenaContent,
                         ::testing::Values("FormGamePlay_0", "FormGamePlay_1", "FormGamePlay_2",
                                           "FormZombieCity"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

}  // namespace
}  // namespace vantorel
