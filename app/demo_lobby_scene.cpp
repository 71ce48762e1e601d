// Review scenes of the arena form, before the arena scenes and the match lifecycle exist: arena 0
// with the screen manager, the lobby form and its name tags, the player's fighter and a field of
// plain fighters placed by hand on a start group (names, colours, weapons, skins, ranks and scores
// as a match would give them), the ad network for "Start Bigger", and a save record held in a
// memory store (nothing of the player's own save is read or written).
//   DemoLobby       the lobby as a returning player sees it (Vazodo Rero counting down)
//   DemoLobbyMatch  Play pressed: the HUD, the name tags, and edge arrows for fighters off screen
//                   (one far ahead, one behind the camera)
#include <memory>
#include <optional>
#include <string>

#include "app/demo_match_stage.h"
#include "app/review_arena.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/combat/character_base.h"
#include "game/combat/fighter_prefab.h"
#include "game/combat/player_controller.h"
#include "game/common/date_time.h"
#include "game/data/data_loader.h"
#include "game/data/game_mode_save.h"
#include "game/data/game_save.h"
#include "game/match/arena_builder.h"
#include "game/match/arena_requirements.h"
#include "game/match/game_manager.h"
#include "game/presentation/cam_follower.h"
#include "game/presentation/character_model.h"
#include "game/presentation/indicator.h"
#include "game/screens/form_game_play.h"
#include "game/screens/form_game_play_builder.h"
#include "game/screens/gui_manager.h"
#include "game/screens/gui_manager_prefab.h"
#include "game/screens/popup_registry.h"
#include "game/screens/touch_rotate_single.h"
#include "game/services/ad_screen.h"
#include "game/services/ads_manager.h"
#include "platform/memory_preference_store.h"
#include "platform/preference_store.h"

namespace vantorel {

namespace {

// A fighter that only stands there.
class StandIn : public CharacterBase {};

// Carries the camera rig's parent with the player, as the arena scenes do.
class Carrier : public Component {
  public:
    Ref<Transform> player;
    void LateUpdate() override {
        if (player) transform()->SetPosition(player->position());
    }
    int executionOrder() const override { return -10; }
};

// Dresses the field at the first frame, then (in the match view) presses Play.
class LobbyStage : public Component {
  public:
    std::shared_ptr<ArenaWorld> world;
    Ref<camFollower> rig;
    Ref<Transform> carrier;
    bool match = false;

    void Start() override {
        GameManager& gm = *GameManager::instance;
        gm.isFirstOpen_FormMainMenu = true;  // the form shows at once, as in any later scene
        if (AdsManager::Ins) AdsManager::Ins->OnStart();
        Dress();
        if (match) StartCoroutine(PressPlay());
    }
    // Before the screen manager's start-up gate shows the form.
    int executionOrder() const override { return -600; }

  private:
    void Dress() {
        GameManager& gm = *GameManager::instance;
        GUIManager& gui = *GUIManager::instance;
        const Node_StartPlayer& group = world->startGroups[0];
        auto* p = FighterPrefab::Build<PlayerController>();
        if (!p) return;
        p->transform()->SetPosition(group.node_Player->position());
        p->tran_Rotate->SetRotation(group.node_Player->rotation());
        p->Hp = p->HpMax = gm.maxHP;
        p->namePlayer = DataLoader::gameSave->user_name;
        p->rank = DataLoader::gameSave->rank;
        p->level = 2;
        p->point_gold = 7;
        p->ScaleChar(1);
        gui.playerInstance = p;
        gui.listAllChar = {p};
        const int kBots = 9;
        for (int i = 0; i < kBots && static_cast<size_t>(i) < group.node_Zombie.size(); ++i) {
            auto* b = FighterPrefab::Build<StandIn>();
            if (!b) continue;
            Transform* node = group.node_Zombie[static_cast<size_t>(i)];
            b->transform()->SetPosition(node->position());
            b->tran_Rotate->SetRotation(node->rotation());
            b->idChar = i + 1;
            b->idMaterial = (i + 5) % static_cast<int>(gm.listColors.size());
            b->color = gm.listColors[static_cast<size_t>(b->idMaterial)];
            b->namePlayer = gm.listName[static_cast<size_t>(i * 7 % (gm.listName.size() - 1))];
            b->rank = i % static_cast<int>(gm.sprite_Ranks.size());
            b->level = i % 4;
            b->point_gold = i * i * 3;  // 0, 3, 12, 27 … 192: every box width
            b->idGun = (i * 2) % static_cast<int>(gm.listWeapon.size());
            b->idSkin = 1;
            b->characterModel->SetWeaponModel(gm.listWeapon[static_cast<size_t>(b->idGun)].rightHandObject,
                                              nullptr, nullptr, b->color, b->idGun, 1, b->idChar);
            b->characterModel->SetSkinModel((i * 5 + 1) % gm.idMaxCharSkin_NoSet, b);
            b->ChangeMaterial(false, -99);
            b->ScaleChar(b->level);
            gui.listAllChar.push_back(b);
        }
        if (match && gui.listAllChar.size() >= 3) {
            // One far ahead (past the top edge) and one behind the camera.
            const Vector3 at = p->transform()->position();
            gui.listAllChar[1]->transform()->SetPosition(at + Vector3(-9, 0, 34));
            gui.listAllChar[2]->transform()->SetPosition(at + Vector3(6, 0, -22));
        }
        // What the match start does with the tags: one per fighter, in slot order.
        p->color = gm.listColors[static_cast<size_t>(DataLoader::gameSave->idMaterial)];
        for (size_t i = 0; i < gui.listAllChar.size() && i < gui.listIndicator.size(); ++i) {
            CharacterBase* f = gui.listAllChar[i];
            f->indicator = gui.listIndicator[i];
            f->indicator->setUpIndicator(f);
        }
        if (Transform* c = carrier) {
            c->SetPosition(p->transform()->position());
            c->gameObject()->AddComponent<Carrier>()->player = p->transform();
        }
        if (camFollower* r = rig) {
            r->target = p->transform();
            r->state = 4;
        }
    }

    Routine PressPlay() {
        co_await WaitForSeconds{1.2f};
        GUIManager* gui = GUIManager::instance;
        if (!gui || !gui->formGamePlay) co_return;
        gui->formGamePlay->BtnStart();
        // What the bot driver writes once a match runs.
        if (Text* alive = gui->formGamePlay->txt_alive)
            alive->text = "Alive: " + std::to_string(gui->listAllChar.size());
    }
};

void Build(Scene& scene, bool match) {
    const Catalogue* cat = DemoMatchStage::catalogue();
    if (!cat) return;
    // The review keeps to a store of its own: the player's save is neither read nor written.
    PlayerPrefs::SetStore(std::make_shared<MemoryPreferenceStore>());
    auto save = std::make_shared<GameSave>();
    save->gameMode = std::vector<GameMode_Save>{GameMode_Save::Initial(0), GameMode_Save::Initial(1),
                                                GameMode_Save::Initial(2)};
    (*save->gameMode)[1].top = 3;
    (*save->gameMode)[1].idMap = 1;
    save->isNew = false;
    save->isTutCompleted = true;
    save->user_name = "Sunny";
    save->gold = 1250;
    save->rank = 3;
    save->exp = 190;
    save->zombie_level_old = 4;
    save->timeCompletedTutorial = DateTime::Now().AddSeconds(-5 * 60).ToText();
    DataLoader::gameSave = save;
    DataLoader::isLoaded = true;
    GUIManager::formLast = FormUI::FormGamePlay_0;  // back from a match: no fade

    std::optional<ReviewArena> arena = ReviewArena::Build(scene, *cat);
    if (!arena) return;
    arena->BuildLobbyServices(scene, *cat);

    auto* stage = scene.CreateGameObject("Stage")->AddComponent<LobbyStage>();
    stage->world = arena->world;
    stage->rig = arena->rig;
    stage->carrier = arena->carrier;
    stage->match = match;
}

const bool registered =
    (SceneManager::RegisterScene("DemoLobby", [](Scene& s) { Build(s, false); }),
     SceneManager::RegisterScene("DemoLobbyMatch", [](Scene& s) { Build(s, true); }), true);

}  // namespace

}  // namespace vantorel
