/*
 * Walks the fighter list once per physics step, counts each active bot's timers down and picks one
 * rule for it: out of the match, dead, attacking or free. The rules write charState and ani, and
 * their bool result says whether FixedUpdate still has to call ReloadAnimation. An attack spans
 * many steps, its stage held in ani and its progress in the bot's timers. The opponent count lives
 * in GameManager and GUIManager and feeds back into IsLive, so one bot's turn can change the rule
 * chosen for the next.
 */
#include "game/opponents/online_manager.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/combat/effect_entity.h"
#include "game/combat/match_context.h"
#include "game/data/game_save.h"
#include "game/match/game_manager.h"
#include "game/opponents/leader.h"
#include "game/screens/form_game_play.h"
#include "game/screens/gui_manager.h"

namespace vantorel {

namespace {

constexpr int kModeSurvival = 1;

void CountDown(float& timer, float step) {
    // The last step can carry a timer past zero: 0.01 less a step of 0.02 leaves -0.01, where it
    // stays. Tests on timers therefore use > 0 or <= 0, not equality.
    if (timer > 0) timer -= step;
}

// The HUD's alive counter: "Alive: " and the opponents left plus the player.
void ShowAlive(GUIManager& gui, int amountAILeft) {
    FormGamePlay* form = gui.formGamePlay;
    if (!form || !form->txt_alive) return;
    std::string text = "Alive: " + std::to_string(amountAILeft + 1);
    if (form->txt_alive->text != text) form->txt_alive->text = std::move(text);
}

}  // namespace

bool OnlineManager::IsLive() {
    const GameManager* gm = MatchContext::gm();
    const GUIManager* gui = MatchContext::gui();
    const GameSave* save = MatchContext::save();
    if (!gm || !gui || !save || save->idMode != kModeSurvival) return false;
    // amountAILeft is the result of the latest Recount. After the player's death, the count that
    // drops from 2 to 1 makes this false for the next bot in the same step.
    return gm->isGameRunning || (gm->isGameEnded && gui->amountAILeft >= 2);
}

bool OnlineManager::CanAttack(const Leader& bot) {
    // A target exactly at the reach is still too far. With a base reach of 6, one at distance 8
    // can be attacked only while energy stretches the reach to 9.
    return bot.charMinDistance && bot.minDistance > 0 && bot.minDistance < bot.AttackReach() &&
           bot.isWeaponModelShown() && !bot.isAutoAttack;
}

void OnlineManager::FixedUpdate() {
    GUIManager* gui = MatchContext::gui();
    GameManager* gm = MatchContext::gm();
    if (!gui || !gm || gui->async) return;
    if (IsLive()) gm->ReloadAll_CharMinDistance();
    const float step = Time::fixedDeltaTime();
    // The loop runs over a copy, so a change to listAllChar during a bot's turn cannot disturb the
    // iteration. Recount reads the current list.
    const std::vector<Ref<CharacterBase>> fighters = gui->listAllChar;
    // The count of opponents is taken before the first bot of the step and again after a bot's
    // own turn changed what it counts (a death taking a waiting place, a rebirth): nothing else
    // in the step changes it, so a count before every bot would come out the same.
    bool countKnown = false;
    for (size_t i = 1; i < fighters.size(); ++i) {
        CharacterBase* fighter = fighters[i];
        Leader* bot = fighter ? fighter->leader.get() : nullptr;
        if (!bot || !bot->gameObject()->activeInHierarchy()) continue;
        AI = bot;
        CountDown(bot->timeDelay, step);
        CountDown(bot->timeDelay_LaunchAttack, step);
        CountDown(bot->timeDelay_AfterAttack, step);
        bool apply = true;
        // Read before Recount, so the bot whose count declares the win still finishes its turn
        // under the live rules.
        const bool live = IsLive();
        bool counted = false;
        int waiting = 0;
        if (!live) {
            // A bot that fell as the match stopped being live (an earlier bot's count declared
            // the win, or the match is over) still plays its death before it lies out of the game.
            if (DeathUnplayed(*bot)) {
                // The result can be ignored: DeathUnplayed has ruled out Dead_Dead, so DeadRule
                // takes its entry branch. The fall must be applied here because OutGameRule
                // overwrites ani straight afterwards.
                DeadRule(*bot);
                bot->ReloadAnimation();
            }
            OutGameRule(*bot);
        } else {
            if (!countKnown) Recount();
            countKnown = true;
            counted = Counts(*bot);
            waiting = gm->amountAIWait;
            // Health is tested before the attack state, so a bot felled in the middle of an attack
            // dies instead of finishing the throw.
            if (bot->Hp < 1)
                apply = DeadRule(*bot);
            else if (bot->charState == Char_State::Attack)
                apply = AttackRules(*bot);
            else
                apply = FreeRule(*bot);
        }
        if (apply) bot->ReloadAnimation();
        if (live && (Counts(*bot) != counted || gm->amountAIWait != waiting)) countKnown = false;
    }
}

bool OnlineManager::Counts(const CharacterBase& fighter) {
    // A fallen bot that will return stays in the count, which keeps the win from being declared
    // while its death timer runs.
    return fighter.Hp >= 1 || fighter.isCanReborn;
}

void OnlineManager::Recount() {
    GUIManager* gui = MatchContext::gui();
    GameManager* gm = MatchContext::gm();
    int alive = 0;
    for (size_t i = 1; i < gui->listAllChar.size(); ++i)
        if (const CharacterBase* c = gui->listAllChar[i]; c && Counts(*c)) ++alive;
    gm->amountAIAlive = alive;
    // With 8 alive and 40 waiting this gives 48, and the HUD shows 49. The clamps keep a negative
    // number on one side from eating into the other.
    gui->amountAILeft = std::max(gm->amountAIAlive, 0) + std::max(gm->amountAIWait, 0);
    ShowAlive(*gui, gui->amountAILeft);
    // The isGameEnded test keeps a match that is already over, for instance by the player's death,
    // from being turned into a win.
    if (gui->amountAILeft < 1 && !gm->isGameEnded) gm->stopGameByWin();
}

void OnlineManager::OutGameRule(Leader& bot) {
    if (bot.ani != Ani_State::Win) bot.ani = bot.Hp > 0 ? Ani_State::OutGame_Idle : Ani_State::OutGame_Dead;
    const GameManager* gm = MatchContext::gm();
    const GUIManager* gui = MatchContext::gui();
    // Overrides the choice above: once the match has ended with one opponent left, the living bot
    // celebrates, and a dead one loses even a Win state.
    if (gm && gui && gm->isGameEnded && gui->amountAILeft == 1)
        bot.ani = bot.Hp > 0 ? Ani_State::Win : Ani_State::OutGame_Dead;
    bot.charState = Char_State::OutGame;
}

bool OnlineManager::DeadRule(Leader& bot) {
    if (EffectEntity* effect = bot.effect_LevelUp; effect && effect->gameObject()->activeSelf()) {
        effect->gameObject()->SetActive(false);
        effect->StopCoroutine(effect->coroutine_Disable);
        effect->coroutine_Disable = {};
    }
    if (bot.ani == Ani_State::Dead_Dead) {
        // The body lies here until the death timer runs out. A bot switched off below is skipped
        // by FixedUpdate from then on.
        if (bot.timeDelay > 0) return false;
        if (bot.isCanReborn)
            bot.Reborn();
        else
            bot.gameObject()->SetActive(false);
        return false;
    }
    bot.charState = Char_State::Dead;
    // Felled again before its rebirth was applied, the bot still holds its last death as the
    // state applied: the new death is played all the same.
    if (bot.ani_Apply == Ani_State::Dead_Dead) bot.ani_Apply = Ani_State::None;
    bot.ani = Ani_State::Dead_Dead;
    return true;
}

bool OnlineManager::DeathUnplayed(const Leader& bot) {
    const GameSave* save = MatchContext::save();
    return save && save->idMode == kModeSurvival && bot.Hp < 1 && bot.ani != Ani_State::Dead_Dead &&
           bot.ani != Ani_State::OutGame_Dead;
}

bool OnlineManager::FreeRule(Leader& bot) {
    if (CanAttack(bot)) {
        bot.charState = Char_State::Attack;
        // A standing bot goes straight to the delay before its attack, while a bot in another
        // state first closes in on the target.
        bot.ani = bot.ani == Ani_State::Free_Idle ? Ani_State::Attack_IdleDelayAttack
                                                  : Ani_State::Attack_RunToEnemy;
        return true;
    }
    bot.charState = Char_State::Free;
    switch (bot.ani) {
        case Ani_State::Free_Run:
            if (bot.timeDelay <= 0) bot.ani = Ani_State::Free_Idle;
            return true;
        case Ani_State::Free_Idle:
            // Standing needs no upkeep, so nothing is applied until the timer ends; Free_Run
            // returns true every step because its steering runs inside ReloadAnimation.
            if (bot.timeDelay > 0) return false;
            bot.ani = Ani_State::Free_Run;
            return true;
        default:
            bot.ani = Ani_State::Free_Run;
            return true;
    }
}

// The usual path is RunToEnemy, IdleDelayAttack, IdleStartAutoAttack, then Wait, which starts
// Attack or Ulti, then Throw, IdleAfterAttack and Wait again, until Wait runs out of time and
// sends the bot to RunToDodge.
bool OnlineManager::AttackRules(Leader& bot) {
    switch (bot.ani) {
        case Ani_State::Attack_RunToEnemy:
            if (bot.timeDelay <= 0) bot.ani = Ani_State::Attack_IdleDelayAttack;
            return true;
        case Ani_State::Attack_IdleDelayAttack:
            if (bot.timeDelay > 0) return false;
            bot.ani = Ani_State::Attack_IdleStartAutoAttack;
            return true;
        case Ani_State::Attack_Attack:
        case Ani_State::Attack_Ulti:
            if (bot.timeDelay_LaunchAttack > 0) return false;
            return Throw(bot);
        case Ani_State::Attack_IdleStartAutoAttack:
        case Ani_State::Attack_IdleWaitAttack:
        case Ani_State::Attack_IdleAfterAttack:
            if (bot.timeDelay_LaunchAttack > 0) return false;
            return Wait(bot);
        default:
            // A dodging bot keeps steering until its timer ends; FreeRule may then begin a new
            // attack in the same step.
            if (bot.timeDelay > 0) return true;
            return FreeRule(bot);
    }
}

bool OnlineManager::Throw(Leader& bot) {
    const bool ulti = bot.ani == Ani_State::Attack_Ulti;
    // The visible weapon marks a throw not yet released. Hiding it sends the following calls to
    // the recovery check below.
    if (bot.isWeaponModelShown()) {
        GameManager* gm = MatchContext::gm();
        // An idGun outside the list launches nothing, but the recovery still runs, so the bot does
        // not get stuck in its attack state.
        if (gm && bot.idGun >= 0 && static_cast<size_t>(bot.idGun) < gm->listWeapon.size())
            gm->listWeapon[static_cast<size_t>(bot.idGun)].Launch(&bot, ulti);
        bot.ShowWeaponModel(false);
        // On the bot itself, so the routine can never outlive the fighter it shows the weapon of.
        bot.StartCoroutine(bot.EnableWeapon());
        bot.timeDelay_AfterAttack = ulti ? kAfterUlti : kAfterAttack;
        if (ulti) bot.energy = 0;
        return false;
    }
    if (bot.timeDelay_AfterAttack > 0) return false;
    bot.ani = Ani_State::Attack_IdleAfterAttack;
    // Applied at once because Wait overwrites ani in this same step, and the entry actions of
    // IdleAfterAttack would otherwise be lost.
    bot.ReloadAnimation();
    return Wait(bot);
}

bool OnlineManager::Wait(Leader& bot) {
    if (bot.timeDelay > 0) {
        if (CanAttack(bot)) {
            bot.ani = bot.energy > 0 ? Ani_State::Attack_Ulti : Ani_State::Attack_Attack;
            bot.ReloadAnimation();
            // CanAttack fails while this flag is set, which blocks a second throw during the
            // current one.
            bot.isAutoAttack = true;
            return false;
        }
        bot.ani = Ani_State::Attack_IdleWaitAttack;
    } else {
        bot.ani = Ani_State::Attack_RunToDodge;
    }
    return true;
}

}  // namespace vantorel
