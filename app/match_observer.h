#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/engine_system.h"

namespace vantorel {

// Watches a headless autoplay run from the outside, like a spectator: notices when a match starts,
// ends and is settled by the results, prints one line per match (seed, placing, kills, score,
// gold, duration in game seconds) and asks the app to quit after the wanted number of matches.
// A new player's tutorial comes first and is not one of them: it gets a line of its own.
// A run that stops making progress (a match that never ends, screens that never lead on) is
// reported and ended.
class MatchObserver : public EngineSystem {
  public:
    MatchObserver(uint64_t seed, int matches) : seed_(seed), wanted_(matches) {}
    int order() const override { return 1000; }
    void EndFrame() override;

    int matchesDone() const { return done_; }
    bool stuck() const { return stuck_; }
    int wins() const { return wins_; }
    double placingSum() const { return placingSum_; }
    int killsSum() const { return killsSum_; }
    int goldSum() const { return goldSum_; }
    double gameSeconds() const { return gameSecondsSum_; }
    // Seconds of game time a match may last, and that the screens may take between matches.
    double matchLimit = 900.0;
    double screensLimit = 180.0;

  private:
    enum class Phase { Screens, Running, Ended };
    void CountKills();
    void ReportStandings() const;

    uint64_t seed_;
    int wanted_;
    int done_ = 0;
    bool stuck_ = false;
    Phase phase_ = Phase::Screens;
    bool tutorial_ = false;       // the running match is the tutorial's
    bool startedBigger_ = false;  // the running match began with the head start
    double phaseStart_ = 0;
    double matchStart_ = 0;
    int playTimeAtStart_ = 0;
    int kills_ = 0;
    int placing_ = 0;
    int opponents_ = 0;
    int score_ = 0;
    std::map<int, bool> alive_;  // by fighter slot, for counting the player's kills
    int wins_ = 0;
    double placingSum_ = 0;
    int killsSum_ = 0;
    int goldSum_ = 0;
    double gameSecondsSum_ = 0;
};

}  // namespace vantorel
