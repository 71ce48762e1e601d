// GameManager: the end of a match (the rest of the match lifecycle comes with the match set-up).
#include "engine/core/log.h"
#include "game/combat/player_controller.h"
#include "game/match/game_manager.h"
#include "game/screens/gui_manager.h"

namespace vantorel {

namespace {

// Ends the match once; false when it had already ended.
bool EndMatch(GameManager& gm) {
    if (gm.isGameEnded) return false;
    GUIManager* gui = GUIManager::instance;
    if (PlayerController* player = gui ? gui->playerInstance.get() : nullptr) player->isCanMove = false;
    gm.isGameRunning = false;
    gm.isGameEnded = true;
    return true;
}

// The one place that asks for the results popup, `delay` seconds from now (0.2 s after the
// player's death with its killer's id, 0.8 s after a win or a time-out with 0).
void AskForResults(float delay, int idCharKillBy) {
    Log::Info("GameManager: the match is over; results in {} s (killed by {})", delay, idCharKillBy);
    if (GUIManager* gui = GUIManager::instance) gui->ShowPopup_EndGame(delay, idCharKillBy);
}

}  // namespace

void GameManager::StopGameByPlayerDead() {
    if (!EndMatch(*this)) return;
    GUIManager* gui = GUIManager::instance;
    const PlayerController* player = gui ? gui->playerInstance.get() : nullptr;
    AskForResults(0.2f, player ? player->idCharKillBy : -1);
}

void GameManager::stopGameByWin() {
    if (EndMatch(*this)) AskForResults(0.8f, 0);
}

void GameManager::StopGameByTimeOut() {
    if (EndMatch(*this)) AskForResults(0.8f, 0);
}

}  // namespace vantorel
