// Popup_EndGame: the four layouts (tutorial, Survival last man and killed by, Vazodo Rero), the
// win effect and the zoom.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/timer.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/tween_scale.h"
#include "game/combat/player_controller.h"
#include "game/common/plugin_extension.h"
#include "game/data/data_loader.h"
#include "game/data/game_save.h"
#include "game/match/game_manager.h"
#include "game/presentation/cam_follower.h"
#include "game/presentation/fighter_rig_builder.h"
#include "game/screens/card_procession_day.h"
#include "game/screens/gui_manager.h"
#include "game/screens/popup_end_game.h"
#include "game/screens/popup_fireworks.h"
#include "game/screens/popup_widgets.h"
#include "game/services/analytics_manager.h"
#include "game/zombie_city/popup_select_ability.h"

namespace vantorel {

namespace {

constexpr float kPromptDelayWin = 1.8f;     // seconds before the continue prompt of a win
constexpr float kPromptDelayKilled = 1.5f;  // and of a death
constexpr float kHomeDelay = 2.0f;          // Vazodo Rero's home buttons
// How much of the layout's stage the framed fighter may fill, and at most of the screen's width and
// height (a close-up fills no more of a tall phone).
constexpr float kStageShare = 1.0f;
constexpr Vector2 kStageMaxShare{0.6f, 0.24f};
constexpr float kRingShrink = 0.55f;
constexpr float kRingSeconds = 0.3f;
constexpr float kDarkName = 0.45f;  // luma (0..1) below which a name colour counts as dark

// A missing source or save record means silence, the same as sound switched off.
void PlayIfSound(const Ref<AudioSource>& source) {
    const GameSave* save = DataLoader::gameSave.get();
    if (AudioSource* s = source; s && save && save->isSound) s->Play();
}

void SetText(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text) t->text = value;
}

void SetPicture(const Ref<Image>& image, const std::string& id) {
    if (Image* img = image) img->sprite = PopupWidgets::Picture(id);
}

void SetActive(const Ref<GameObject>& node, bool on) {
    if (GameObject* n = node) n->SetActive(on);
}

// Null when the list is missing or has no second entry, so callers test the result before they
// read or write it.
GameMode_Save* SurvivalRecord(GameSave& save) {
    return save.gameMode && save.gameMode->size() > 1 ? &(*save.gameMode)[1] : nullptr;
}

// The gold shown for a base of g points: the skin's factor applied, truncated toward zero.
int Shown(float b, int g, int factor = 1) {
    // Multiplied as double and clamped before the cast, because casting an out-of-range value to
    // int is undefined. A factor of 1.5 on 25 points gives 37. Show computes the pending gold with
    // the same truncation and limits, so the plain gold label and the amount paid agree.
    const double v = std::trunc(static_cast<double>(b) * g * factor);
    return static_cast<int>(std::clamp(v, -2147483648.0, 2147483647.0));
}

}  // namespace

void Popup_EndGame::ShowOnly(GameObject* root) {
    // A null root switches all three layouts off.
    for (const Ref<GameObject>& r : {obj_TutMode, obj_SurvivalMode, obj_ZombieCity})
        if (GameObject* node = r) node->SetActive(node == root);
    // ActiveStage searches below this root, and ChangeScene uses it to bring the layout back, so a
    // layout has to be chosen here before the camera is framed.
    activeRoot_ = root;
}

void Popup_EndGame::ShowLater(Ref<GameObject> node, float seconds) {
    // The node is captured as a Ref and looked up again when the timer fires, so one destroyed in
    // the meantime is skipped.
    Timer::Schedule(this, seconds, [node] {
        if (GameObject* n = node.get()) n->SetActive(true);
    });
}

void Popup_EndGame::ShowX3(GameObject* button, bool show, bool zombie) {
    if (button) button->SetActive(show);
    // An offer is reported only when the button is really shown, so a match without gold sends
    // nothing.
    if (!show) return;
    if (AnalyticsManager* a = AnalyticsManager::me) {
        if (zombie)
            a->post_event_show_x3_zombie();
        else
            a->post_event_show_x3_survival();
        a->post_event_ads_reward_click("X3 Gold");
    }
}

void Popup_EndGame::WinEffect() {
    GUIManager* gui = GUIManager::instance;
    if (PlayerController* p = gui ? gui->playerInstance.get() : nullptr) {
        if (Transform* turn = p->tran_Rotate) turn->SetLocalEulerAngles({0, 180, 0});
        p->ani = Ani_State::Win;
    }
    // Fireworks are optional: a missing node, or one without the component, is passed over.
    for (const Ref<GameObject>& fw : {obj_EffectFirework_1, obj_EffectFirework_2})
        if (GameObject* node = fw)
            if (auto* effect = node->GetComponent<PopupFireworks>()) effect->Play();
}

void Popup_EndGame::Zoom() {
    GUIManager* gui = GUIManager::instance;
    PlayerController* p = gui ? gui->playerInstance.get() : nullptr;
    if (TweenScale* ring = p ? p->twn_Scale_RangeAttack.get() : nullptr) {
        // Starts from the scale the ring has now, so it does not jump: a ring at 2 shrinks to 1.1
        // in 0.3 seconds.
        ring->from = ring->transform()->localScale();
        ring->to = ring->from * kRingShrink;
        ring->duration = kRingSeconds;
        PluginExtension::PlayAToZ(ring);
    }
    FrameThePlayer(true);
}

// The camera sits on the rig's line of sight, so scaling its height (as the zoom once did) moves
// nothing: instead it zooms in on the fighter until it fills the layout's stage, the band the
// results keep clear between their title and their settlement, on every screen shape.
void Popup_EndGame::FrameThePlayer(bool standing) {
    GUIManager* gui = GUIManager::instance;
    // The screen manager's camera is preferred and the global one is the substitute.
    vantorel::camFollower* rig = gui && gui->camFollower ? gui->camFollower.get() : camFollower::Instance;
    PlayerController* p = gui ? gui->playerInstance.get() : nullptr;
    RectTransform* stage = ActiveStage();
    // Framing is for looks alone, so without a camera, a fighter or a visible stage the view just
    // stays as it is.
    if (!rig || !p || !stage) return;
    const Vector3 feet = p->transform()->position();
    // The height follows the fighter's size, and the box scales with it. For a height of 2 the
    // standing box is 1 wide, 2 high and 0.6 deep, centred 1 above the feet; the fallen one is 0.8
    // by 0.4 by 0.8, centred 0.2 above them.
    const float h = FighterRigBuilder::DrawnHeight(p->Huge);
    // At least the body standing, or lying; what the fighter draws (the weapon held out or up, the
    // cheering arms) is taken in as it moves.
    const Bounds box = standing
                           ? Bounds(feet + Vector3(0, h * 0.5f, 0), Vector3(h * 0.5f, h, h * 0.3f))
                           : Bounds(feet + Vector3(0, h * 0.1f, 0), Vector3(h * 0.4f, h * 0.2f, h * 0.4f));
    // Without a separate turning node the fighter's own transform is followed.
    Ref<Transform> subject = p->tran_Rotate ? p->tran_Rotate : Ref<Transform>(p->transform());
    rig->FrameInStage(box, subject, stage, kStageShare, kStageMaxShare);
}

RectTransform* Popup_EndGame::ActiveStage() {
    GameObject* root = activeRoot_;
    if (!root) return nullptr;
    std::vector<RectTransform*> rects;
    root->GetComponentsInChildren<RectTransform>(rects);
    // The layouts name their stages alike, and Survival and Vazodo Rero each hold two layouts
    // under one root. The active one is what tells them apart, so a layout must be switched on
    // before FrameThePlayer is called.
    for (RectTransform* rt : rects)
        if (rt->gameObject()->name == kStageName && rt->gameObject()->activeInHierarchy()) return rt;
    return nullptr;
}

int Popup_EndGame::FillTutorial(const Entry& entry) {
    ShowOnly(obj_TutMode);
    if (GUIManager* gui = GUIManager::instance) PlayIfSound(gui->audio_Win);
    // A member that outlives a showing, so every layout sets it anew before Show reads it for the
    // rewards.
    top = 0;
    const int g = entry.player ? entry.player->point_gold : 0;
    SetText(txt_Gold_Tut, std::to_string(g));
    WinEffect();
    Zoom();
    ShowLater(obj_TouchToContinue_Tut, kPromptDelayWin);
    return g;
}

int Popup_EndGame::FillSurvival(const Entry& entry, bool& unlockedZone) {
    ShowOnly(obj_SurvivalMode);
    // The attacker's slot therefore has to be set before Show runs; left at its default of 0, the
    // match counts as won.
    return idAttacker < 1 ? FillLastMan(entry, unlockedZone) : FillKilledBy(entry);
}

int Popup_EndGame::FillLastMan(const Entry& entry, bool& unlockedZone) {
    GameManager& gm = *entry.gm;
    if (GUIManager* gui = GUIManager::instance) PlayIfSound(gui->audio_Win);
    SetActive(obj_LastMan, true);
    SetActive(obj_KillBy, false);
    top = 0;
    const int g = entry.player ? entry.player->point_gold : 0;
    SetText(txt_X3Gold_LastMan, std::to_string(Shown(entry.b, g, 3)));

    const int maps = static_cast<int>(gm.listMap.size());
    // The zone just played. The save may be moved to the next zone further down, but the labels
    // and pictures keep working from this copy.
    const int map = entry.map;
    if (maps > 0) SetPicture(img_MapCur_LastMan, gm.listMap[static_cast<size_t>(map)].icon);
    SetText(txt_ZoneCur_LastMan, "Zone " + std::to_string(map + 1));
    // Maps count from 0 and zones from 1: after winning map 0 of three, the picture comes from map
    // 1 and the text announces Zone 2. After the last map there is nothing to unlock, so the
    // placeholder is shown.
    if (map + 1 < maps) {
        SetPicture(img_MapNext_LastMan, gm.listMap[static_cast<size_t>(map + 1)].icon);
        SetText(txt_NotiNextMap_LastMan,
                "Congratulation, you have just unlocked Zone " + std::to_string(map + 2) + "!");
    } else {
        SetPicture(img_MapNext_LastMan, gm.iconMapComingSoon);
        SetText(txt_NotiNextMap_LastMan, "Coming Soon!");
    }
    SetText(txt_ZoneNext_LastMan, "Zone " + std::to_string(map + 2));

    if (Text* gold = txt_Gold_LastMan) gold->text = std::to_string(Shown(entry.b, g));
    ShowX3(obj_BtnX3Gold_LastMan, g > 0, false);

    SetText(text_TouchToContinue_LastMan, "Continue");
    // The last map has no successor, and then the save's zone and the "Continue" label stay as
    // they are.
    if (map < maps - 1) {
        if (GameMode_Save* survival = SurvivalRecord(*entry.save)) {
            survival->idMap = map + 1;
            // Nothing has been played in the new zone, so its best placing starts at the last one:
            // a field of 50 gives 49.
            survival->top = gm.listMap[static_cast<size_t>(map + 1)].amountAI - 1;
            if (AnalyticsManager* a = AnalyticsManager::me) {
                if (survival->idMap == 1)
                    a->post_event_play_survival_unlock_map2();
                else
                    a->post_event_play_survival_unlock_map3();
            }
            SetText(text_TouchToContinue_LastMan, "Play Zone " + std::to_string(survival->idMap + 1));
            // Set only once the record has really moved on. It tells Show to keep the starting
            // placing just written instead of lowering it to this match's 0.
            unlockedZone = true;
        }
    }
    WinEffect();
    Zoom();
    ShowLater(obj_TouchToContinue_LastMan, kPromptDelayWin);
    return g;
}

int Popup_EndGame::FillKilledBy(const Entry& entry) {
    GameManager& gm = *entry.gm;
    GUIManager* gui = GUIManager::instance;
    if (gui) PlayIfSound(gui->audio_Lose);
    SetActive(obj_KillBy, true);
    SetActive(obj_LastMan, false);
    // Comes after the killed-by layout is switched on, because the stage is looked up among active
    // objects.
    FrameThePlayer(false);
    // A negative placing is raised to 0, since it feeds the bar widths and the reward lookup.
    top = entry.player ? std::max(entry.player->topPlayerSurrvival, 0) : 0;
    const int g = entry.player ? entry.player->point_gold : 0;
    // Placings are stored from 0 and shown from 1, so 6 reads "#7".
    std::string placing = std::to_string(top + 1);
    placing.insert(placing.begin(), '#');
    SetText(txt_Top_KillBy, placing);

    const CharacterBase* killer = nullptr;
    // The slot may lie outside the list, or its fighter may be gone; both leave the killer null
    // and the name is cleared below.
    if (gui && idAttacker >= 0 && static_cast<size_t>(idAttacker) < gui->listAllChar.size())
        killer = gui->listAllChar[static_cast<size_t>(idAttacker)].get();
    if (Text* name = txt_NameAttacker_KillBy) {
        if (killer) {
            name->text = killer->namePlayer;
            name->color = killer->color;
            // The name keeps the killer's colour on the red band: a dark colour gets a light rim,
            // a light one a dark rim.
            const Color& c = killer->color;
            // The weights follow how bright each channel looks to the eye. Pure red comes to 0.21
            // and gets the light rim; pure green comes to 0.72 and gets the dark one.
            const float luma = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
            name->outlineColor = luma < kDarkName ? Color(1, 1, 1, 0.95f) : Color(0.23f, 0.04f, 0.06f, 1);
        } else {
            Log::Warning("Popup_EndGame: the killer's slot {} holds no fighter", idAttacker);
            name->text = "";
        }
    }

    SetText(txt_Gold_KillBy, std::to_string(Shown(entry.b, g)));
    SetText(txt_X3Gold_KillBy, std::to_string(Shown(entry.b, g, 3)));

    const int maps = static_cast<int>(gm.listMap.size());
    const int map = entry.map;
    if (maps > 0) SetPicture(img_MapCur_KillBy, gm.listMap[static_cast<size_t>(map)].icon);
    SetText(txt_ZoneCur_KillBy, "Zone " + std::to_string(map + 1));
    SetPicture(img_MapNext_KillBy,
               map + 1 < maps ? gm.listMap[static_cast<size_t>(map + 1)].icon : gm.iconMapComingSoon);
    SetText(txt_ZoneNext_KillBy, "Zone " + std::to_string(map + 2));

    // At least 1, because both bar widths divide by it.
    const int v = std::max(maps > 0 ? gm.listMap[static_cast<size_t>(map)].amountAI : 1, 1);
    SetText(txt_NotiNextMap_KillBy, Advice(top, v));

    // The bars keep their height; their widths tell this placing and the best one.
    const GameMode_Save* survival = SurvivalRecord(*entry.save);
    // Show updates the best placing after the layout is filled, so this is still the best from
    // before this match.
    const long storedTop = survival ? survival->top : 0;
    // First place keeps the full 487. Placing 25 in a field of 50 takes off half of 262 and leaves
    // 356.
    const float current = kBarWidth - kBarSpan * static_cast<float>(top) / static_cast<float>(v);
    const float best = kBarWidth - static_cast<float>((static_cast<long>(kBarSpan) * storedTop) / v);
    if (Image* cur = img_ProcessCur_KillBy) {
        RectTransform* rt = cur->rectTransform();
        const float height = rt->sizeDelta().y;
        // A stored placing far beyond the field would make the width negative: 100 in a field of
        // 50 gives -37, which is drawn as 0.
        rt->SetSizeDelta({std::clamp(current, 0.0f, kBarWidth), height});
        if (Image* b = img_ProcessBest_KillBy)
            b->rectTransform()->SetSizeDelta({std::clamp(best, 0.0f, kBarWidth), height});
    }

    ShowX3(obj_BtnX3Gold_KillBy, g > 0, false);
    ShowLater(obj_TouchToContinue_KillBy, kPromptDelayKilled);
    return g;
}

int Popup_EndGame::FillZombieCity(const Entry& entry) {
    GameManager& gm = *entry.gm;
    GameSave& save = *entry.save;
    GUIManager* gui = GUIManager::instance;
    ShowOnly(obj_ZombieCity);
    top = 0;
    // The counter stops at the largest int instead of wrapping.
    if (save.playTime_ZombieCity < 2147483647) save.playTime_ZombieCity += 1;
    // From the second day on, every day ends with a new pair of abilities for the next.
    if (save.playTime_ZombieCity >= 2) Popup_SelectAbility::RandomAbility_StartGame();
    const int points = entry.player ? entry.player->point_gold : 0;
    // Half the points, rounded up: 7 gives 4, and a single point still gives 1. So the gold is
    // above zero exactly when the points are.
    const int g = (points + 1) / 2;

    // Used as a divisor just below, so it is kept at 1 or more.
    const int days = std::max(gm.MAX_DAY, 1);
    const int d = std::max(entry.zombie_level, 0);
    // Days are shown in blocks of MAX_DAY. With seven days to a block, level 9 is block 1, slot 2;
    // the cards then read 8 to 14, and the slot's card shows 10, the played day counted from 1.
    const int block = d / days, slot = d % days;
    std::string boss;
    if (!gm.listDataBoss.empty()) {
        // The two boss pictures alternate from block to block; a list with a single entry uses
        // that entry throughout.
        const size_t look =
            static_cast<size_t>(block % 2) < gm.listDataBoss.size() ? static_cast<size_t>(block % 2) : 0;
        boss = gm.listDataBoss[look].sprite_Boss;
    }
    auto label = [&](const std::vector<Ref<Card_ProcessionDay>>& cards, bool lost) {
        for (size_t k = 0; k < cards.size(); ++k) {
            Card_ProcessionDay* card = cards[k];
            if (!card) continue;
            const int ki = static_cast<int>(k);
            // A layout may hold more cards than a block has days; the surplus is hidden.
            card->gameObject()->SetActive(ki < days);
            card->idCard = ki;
            // A survived day counts as done along with those before it, while a lost one does not
            // and is marked as the lost card instead.
            card->SetUp(block * days + ki + 1, lost ? ki < slot : ki <= slot, lost && ki == slot, ki == slot);
        }
    };
    const int shown = Shown(entry.b, g);
    // A missing player counts as having survived, the same rule the report follows.
    const bool lost = entry.player && entry.player->Hp < 1;
    // Continuing plays the next day, or the lost one again; a Day Z run goes back to the lobby.
    const char* onward = gm.isDayZ_Playing ? "Continue" : lost ? "Try Again" : "Next Day";
    if (lost) {
        if (gui) PlayIfSound(gui->audio_Lose);
        SetActive(obj_ZombieCity_Lose, true);
        SetActive(obj_ZombieCity_Win, false);
        FrameThePlayer(false);
        top = 99;
        SetText(txt_Gold_ZombieCity_Lose, std::to_string(shown));
        // The label triples the amount already truncated, exactly as the video's reward does with
        // the pending gold: 37 shows 111.
        SetText(txt_X3Gold_ZombieCity_Lose, std::to_string(Tripled(shown)));
        ShowX3(obj_X3Gold_ZombieCity_Lose, points > 0, true);
        label(listProcession_DayLose, true);
        SetPicture(img_Boss_Lose, boss);
        SetText(txt_Continue_ZombieCity_Lose, onward);
        ShowLater(obj_Home_ZombieCity_Lose, kHomeDelay);
        ShowLater(obj_Continue_ZombieCity_Lose, kHomeDelay);
    } else {
        if (gui) PlayIfSound(gui->audio_Win);
        SetActive(obj_ZombieCity_Win, true);
        SetActive(obj_ZombieCity_Lose, false);
        SetText(txt_Title_ZombieCity_Win, "YOU SURVIVED DAY " + std::to_string(d + 1) + "!");
        top = 0;
        SetText(txt_Gold_ZombieCity_Win, std::to_string(shown));
        SetText(txt_X3Gold_ZombieCity_Win, std::to_string(Tripled(shown)));
        ShowX3(obj_X3Gold_ZombieCity_Win, points > 0, true);
        label(listProcession_DayWin, false);
        SetPicture(img_Boss_Win, boss);
        // The highest level there is, counted from 0: seven days and ten level entries give 69.
        // With no entries it is held at 0.
        const int last = std::max(days * static_cast<int>(gm.listDataLevel.size()) - 1, 0);
        // Moves on only after a win, so a lost day is played again. Surviving the last level
        // leaves the save there: 70 is brought back to 69. The labels work from `d`, the day just
        // played, and are not affected.
        save.zombie_level = std::clamp(d + 1, 0, last);
        // A Day Z run advances the current level but leaves this second value where it was.
        if (!gm.isDayZ_Playing) save.zombie_level_old = save.zombie_level;
        WinEffect();
        Zoom();
        SetText(txt_Continue_ZombieCity_Win, onward);
        ShowLater(obj_Home_ZombieCity_Win, kHomeDelay);
        ShowLater(obj_Continue_ZombieCity_Win, kHomeDelay);
    }
    // The base is returned rather than the amount shown, because Show applies the skin's factor
    // itself and would otherwise count it twice.
    return g;
}

}  // namespace vantorel
