/*
 * Runs the tutorial scene's form, from its construction to the end of the match. Build places the
 * form on its canvas, fills in the screen manager's parts and makes itself the current form. Show
 * then dresses the player from the save and the opponents from the scene's lists, and only
 * afterwards starts the match. From then on Update watches the game manager for the match's end.
 * The two dressing methods dereference the managers, the save and the player unchecked, relying on
 * the guard in Show.
 */
#include "game/screens/form_tutorial.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween_position.h"
#include "engine/ui/tween_scale.h"
#include "game/combat/card_particle.h"
#include "game/combat/combat_prefabs.h"
#include "game/combat/player_controller.h"
#include "game/common/plugin_extension.h"
#include "game/data/data_loader.h"
#include "game/data/game_save.h"
#include "game/match/game_manager.h"
#include "game/match/name_tags.h"
#include "game/opponents/leader.h"
#include "game/presentation/cam_follower.h"
#include "game/presentation/character_model.h"
#include "game/presentation/indicator.h"
#include "game/presentation/indicator_pool.h"
#include "game/screens/form_game_play_parts.h"
#include "game/screens/form_main_menu.h"
#include "game/screens/gui_manager.h"
#include "game/screens/tutorial.h"
#include "game/services/analytics_manager.h"

namespace vantorel {

namespace {

constexpr int kFollowMatch = 2;  // the camera rig's match framing

}  // namespace

void FormTutorial::Start() {
    // Opened without the start-up scene (a tester's --scene FormTutorial): boot the game first,
    // and come back here whatever the save says.
    if (!GameManager::instance) {
        // Set before the switch and static, so it outlives this scene and is still there when the
        // start-up form is shown.
        FormMainMenu::replayTutorial = true;
        if (GUIManager* gui = GUIManager::instance) gui->ChangeForm(FormUI::FormMainMenu);
    }
}

void FormTutorial::Show() {
    FormBase::Show();
    GameManager* gm = GameManager::instance;
    GUIManager* gui = GUIManager::instance;
    // Everything below, including both dressing methods, uses these four without checking again.
    if (!gm || !gui || !DataLoader::gameSave || !gui->playerInstance) {
        Log::Error(
            "FormTutorial: shown without the game manager, the screen manager, the save or the player");
        return;
    }
    gui->playerInstance->isCanMove = true;
    gm->isGameRunning = true;
    // Nobody waits to enter the tutorial, whatever an earlier match left in the count.
    gm->amountAIWait = 0;
    // Both dressing steps precede PlayGame, so the match begins with the opponents already active,
    // armed and tagged.
    DressThePlayer();
    DressTheOpponents();
    if (Canvas* tags = gui->indicatorCanvas) tags->gameObject()->SetActive(true);
    // The no-UI setting holds back only the steering hint; the name-tag canvas above is switched
    // on regardless.
    if (!gm->isNoUIGamePlay)
        if (Tutorial* hint = gui->tutorial) hint->gameObject()->SetActive(true);
    gm->PlayGame();
    // The match view from the first frame, with the reach the player throws within.
    PlayerController& player = *gui->playerInstance;
    if (player.twn_Scale_RangeAttack) player.twn_Scale_RangeAttack->gameObject()->SetActive(true);
    if (player.twn_Scale_RangeAttack_Fake) player.twn_Scale_RangeAttack_Fake->gameObject()->SetActive(true);
    if (camFollower* rig = gui->camFollower) rig->state = kFollowMatch;
    if (AnalyticsManager* analytics = AnalyticsManager::me) analytics->post_event_level_start("Tut");
}

void FormTutorial::Update() {
    const GameManager* gm = GameManager::instance;
    // bannerGone_ lets the slide start once, though isGameEnded stays true over many frames.
    if (bannerGone_ || !isOpened || !gm || !gm->isGameEnded) return;
    bannerGone_ = true;
    PluginExtension::PlayAToZ(twn_Pos_Banner.get());
}

// Starts from the screen height and takes the minimum over the active cards, y growing upwards.
// With a height of 1920, a card whose lower edge is at 1650 gives 1650; with no active card the
// result is 1920.
float FormTutorial::HudTopRowBottom() const {
    float lowest = static_cast<float>(Screen::height());
    for (const Ref<RectTransform>& card : banner_Cards)
        if (RectTransform* rt = card.get(); rt && rt->gameObject()->activeInHierarchy())
            lowest = std::min(lowest, rt->worldRect().y);  // a card waiting above leaves the height
    return lowest;
}

FormTutorial* FormTutorial::Build(GUIManager& gui, Transform* formCanvas) {
    auto* form = formCanvas->gameObject()->AddComponent<FormTutorial>();
    form->idForm = FormUI::FormTutorial;
    // A hint the scene already supplied is kept.
    if (!gui.tutorial) gui.tutorial = Tutorial::Build(formCanvas);
    IndicatorPool::Build(gui);
    FormGamePlayParts::BuildFloatingTexts(gui);
    // Must be set before GUIManager::Start runs, which logs an error and shows nothing when there
    // is no current form.
    gui.formCurrent = form;
    return form;
}

void FormTutorial::DressThePlayer() {
    GameManager& gm = *GameManager::instance;
    const GameSave& save = *DataLoader::gameSave;
    PlayerController& player = *GUIManager::instance->playerInstance;
    player.idMaterial = save.idMaterial;
    // An id outside the list leaves the player's colour as it was, though idMaterial has already
    // taken the saved value.
    if (save.idMaterial >= 0 && static_cast<size_t>(save.idMaterial) < gm.listColors.size())
        player.color = gm.listColors[static_cast<size_t>(save.idMaterial)];
    player.namePlayer = save.user_name;
    player.idGun = save.idWeapon;
    NameTags::SetUp(player, 0);
}

void FormTutorial::DressTheOpponents() {
    GameManager& gm = *GameManager::instance;
    GUIManager& gui = *GUIManager::instance;
    // Caps the draw at the skins that exist: with idMaxCharSkin_NoSet at 12 and 9 skins listed,
    // the index drawn below runs from 0 to 8.
    const int setSkins = std::min(gm.idMaxCharSkin_NoSet, static_cast<int>(gm.listCharSkin.size()));
    // Slot 0 is the player, dressed separately.
    for (size_t i = 1; i < gui.listAllChar.size(); ++i) {
        CharacterBase* fighter = gui.listAllChar[i];
        // Its own component: an opponent that has never been active has not woken yet.
        Leader* bot = fighter ? fighter->gameObject()->GetComponent<Leader>() : nullptr;
        if (!bot) continue;
        // Overwritten on each pass, so after the loop it refers to the last opponent dressed.
        enemy = bot;
        if (bot->idMaterial >= 0 && static_cast<size_t>(bot->idMaterial) < gm.listColors.size())
            bot->color = gm.listColors[static_cast<size_t>(bot->idMaterial)];
        bot->ChangeMaterial(false, -99);
        // Made once per opponent and switched off at once, ready for a later hit.
        if (GameObject* effect =
                Instantiate(CombatPrefabs::HitEffect(), transform()->position(), transform()->rotation())) {
            bot->effect_GetHit = effect->GetComponent<Card_Particle>();
            effect->SetActive(false);
        }
        NameTags::SetUp(*bot, static_cast<int>(i));
        // Shown by the first stage trigger.
        if (Indicator* tag = bot->indicator) tag->gameObject()->SetActive(false);
        bot->idGun = 0;
        // Without weapons the skin draws and the model are skipped, but the opponent is still
        // activated below.
        if (!gm.listWeapon.empty()) {
            const WeaponData& weapon = gm.listWeapon[0];
            // The upper bound is exclusive; raising it to at least 1 makes an empty skin list give
            // index 0.
            bot->idSkin = Random::Range(0, std::max(static_cast<int>(weapon.listSkin.size()), 1));
            bot->idCharSkin = Random::Range(0, std::max(setSkins, 1));
            if (CharacterModel* model = bot->characterModel) {
                model->SetWeaponModel(weapon.rightHandObject, nullptr, nullptr, bot->color, bot->idGun,
                                      bot->idSkin, bot->idChar);
                model->SetSkinModel(bot->idCharSkin, bot);
            }
        }
        // Activation comes last, so an opponent waking here for the first time already has its
        // colour, tag, weapon and skins.
        bot->gameObject()->SetActive(true);
    }
}

}  // namespace vantorel
