/*
 * Sets up an arena with a lobby and a posed crowd. The calls build on each other: ReviewSave makes
 * the record and UseSave installs it, Build gives the world and the camera rig, BuildLobbyServices
 * creates the managers, and DressField then fills the field from all of these. Build's result
 * carries the world and the rig on to the later two, while the record, the game manager and the
 * screen manager are reached through static members.
 */
#include "app/review_arena.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/combat/character_base.h"
#include "game/combat/fighter_prefab.h"
#include "game/combat/player_controller.h"
#include "game/data/data_loader.h"
#include "game/data/game_mode_save.h"
#include "game/data/game_save.h"
#include "game/match/arena_builder.h"
#include "game/match/arena_camera_rig.h"
#include "game/match/arena_requirements.h"
#include "game/match/camera_carrier.h"
#include "game/match/game_manager.h"
#include "game/presentation/cam_follower.h"
#include "game/presentation/character_model.h"
#include "game/presentation/indicator.h"
#include "game/screens/form_game_play_builder.h"
#include "game/screens/gui_manager.h"
#include "game/screens/gui_manager_prefab.h"
#include "game/screens/popup_registry.h"
#include "game/screens/touch_rotate_single.h"
#include "game/services/ad_screen.h"
#include "game/services/ads_manager.h"
#include "game/shop/social_sharing.h"
#include "platform/memory_preference_store.h"
#include "platform/preference_store.h"

namespace vantorel {

namespace {
// A fighter that only stands there.
class StandIn : public CharacterBase {};
}  // namespace

std::shared_ptr<GameSave> ReviewArena::ReviewSave() {
    // Comes first, so that whatever is read from or written to PlayerPrefs from here on uses the
    // store in memory.
    PlayerPrefs::SetStore(std::make_shared<MemoryPreferenceStore>());
    auto save = std::make_shared<GameSave>();
    save->gameMode = std::vector<GameMode_Save>{GameMode_Save::Initial(0), GameMode_Save::Initial(1),
                                                GameMode_Save::Initial(2)};
    save->isNew = false;
    save->isTutCompleted = true;
    save->user_name = "Sunny";
    save->rank = 3;
    return save;
}

void ReviewArena::UseSave(std::shared_ptr<GameSave> save) {
    DataLoader::gameSave = std::move(save);
    DataLoader::isLoaded = true;
    GUIManager::formLast = FormUI::FormGamePlay_0;
}

std::optional<ReviewArena> ReviewArena::Build(Scene& scene, const Catalogue& catalogue,
                                              const std::string& layout) {
    std::optional<ArenaWorld> built =
        ArenaBuilder::LoadAndBuild(layout, scene, ArenaRequirements::ForScene(layout, catalogue));
    // An arena without a start group is refused as well, because DressField takes group 0 without
    // looking.
    if (!built || built->startGroups.empty()) return std::nullopt;
    ReviewArena out;
    out.world = std::make_shared<ArenaWorld>(*built);
    const ArenaWorld& w = *out.world;

    ArenaCameraRig rig = ArenaCameraRig::Build(w.camera, w.sky.background, 400.0f, nullptr);
    out.carrier = rig.carrier->transform();
    out.rig = rig.follower;
    out.camera = rig.camera;
    return out;
}

GUIManager* ReviewArena::BuildLobbyServices(Scene& scene, const Catalogue& catalogue) const {
    GameObject* ads = scene.CreateGameObject("AdsManager");
    ads->AddComponent<AdsManager>();
    ads->AddComponent<AdScreen>();
    scene.CreateGameObject("GameManager")->AddComponent<GameManager>(catalogue);
    PopupRegistry::RegisterAll();
    GUIManager* gui = GUIManagerPrefab::Build();
    // The rig made by Build is handed over here, so the screen manager holds the same follower
    // that DressField later aims at the player.
    gui->camFollower = rig;
    BuildFormGamePlay(*gui, nullptr);
    scene.CreateGameObject("Steering")->AddComponent<TouchRotateSingle>();
    scene.CreateGameObject("SocialSharing")->AddComponent<SocialSharing>();
    return gui;
}

PlayerController* ReviewArena::DressField(int bots) const {
    // The record and both managers are dereferenced unchecked, so UseSave and BuildLobbyServices
    // must come first and the managers' instances must be set.
    GameManager& gm = *GameManager::instance;
    GUIManager& gui = *GUIManager::instance;
    const GameSave& save = *DataLoader::gameSave;
    const Node_StartPlayer& group = world->startGroups[0];
    auto* p = FighterPrefab::Build<PlayerController>();
    // Leaves before the screen manager is touched, so playerInstance and listAllChar keep what
    // they had.
    if (!p) return nullptr;
    p->transform()->SetPosition(group.node_Player->position());
    p->tran_Rotate->SetRotation(group.node_Player->rotation());
    p->Hp = p->HpMax = gm.maxHP;
    p->namePlayer = save.user_name;
    p->rank = save.rank;
    p->level = 2;
    p->point_gold = 7;
    p->ScaleChar(1);
    p->color = gm.listColors[static_cast<size_t>(save.idMaterial)];
    gui.playerInstance = p;
    // Replaces the whole list, which puts the player in slot 0 and the bots after it.
    gui.listAllChar = {p};
    // Stops at the smaller of bots and the group's points, so a large request gives fewer
    // fighters.
    for (int i = 0; i < bots && static_cast<size_t>(i) < group.node_Zombie.size(); ++i) {
        auto* b = FighterPrefab::Build<StandIn>();
        if (!b) continue;
        Transform* node = group.node_Zombie[static_cast<size_t>(i)];
        b->transform()->SetPosition(node->position());
        b->tran_Rotate->SetRotation(node->rotation());
        b->idChar = i + 1;
        // Wraps round the colours: with 8 of them, bots 0 to 3 get 5, 6, 7 and 0.
        b->idMaterial = (i + 5) % static_cast<int>(gm.listColors.size());
        b->color = gm.listColors[static_cast<size_t>(b->idMaterial)];
        // The list needs at least two names, as the divisor is its size less one; with 50 names
        // bot 8 takes 56 % 49 = 7, and the last name is never drawn.
        b->namePlayer = gm.listName[static_cast<size_t>(i * 7 % (gm.listName.size() - 1))];
        b->rank = i % static_cast<int>(gm.sprite_Ranks.size());
        b->level = i % 4;
        b->point_gold = i * i * 3;  // 0, 3, 12, 27 … 192: every box width
        b->idGun = (i * 2) % static_cast<int>(gm.listWeapon.size());
        b->idSkin = 1;
        // The colour, weapon and id must be set by now, since they are passed on to the weapon
        // model.
        b->characterModel->SetWeaponModel(gm.listWeapon[static_cast<size_t>(b->idGun)].rightHandObject,
                                          nullptr, nullptr, b->color, b->idGun, 1, b->idChar);
        b->characterModel->SetSkinModel((i * 5 + 1) % gm.idMaxCharSkin_NoSet, b);
        b->ChangeMaterial(false, -99);
        b->ScaleChar(b->level);
        gui.listAllChar.push_back(b);
    }
    // What the match start does with the tags: one per fighter, in slot order.
    for (size_t i = 0; i < gui.listAllChar.size() && i < gui.listIndicator.size(); ++i) {
        // The shorter list decides: with 6 tags and 9 fighters, slots 6 to 8 are given none.
        CharacterBase* f = gui.listAllChar[i];
        f->indicator = gui.listIndicator[i];
        f->indicator->setUpIndicator(f);
    }
    if (Transform* c = carrier) {
        c->SetPosition(p->transform()->position());
        auto* carried = c->gameObject()->GetComponent<CameraCarrier>();
        carried->target = p->transform();
        carried->player = p;
    }
    if (camFollower* r = rig) {
        r->target = p->transform();
        r->state = 4;
    }
    return p;
}

}  // namespace vantorel
