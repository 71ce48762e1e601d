// FormGamePlay: the form's creation check, Show (the lobby, or the match at once after the
// tutorial) and Play.
#include "game/screens/form_game_play.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/tween_position.h"
#include "engine/ui/tween_scale.h"
#include "game/combat/player_controller.h"
#include "game/data/data_loader.h"
#include "game/data/game_save.h"
#include "game/match/game_manager.h"
#include "game/presentation/cam_follower.h"
#include "game/presentation/indicator.h"
#include "game/screens/gui_manager.h"
#include "game/screens/tutorial.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_manager.h"
#include "game/services/web_time_lookup.h"

namespace vantorel {

namespace {

// Rises of the floating texts when they play, canvas units.
constexpr float kKillTextRise = 55;
constexpr float kSizeTextRise = 100;

// The name of the mode being played, as the analytics reports know it.
std::string ModeName(const GameSave& save) {
    // The sign is tested before the cast, because a negative idMode would turn into a huge index.
    // With no mode list or an index past its end the report gets "Error".
    if (save.gameMode && save.idMode >= 0 && static_cast<size_t>(save.idMode) < save.gameMode->size())
        return (*save.gameMode)[static_cast<size_t>(save.idMode)].name;
    return "Error";
}

}  // namespace

// Constructor and destructor are defined here and not in the header because webTime_ is a
// unique_ptr to a type the header only declares; destroying it needs the full WebTimeLookup.
FormGamePlay::FormGamePlay() = default;

bool FormGamePlay::isVideoReady() {
    return AdsManager::Ins && AdsManager::Ins->isRewardedVideoAvailable();
}

// Prefers the rig held by the screen manager and falls back to the rig's own static instance.
// Either may be missing, so callers test the result.
camFollower* FormGamePlay::Rig() {
    const GUIManager* gui = GUIManager::instance;
    if (gui && gui->camFollower) return gui->camFollower.get();
    return camFollower::Instance;
}
FormGamePlay::~FormGamePlay() = default;

void FormGamePlay::Start() {
    // An arena scene opened without the start-up scene has no game to show: start it properly.
    if (!GameManager::instance)
        if (GUIManager* gui = GUIManager::instance) gui->ChangeForm(FormUI::FormMainMenu);
}

void FormGamePlay::Show() {
    FormBase::Show();
    GameManager* gm = GameManager::instance;
    GUIManager* gui = GUIManager::instance;
    GameSave* save = DataLoader::gameSave.get();
    if (!gm || !gui || !save) {
        Log::Error("FormGamePlay: shown without the game manager, the screen manager or the save record");
        return;
    }
    // Every arena form pays what the last match left pending: the first lobby of a run too, where
    // a match of the earlier run may have left gold. Arriving from the tutorial keeps the head
    // start it granted, for the first match.
    gm->ReloadGamePlay(GUIManager::formLast != FormUI::FormTutorial);
    // Leaving Vazodo Rero brings the lobby back to the arena mode played before.
    if (save->idMode == 2 && save->idMode_old != 2) save->idMode = save->idMode_old;
    const bool survival = save->idMode == 1;
    if (obj_Alive) obj_Alive->SetActive(survival);
    if (obj_Pause_Survival) obj_Pause_Survival->SetActive(survival);
    if (GUIManager::formLast == FormUI::FormTutorial)
        StartMatchDirectly();
    else
        ShowLobby();
}

// Does in one go what otherwise is split in two: ShowLobby ends with StartGame, and PlayGame waits
// for BtnStart. A step added to the start of a match usually belongs both here and in BtnStart.
void FormGamePlay::StartMatchDirectly() {
    GameManager& gm = *GameManager::instance;
    GUIManager& gui = *GUIManager::instance;
    gm.StartGame();
    AimFloatingTexts();
    gm.PlayGame();
    if (gui.indicatorCanvas) gui.indicatorCanvas->gameObject()->SetActive(true);
    if (gm.isNoUIGamePlay && CanvasGroupAll) CanvasGroupAll->alpha = 0;
    if (PlayerController* player = gui.playerInstance) player->isCanMove = true;
    gm.isGameRunning = true;
    gm.lastTimeCheckAllDead = 0;
    isMainMenu = false;
    if (obj_AllMainMenu) obj_AllMainMenu->SetActive(false);
    if (obj_Video) obj_Video->SetActive(false);
    EnterMatchState();
    ShowRangeRing(true);
    if (camFollower* rig = Rig()) rig->state = 2;
    PlayLevelStart();
    DataLoader::SaveGame();
}

void FormGamePlay::ShowLobby() {
    GameManager& gm = *GameManager::instance;
    GameSave& save = *DataLoader::gameSave;
    const bool video = isVideoReady();
    if (obj_Video) obj_Video->SetActive(video);
    // Early in the run the lobby menu slides in; later it is simply there (the refresh below).
    if (obj_AllMainMenu) obj_AllMainMenu->SetActive(gm.amountReloadForm <= kSlideReloads && !video);
    gm.isGameEnded = false;
    gm.isGameRunning = false;
    isMainMenu = true;
    twn_Pos = twn_Pos_MainMenu;
    twn_Pos_Gold = twn_Pos_Gold_MainMenu;
    ShowRangeRing(false);
    Reload_Gold();
    Reload_Rank();
    EndSkinTrial();
    const std::string name = CleanName(save.user_name);
    if (name != save.user_name) {
        save.user_name = name;
        DataLoader::SaveGame();
    }
    if (InputField* field = txt_Name) field->SetTextWithoutNotify(name);
    ApplyDebugConsoleRule(name);
    Reload_GameMode_BestCore();
    gm.isDayZ_Playing = false;
    // The Vazodo Rero entry is there in every lobby: an open mode needs no video to be entered.
    if (obj_ZombieCity) obj_ZombieCity->SetActive(true);
    if (obj_ZombieCity_Lock) obj_ZombieCity_Lock->SetActive(!save.unlockZombieCity);
    if (obj_ZombieCity_Unlock) obj_ZombieCity_Unlock->SetActive(save.unlockZombieCity);
    if (Text* level = txt_ZombieCity_Level)
        level->text = save.zombie_level_old == kDayZLevel ? std::string("Z")
                                                          : std::to_string(save.zombie_level_old + 1);
    ReloadTips(false);
    StartCoroutine(StartBiggerRoutine());
    StartCoroutine(LobbyRefreshRoutine());
    gm.StartGame();
}

// Each rise starts at its label's present position, so the labels should be at rest when this
// runs. A kill label at y 20 rises to 75, a size label at y 20 to 120.
void FormGamePlay::AimFloatingTexts() {
    GUIManager& gui = *GUIManager::instance;
    // Tweens and labels pair up by index; the shorter list ends the loop, and a pair with an empty
    // half is skipped.
    for (size_t i = 0; i < gui.twn_Position_Kill.size() && i < gui.txt_AddKillPoint.size(); ++i) {
        TweenPosition* rise = gui.twn_Position_Kill[i];
        const Text* label = gui.txt_AddKillPoint[i];
        if (!rise || !label) continue;
        rise->from = label->transform()->localPosition();
        rise->to = rise->from + Vector3(0, kKillTextRise, 0);
    }
    if (TweenPosition* rise = gui.twn_Position_SizeUp; rise && gui.txt_Size) {
        rise->from = gui.txt_Size->transform()->localPosition();
        rise->to = rise->from + Vector3(0, kSizeTextRise, 0);
    }
}

void FormGamePlay::EnterMatchState() {
    // The lists are swapped before HideForm is called, so that call finds the HUD's slides and not
    // the lobby's.
    twn_Pos = twn_Pos_Gameplay;
    twn_Pos_Gold = twn_Pos_Gold_Gameplay;
    if (GUIManager* gui = GUIManager::instance) gui->HideForm(false, true);
}

void FormGamePlay::ShowRangeRing(bool show) {
    // Both rings: the reach and the enlarged reach of a held energy (which stays at size 0 until
    // energy is taken). A lobby shows neither.
    const GUIManager* gui = GUIManager::instance;
    const PlayerController* player = gui ? gui->playerInstance.get() : nullptr;
    if (!player) return;
    if (player->twn_Scale_RangeAttack) player->twn_Scale_RangeAttack->gameObject()->SetActive(show);
    if (player->twn_Scale_RangeAttack_Fake) player->twn_Scale_RangeAttack_Fake->gameObject()->SetActive(show);
}

// Reads the save record without a test, so the caller must have checked it.
void FormGamePlay::PlayLevelStart() {
    if (AnalyticsManager* analytics = AnalyticsManager::me)
        analytics->post_event_level_start(ModeName(*DataLoader::gameSave));
}

void FormGamePlay::BtnStart() {
    GameManager* gm = GameManager::instance;
    GUIManager* gui = GUIManager::instance;
    GameSave* save = DataLoader::gameSave.get();
    // isMainMenu turns false further down, so a second press of Play cannot start the match or
    // count the click twice.
    if (!gm || !gui || !save || !isMainMenu) return;
    gui->PlayClickSound();
    AimFloatingTexts();

    // A skin with its own colour takes that colour; the fighter that wore it gets the player's
    // old one, so no two fighters share a colour.
    PlayerController* player = gui->playerInstance;
    const int skin = save->idCharSkin;
    if (player && skin >= 0 && static_cast<size_t>(skin) < gm->listCharSkin.size()) {
        const int skinColour = gm->listCharSkin[static_cast<size_t>(skin)].idMaterial;
        // An id outside the colour list gives Color(1.0f) instead of reading past its end.
        auto colourOf = [gm](int id) {
            return id >= 0 && static_cast<size_t>(id) < gm->listColors.size()
                       ? gm->listColors[static_cast<size_t>(id)]
                       : Color(1.0f);
        };
        // Runs before the player is recoloured, because the fighter takes the player's old id.
        // With the player on 2 and a skin of colour 5, the fighter on 5 gets 2 and the player then
        // gets 5. A negative skin colour changes nobody.
        if (skinColour >= 0 && player->idMaterial != skinColour) {
            for (const Ref<CharacterBase>& ref : gui->listAllChar) {
                CharacterBase* fighter = ref;
                if (!fighter || fighter == player || fighter->idMaterial != skinColour) continue;
                fighter->idMaterial = player->idMaterial;
                fighter->color = colourOf(fighter->idMaterial);
                fighter->ChangeMaterial(false, -99);
                if (Indicator* tag = fighter->indicator) tag->setUpIndicator(fighter);
            }
        }
        // Also runs when the player already has the skin's id, so the colour and the tag are
        // brought in line with it.
        if (skinColour >= 0) {
            player->idMaterial = skinColour;
            player->color = colourOf(skinColour);
            if (Indicator* tag = player->indicator) tag->setUpIndicator(player);
        }
    }

    gm->PlayGame();
    if (gui->indicatorCanvas) gui->indicatorCanvas->gameObject()->SetActive(true);
    if (!gm->isNoUIGamePlay) {
        if (Tutorial* hint = gui->tutorial) hint->gameObject()->SetActive(true);
    } else if (CanvasGroupAll) {
        CanvasGroupAll->alpha = 0;
    }
    if (player) player->isCanMove = true;
    gm->isGameRunning = true;
    gm->lastTimeCheckAllDead = 0;
    isMainMenu = false;
    // Must come before EnterMatchState: twn_Pos still holds the lobby's slides here, and after the
    // swap the lobby's widgets could no longer be reached through it.
    gui->HideForm(true, true);
    if (obj_Video) obj_Video->SetActive(false);
    EnterMatchState();
    ShowRangeRing(true);
    if (camFollower* rig = Rig()) rig->state = 2;
    PlayLevelStart();
    // Counted before SaveGame so the new total is in the record; a match started from the tutorial
    // does not count as a click.
    save->amountClick_BtnPlay += 1;
    DataLoader::SaveGame();
}

float FormGamePlay::HudTopRowBottom() const {
    float lowest = static_cast<float>(Screen::height());
    const Transform* gold = txt_Gold_Gameplay ? txt_Gold_Gameplay->transform()->parent() : nullptr;
    const Transform* row[] = {obj_Pause_Survival ? obj_Pause_Survival->transform() : nullptr,
                              obj_Alive ? obj_Alive->transform() : nullptr, gold};
    for (const Transform* node : row) {
        if (!node || !node->gameObject()->activeInHierarchy()) continue;
        auto* rt = node->gameObject()->GetComponent<RectTransform>();
        if (!rt) continue;
        lowest = std::min(lowest, rt->worldRect().y);  // slid off above the screen, it leaves the height
    }
    return lowest;
}

}  // namespace vantorel
