#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace vantorel {

class AutoPilot;
class Engine;
class MatchObserver;
class PlatformServices;
class Window;

// Once a frame, after the engine's: what the page's tests count between their looks (page_bridge).
void PageBridgeFrame();

// What the page's address asks for: "?scene=DemoLobby&seed=7&autoplay=20&verbose=1&fighters=20".
struct WebOptions {
    std::string scene;  // empty: the game from its start-up scene
    uint64_t seed = 0;
    int autoplay = 0;  // > 0: the autopilot plays this many matches through the pointer
    bool verbose = false;
    int fighters = 0;  // > 0: this many fighters on the field at once in every match (a stress page)

    static WebOptions FromQuery(const std::string& query);
};

// The game in the page: the same engine, platform services and game as the desktop window, with
// the frame loop run from the browser's animation callback. Made once, when the persistent storage
// has been read in, and kept for the page's life.
class WebGame {
  public:
    explicit WebGame(WebOptions options);
    ~WebGame();
    // False (and the page told why) when the game cannot start.
    bool Start();
    // One frame: the page's events, then the engine's frame; the browser shows it on return.
    void Frame();

    // The page's lifecycle, as the app's on a phone.
    void Hide();
    void Show();
    void Leave();
    void Restore();
    void LoseGraphics();

    Engine* engine() const { return engine_.get(); }
    PlatformServices* platform() const { return platform_.get(); }
    static WebGame* current() { return current_; }

  private:
    void Fail(const std::string& message);

    static WebGame* current_;
    WebOptions options_;
    std::unique_ptr<PlatformServices> platform_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<AutoPilot> pilot_;
    MatchObserver* observer_ = nullptr;
    bool hidden_ = false;
    bool left_ = false;
    bool typing_ = false;
    uint64_t frames_ = 0;
};

}  // namespace vantorel
