/*
 * Keeps the tutorial's opponents standing until they are felled, and keeps the player's target up
 * to date while the match runs. FixedUpdate counts each active bot's timers down, then Step picks
 * its state and says whether to apply it. Step also recounts the opponents on every bot's turn
 * during play, so the win is noticed on the turn of a bot that is still active, such as the last
 * one felled, whose body remains for its death timer.
 */
#include "game/opponents/tut_manager.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "game/combat/effect_entity.h"
#include "game/combat/match_context.h"
#include "game/combat/player_controller.h"
#include "game/common/date_time.h"
#include "game/data/data_loader.h"
#include "game/data/game_save.h"
#include "game/match/game_manager.h"
#include "game/opponents/leader.h"
#include "game/screens/gui_manager.h"

namespace vantorel {

namespace {

void CountDown(float& timer, float step) {
    if (timer > 0) timer -= step;
}

}  // namespace

void TutManager::FixedUpdate() {
    GUIManager* gui = MatchContext::gui();
    GameManager* gm = MatchContext::gm();
    if (!gui || !gm || gui->async) return;
    if (gm->isGameRunning) AimThePlayer();
    const float step = Time::fixedDeltaTime();
    const std::vector<Ref<CharacterBase>> fighters = gui->listAllChar;
    for (size_t i = 1; i < fighters.size(); ++i) {
        CharacterBase* fighter = fighters[i];
        Leader* bot = fighter ? fighter->leader.get() : nullptr;
        if (!bot || !bot->gameObject()->activeInHierarchy()) continue;
        AI = bot;
        CountDown(bot->timeDelay, step);
        CountDown(bot->timeDelay_LaunchAttack, step);
        CountDown(bot->timeDelay_AfterAttack, step);
        if (Step(*bot)) bot->ReloadAnimation();
    }
}

void TutManager::AimThePlayer() {
    GUIManager* gui = MatchContext::gui();
    PlayerController* player = gui->playerInstance;
    if (!player) return;
    // Cleared first so that a target felled since the last step does not linger; a null target
    // with distance -1 means nobody is left to aim at.
    player->charMinDistance = nullptr;
    player->minDistance = -1;
    const Vector3 at = player->transform()->position();
    for (size_t i = 1; i < gui->listAllChar.size(); ++i) {
        CharacterBase* c = gui->listAllChar[i];
        if (!c || c->Hp <= 0) continue;
        const float d = glm::length(c->transform()->position() - at);
        // The null test lets the first living opponent in, since no distance is below the starting
        // -1. Distances of 7, 4 and 9 select the second, and a tie keeps the earlier one.
        if (!player->charMinDistance || player->minDistance > d) {
            player->charMinDistance = c;
            player->minDistance = d;
        }
    }
}

bool TutManager::Step(Leader& bot) {
    GUIManager* gui = MatchContext::gui();
    GameManager* gm = MatchContext::gm();
    // After the match has ended, the standing and dying rules go on only while two or more
    // opponents are left.
    if (!gm->isGameRunning && !(gm->isGameEnded && gui->amountAILeft > 1)) {
        if (bot.ani != Ani_State::Win)
            bot.ani = bot.Hp > 0 ? Ani_State::OutGame_Idle : Ani_State::OutGame_Dead;
        bot.charState = Char_State::OutGame;
        return true;
    }

    int alive = 0;
    for (size_t i = 1; i < gui->listAllChar.size(); ++i)
        if (const CharacterBase* c = gui->listAllChar[i]; c && (c->Hp > 0 || c->isCanReborn)) ++alive;
    gm->amountAIAlive = alive;
    gui->amountAILeft = std::max(gm->amountAIAlive, 0) + std::max(gm->amountAIWait, 0);
    // The isGameEnded test keeps later turns from completing the tutorial again once the match is
    // over. The flags are set before SaveGame so that the save written here includes the
    // completion.
    if (gui->amountAILeft <= 0 && !gm->isGameEnded) {
        if (GameSave* save = MatchContext::save()) {
            save->isTutCompleted = true;
            save->timeCompletedTutorial = DateTime::Now().ToText();
        }
        gm->isStartBigger = true;
        DataLoader::SaveGame();
        gm->stopGameByWin();
    }

    // Reached even on the turn that declared the win, so the last opponent still starts its fall
    // in that step.
    if (bot.Hp <= 0) {
        if (EffectEntity* effect = bot.effect_LevelUp; effect && effect->gameObject()->activeSelf()) {
            effect->gameObject()->SetActive(false);
            effect->StopCoroutine(effect->coroutine_Disable);
            effect->coroutine_Disable = {};
        }
        if (bot.ani == Ani_State::Dead_Dead) {
            // No rebirth in the tutorial: the body goes once its death timer has run.
            if (bot.timeDelay <= 0) bot.gameObject()->SetActive(false);
            return false;
        }
        bot.charState = Char_State::Dead;
        bot.ani = Ani_State::Dead_Dead;
        return true;
    }
    bot.charState = Char_State::Free;
    // Written again every step, but ReloadAnimation performs the entry actions only when ani
    // differs from the state last applied.
    bot.ani = Ani_State::Free_Idle;
    return true;
}

}  // namespace vantorel
