/*
 * Offers the player one of two abilities before a day, paid for with a rewarded video, and draws
 * that pair by weight. RandomAbility_StartGame stores the pair in the save; Show and
 * BtnChangeAbility put one of the two on the single card through Offer and ShowCard. A finished
 * video grants the ability shown, while a refusal sets none. Both then go through Close, which
 * lifts the pause that holds the form's countdown.
 */
#include "game/zombie_city/popup_select_ability.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/combat/player_controller.h"
#include "game/data/data_ability.h"
#include "game/data/data_loader.h"
#include "game/data/game_mode_save.h"
#include "game/data/game_save.h"
#include "game/match/game_manager.h"
#include "game/presentation/game_assets.h"
#include "game/screens/gui_manager.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_manager.h"
#include "game/zombie_city/form_zombie_city.h"

namespace vantorel {

namespace {

void Click() {
    if (GUIManager* gui = GUIManager::instance) gui->PlayClickSound();
}

AnalyticsManager* Analytics() {
    return AnalyticsManager::me;
}

// The position whose weight band holds `draw` (1 … the total), skipping `skip`; -1 for none.
int Walk(const std::vector<Data_Ability>& list, int skip, int draw) {
    // Each entry covers as many draws as its weight. With weights 5, 0, 3 and nothing skipped,
    // draws 1 to 5 give position 0 and 6 to 8 give position 2; a zero or negative weight can't be
    // drawn.
    int sum = 0;
    for (size_t j = 0; j < list.size(); ++j) {
        if (static_cast<int>(j) == skip) continue;
        const int w = std::max(list[j].rate_StartGame, 0);
        if (sum < draw && draw <= sum + w) return static_cast<int>(j);
        sum += w;
    }
    return -1;
}

// Must skip and clamp exactly as Walk does. A larger total would let draws fall past the last
// band, and a smaller one would cut the last bands short.
int Total(const std::vector<Data_Ability>& list, int skip) {
    int sum = 0;
    for (size_t j = 0; j < list.size(); ++j)
        if (static_cast<int>(j) != skip) sum += std::max(list[j].rate_StartGame, 0);
    return sum;
}

}  // namespace

// For a player who starts bigger, position 0 is swapped for `replacement`; other positions pass
// unchanged. Callers give 1 for the first offer and 2 for the second.
int Popup_SelectAbility::Offer(int position, int replacement) {
    const GameManager* gm = GameManager::instance;
    return position == 0 && gm && gm->isStartBigger ? replacement : position;
}

void Popup_SelectAbility::ShowCard(int position) {
    const GameManager* gm = GameManager::instance;
    idAbility = position;
    Card_Ability* card = ability;
    if (!gm || !card || position < 0 || static_cast<size_t>(position) >= gm->listAbility.size()) return;
    const Data_Ability& a = gm->listAbility[static_cast<size_t>(position)];
    // The card carries both the position and the type because the video pays out both: the type
    // goes to the game and the position to the save.
    card->idAbility = position;
    card->ability_Type = a.ability_Type;
    if (Image* i = card->icon) i->sprite = GameAssets::Shared().icons.Get(a.icon);
    if (Text* t = card->txt_Name) t->text = a.name_Ability;
    if (Text* t = card->txt_Des) t->text = a.des;
}

void Popup_SelectAbility::Show() {
    PopupBase::Show();
    clickReported_ = false;
    const GameSave* save = DataLoader::gameSave.get();
    showingFirst_ = true;
    ShowCard(Offer(save ? save->idAbility_Cur_1 : 0, 1));
    if (AnalyticsManager* a = Analytics()) {
        a->post_event_show_ability_offer();
        a->post_event_ads_reward_click(kPlacement);
    }
}

void Popup_SelectAbility::BtnChangeAbility() {
    Click();
    const GameSave* save = DataLoader::gameSave.get();
    if (!save) return;
    // Which offer is on show is kept, not read back from the position: a first offer replaced
    // for a player who starts bigger would otherwise never let the second one show.
    showingFirst_ = !showingFirst_;
    if (showingFirst_)
        ShowCard(Offer(save->idAbility_Cur_1, 1));
    else
        ShowCard(Offer(save->idAbility_Cur_2, 2));
    if (AnalyticsManager* a = Analytics()) a->post_event_show_ability_offer_change();
}

void Popup_SelectAbility::BtnSelectByVideoAds() {
    Click();
    AnalyticsManager* a = Analytics();
    // The offer's click is reported once per opening, as Show clears the flag. The reward click
    // below is reported on each tap.
    if (a && !clickReported_) a->post_event_show_ability_offer_click();
    clickReported_ = true;
    if (a) a->post_event_ads_reward_click(kPlacement);
    AdsManager* ads = AdsManager::Ins;
    // The popup may be gone by the time the video ends, so the callback tests this reference
    // before closing it.
    Ref<Popup_SelectAbility> self(this);
    // The ability on show when the video was asked for is the one it pays for.
    const int chosen = idAbility;
    const Ability type = ability ? ability->ability_Type : Ability::None;
    // Looks up the save, game and player afresh, since time has passed since the tap. The reward
    // does not depend on the popup, so it is still granted if that was closed meanwhile.
    auto finish = [self, chosen, type] {
        GameSave* save = DataLoader::gameSave.get();
        GameManager* gm = GameManager::instance;
        // Stops at the largest int, where one more would overflow.
        if (save && save->amountVideo < 2147483647) save->amountVideo += 1;
        if (AnalyticsManager* an = Analytics()) an->post_event_ads_reward_complete(kPlacement);
        if (gm) gm->ability_Cur = type;
        if (save) save->idAbility_Cur = chosen;
        const GUIManager* gui = GUIManager::instance;
        if (PlayerController* player = gui ? gui->playerInstance.get() : nullptr)
            player->IncreaseKill(type, nullptr, true);
        if (Popup_SelectAbility* p = self.get(); p && p->isOpened) p->Close(true);
    };
    auto fail = [] {
        if (AnalyticsManager* an = Analytics()) an->post_event_ads_reward_fail(kPlacement);
    };
    if (!ads || !ads->ShowRewardedAd(kPlacement, finish, fail)) {
        // With no ads manager there is nothing to call `fail`, so it is called here.
        if (!ads) fail();
    }
}

// Closing before the hold would leave the upgrade panel up, because Close only hides it while
// paused, and Ready would set its hold afterwards.
void Popup_SelectAbility::BtnNoThanks() {
    if (!GUIManager::isPause) return;  // the countdown is not held yet
    Click();
    if (GameManager* gm = GameManager::instance) gm->ability_Cur = Ability::None;
    Close(true);
}

// Lifts the hold and swaps the upgrade panel for the pause button, the same release as the form's
// own play button. When nothing is held, the form is left alone.
void Popup_SelectAbility::Close(bool showUIForm) {
    if (GUIManager::isPause) {
        GUIManager::isPause = false;
        const GUIManager* gui = GUIManager::instance;
        if (FormZombieCity* form = gui ? gui->formZombieCity.get() : nullptr) {
            if (GameObject* panel = form->obj_Upgrade) panel->SetActive(false);
            if (GameObject* pause = form->obj_Pause) pause->SetActive(true);
        }
    }
    PopupBase::Close(showUIForm);
}

// Leaves for the survival form without going through Close, so the pause is cleared here or it
// would carry over. The target is the form of the map saved under mode 1, or FormGamePlay_0 when
// that record or map is missing.
void Popup_SelectAbility::BtnHome() {
    Click();
    GameManager* gm = GameManager::instance;
    GUIManager* gui = GUIManager::instance;
    const GameSave* save = DataLoader::gameSave.get();
    if (!gm || !gui) return;
    gm->isGameEnded = true;
    gm->isGameRunning = false;
    GUIManager::isPause = false;
    FormUI survival = FormUI::FormGamePlay_0;
    if (save && save->gameMode && save->gameMode->size() > 1) {
        const int map = (*save->gameMode)[1].idMap;
        if (map >= 0 && static_cast<size_t>(map) < gm->listMap.size())
            survival = gm->listMap[static_cast<size_t>(map)].formUI;
    }
    gui->ChangeForm(survival);
}

// Draws a new first offer other than the previous first, then a second other than the new first.
// With weights 5, 0, 3 and position 0 as the old first, the total is 3 and position 2 is drawn;
// the second draw then has a total of 5 and gives position 0. The save is changed in memory only.
void Popup_SelectAbility::RandomAbility_StartGame() {
    const GameManager* gm = GameManager::instance;
    GameSave* save = DataLoader::gameSave.get();
    if (!gm || !save) return;
    const std::vector<Data_Ability>& list = gm->listAbility;
    const int t1 = Total(list, save->idAbility_Cur_1);
    if (t1 <= 0) return;  // nothing else can be drawn: the pair stays
    // The upper bound is one past the total so that the total itself can be drawn; otherwise the
    // last band would lose a draw.
    const int first = Walk(list, save->idAbility_Cur_1, Random::Range(1, t1 + 1));
    if (first < 0) return;
    save->idAbility_Cur_1 = first;
    const int t2 = Total(list, first);
    if (t2 <= 0) return;
    const int second = Walk(list, first, Random::Range(1, t2 + 1));
    if (second >= 0) save->idAbility_Cur_2 = second;
}

}  // namespace vantorel
