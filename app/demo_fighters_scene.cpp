// Art-review scenes of the fighters: "DemoFighters" frames a line-up from the match camera,
// "DemoFightersCloseUp" from a shop-like camera, "DemoFightersGallery" puts every skin of the
// catalogue on a fighter, "DemoWeapons" every weapon in a hand and its thrown copy, and
// "DemoIcons" shows every catalogue picture. The fighters are the game's own: built by
// FighterPrefab, dressed by CharacterModel (weapon skin colours, skin pieces, set textures, boss
// hat) and tinted by CharacterBase; the thrower throws through WeaponData::Launch.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/demo_match_stage.h"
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
#include "engine/render/particle_system.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_factory.h"
#include "game/combat/card_particle.h"
#include "game/combat/character_base.h"
#include "game/combat/effect_entity.h"
#include "game/combat/fighter_prefab.h"
#include "game/combat/player_controller.h"
#include "game/data/catalogue.h"
#include "game/data/data_loader.h"
#include "game/data/game_save.h"
#include "game/match/game_manager.h"
#include "game/presentation/character_model.h"
#include "game/presentation/game_assets.h"

namespace vantorel {

namespace {

enum class View { Match, CloseUp, Gallery, Weapons };

// A fighter of the line-up: CharacterBase with nothing driving it.
class ReviewFighter : public CharacterBase {};

// Throws on a beat the way the player's attack does: the throw pose, the launch 0.23 s in, the
// weapon back in the hand 0.4 s after.
class ThrowBeat : public Component {
  public:
    Ref<CharacterBase> fighter;
    float period = 1.4f;
    float t = 0.0f;  // seconds into the beat
    void Update() override {
        CharacterBase* f = fighter;
        if (!f) return;
        const float before = t;
        t = std::fmod(t + Time::deltaTime(), period);
        const bool wrapped = t < before;
        if (wrapped)
            f->SetAnimBool(Ani_Parameter::IsAttack, true), f->SetAnimBool(Ani_Parameter::IsIdle, false);
        if ((before < 0.23f || wrapped) && t >= 0.23f) {
            GameManager::instance->listWeapon[static_cast<size_t>(f->idGun)].Launch(f, false);
            f->ShowWeaponModel(false);
            f->StartCoroutine(f->EnableWeapon());
        }
        if (before < 0.6f && t >= 0.6f)
            f->SetAnimBool(Ani_Parameter::IsAttack, false), f->SetAnimBool(Ani_Parameter::IsIdle, true);
    }
};

// Shows an effect again on a beat (each showing restarts its particles).
class EffectBeat : public Component {
  public:
    Ref<GameObject> effect;
    float period = 1.0f;
    float t = 0.0f;
    void Update() override {
        t += Time::deltaTime();
        if (t < period || !effect) return;
        t -= period;
        effect->SetActive(false);
        effect->SetActive(true);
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
    int sizeLevel = 0;
    const char* effect = nullptr;  // "hit" or "levelup": shown again every second
};

void Pose(CharacterBase& f, const std::string& pose) {
    Animator* an = f.characterModel->TempAnimator;
    if (pose == "dead") {
        f.ChangeMaterial(true, -99);
        f.characterModel->gameObject()->SetActive(false);
        f.obj_Die->SetActive(true);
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
    }
}

// One fighter of a line-up, dressed by the game's own components.
void Place(const FighterSpec& s) {
    GameManager& gm = *GameManager::instance;
    CharacterBase* f = nullptr;
    if (s.ring) {
        // The player: dressed from the save record by its own first enable.
        GameSave& save = *DataLoader::gameSave;
        save.idWeapon = s.idGun;
        save.idSkin = s.idSkin;
        save.idCharSkin = s.idCharSkin;
        save.idMaterial = s.idMaterial;
        f = FighterPrefab::Build<PlayerController>(s.kind);
    } else {
        f = FighterPrefab::Build<ReviewFighter>(s.kind);
    }
    if (!f) return;
    f->transform()->SetPosition(s.position);
    f->tran_Rotate->SetLocalEulerAngles({0, s.yaw, 0});
    if (!s.ring) {
        f->idChar = 1;
        f->idMaterial = s.idMaterial;
        f->idCharSkin = s.idCharSkin;
        f->idGun = std::max(s.idGun, 0);
        f->idSkin = s.idSkin;
        f->color = gm.listColors[static_cast<size_t>(s.idMaterial) % gm.listColors.size()];
        if (s.idGun >= 0)
            f->characterModel->SetWeaponModel(gm.listWeapon[static_cast<size_t>(s.idGun)].rightHandObject,
                                              nullptr, nullptr, f->color, s.idGun, s.idSkin, f->idChar);
        f->characterModel->SetSkinModel(s.idCharSkin, f);
    }
    f->ScaleChar(s.sizeLevel);
    if (s.boss >= 0) f->characterModel->SetBossModel(s.boss);
    if (s.hat)
        if (Transform* hat = f->characterModel->slot(CharSkin_Skeleton::Head).tran_Container->Find("Hat"))
            hat->gameObject()->SetActive(true);
    if (s.crown) f->obj_Crown->SetActive(true);
    if (s.target && f->targetAttack) f->targetAttack->SetActive(true);
    if (s.effect) {
        auto* beat = f->gameObject()->AddComponent<EffectBeat>();
        const bool hit = std::string_view(s.effect) == "hit";
        if (hit) {
            beat->effect = f->effect_GetHit->gameObject();
        } else {
            f->effect_LevelUp->particleSystem->main.startColor = f->color;
            f->effect_LevelUp->lifeTime = 0.9f;
            beat->effect = f->effect_LevelUp->gameObject();
        }
        beat->t = hit ? 0.08f : 0.3f;  // the capture at 1 s catches each burst early
    }
    if (std::string_view(s.pose) == "throw") {
        auto* beat = f->gameObject()->AddComponent<ThrowBeat>();
        beat->fighter = f;
        beat->t = 0.68f;  // launches at 0.95 s: a capture at 1 s shows the copy just out of the hand
        return;
    }
    Pose(*f, s.pose);
}

// A thrown copy in its last skin lying on the ground, as the review of the flying models.
void LayThrown(const WeaponData& w, Vector3 at) {
    Obj_3D record{w.damagePrefab.mesh3D, w.listSkin.back().listColor};
    Obj_3D_Component* copy = Obj_3D_Component::Create(record, nullptr);
    if (!copy) return;
    copy->transform()->SetPosition(at);
    copy->transform()->SetEulerAngles({0, 60, 0});
    copy->ApplyColors(GameAssets::Shared().textures.Get(w.listSkin.back().texture));
}

std::vector<FighterSpec> Specs(View view, const Catalogue& cat) {
    std::vector<FighterSpec> specs;
    auto P = [](float x, float z) { return Vector3(x, 0, z); };
    if (view == View::Gallery) {
        // Every skin of the catalogue on a fighter, nine to a row, then the zombies and bosses.
        int n = 0;
        for (size_t s = 1; s < cat.listCharSkin.size(); ++s, ++n) {
            FighterSpec f;
            f.position = P(-2.4f + static_cast<float>(n % 9) * 0.6f, 1.5f - static_cast<float>(n / 9) * 0.9f);
            f.yaw = 180 + static_cast<float>((n % 3) - 1) * 25.0f;
            f.idCharSkin = static_cast<int>(s);
            f.idMaterial = n % 12;
            specs.push_back(f);
        }
        const float z = 1.5f - 4 * 0.9f;
        specs.push_back({P(-0.6f, z), 200, FighterKind::Zombie, -1, 1, 0, 5, "walk", 0});
        specs.push_back({P(0.0f, z), 160, FighterKind::Zombie, -1, 1, 0, 5, "walk", 1});
        specs.push_back({P(0.6f, z), 160, FighterKind::Zombie, -1, 1, 0, 5, "walk", -1, false, false, true});
        specs.push_back({P(1.2f, z), 200, FighterKind::Dog, -1, 1, 0, 5, "walk"});
    } else if (view == View::Weapons) {
        for (size_t i = 0; i < cat.listWeapon.size(); ++i) {
            FighterSpec f;
            f.position = P(-2.1f + static_cast<float>(i % 7) * 0.7f, i < 7 ? 1.3f : 0.0f);
            f.yaw = 215;
            f.idGun = static_cast<int>(i);
            f.idMaterial = static_cast<int>(i % 12);
            specs.push_back(f);
        }
    } else if (view == View::CloseUp) {
        specs.push_back({P(0.0f, 0.0f), 180, FighterKind::Fighter, 0, 1, 1, 3, "idle"});
        specs.push_back({P(-0.62f, 1.5f), 195, FighterKind::Fighter, 7, 3, 29, 2, "idle"});
        specs.push_back({P(0.62f, 1.5f), 165, FighterKind::Fighter, 11, 3, 31, 4, "win"});
    } else {
        // Four rows: the player with its ring and the crown, a thrower whose weapon is in the air,
        // pieces and sets, a dead fighter, a hit and a level-up, then the zombies.
        specs.push_back({P(-1.5f, -0.7f), 200, FighterKind::Fighter, 0, 1, 1, 3, "idle", -1, true, true});
        specs.push_back({P(-0.5f, -0.8f), 160, FighterKind::Fighter, 3, 3, 11, 0, "throw"});
        specs.push_back({P(0.5f, -0.8f), 205, FighterKind::Fighter, 2, 2, 22, 5, "dance"});
        specs.push_back({P(1.5f, -0.7f), 150, FighterKind::Fighter, 10, 1, 28, 1, "run"});
        specs.push_back({P(-1.5f, 0.4f), 190, FighterKind::Fighter, 7, 3, 29, 2, "idle"});
        specs.push_back({P(-0.5f, 0.3f), 170, FighterKind::Fighter, 11, 0, 31, 4, "win"});
        specs.push_back({P(0.5f, 0.4f), 200, FighterKind::Fighter, 4, 3, 30, 6, "idle"});
        specs.push_back({P(1.5f, 0.3f), 165, FighterKind::Fighter, 12, 3, 32, 7, "run", -1, false, false,
                         false, false, 0, "levelup"});
        specs.push_back({P(-1.5f, 1.5f), 200, FighterKind::Fighter, 13, 1, 34, 9, "idle"});
        specs.push_back({P(-0.5f, 1.45f), 185, FighterKind::Fighter, 9, 0, 33, 8, "idle", -1, false, false,
                         false, true, 0, "hit"});
        specs.push_back({P(0.5f, 1.5f), 180, FighterKind::Fighter, 5, 1, 5, 10, "dead"});
        specs.push_back({P(1.5f, 1.45f), 190, FighterKind::Fighter, 8, 2, 19, 11, "run"});
        specs.push_back({P(-1.3f, 2.7f), 185, FighterKind::Zombie, -1, 1, 0, 5, "walk", 0, false, false,
                         false, false, 5});
        specs.push_back(
            {P(0.2f, 2.6f), 160, FighterKind::Zombie, -1, 1, 0, 5, "bite", -1, false, false, true});
        specs.push_back({P(1.5f, 2.6f), 200, FighterKind::Dog, -1, 1, 0, 5, "walk"});
    }
    return specs;
}

void Build(Scene& scene, View view) {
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
    groundMat->SetMainTexture(GameAssets::Shared().textures.Get("tex_ground_plaza"));
    gr->SetSharedMaterial(groundMat);
    gr->shadowCastingMode = ShadowCastingMode::Off;

    if (view == View::Gallery) {
        camera->fieldOfView = 30.0f;
        cam->transform()->SetPosition({0, 5.6f, -6.6f});
        cam->transform()->SetEulerAngles({38, 0, 0});
    } else if (view == View::Weapons) {
        camera->fieldOfView = 30.0f;
        cam->transform()->SetPosition({0, 5.0f, -4.6f});
        cam->transform()->SetEulerAngles({42, 0, 0});
    } else if (view == View::CloseUp) {
        camera->fieldOfView = 30.0f;
        cam->transform()->SetPosition({0, 1.3f, -3.7f});
        cam->transform()->SetEulerAngles({11, 0, 0});
    } else {
        camera->fieldOfView = 40.0f;
        cam->transform()->SetPosition({0, 9.4f, -5.4f});
        cam->transform()->SetEulerAngles({56, 0, 0});
    }

    DemoMatchStage::Set(scene, [view] {
        // Battle IO's lobby: a thrown copy that meets someone of the line-up does it no harm.
        DataLoader::gameSave->idMode = 0;
        const Catalogue& cat = GameManager::instance->catalogue;
        for (const FighterSpec& s : Specs(view, cat)) Place(s);
        if (view == View::Weapons)
            for (size_t i = 0; i < cat.listWeapon.size(); ++i)
                LayThrown(cat.listWeapon[i],
                          {-2.1f + static_cast<float>(i % 7) * 0.7f, 0.22f, (i < 7 ? 1.3f : 0.0f) - 0.55f});
    });
}

// Every catalogue picture on one sheet, on a mid grey so both light and dark edges show.
void BuildIcons(Scene& scene) {
    GameAssets& a = GameAssets::Shared();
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
