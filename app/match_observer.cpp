/*
 * Follows an autoplay run as a three-step state machine, moved on once per frame by EndFrame from
 * flags that the game itself sets. Screens waits for a running game with a player, Running counts
 * kills until the game ends, and Ended waits for the save to show the settled result before the
 * match is added to the sums. A tutorial goes from Running straight back to Screens. When a wait
 * or a match takes too long, stuck_ is set and the app is asked to quit.
 */
#include "app/match_observer.h"

#include <cstdio>

#include "app/state_hash.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "game/combat/player_controller.h"
#include "game/data/data_loader.h"
#include "game/match/game_manager.h"
#include "game/screens/form_base.h"
#include "game/screens/gui_manager.h"

namespace vantorel {

// A kill is a fighter seen alive at the last call and dead at this one, with slot 0, the player's,
// as its killer. A fighter met for the first time is only recorded, so one that is already dead
// adds nothing.
void MatchObserver::CountKills() {
    GUIManager* gui = GUIManager::instance;
    if (!gui) return;
    for (size_t i = 1; i < gui->listAllChar.size(); ++i) {
        CharacterBase* c = gui->listAllChar[i].get();
        if (!c) continue;
        bool alive = c->Hp > 0;
        auto it = alive_.find(static_cast<int>(i));
        if (it != alive_.end() && it->second && !alive && c->idCharKillBy == 0) ++kills_;
        alive_[static_cast<int>(i)] = alive;
    }
}

// What a stuck match looks like, for whoever has to find out why it never ended.
void MatchObserver::ReportStandings() const {
    GUIManager* gui = GUIManager::instance;
    GameManager* gm = GameManager::instance;
    if (!gui || !gm) return;
    const PlayerController* player = gui->playerInstance.get();
    std::printf(
        "autoplay: %d opponents still to enter, running %d, paused %d, the player may move %d; fighters:\n",
        gm->amountAIWait, gm->isGameRunning, GUIManager::isPause, player && player->isCanMove);
    for (size_t i = 0; i < gui->listAllChar.size(); ++i) {
        const CharacterBase* c = gui->listAllChar[i].get();
        if (!c) continue;
        const Vector3 p = c->transform()->position();
        std::printf("  %zu %s hp %d state %d at (%.1f, %.1f, %.1f)%s\n", i, c->gameObject()->name.c_str(),
                    c->Hp, static_cast<int>(c->charState), p.x, p.y, p.z,
                    c->gameObject()->activeInHierarchy() ? "" : " inactive");
    }
}

void MatchObserver::EndFrame() {
    // Once finished or stuck, later frames change nothing, so the totals stay fixed while the app
    // shuts down.
    if (done_ >= wanted_ || stuck_) return;
    GameManager* gm = GameManager::instance;
    const auto& save = DataLoader::gameSave;
    const double now = Time::timeAsDouble();
    if (!gm || !save) {
        if (now - phaseStart_ > screensLimit) {
            std::printf("autoplay: the game never finished booting (%.0f s)\n", now - phaseStart_);
            stuck_ = true;
            Application::Quit();
        }
        return;
    }
    PlayerController* player = GUIManager::instance ? GUIManager::instance->playerInstance.get() : nullptr;
    switch (phase_) {
        case Phase::Screens:
            if (gm->isGameRunning && player) {
                phase_ = Phase::Running;
                const GUIManager* gui = GUIManager::instance;
                tutorial_ = gui && gui->formCurrent && gui->formCurrent->idForm == FormUI::FormTutorial;
                startedBigger_ = player->level > 0;  // the head start's level, given before the first kill
                phaseStart_ = matchStart_ = now;
                playTimeAtStart_ = save->playTime;
                kills_ = 0;
                alive_.clear();
                // Taken at once to record who is alive; with alive_ just emptied, this call cannot
                // add a kill.
                CountKills();
            } else if (now - phaseStart_ > screensLimit) {
                std::printf("autoplay: stuck on the screens for %.0f s of game time\n", now - phaseStart_);
                stuck_ = true;
                Application::Quit();
            }
            break;
        case Phase::Running:
            // Runs before the end is checked, so a kill made on the match's last frame still
            // counts.
            CountKills();
            if (gm->isGameEnded && tutorial_) {
                // The tutorial is no match of the run: one line, and on to the first match.
                std::printf("tutorial seed %llu: kills %d, score %d, %.1f s, %s\n",
                            static_cast<unsigned long long>(seed_), kills_, player ? player->point_gold : 0,
                            now - matchStart_, player && player->Hp > 0 ? "completed" : "fallen");
                std::fflush(stdout);
                phase_ = Phase::Screens;
                phaseStart_ = now;
            } else if (gm->isGameEnded) {
                phase_ = Phase::Ended;
                phaseStart_ = now;
                gameSecondsSum_ += now - matchStart_;
                score_ = player ? player->point_gold : 0;
                const auto& maps = gm->listMap;
                // Entry 1 of gameMode names the map; with a shorter list map 0 is used, and an id
                // outside listMap gives 0 opponents.
                int idMap = save->gameMode && save->gameMode->size() > 1 ? (*save->gameMode)[1].idMap : 0;
                opponents_ = idMap >= 0 && idMap < static_cast<int>(maps.size())
                                 ? maps[static_cast<size_t>(idMap)].amountAI
                                 : 0;
                bool won = player && player->Hp > 0;
                // A survivor is 1st whatever topPlayerSurrvival holds; a fallen player with 4
                // there is placed 5th, and 0 means there was no player.
                placing_ = won ? 1 : (player ? player->topPlayerSurrvival + 1 : 0);
                if (won) ++wins_;
            } else if (now - matchStart_ > matchLimit) {
                std::printf("autoplay: a match ran for %.0f s of game time without ending\n",
                            now - matchStart_);
                ReportStandings();
                stuck_ = true;
                Application::Quit();
            }
            break;
        case Phase::Ended:
            // The result counts as settled once playTime has passed the value noted at the match's
            // start; goldIcrease is read only after that.
            if (save->playTime > playTimeAtStart_) {
                ++done_;
                placingSum_ += placing_;
                killsSum_ += kills_;
                goldSum_ += save->goldIcrease;
                // The duration leaves out the wait for the results: started at 100, ended at 160
                // and settled at 165 gives 65 - 5 = 60 s.
                std::printf("match %d seed %llu: placing %d/%d, kills %d, score %d, gold %d, %.1f s%s\n",
                            done_, static_cast<unsigned long long>(seed_), placing_, opponents_ + 1, kills_,
                            score_, save->goldIcrease, now - matchStart_ - (now - phaseStart_),
                            startedBigger_ ? ", started bigger" : "");
                std::fflush(stdout);
                phase_ = Phase::Screens;
                phaseStart_ = now;
                if (done_ >= wanted_) Application::Quit();
            } else if (now - phaseStart_ > screensLimit) {
                std::printf("autoplay: the results never settled (%.0f s)\n", now - phaseStart_);
                stuck_ = true;
                Application::Quit();
            }
            break;
    }
}

}  // namespace vantorel
