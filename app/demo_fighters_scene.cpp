// Art-review scenes of the fighters: "DemoFighters" frames a line-up from the match camera,
// "DemoFightersCloseUp" from a shop-like camera, "DemoFightersGallery" puts every skin of the
// catalogue on a fighter, "DemoWeapons" every weapon in a hand and in flight, and "DemoIcons"
// shows every catalogue picture. They dress the fighters the way
// the game does (weapon skin colours, skin pieces on their bones, set textures, the boss hat),
// so what they show is what a match shows.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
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
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_factory.h"
#include "game/data/catalogue.h"
#include "game/data/catalogue_loader.h"
#include "game/presentation/fighter_rig_builder.h"
#include "game/presentation/game_assets.h"

namespace vantorel {

namespace {

enum class View { Match, CloseUp, Gallery, Weapons };

GameAssets& Assets() {
    static GameAssets assets;
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        assets.Load(GameAssets::DefaultDirectory());
    }
    return assets;
}

const Catalogue* TheCatalogue() {
    static Catalogue c;
    static bool ok = false, tried = false;
    if (!tried) {
        tried = true;
        CatalogueStatus s = CatalogueLoader::Load(CatalogueLoader::DefaultDirectory(), c);
        if (!s) Log::Error("The fighter review cannot read the catalogue: {}", s.message);
        ok = s.ok;
    }
    return ok ? &c : nullptr;
}

void Paint(Renderer* r, const std::vector<Color>& colors, const std::shared_ptr<Texture>& texture) {
    if (!r) return;
    auto mats = r->materials();
    for (size_t i = 0; i < mats.size(); ++i) {
        if (i < colors.size()) mats[i]->SetColor(colors[i]);
        mats[i]->SetMainTexture(texture);
    }
}

// The held weapon with the colours of a weapon skin, as a fighter holds it.
GameObject* HoldWeapon(const FighterRig& rig, const Catalogue& cat, int idGun, int idSkin) {
    const WeaponData& w = cat.listWeapon[static_cast<size_t>(idGun)];
    const WeaponSkinData& k = w.listSkin[static_cast<size_t>(idSkin)];
    GameObject* g = Assets().models.Instantiate(w.rightHandObject.mesh3D, rig.rightHandContainer);
    if (g) Paint(g->GetComponent<Renderer>(), k.listColor, Assets().textures.Get(k.texture));
    return g;
}

// A flying copy: takes the held model's colours slot by slot, flies and spins as thrown weapons do.
class Flight : public Component {
  public:
    Vector3 start{0.0f};
    Vector3 direction{0, 0, 1};
    float speed = 11.0f;  // units per second
    float spin = 900.0f;  // degrees per second
    float length = 4.0f;  // units before it starts again
    float phase = 0.0f;   // seconds into the first flight
    bool spinY = true;
    Transform* spinner = nullptr;
    void Update() override {
        phase += Time::deltaTime();
        float d = phase * speed;
        transform()->SetPosition(start + direction * d);
        if (!spinner) return;
        spinner->gameObject()->SetActive(d < length);
        if (spin != 0)
            spinner->Rotate(spinY ? Vector3(0, 1, 0) : Vector3(0, 0, 1), -spin * Time::deltaTime());
    }
};

Flight* Throw(Transform* parent, const Catalogue& cat, int idGun, int idSkin, Vector3 from, Vector3 dir,
              float phase) {
    const WeaponData& w = cat.listWeapon[static_cast<size_t>(idGun)];
    const WeaponSkinData& k = w.listSkin[static_cast<size_t>(idSkin)];
    GameObject* holder = CreateGameObject("Thrown_" + w.keyID, parent);
    holder->transform()->SetRotation(Quat::LookRotation(dir));
    GameObject* spin = CreateGameObject("tran_Rotate", holder->transform());
    GameObject* g = Assets().models.Instantiate(w.damagePrefab.mesh3D, spin->transform());
    if (!g) return nullptr;
    Paint(g->GetComponent<Renderer>(), k.listColor, Assets().textures.Get(k.texture));
    auto* f = holder->AddComponent<Flight>();
    f->start = from;
    f->direction = dir;
    f->speed = w.damagePrefab.speed * 0.1f;
    f->spin = w.damagePrefab.isRotate ? static_cast<float>(w.damagePrefab.speedRotate) : 0.0f;
    f->spinY = w.damagePrefab.isRotate_Y;
    f->length = w.damagePrefab.speed * 0.1f * w.damagePrefab.lifeTime;
    f->phase = phase;
    f->spinner = spin->transform();
    return f;
}

// Body colour or a set's body texture, then the skin's pieces on their slots.
void Dress(const FighterRig& rig, const Catalogue& cat, int idCharSkin, int idMaterial) {
    const Data_CharSkin& skin = cat.listCharSkin[static_cast<size_t>(idCharSkin)];
    const bool own = skin.idMaterial >= 0;
    const int colour = own ? skin.idMaterial : idMaterial;
    auto body = rig.mesh3D->materials();
    auto tex = own && !skin.texure_Skin.empty() ? Assets().textures.Get(skin.texure_Skin) : nullptr;
    body[0]->SetMainTexture(tex);
    body[0]->SetColor(tex ? Color(0.8f, 0.8f, 0.8f, 0.8f) : cat.listColorsChar[static_cast<size_t>(colour)]);
    auto dead = rig.mesh3D_Die->materials();
    dead[0]->SetMainTexture(tex);
    dead[0]->SetColor(body[0]->color());
    for (const CharSkin_Component& c : skin.listComponent) {
        const FighterRigSlot& s = rig.slot(c.skeleton);
        if (c.isSkinMesh) {
            if (!s.skinMesh3D) continue;
            s.skinMesh3D->gameObject()->SetActive(true);
            for (auto& m : s.skinMesh3D->materials()) m->SetMainTexture(Assets().textures.Get(c.texture));
            continue;
        }
        GameObject* g = Assets().models.Instantiate(c.obj_3D.mesh3D, s.tran_Container);
        if (!g) continue;
        g->transform()->SetLocalPosition(c.pos_Skin);
        g->transform()->SetLocalEulerAngles(c.rot_Skin);
        g->transform()->SetLocalScale(Vector3(c.sca_Skin));
        Paint(g->GetComponent<Renderer>(), c.obj_3D.listColor, Assets().textures.Get(c.texture));
    }
}

void BossHat(const FighterRig& rig, const Catalogue& cat, int idBoss) {
    const Data_Boss& b = cat.listDataBoss[static_cast<size_t>(idBoss)];
    GameObject* g =
        Assets().models.Instantiate(b.mesh_Hat.mesh3D, rig.slot(CharSkin_Skeleton::Head).tran_Container);
    if (!g) return;
    g->transform()->SetLocalPosition(b.pos_Hat);
    g->transform()->SetLocalEulerAngles(b.rot_Hat);
    g->transform()->SetLocalScale(Vector3(b.sca_Hat));
    Paint(g->GetComponent<Renderer>(), b.mesh_Hat.listColor, nullptr);
}

// A fighter that throws on a beat: the attack pose, then the weapon flies from the hand.
class ThrowLoop : public Component {
  public:
    Animator* animator = nullptr;
    GameObject* weapon = nullptr;
    Flight* flight = nullptr;
    float period = 1.4f;
    float t = 0.0f;
    void Update() override {
        float before = std::fmod(t, period);
        t += Time::deltaTime();
        float p = std::fmod(t, period);
        // The copy leaves the hand 0.23 s into the throw, as the game launches it.
        if (flight && ((before < 0.23f && p >= 0.23f) || (p < before && p >= 0.23f)))
            flight->phase = p - 0.23f;
        bool attack = p < 0.6f;
        animator->SetBool("IsAttack", attack);
        animator->SetBool("IsIdle", !attack);
        if (weapon) weapon->SetActive(p < 0.23f || p > 0.75f);
    }
};

struct FighterSpec {
    Vector3 position;
    float yaw;
    FighterKind kind = FighterKind::Fighter;
    int idGun = -1;  // -1: none
    int idSkin = 1;
    int idCharSkin = 0;
    int idMaterial = 3;
    const char* pose = "idle";  // idle, run, dance, win, dead, throw, walk, bite
    int boss = -1;
    bool ring = false, crown = false, hat = false, target = false;
    float size = 0.5f;
    const char* effect = nullptr;  // "hit" or "levelup": shown again every second
};

// Shows an effect again on a beat (each showing restarts its particles).
class EffectLoop : public Component {
  public:
    GameObject* effect = nullptr;
    float period = 1.0f;
    float t = 0.0f;
    bool tint = false;  // the level-up effect plays in the fighter's colour
    Color color{1.0f};
    void Update() override {
        t += Time::deltaTime();
        if (t < period) return;
        t -= period;
        effect->SetActive(false);
        if (auto* ps = effect->GetComponent<ParticleSystem>(); ps && tint) ps->main.startColor = color;
        effect->SetActive(true);
    }
};

void Build(Scene& scene, View view) {
    const Catalogue* cat = TheCatalogue();
    GameAssets& a = Assets();
    if (!cat || !a.ok()) {
        Log::Error("The fighter review scene cannot be built: content did not load");
        return;
    }
    RenderSettings::Reset();
    RenderSettings::ambientLight = {0.62f, 0.66f, 0.74f, 1};
    RenderSettings::ambientGroundColor = {0.42f, 0.4f, 0.38f, 1};

    GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    camera->backgroundColor = {0.56f, 0.76f, 0.93f, 1};
    GameObject* sun = scene.CreateGameObject("Sun");
    auto* light = sun->AddComponent<Light>();
    light->intensity = 0.8f;
    light->shadowStrength = 0.45f;
    sun->transform()->SetEulerAngles({55, -30, 0});

    GameObject* ground = scene.CreateGameObject("Ground");
    auto* gr = ground->AddComponent<MeshRenderer>(PrimitiveMesh::Plane(80, 80, 20));
    auto groundMat = Material::Create("Ground", {0.74f, 0.77f, 0.8f, 1});
    groundMat->SetMainTexture(a.textures.Get("tex_ground_plaza"));
    gr->SetSharedMaterial(groundMat);
    gr->shadowCastingMode = ShadowCastingMode::Off;

    std::vector<FighterSpec> specs;
    if (view == View::Gallery) {
        // Every skin of the catalogue on a fighter, nine to a row, with the two bosses at the end.
        camera->fieldOfView = 30.0f;
        cam->transform()->SetPosition({0, 5.6f, -6.6f});
        cam->transform()->SetEulerAngles({38, 0, 0});
        int n = 0;
        for (size_t s = 1; s < cat->listCharSkin.size(); ++s, ++n) {
            float x = -2.4f + static_cast<float>(n % 9) * 0.6f, z = 1.5f - static_cast<float>(n / 9) * 0.9f;
            specs.push_back({{x, 0, z},
                             180 + static_cast<float>((n % 3) - 1) * 25.0f,
                             FighterKind::Fighter,
                             -1,
                             1,
                             static_cast<int>(s),
                             n % 12,
                             "idle"});
        }
        specs.push_back({{-0.6f, 0, 1.5f - 4 * 0.9f}, 200, FighterKind::Zombie, -1, 1, 0, 5, "walk", 0});
        specs.push_back({{0.0f, 0, 1.5f - 4 * 0.9f}, 160, FighterKind::Zombie, -1, 1, 0, 5, "walk", 1});
        specs.push_back({{0.6f, 0, 1.5f - 4 * 0.9f},
                         160,
                         FighterKind::Zombie,
                         -1,
                         1,
                         0,
                         5,
                         "walk",
                         -1,
                         false,
                         false,
                         true});
        specs.push_back({{1.2f, 0, 1.5f - 4 * 0.9f}, 200, FighterKind::Dog, -1, 1, 0, 5, "walk"});
    } else if (view == View::Weapons) {
        // Every weapon in a fighter's hand (skin 1), and its thrown copy in its last skin lying in front.
        camera->fieldOfView = 30.0f;
        cam->transform()->SetPosition({0, 5.0f, -4.6f});
        cam->transform()->SetEulerAngles({42, 0, 0});
        for (size_t i = 0; i < cat->listWeapon.size(); ++i) {
            const WeaponData& w = cat->listWeapon[i];
            float x = -2.1f + static_cast<float>(i % 7) * 0.7f, z = i < 7 ? 1.3f : 0.0f;
            specs.push_back({{x, 0, z},
                             215,
                             FighterKind::Fighter,
                             static_cast<int>(i),
                             1,
                             0,
                             static_cast<int>(i % 12),
                             "idle"});
            GameObject* thrown = a.models.Instantiate(w.damagePrefab.mesh3D);
            if (!thrown) continue;
            thrown->transform()->SetPosition({x, 0.22f, z - 0.55f});
            thrown->transform()->SetEulerAngles({0, 60, 0});
            Paint(thrown->GetComponent<Renderer>(), w.listSkin.back().listColor,
                  a.textures.Get(w.listSkin.back().texture));
        }
    } else {
        if (view == View::CloseUp) {
            camera->fieldOfView = 30.0f;
            cam->transform()->SetPosition({0, 1.3f, -3.7f});
            cam->transform()->SetEulerAngles({11, 0, 0});
        } else {
            camera->fieldOfView = 40.0f;
            cam->transform()->SetPosition({0, 9.4f, -5.4f});
            cam->transform()->SetEulerAngles({56, 0, 0});
        }
        auto P = [](float x, float z) { return Vector3(x, 0, z); };
        if (view == View::CloseUp) {
            // A shop-like look: the player's fighter in front, two set fighters behind.
            specs.push_back({P(0.0f, 0.0f), 180, FighterKind::Fighter, 0, 1, 1, 3, "idle"});
            specs.push_back({P(-0.62f, 1.5f), 195, FighterKind::Fighter, 7, 3, 29, 2, "idle"});
            specs.push_back({P(0.62f, 1.5f), 165, FighterKind::Fighter, 11, 3, 31, 4, "win"});
        }
        if (view == View::Match) {
            // Four rows of fighters: the player with its ring and the crown, a thrower, pieces and sets,
            // a dead fighter, then the zombies (the boss in the king's crown, a hat zombie, a dog).
            specs.push_back({P(-1.5f, -0.7f), 200, FighterKind::Fighter, 0, 1, 1, 3, "idle", -1, true, true});
            specs.push_back({P(-0.5f, -0.8f), 160, FighterKind::Fighter, 3, 3, 11, 0, "throw"});
            specs.push_back({P(0.5f, -0.8f), 205, FighterKind::Fighter, 2, 2, 22, 5, "dance"});
            specs.push_back({P(1.5f, -0.7f), 150, FighterKind::Fighter, 10, 1, 28, 1, "run"});
            specs.push_back({P(-1.5f, 0.4f), 190, FighterKind::Fighter, 7, 3, 29, 2, "idle"});
            specs.push_back({P(-0.5f, 0.3f), 170, FighterKind::Fighter, 11, 3, 31, 4, "win"});
            specs.push_back({P(0.5f, 0.4f), 200, FighterKind::Fighter, 4, 3, 30, 6, "idle"});
            specs.push_back({P(1.5f, 0.3f), 165, FighterKind::Fighter, 12, 3, 32, 7, "run", -1, false, false,
                             false, false, 0.5f, "levelup"});
            specs.push_back({P(-1.5f, 1.5f), 200, FighterKind::Fighter, 13, 1, 34, 9, "idle"});
            specs.push_back({P(-0.5f, 1.45f), 185, FighterKind::Fighter, 9, 3, 33, 8, "idle", -1, false,
                             false, false, true, 0.5f, "hit"});
            specs.push_back({P(0.5f, 1.5f), 180, FighterKind::Fighter, 5, 1, 5, 10, "dead"});
            specs.push_back({P(1.5f, 1.45f), 190, FighterKind::Fighter, 8, 2, 19, 11, "run"});
            specs.push_back({P(-1.3f, 2.7f), 185, FighterKind::Zombie, -1, 1, 0, 5, "walk", 0, false, false,
                             false, false, 0.75f});
            specs.push_back(
                {P(0.2f, 2.6f), 160, FighterKind::Zombie, -1, 1, 0, 5, "bite", -1, false, false, true});
            specs.push_back({P(1.5f, 2.6f), 200, FighterKind::Dog, -1, 1, 0, 5, "walk"});
        }
    }

    for (const FighterSpec& s : specs) {
        GameObject* root = scene.CreateGameObject("Fighter");
        root->transform()->SetPosition(s.position);
        root->transform()->SetLocalScale(Vector3(s.size));
        FighterRig rig = a.rigs->Build(root->transform(), s.kind);
        if (!rig) continue;
        rig.tran_Rotate->SetLocalEulerAngles({0, s.yaw, 0});
        Dress(rig, *cat, s.idCharSkin, s.idMaterial);
        GameObject* weapon = s.idGun >= 0 ? HoldWeapon(rig, *cat, s.idGun, s.idSkin) : nullptr;
        if (s.boss >= 0) BossHat(rig, *cat, s.boss);
        if (s.hat && rig.obj_Hat) rig.obj_Hat->SetActive(true);
        if (s.crown) rig.obj_Crown->SetActive(true);
        const Color ui = cat->listColors[static_cast<size_t>(s.idMaterial)];
        if (s.ring && rig.rangeRing) {
            rig.rangeRing->SetActive(true);
            rig.rangeRing->transform()->SetLocalScale(Vector3(0.2f));
            for (auto& m : rig.rangeRing->GetComponent<Renderer>()->materials())
                m->SetColor({ui.r, ui.g, ui.b, m->color().a});
        }
        if (s.target && rig.targetAttack) rig.targetAttack->SetActive(true);
        if (s.effect) {
            auto* loop = root->AddComponent<EffectLoop>();
            const bool hit = std::string_view(s.effect) == "hit";
            loop->effect = hit ? rig.effect_GetHit.get() : rig.effect_LevelUp.get();
            loop->tint = !hit;
            loop->color = ui;
            loop->t = hit ? 0.08f : 0.3f;  // the capture at 1 s catches each burst early
        }
        Animator* an = rig.animator;
        std::string pose = s.pose;
        if (pose == "dead") {
            rig.model->SetActive(false);
            rig.obj_Die->SetActive(true);
        } else if (pose == "run") {
            an->SetBool("IsIdle", false);
        } else if (pose == "walk") {
            an->SetBool("IsWalk", true);
        } else if (pose == "bite") {
            an->SetBool("IsBite", true);
        } else if (pose == "dance") {
            an->SetBool("IsDance", true);
        } else if (pose == "win") {
            an->SetBool("IsWin", true);
        } else if (pose == "throw") {
            auto* loop = root->AddComponent<ThrowLoop>();
            loop->animator = an;
            loop->weapon = weapon;
            loop->t = 0.76f;  // the capture at 1 s shows the copy 1.5 units out
            float yaw = s.yaw * Mathf::Deg2Rad;
            Vector3 dir(std::sin(yaw), 0, std::cos(yaw));
            dir = -dir;  // throw away from the camera, up the screen
            rig.tran_Rotate->SetLocalEulerAngles({0, s.yaw + 180, 0});
            loop->flight = Throw(scene.CreateGameObject("Throws")->transform(), *cat, s.idGun, s.idSkin,
                                 s.position + dir * 0.35f + Vector3(0, 0.3f, 0), dir, 10.0f);
        }
    }
}

// Every catalogue picture on one sheet, on a mid grey so both light and dark edges show.
void BuildIcons(Scene& scene) {
    GameAssets& a = Assets();
    GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->AddComponent<Camera>()->backgroundColor = {0.42f, 0.45f, 0.5f, 1};
    GameObject* canvas = CreateUIObject("Icons");
    canvas->AddComponent<Canvas>();
    std::vector<std::string> ids = a.icons.ids();
    ids.push_back("no_such_picture");
    const int columns = 7;
    const float cell = 150, size = 136;
    for (size_t i = 0; i < ids.size(); ++i) {
        GameObject* g = CreateUIObject(ids[i], canvas->transform());
        auto* rt = g->GetComponent<RectTransform>();
        float x = (static_cast<float>(i % columns) - (columns - 1) * 0.5f) * cell;
        float y = 860 - static_cast<float>(i / columns) * cell;
        rt->Place({0.5f, 0.5f}, {x, y}, {size, size}, {0.5f, 0.5f});
        auto* img = g->AddComponent<Image>();
        img->sprite = a.icons.Get(ids[i]);
        img->raycastTarget = false;
    }
}

const bool registered =
    (SceneManager::RegisterScene("DemoFighters", [](Scene& s) { Build(s, View::Match); }),
     SceneManager::RegisterScene("DemoFightersCloseUp", [](Scene& s) { Build(s, View::CloseUp); }),
     SceneManager::RegisterScene("DemoFightersGallery", [](Scene& s) { Build(s, View::Gallery); }),
     SceneManager::RegisterScene("DemoWeapons", [](Scene& s) { Build(s, View::Weapons); }),
     SceneManager::RegisterScene("DemoIcons", BuildIcons), true);

}  // namespace

}  // namespace vantorel
