// Art-review scenes of the arenas: each arena built from its layout, a few plain fighters on a
// start group's points and energy pickups on the first roaming points, seen the way a match
// sees them.
//   DemoArena_N       the match camera on the player (N: 0..2 the arenas, 3 the Vazodo Rero city)
//   DemoArenaLobby_N  the lobby framing
//   DemoArena_N_G     the match camera on start group G's player point
//   DemoArenaMap_N    the whole arena from above, with every node marked
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_library.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "game/data/catalogue.h"
#include "game/data/catalogue_loader.h"
#include "game/match/arena_builder.h"
#include "game/match/arena_layout_loader.h"
#include "game/match/arena_models.h"
#include "game/match/arena_requirements.h"
#include "game/presentation/clear_viewer.h"

namespace vantorel {

namespace {

// Registers a set of named scenes during static initialisation, each a callback that runs Build
// with an arena number, a view and a start group. Build loads the arena's layout against
// requirements drawn from the catalogue, turns it into a world, and then adds figures, pickups and
// a camera, in that order. The camera comes last because it is aimed from the chosen group's
// player point. The catalogue and the fighter model are loaded on first use and shared by later
// scenes. The arena number in a scene name is the index into this array.
const char* const kArenas[] = {"FormGamePlay_0", "FormGamePlay_1", "FormGamePlay_2", "FormZombieCity"};

// Chooses the camera set-up, and for Map also the node markers; fighters and pickups are placed
// the same way in all three.
enum class View { Match, Lobby, Map };

// Bobs and spins a pickup stand-in.
class Hover : public Component {
  public:
    // Writes the whole local position every frame, so any offset given to the object itself is
    // lost and its place must come from a parent. The height swings between 0.8 and 1.2, one cycle
    // taking about 2.1 seconds, and the 90 degrees per second make a full turn in 4.
    void Update() override {
        t_ += Time::deltaTime();
        transform()->SetLocalPosition(Vector3(0.0f, 1.0f + 0.2f * std::sin(t_ * 3.0f), 0.0f));
        transform()->Rotate(Vector3(0.0f, 90.0f * Time::deltaTime(), 0.0f));
    }

  private:
    float t_ = 0.0f;
};

// Loads on the first call only and is never freed, so the reference stays good for the rest of the
// run. A failed load is logged and not retried; callers still get the object and no sign of the
// failure.
const Catalogue& SharedCatalogue() {
    static Catalogue* c = [] {
        auto* cat = new Catalogue();
        CatalogueStatus s = CatalogueLoader::Load(CatalogueLoader::DefaultDirectory(), *cat);
        if (!s)
            Log::Error("Arena review: the catalogue did not load ({}); default node checks apply", s.message);
        return cat;
    }();
    return *c;
}

// The idle controller is created whether or not the model loads; ok is what StandIn checks before
// it instantiates from models.
struct Fighters {
    ModelLibrary models;
    std::shared_ptr<AnimatorController> idle;
    bool ok = false;
};

Fighters& SharedFighters() {
    static Fighters* f = [] {
        auto* x = new Fighters();
        std::string err;
        x->ok = x->models.LoadFile(std::string(VANTOREL_ASSETS_DIR) + "/models/fighter.json", &err);
        if (!x->ok) Log::Warning("Arena review: no fighter model ({}); capsules stand in", err);
        x->idle = std::make_shared<AnimatorController>();
        x->idle->AddState("Idle", PoseClip::Idle);
        return x;
    }();
    return *f;
}

// Places one figure at a node's position and rotation, but with a fixed scale of 1.25 instead of
// the node's. The index serves only the name; the caller picks the colour.
GameObject* StandIn(Scene& scene, Transform* parent, const Transform& node, const Color& shirt, int index) {
    Fighters& f = SharedFighters();
    GameObject* go = nullptr;
    if (f.ok) {
        go = f.models.Instantiate("fighter", parent);
        go->AddComponent<Animator>()->SetController(f.idle);
        // Colours the first material of the first renderer found, and leaves a model without a
        // renderer as it is.
        if (auto* body = go->GetComponentInChildren<Renderer>()) body->materials()[0]->SetColor(shirt);
    } else {
        go = scene.CreateGameObject("StandIn", parent);
        auto* r = go->AddComponent<MeshRenderer>(PrimitiveMesh::Capsule(0.4f, 1.8f));
        r->SetSharedMaterial(Material::Create("StandIn", shirt));
    }
    go->name = "StandIn_" + std::to_string(index);
    go->transform()->SetPosition(node.position());
    go->transform()->SetRotation(node.rotation());
    go->transform()->SetLocalScale(Vector3(1.25f));
    return go;
}

void Marker(Scene& scene, Transform* parent, const Vector3& at, const Color& c, float size) {
    GameObject* m = scene.CreateGameObject("Marker", parent);
    auto* r = m->AddComponent<MeshRenderer>(PrimitiveMesh::Cylinder(size, 0.3f, 12));
    r->SetSharedMaterial(Material::Create("Marker", c, ShaderKind::Unlit));
    r->shadowCastingMode = ShadowCastingMode::Off;
    m->transform()->SetPosition(at + Vector3(0, 0.2f, 0));
}

void Build(Scene& scene, int arena, View view, int groupIndex = 0) {
    const std::string name = kArenas[arena];
    ArenaLayout layout;
    // Has to be worked out before the layout loads, since the loader takes it as an input.
    const ArenaRequirements req = ArenaRequirements::ForScene(name, SharedCatalogue());
    ArenaStatus s = ArenaLayoutLoader::Load(ArenaLayoutLoader::DefaultDirectory(), name,
                                            ArenaModels::Shared(), req, layout);
    if (!s) {
        Log::Error("Arena review: {}", s.message);
        return;
    }
    ArenaWorld w = ArenaBuilder::Build(layout, ArenaModels::Shared(), scene);
    // Leaves the arena standing without fighters or camera. It also protects the modulo below,
    // which would otherwise divide by zero.
    if (w.startGroups.empty()) return;

    GameObject* cast = scene.CreateGameObject("Fighters");
    const Color shirts[] = {{0.2f, 0.55f, 0.95f, 1}, {0.95f, 0.35f, 0.3f, 1}, {0.35f, 0.8f, 0.35f, 1},
                            {0.95f, 0.75f, 0.2f, 1}, {0.7f, 0.4f, 0.9f, 1},   {0.2f, 0.8f, 0.8f, 1},
                            {0.95f, 0.5f, 0.75f, 1}, {0.9f, 0.9f, 0.9f, 1}};
    // Wraps the group number, because eight group scenes are registered whatever the arena holds:
    // with three groups, number 7 shows group 1.
    const Node_StartPlayer& g = w.startGroups[static_cast<size_t>(groupIndex) % w.startGroups.size()];
    Transform* player = g.node_Player.get();
    // The player's body, so the buildings' see-through volumes notice it as in a match.
    GameObject* hero = StandIn(scene, cast->transform(), *player, shirts[0], 0);
    hero->tag = "Player";
    auto* body = hero->AddComponent<CharacterController>();
    body->center = Vector3(0, 1, 0);
    // At most seven join the player, which gives eight figures and one shirt colour each: the
    // last, i = 6, takes colour 7.
    for (size_t i = 0; i < g.node_Zombie.size() && i < 7; ++i)
        StandIn(scene, cast->transform(), *g.node_Zombie[i], shirts[(i + 1) % 8], static_cast<int>(i + 1));

    // Energy pickups where a match puts them: the first roaming points of the pickups' order.
    std::vector<int> order = w.allNodes->getIDNodeMoveAI(-1);
    // Stops at the shorter of the pickup count and the order. Each order entry is an index into
    // nodes_MoveAI, not a position.
    for (int k = 0; k < w.energyPickups && k < static_cast<int>(order.size()); ++k) {
        // The holder carries the world position, since Hover overwrites the local position of the
        // gem beneath it.
        GameObject* holder = scene.CreateGameObject("Energy_" + std::to_string(k), cast->transform());
        holder->transform()->SetPosition(
            w.nodes_MoveAI[static_cast<size_t>(order[static_cast<size_t>(k)])]->position());
        GameObject* gem = scene.CreateGameObject("Gem", holder->transform());
        auto* r = gem->AddComponent<MeshRenderer>(PrimitiveMesh::Sphere(0.45f, 10, 6));
        r->SetSharedMaterial(Material::Create("Energy", Color(0.3f, 0.95f, 1.0f, 1.0f), ShaderKind::Unlit));
        gem->AddComponent<Hover>();
    }

    GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = w.camera.fieldOfView;
    camera->farClipPlane = 400.0f;
    camera->backgroundColor = w.sky.background;
    const ArenaCameraFraming& f = w.camera;
    const Vector3 target = player->position();
    if (view == View::Match) {
        // The rig as the match holds it: carried with the player, at its match framing.
        GameObject* rig = scene.CreateGameObject("camFollower");
        rig->transform()->SetPosition(target + f.localPosition_2 * f.rate21_9);
        rig->transform()->SetEulerAngles(Vector3(f.angle_2, 0, 0));
        rig->AddComponent<ClearViewer>();
        cam->transform()->SetParent(rig->transform(), false);
        // Moves back along the rig's tilted axis, so cameraBack changes the distance to the rig
        // without changing the viewing angle.
        cam->transform()->SetLocalPosition(Vector3(0, 0, -f.cameraBack));
    } else if (view == View::Lobby) {
        const float d = f.remapDistance_1.x;
        // The rotation must be set first, as the position below reads forward() from it. With d =
        // 10 and rateXY_1 = 1.05 the offset is (0, 10, -10), before the pull back by cameraBack.
        cam->transform()->SetEulerAngles(Vector3(f.angle_1, 0, 0));
        cam->transform()->SetPosition(target + Vector3(0, d, -d * (f.rateXY_1 - 0.05f)) -
                                      cam->transform()->forward() * f.cameraBack);
    } else {
        RenderSettings::fog = false;  // the whole arena, as a plan
        camera->orthographic = true;
        // Half the ground's depth plus a margin of 4: a groundSize.y of 60 gives 34.
        camera->orthographicSize = layout.groundSize.y * 0.5f + 4.0f;
        // Replaces the 400 set for the other views; from a height of 150, ground at height zero is
        // still well within range.
        camera->farClipPlane = 300.0f;
        cam->transform()->SetPosition(Vector3(0, 150, 0));
        cam->transform()->SetEulerAngles(Vector3(90, 0, 0));
        GameObject* marks = scene.CreateGameObject("Markers");
        // Marks every group and all its nodes, without the limit of seven used for the figures.
        // Colour and size together tell the four kinds of node apart.
        for (size_t gi = 0; gi < w.startGroups.size(); ++gi) {
            Marker(scene, marks->transform(), w.startGroups[gi].node_Player->position(),
                   Color(1, 0.2f, 0.2f, 1), 2.2f);
            for (const Ref<Transform>& z : w.startGroups[gi].node_Zombie)
                Marker(scene, marks->transform(), z->position(), Color(1, 0.6f, 0.1f, 1), 1.0f);
        }
        for (const Ref<Transform>& t : w.nodes_StartGame)
            Marker(scene, marks->transform(), t->position(), Color(0.2f, 0.4f, 1, 1), 1.6f);
        for (const Ref<Transform>& t : w.nodes_MoveAI)
            Marker(scene, marks->transform(), t->position(), Color(0.2f, 1, 0.4f, 1), 1.2f);
    }
}

// The bool exists so that its initialiser runs the registration. The loop bound must match the
// length of kArenas. Each arena gets three views and eight group scenes, 44 in all, and group 0
// shows the same as the plain match scene.
const bool registered = [] {
    for (int i = 0; i < 4; ++i) {
        // The lambdas capture the loop counters by value because they run after the loop has
        // ended.
        SceneManager::RegisterScene("DemoArena_" + std::to_string(i),
                                    [i](Scene& s) { Build(s, i, View::Match); });
        SceneManager::RegisterScene("DemoArenaLobby_" + std::to_string(i),
                                    [i](Scene& s) { Build(s, i, View::Lobby); });
        SceneManager::RegisterScene("DemoArenaMap_" + std::to_string(i),
                                    [i](Scene& s) { Build(s, i, View::Map); });
        // The match view from every start group: DemoArena_<arena>_<group>.
        for (int g = 0; g < 8; ++g)
            SceneManager::RegisterScene("DemoArena_" + std::to_string(i) + "_" + std::to_string(g),
                                        [i, g](Scene& s) { Build(s, i, View::Match, g); });
    }
    return true;
}();

}  // namespace

}  // namespace vantorel
