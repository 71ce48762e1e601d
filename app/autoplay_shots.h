#pragma once

#include <memory>
#include <string>

#include "engine/core/engine_system.h"

namespace vantorel {

class RenderSystem;
class RenderTexture;

// Pictures of an autoplay run for people to look at: for every match, the lobby before Play,
// the match eight seconds in, the revive offer when the player falls, and the results. Frames
// are drawn only when a picture is due, so a long run stays fast. Files are
// DIR/match<N>_<lobby|play|revive|results>.png, and a new player's tutorial before the first match
// DIR/tutorial_<play|results>.png.
class AutoplayShots : public EngineSystem {
  public:
    AutoplayShots(std::string dir, RenderSystem& renderer, int width, int height);
    ~AutoplayShots() override;
    int order() const override { return 1100; }
    void BeginFrame() override;
    void EndFrame() override;
    void OnSceneLoaded(Scene& scene) override;

    int written() const { return written_; }

  private:
    enum class Moment { None, Lobby, Play, Revive, Results, Start };
    Moment Due();

    std::string dir_;
    RenderSystem& renderer_;
    std::unique_ptr<RenderTexture> target_;
    Moment pending_ = Moment::None;
    int match_ = 0;
    bool running_ = false;
    bool tutorial_ = false;  // the match running is the tutorial
    double lobbySince_ = -1, playSince_ = -1, downSince_ = -1, endedSince_ = -1;
    bool lobbyTaken_ = false, startTaken_ = false, playTaken_ = false, reviveTaken_ = false,
         resultsTaken_ = false;
    int written_ = 0;
};

}  // namespace vantorel
