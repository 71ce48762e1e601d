/*
 * Builds two showcase scenes in code: a piece of city with moving fighters, and a grid with one
 * fighter per procedural clip. RegisterDemoScene ties the two builders to scene names. Each
 * builder first asks Assets for the models, which stay loaded in a static, and gives up before it
 * creates an object if they did not load. Place puts a model at a spot, and Fighter adds an
 * Animator with the shared controller and a shirt tint. From then on the small components at the
 * top do the moving, writing transforms or animator flags each frame.
 */
#include "app/demo_scene.h"

#include <cmath>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_library.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace vantorel {

namespace {

// Runs its object round a circle, facing the way it goes.
class CircleRunner : public Component {
  public:
    Vector3 center{0.0f};
    // Must not be zero: Update divides by it.
    float radius = 5.0f;
    float speed = 4.0f;  // metres per second; negative runs clockwise
    float angle = 0.0f;  // degrees
    void Update() override {
        // Speed along the arc divided by the radius gives radians per second. The hero's 5 m/s on
        // a radius of 4 is 1.25 rad/s, about 72 degrees per second, so a lap takes about 5 s
        // whatever the frame rate.
        angle += speed / radius * Mathf::Rad2Deg * Time::deltaTime();
        float a = angle * Mathf::Deg2Rad;
        Vector3 p = center + Vector3(std::cos(a), 0.0f, std::sin(a)) * radius;
        // The heading is the tangent of the circle: at angle 0 the runner stands on the +x side
        // and faces +z. A negative speed flips it, so nobody runs backwards.
        float dir = speed >= 0 ? 1.0f : -1.0f;
        Vector3 fwd(-std::sin(a) * dir, 0.0f, std::cos(a) * dir);
        transform()->SetPosition(p);
        transform()->SetRotation(Quat::LookRotation(fwd));
    }
};

// Turns its object about a local axis.
class Spinner : public Component {
  public:
    Vector3 axis{1, 0, 0};
    float degreesPerSecond = 540.0f;
    void Update() override { transform()->Rotate(axis, degreesPerSecond * Time::deltaTime()); }
};

// Raises an animator trigger-like flag on a beat (a fighter that keeps throwing).
class Thrower : public Component {
  public:
    // Must be set before the first Update; BuildDemoScene does it right after adding the
    // component.
    Animator* animator = nullptr;
    float every = 1.6f;
    void Update() override {
        t_ += Time::deltaTime();
        // The first 0.6 s of each period is the throw and the rest is idling, 1 s with the default
        // period of 1.6 s.
        bool attack = std::fmod(t_, every) < 0.6f;
        animator->SetBool("IsAttack", attack);
        // Has to be true once the throw ends: with IsAttack and IsIdle both false, the
        // controller's Run conditions would hold.
        animator->SetBool("IsIdle", !attack);
    }

  private:
    // Starts inside the throw window, so the first throw is cut to 0.2 s and the first full one
    // begins after 1.2 s.
    float t_ = 0.4f;
};

std::shared_ptr<AnimatorController> FighterController() {
    auto c = std::make_shared<AnimatorController>();
    for (const char* p : {"IsIdle", "IsDead", "IsAttack", "IsUlti", "IsWin", "IsDance"}) c->AddParameter(p);
    c->AddState("Idle", PoseClip::Idle);
    c->AddState("Run", PoseClip::Run);
    c->AddState("Attack", PoseClip::AttackThrow);
    c->AddState("Ulti", PoseClip::StrongThrow);
    c->AddState("Dance", PoseClip::Dance);
    c->AddState("Win", PoseClip::Win);
    c->AddState("Dead", PoseClip::Dead);
    // The conditions below form a ladder of priority: dead beats win, win beats attacking, and
    // attacking beats dancing, idling and running. The later rules repeat IsDead false and then
    // IsWin false, so raising IsDead wins without the caller clearing the other flags.
    c->AddTransition("", "Dead", {{"IsDead", true}}, 0.1f);
    c->AddTransition("", "Win", {{"IsDead", false}, {"IsWin", true}});
    // IsUlti only chooses between the two throws; without IsAttack it has no effect.
    c->AddTransition("", "Ulti", {{"IsDead", false}, {"IsWin", false}, {"IsAttack", true}, {"IsUlti", true}},
                     0.1f);
    c->AddTransition("", "Attack",
                     {{"IsDead", false}, {"IsWin", false}, {"IsAttack", true}, {"IsUlti", false}}, 0.1f);
    c->AddTransition("", "Dance",
                     {{"IsDead", false}, {"IsWin", false}, {"IsAttack", false}, {"IsDance", true}});
    c->AddTransition(
        "", "Idle",
        {{"IsDead", false}, {"IsWin", false}, {"IsAttack", false}, {"IsDance", false}, {"IsIdle", true}});
    // Running has no flag of its own: a runner is a fighter whose IsIdle is cleared.
    c->AddTransition("", "Run",
                     {{"IsDead", false}, {"IsWin", false}, {"IsAttack", false}, {"IsIdle", false}});
    return c;
}

std::shared_ptr<Texture> GroundTexture() {
    const int n = 64;
    std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Lines lie on the two low edges only, so where copies of the texture meet the line is
            // 2 pixels wide, not 4.
            bool line = x < 2 || y < 2;
            // Two 32-pixel squares fit across the texture, so the pattern carries on over the
            // seam. Pixel (40, 10) gives 1 + 0, which is odd, and takes the darker 232.
            bool check = ((x / 32) + (y / 32)) % 2 == 0;
            uint8_t v = line ? 214 : (check ? 238 : 232);
            uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
            p[0] = v;
            p[1] = v;
            // Slightly less blue warms the grey. The lowest v is 214, so the subtraction cannot
            // wrap.
            p[2] = static_cast<uint8_t>(v - 6);
            p[3] = 255;
        }
    auto t = Texture::FromPixels(n, n, std::move(px));
    t->repeat = true;
    return t;
}

struct DemoAssets {
    ModelLibrary models;
    std::shared_ptr<AnimatorController> controller;
    std::shared_ptr<Texture> ground;
    std::string dir;
    bool ok = false;
};

// The result refers to one shared static, so a call with another directory also changes what
// earlier callers hold.
DemoAssets& Assets(const std::string& dir) {
    static DemoAssets a;
    // A failed load is remembered as well: asking again for the same directory returns ok as false
    // without another try.
    if (a.dir != dir) {
        a.dir = dir;
        std::vector<std::string> errors;
        a.ok = a.models.LoadDirectory(dir, &errors);
        a.controller = FighterController();
        a.ground = GroundTexture();
    }
    return a;
}

// Returns null when the model cannot be instantiated; yaw is in degrees.
GameObject* Place(DemoAssets& a, const char* model, Vector3 pos, float yaw) {
    GameObject* g = a.models.Instantiate(model);
    if (!g) return nullptr;
    g->transform()->SetPosition(pos);
    g->transform()->SetEulerAngles(Vector3(0, yaw, 0));
    return g;
}

GameObject* Fighter(DemoAssets& a, const Color& shirt, Vector3 pos, float yaw, float scale) {
    GameObject* f = Place(a, "fighter", pos, yaw);
    if (!f) return nullptr;
    f->transform()->SetLocalScale(Vector3(scale));
    auto* anim = f->AddComponent<Animator>();
    anim->SetController(a.controller);
    // Tint this fighter's body slot only: its own material copy, the model's stays as it is.
    if (auto* body = f->GetComponentInChildren<Renderer>()) {
        auto mats = body->materials();
        mats[0]->SetColor(shirt);
    }
    return f;
}

}  // namespace

bool BuildDemoScene(Scene& scene, const DemoSceneOptions& options) {
    std::string dir =
        options.modelsDir.empty() ? std::string(VANTOREL_ASSETS_DIR) + "/models" : options.modelsDir;
    DemoAssets& a = Assets(dir);
    if (!a.ok) {
        Log::Error("The demo scene cannot be built: its models did not load from {}", dir);
        return false;
    }
    // These settings are global, so values left by an earlier scene are cleared first. A reset
    // further down would wipe the ones set here.
    RenderSettings::Reset();
    RenderSettings::ambientLight = {0.55f, 0.58f, 0.66f, 1};
    RenderSettings::ambientGroundColor = {0.36f, 0.34f, 0.3f, 1};
    RenderSettings::fog = true;
    // The same colour as the camera background, so distant ground and buildings melt into the sky
    // without a visible edge. Change the two together.
    RenderSettings::fogColor = {0.62f, 0.78f, 0.93f, 1};
    RenderSettings::fogStartDistance = 35.0f;
    RenderSettings::fogEndDistance = 90.0f;

    GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 50.0f;
    camera->farClipPlane = 150.0f;
    camera->backgroundColor = {0.62f, 0.78f, 0.93f, 1};
    // From a height of 19, pitched down 47 degrees, the centre of the view meets the ground about
    // 26 units away near z = 0. That is closer than the fog start of 35, so the fighters stay
    // clear.
    cam->transform()->SetPosition({0, 19, -18});
    cam->transform()->SetEulerAngles({47, 0, 0});

    GameObject* sun = scene.CreateGameObject("Sun");
    auto* light = sun->AddComponent<Light>();
    light->intensity = 0.85f;
    light->shadowStrength = 0.55f;
    sun->transform()->SetEulerAngles({52, -35, 0});

    GameObject* ground = scene.CreateGameObject("Ground");
    auto* gr = ground->AddComponent<MeshRenderer>(PrimitiveMesh::Plane(160, 160, 40));
    auto groundMat = Material::Create("Ground", {0.78f, 0.8f, 0.74f, 1});
    groundMat->SetMainTexture(a.ground);
    gr->SetSharedMaterial(groundMat);
    gr->shadowCastingMode = ShadowCastingMode::Off;
    GameObject* road = scene.CreateGameObject("Road");
    auto* rr = road->AddComponent<MeshRenderer>(PrimitiveMesh::Plane(7, 160));
    rr->SetSharedMaterial(Material::Create("Road", {0.42f, 0.43f, 0.47f, 1}));
    // Lifted by 0.02 because two planes at the same height would flicker through each other.
    road->transform()->SetPosition({-13, 0.02f, 0});

    // The results are ignored on purpose of a plain backdrop: a missing model leaves a gap and the
    // rest is still built.
    Place(a, "building_block", {10, 0, 9}, 0);
    Place(a, "building_office", {-6, 0, 16}, 0);
    Place(a, "building_house", {11, 0, -2}, 90);
    Place(a, "building_tower", {-3, 0, 26}, 0);
    Place(a, "building_office", {14, 0, 20}, 0);
    Place(a, "building_block", {-22, 0, 12}, 0);
    for (Vector3 p : {Vector3(-8, 0, 4), Vector3(6, 0, -8), Vector3(-9, 0, -6), Vector3(3, 0, 14)})
        Place(a, "tree", p, 0);

    // The see-through building: between the camera and the fighters' circle, faded as the game does
    // for occluders (fade set-up, white at 40 % alpha), so the fighters show through it.
    if (GameObject* glassy = Place(a, "building_house", {-2.5f, 0, -4.5f}, 0)) {
        auto* r = glassy->GetComponent<Renderer>();
        for (auto& m : r->materials()) {
            m->SetFloat("_Mode", 2);
            // With alpha 0.4 the picture becomes 0.4 of the house plus 0.6 of what was drawn
            // behind it.
            m->SetFloat("_SrcBlend", static_cast<float>(BlendFactor::SrcAlpha));
            m->SetFloat("_DstBlend", static_cast<float>(BlendFactor::OneMinusSrcAlpha));
            m->SetFloat("_ZWrite", 0);
            m->DisableKeyword("_ALPHATEST_ON");
            m->EnableKeyword("_ALPHABLEND_ON");
            m->DisableKeyword("_ALPHAPREMULTIPLY_ON");
            // Drawn after the opaque objects, so the fighters are already in the picture when the
            // house is blended over them.
            m->SetRenderQueue(RenderQueue::Transparent);
            Color c = m->color();
            m->SetColor({c.r, c.g, c.b, 0.4f});
        }
    }

    const Color shirts[] = {{0.2f, 0.55f, 0.95f, 1}, {0.95f, 0.35f, 0.3f, 1}, {0.35f, 0.8f, 0.35f, 1},
                            {0.95f, 0.75f, 0.2f, 1}, {0.7f, 0.4f, 0.9f, 1},   {0.2f, 0.8f, 0.8f, 1}};
    for (int i = 0; i < options.fighters; ++i) {
        const Color& shirt = shirts[i % 6];
        if (i == 0) {
            // The hero: runs the big circle with an axe spinning in the right hand.
            GameObject* f = Fighter(a, shirt, {0, 0, 0}, 0, 1.5f);
            if (!f) continue;
            // CircleRunner sets the position outright, so the placing at the origin lasts until
            // its first Update. From 70 degrees the hero starts near x = 1.4, z = 5.3.
            auto* run = f->AddComponent<CircleRunner>();
            run->center = {0, 0, 1.5f};
            run->radius = 4.0f;
            run->speed = 5.0f;
            run->angle = 70.0f;
            f->GetComponent<Animator>()->SetBool("IsIdle", false);
            // The axe depends on this exact bone path; without it the hero runs empty-handed.
            if (Transform* hand =
                    f->transform()->Find("Hips/Spine/Spine2/R_Shoulder/R_Arm/R_ForeArm/R_Hand")) {
                // The holder follows the hand as its child and takes the spin, so the axe itself
                // needs only its scale.
                GameObject* holder = CreateGameObject("Weapon", hand);
                holder->transform()->SetLocalPosition({0, -0.05f, 0.0f});
                holder->transform()->SetLocalEulerAngles({90, 0, 0});
                holder->AddComponent<Spinner>()->axis = Vector3(0, 0, 1);
                if (GameObject* axe = a.models.Instantiate("weapon_axe", holder->transform()))
                    axe->transform()->SetLocalScale(Vector3(1.2f));
            }
            continue;
        }
        // Remainders 1 and 2 stand and dance or throw; 0 and 3 run.
        int kind = i % 4;
        float ang = i * 1.7f;
        if (kind == 1) {
            GameObject* f = Fighter(a, shirt, {3.5f, 0, 4.5f}, 200, 1.3f);
            // IsIdle is raised too because the Run rule does not look at IsDance: with IsIdle
            // false, both Dance and Run would match.
            if (f)
                f->GetComponent<Animator>()->SetBool("IsDance", true),
                    f->GetComponent<Animator>()->SetBool("IsIdle", true);
        } else if (kind == 2) {
            GameObject* f = Fighter(a, shirt, {-3.5f, 0, 5.0f}, 150, 1.3f);
            if (f) f->AddComponent<Thrower>()->animator = f->GetComponent<Animator>();
        } else {
            GameObject* f = Fighter(a, shirt, {0, 0, 0}, 0, 1.1f + 0.1f * (i % 3));
            if (!f) continue;
            auto* run = f->AddComponent<CircleRunner>();
            // The rings span 7.5 to 11.5 round the origin, outside the hero's circle, which
            // reaches 5.5 at most. Fighter 3 gets 7.5 + 3 = 10.5 and, being odd, runs the other
            // way at 4 m/s.
            run->radius = 7.5f + (i % 5);
            run->speed = (i % 2 ? -4.0f : 4.5f);
            run->angle = ang * Mathf::Rad2Deg;
            f->GetComponent<Animator>()->SetBool("IsIdle", false);
        }
    }

    // A burst of gold sparks near the dancer, every 1.5 s.
    GameObject* fx = scene.CreateGameObject("Sparks");
    fx->transform()->SetPosition({1.0f, 0.3f, 7.0f});
    auto* ps = fx->AddComponent<ParticleSystem>();
    // Longer than the longest lifetime of 1.2 s, so one burst has died out before the next.
    ps->main.duration = 1.5f;
    ps->main.startLifetime = {0.8f, 1.2f};
    ps->main.startSpeed = {3.0f, 6.0f};
    ps->main.startSize = {0.45f, 0.8f};
    ps->main.startColor = {1.0f, 0.8f, 0.25f, 1.0f};
    ps->main.gravityModifier = 0.6f;
    ps->main.endSize = 0.5f;
    ps->shape = ParticleSystem::Shape::Cone;
    ps->shapeAngle = 35.0f;
    ps->bursts.push_back({0.0f, 40, 1, 0.0f});
    return true;
}

bool BuildPoseGallery(Scene& scene) {
    DemoAssets& a = Assets(std::string(VANTOREL_ASSETS_DIR) + "/models");
    if (!a.ok) return false;
    RenderSettings::Reset();
    GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 40.0f;
    camera->backgroundColor = {0.62f, 0.78f, 0.93f, 1};
    cam->transform()->SetPosition({0, 4.5f, -9.5f});
    cam->transform()->SetEulerAngles({18, 0, 0});
    GameObject* sun = scene.CreateGameObject("Sun");
    sun->AddComponent<Light>()->shadowStrength = 0.5f;
    sun->transform()->SetEulerAngles({50, -30, 0});
    GameObject* ground = scene.CreateGameObject("Ground");
    auto* gr = ground->AddComponent<MeshRenderer>(PrimitiveMesh::Plane(60, 60, 15));
    auto groundMat = Material::Create("Ground", {0.78f, 0.8f, 0.74f, 1});
    groundMat->SetMainTexture(a.ground);
    gr->SetSharedMaterial(groundMat);
    // One fighter per clip, in rows, each turned a little towards the camera.
    for (int i = 1; i < static_cast<int>(PoseClip::Count); ++i) {
        // Each fighter gets its own controller with a single state and no transitions, so nothing
        // can move it off its clip.
        auto c = std::make_shared<AnimatorController>();
        c->AddState(std::string(PoseClips::Name(static_cast<PoseClip>(i))), static_cast<PoseClip>(i));
        // Four to a row. Clip 6 lands in row 1, column 1: x = -3.3 + 2.2 = -1.1, z = 2.6 - 1 =
        // 1.6, turned to 190 degrees.
        int row = (i - 1) / 4, col = (i - 1) % 4;
        Vector3 pos(-3.3f + col * 2.2f, 0, row * 2.6f - 1.0f);
        GameObject* f = Place(a, "fighter", pos, 200 - col * 10);
        if (!f) continue;
        f->AddComponent<Animator>()->SetController(c);
    }
    return true;
}

void RegisterDemoScene() {
    // The builder's result is dropped here; on failure it has added no objects, so the scene
    // simply stays empty.
    SceneManager::RegisterScene("Demo", [](Scene& s) { BuildDemoScene(s, DemoSceneOptions{}); });
    // Every procedural clip side by side, to look the rig over.
    SceneManager::RegisterScene("DemoPoses", [](Scene& s) { BuildPoseGallery(s); });
}

}  // namespace vantorel
