/*
 * Runs the zombie day's screen from its opening, through the upgrade panel and the countdown, to
 * the moment the player can move. Show fills in the day and starts the Ready routine; if the mode
 * has been played before, Ready pauses the game and waits there until BtnPlayGame clears
 * GUIManager::isPause. Purchases go through BtnUpdate, which changes the gold and the property
 * levels in the shared save and then has ReloadUpgrade redraw every card from it. The managers and
 * the save are looked up anew in each method and may be absent, in which case the method does
 * nothing or skips that part.
 */
#include "game/zombie_city/form_zombie_city.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/tween_alpha.h"
#include "engine/ui/tween_position.h"
#include "engine/ui/tween_scale.h"
#include "game/combat/player_controller.h"
#include "game/common/plugin_extension.h"
#include "game/data/data_level.h"
#include "game/data/data_loader.h"
#include "game/data/game_save.h"
#include "game/match/game_manager.h"
#include "game/presentation/game_assets.h"
#include "game/presentation/indicator.h"
#include "game/screens/gui_manager.h"
#include "game/screens/tutorial.h"
#include "game/services/analytics_manager.h"
#include "game/zombie_city/card_property.h"

namespace vantorel {

namespace {

void SetActive(const Ref<GameObject>& node, bool on) {
    if (GameObject* g = node.get()) g->SetActive(on);
}

// Without a loaded save the answer is no, so the countdown stays silent.
bool SoundOn() {
    return DataLoader::gameSave && DataLoader::gameSave->isSound;
}

}  // namespace

// Levels are stored from zero and shown from one: level 0 reads "Day 1". The level equal to kDayZ
// gets its own name instead of a number.
std::string FormZombieCity::DayText(int zombie_level) {
    return zombie_level == kDayZ ? std::string("Day Z") : "Day " + std::to_string(zombie_level + 1);
}

void FormZombieCity::Show() {
    FormBase::Show();
    haveBoss = false;
    is15Enemy = false;
    SetActive(obj_Pause, false);
    GameManager* gm = GameManager::instance;
    GUIManager* gui = GUIManager::instance;
    GameSave* save = DataLoader::gameSave.get();
    if (!gm || !gui || !save) return;
    // The day is played again: the scene came back to itself.
    if (GUIManager::formLast == FormUI::FormZombieCity) gm->ReloadGamePlay(true);
    // Only the opacity goes to zero; the objects stay active, so the countdown and the counters
    // keep working unseen.
    if (gm->isNoUIGamePlay)
        if (CanvasGroup* all = CanvasGroupAll) all->alpha = 0;
    if (Text* t = txt_Day) t->text = DayText(save->zombie_level);
    const Data_Level* day = gm->catalogue.DayRecord(save->zombie_level);
    if (Text* t = txt_RemainingZombie) t->text = std::to_string(day ? day->amountEnemy : 0);
    Reload_Gold();
    gui->HideForm(false, true);
    // Ready makes the same test on playTime_ZombieCity before it pauses. The two must agree: a
    // pause with the upgrade panel hidden would leave the player no button there to end it.
    if (save->playTime_ZombieCity <= 0) {
        // The very first day goes straight to the countdown: no upgrades to weigh yet.
        SetActive(obj_Upgrade, false);
        SetActive(obj_Pause, true);
        if (save->sessionCount == 0 && !isFirstPlayZombieReported) {
            // The flag is set before the analytics manager is looked up, so the report is tried
            // once, whether or not the manager exists.
            isFirstPlayZombieReported = true;
            if (AnalyticsManager* a = AnalyticsManager::me)
                a->post_event_first_play_zombie(static_cast<int>(Time::realtimeSinceStartupAsDouble()));
        }
    } else {
        // The upgrades wait under the day's ability offer; either releases the countdown.
        SetActive(obj_Upgrade, true);
        gui->ShowPopup_SelectAbility();
        ReloadUpgrade();
    }
    StartCoroutine(Ready());
}

// Shows one step of the countdown, replays its scale animation and sounds a tick. "Go!" has a clip
// of its own, chosen by firstSound. The text changes even when the sound is off or the loading
// screen still covers the scene.
void FormZombieCity::CountStep(const char* text, bool firstSound) {
    GUIManager* gui = GUIManager::instance;
    if (Text* t = txt_ReadyCount) t->text = text;
    PluginExtension::PlayAToZ(twn_Scale_ReadyCount.get());
    const bool loading = gui && gui->obj_Loading && gui->obj_Loading->activeInHierarchy();
    if (!gui || !SoundOn() || loading) return;
    if (AudioSource* s = firstSound ? gui->audio_Count.get() : gui->audio_Count2.get()) s->Play();
}

// Leads from the opened screen to the running match. Without the pause it takes 0.02 + 0.5 + 3 x 1
// + 0.8 = 4.32 seconds of game time; the player stays unable to move until the end.
Routine FormZombieCity::Ready() {
    co_await WaitForSeconds{0.02f};
    GameManager* gm = GameManager::instance;
    GUIManager* gui = GUIManager::instance;
    if (!gm || !gui) co_return;
    // The floating texts rise from where the player's canvas put them in this scene.
    for (const Ref<TweenPosition>& ref : gui->twn_Position_Kill)
        if (TweenPosition* tw = ref) {
            // The end is derived from the start just read, so the rise is the same wherever the
            // text stands: from y 10 it would go to 65.
            tw->from = tw->transform()->localPosition();
            tw->to = tw->from + Vector3(0, 55, 0);
        }
    if (TweenPosition* tw = gui->twn_Position_SizeUp) {
        tw->from = tw->transform()->localPosition();
        tw->to = tw->from + Vector3(0, 100, 0);
    }
    gm->StartGame();
    co_await WaitForSeconds{0.5f};
    const GameSave* save = DataLoader::gameSave.get();
    if (save && save->playTime_ZombieCity > 0) {
        // Held here (game time stands) until the upgrade panel lets the day begin.
        GUIManager::isPause = true;
        // This wait runs on game time, so it cannot finish while the pause lasts; it is what
        // actually holds the routine.
        co_await WaitForSeconds{0.1f};
    }
    if (gui->indicatorCanvas) gui->indicatorCanvas->gameObject()->SetActive(true);
    SetActive(obj_Ready, true);
    CountStep("3", false);
    co_await WaitForSeconds{1.0f};
    CountStep("2", false);
    co_await WaitForSeconds{1.0f};
    CountStep("1", false);
    co_await WaitForSeconds{1.0f};
    CountStep("Go!", true);
    co_await WaitForSeconds{0.8f};
    SetActive(obj_Ready, false);
    if (!gm->isNoUIGamePlay)
        if (Tutorial* hint = gui->tutorial) hint->gameObject()->SetActive(true);
    if (PlayerController* player = gui->playerInstance) {
        // The indicator is set up for this player before it is shown, so it never appears with
        // unset contents.
        if (Indicator* tag = player->indicator) {
            tag->setUpIndicator(player);
            tag->gameObject()->SetActive(true);
        }
        player->isCanMove = true;
    }
    gm->isGameRunning = true;
    SetActive(obj_Day, true);
    SetActive(obj_RemainingZombie, true);
    gm->lastTimeCheckAllDead = 0;
}

// Redraws every card from the catalogue and the save. A card's place in the list serves as its id,
// its Property value and the index into both lists, so all of them have to keep the same order.
void FormZombieCity::ReloadUpgrade() {
    const GameManager* gm = GameManager::instance;
    const GameSave* save = DataLoader::gameSave.get();
    if (!gm || !save) return;
    for (size_t i = 0; i < cardProperty.size(); ++i) {
        Card_Property* card = cardProperty[i];
        if (!card) continue;
        card->id = static_cast<int>(i);
        card->type = static_cast<Property>(i);
        // A card with no catalogue entry or no saved level is hidden, which also keeps the lookups
        // below in range.
        if (i >= gm->listProperty.size() || i >= save->updateProperty.size()) {
            card->gameObject()->SetActive(false);
            continue;
        }
        const Data_Property& prop = gm->listProperty[i];
        const int level = save->updateProperty[i];
        if (Image* icon = card->icon) icon->sprite = GameAssets::Shared().icons.Get(prop.icon);
        if (Text* v = card->txt_Value)
            v->text = level >= 0 && static_cast<size_t>(level) < prop.des.size()
                          ? prop.des[static_cast<size_t>(level)]
                          : std::string();
        // One price per step: with three prices, levels 0 to 2 can be raised and level 3 is the
        // maximum. Its description is still read at index 3, so the texts need one entry more than
        // the prices.
        if (level >= static_cast<int>(prop.costUpgrade.size())) {
            SetActive(card->obj_BtnBuy, false);
            SetActive(card->obj_Max, true);
            if (Text* v = card->txt_Value) v->color = color_TextValueOn;
            continue;
        }
        const int price = prop.costUpgrade[static_cast<size_t>(std::max(level, 0))];
        if (Text* c = card->txt_Cost) c->text = std::to_string(price);
        SetActive(card->obj_BtnBuy, true);
        SetActive(card->obj_Max, false);
        // Gold equal to the price is enough, the same limit BtnUpdate applies.
        const bool affordable = save->gold >= price;
        if (Image* b = card->img_Button) b->sprite = affordable ? sprite_ButtonOn : sprite_ButtonOff;
        if (Text* c = card->txt_Cost) c->color = affordable ? color_TextCostOn : color_TextCostOff;
        if (Text* v = card->txt_Value) v->color = affordable ? color_TextValueOn : color_TextValueOff;
    }
    ReloadShield();
    const GUIManager* gui = GUIManager::instance;
    if (PlayerController* player = gui ? gui->playerInstance.get() : nullptr) {
        player->ReloadSpeed();
        player->ReloadRangeUI(player->Huge);
    }
    Reload_Gold();
}

void FormZombieCity::Reload_Gold() {
    if (const GameSave* save = DataLoader::gameSave.get())
        if (Text* t = txt_Gold) t->text = std::to_string(save->gold);
}

// The saved level is the number of shields, and those already opened are taken off the end. With
// level 3 and one used, icons 0 and 1 are lit and icon 2 fades; icons past the level are left
// alone.
void FormZombieCity::ReloadShield() {
    const GameSave* save = DataLoader::gameSave.get();
    const GUIManager* gui = GUIManager::instance;
    if (!save || save->updateProperty.empty()) return;
    const int n = save->updateProperty[static_cast<size_t>(Property::ShieldTime)];
    const PlayerController* player = gui ? gui->playerInstance.get() : nullptr;
    const int used = player ? player->amountOpen_Shield : 0;
    for (int i = 0; i < n && static_cast<size_t>(i) < twn_ListShield.size(); ++i) {
        TweenAlpha* icon = twn_ListShield[static_cast<size_t>(i)];
        if (!icon) continue;
        // The tween's position tells whether the icon is already lit, so repeated refreshes do not
        // restart its animation.
        if (i < n - used && icon->tweenFactor() < 0.5f)
            icon->PlayForwardFromStart();
        else if (i >= n - used && icon->tweenFactor() > 0.5f)
            icon->PlayReverseFromEnd();
    }
}

void FormZombieCity::BtnUpdate(Card_Property& card) {
    GUIManager* gui = GUIManager::instance;
    if (gui) gui->PlayClickSound();
    GameManager* gm = GameManager::instance;
    GameSave* save = DataLoader::gameSave.get();
    if (!gm || !save || card.id < 0 || static_cast<size_t>(card.id) >= gm->listProperty.size() ||
        static_cast<size_t>(card.id) >= save->updateProperty.size())
        return;
    const std::vector<int>& prices = gm->listProperty[static_cast<size_t>(card.id)].costUpgrade;
    // A reference into the save, so raising it below changes the record itself.
    int& level = save->updateProperty[static_cast<size_t>(card.id)];
    if (level < 0 || level >= static_cast<int>(prices.size())) return;  // at its maximum: no button
    const int price = prices[static_cast<size_t>(level)];
    if (save->gold < price) {
        if (gui) gui->EffectShop();
        return;
    }
    gm->ChangeGold(-price, "Upgrade_Property", true);
    level += 1;
    // Saved after both the payment and the new level, so the two are stored together.
    DataLoader::SaveGame();
    if (AnalyticsManager* a = AnalyticsManager::me)
        a->post_event_zombie_upgrade(static_cast<Property>(card.id), level);
    // All cards are redrawn, since the gold spent may put other upgrades out of reach.
    ReloadUpgrade();
}

void FormZombieCity::BtnPlayGame() {
    // A press before Ready has paused the game, or a second press after the release, does nothing.
    if (!GUIManager::isPause) return;
    GUIManager::isPause = false;
    SetActive(obj_Upgrade, false);
    SetActive(obj_FirstGame, false);
    SetActive(obj_Pause, true);
}

void FormZombieCity::BtnPause() {
    GUIManager* gui = GUIManager::instance;
    if (!gui) return;
    gui->PlayClickSound();
    const bool upgradeUp = obj_Upgrade && obj_Upgrade->activeSelf();
    gui->ShowPopup_Pause(true, !upgradeUp, false);
}

}  // namespace vantorel
