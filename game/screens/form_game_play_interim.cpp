// INTERIM, to be deleted when the match lifecycle (game_manager_match.cpp) is merged: weak
// stand-ins for the three match operations the lobby calls, so that this branch links and the
// lobby's own rules can be tested. They do nothing but log it; the match's definitions win.
#include "engine/core/log.h"
#include "game/match/game_manager.h"

namespace vantorel {

[[gnu::weak]] void GameManager::StartGame() {
    Log::Warning("GameManager::StartGame is not in this build: the arena is not set up");
}

[[gnu::weak]] void GameManager::PlayGame() {
    Log::Warning("GameManager::PlayGame is not in this build: the match does not start");
}

[[gnu::weak]] void GameManager::ReloadGamePlay(bool) {
    Log::Warning("GameManager::ReloadGamePlay is not in this build: nothing is reset or paid");
}

}  // namespace vantorel
