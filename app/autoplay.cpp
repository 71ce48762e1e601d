#include "app/autoplay.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/auto_pilot.h"
#include "app/autoplay_shots.h"
#include "app/front_end.h"
#include "app/input_recording.h"
#include "app/match_observer.h"
#include "app/memory_trim.h"
#include "app/state_hash.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "game/screens/form_main_menu_scene.h"
#include "platform/platform_services.h"

namespace vantorel {

namespace {
constexpr int kBadRecording = 7;
constexpr int kStuck = 8;
constexpr int kRecordingNotWritten = 9;
constexpr int kNoWindow = 3;  // a window or GL context that cannot be made
// The window's frame loop at the game's frame rate, until the run ends or the window closes.
void RunWatched(Engine& engine, Window& window) {
    auto next = std::chrono::steady_clock::now();
    while (!Application::quitRequested()) {
        window.PollEvents(engine);
        engine.RunFrame();
        window.SwapBuffers();
        const int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(1.0 / fps));
        const auto now = std::chrono::steady_clock::now();
        if (next > now)
            std::this_thread::sleep_until(next);
        else
            next = now;
    }
}

}  // namespace

int RunAutoplay(const FrontEndOptions& opt, PlatformServices& platform) {
    InputRecording replay;
    if (!opt.replay.empty()) {
        std::string error;
        if (!InputRecording::Load(opt.replay, replay, &error)) {
            std::fprintf(stderr, "vantorel: %s\n", error.c_str());
            return kBadRecording;
        }
    }
    const bool replaying = !opt.replay.empty();
    const uint64_t seed = replaying ? replay.seed : (opt.seed != 0 ? opt.seed : 1);
    const int width = replaying ? replay.width : opt.width;
    const int height = replaying ? replay.height : opt.height;
    const int matches = replaying ? replay.matches : opt.matches;

    // Pictures need a GL context: a hidden window made before the engine, so that it outlives
    // the GL objects the engine frees. Without --headless (and not replaying) the run is for
    // watching: a visible window on the real clock (a recorded run stays on the virtual clock, so
    // that it replays).
    const bool watching = !opt.headless && !replaying && opt.shotsDir.empty() && opt.record.empty();
    std::unique_ptr<Window> window;
    if (watching) {
        WindowSettings ws;
        ws.width = width;
        ws.height = height;
        window = Window::Open(ws);
        if (!window) {
            std::fprintf(stderr, "vantorel: no window for watching the autopilot (use --headless)\n");
            return kNoWindow;
        }
    } else if (!opt.shotsDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(opt.shotsDir, ec);
        WindowSettings ws;
        ws.width = width;
        ws.height = height;
        ws.hidden = true;
        window = Window::Open(ws);
        if (ec || !window) {
            std::fprintf(stderr,
                         "vantorel: pictures need a folder and a GL context (no display? try xvfb-run -a)\n");
            return kNoWindow;
        }
    }
    // A window, when there is one, is the run's only GL context: uploaded pixels may go.
    if (window) Texture::SetReleaseUploadedPixels(true);
    Application::SetHeadless(!watching);
    Screen::SetSize(width, height);
    Random::InitState(seed);
    // A virtual clock at 60 frames a second, or the real one when watching.
    Engine engine(watching ? std::unique_ptr<Clock>(std::make_unique<SystemClock>()) : nullptr);
    engine.AddSystem(std::make_unique<PlatformServicesSystem>(platform));
    if (window) engine.AddSystem(std::make_unique<MemoryTrim>());
    if (watching)
        engine.GetOrAddSystem<RenderSystem>();
    else if (window)
        engine.AddSystem(std::make_unique<AutoplayShots>(opt.shotsDir, engine.GetOrAddSystem<RenderSystem>(),
                                                         width, height));

    AutoPilot pilot(seed);
    InputReplayer replayer(replay);
    if (replaying)
        Input::state().SetDriver([&](InputState& in) { replayer.Drive(in); });
    else
        Input::state().SetDriver([&](InputState& in) { pilot.Drive(in); });
    InputRecording recording;
    recording.seed = seed;
    recording.width = width;
    recording.height = height;
    recording.matches = matches;
    if (!opt.record.empty()) engine.AddSystem(std::make_unique<InputRecorder>(recording));
    MatchObserver& observer = engine.AddSystem(std::make_unique<MatchObserver>(seed, matches));
    if (!StartAudioOut(opt, engine)) return kAudioOutNotWritten;

    if (!SceneManager::LoadScene(kFormMainMenuScene)) return 2;
    auto wallStart = std::chrono::steady_clock::now();
    // A safety net far above any real run: an hour of game time per match.
    const long frameCap = 60L * 60 * 60 * matches + 60L * 300;
    if (watching)
        RunWatched(engine, *window);
    else
        for (long f = 0; f < frameCap && !Application::quitRequested(); ++f) engine.RunFrame();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    uint64_t hash = ComputeStateHash();
    double game = engine.time().time;
    Input::state().SetDriver(nullptr);
    const bool sound = FinishAudioOut(opt, engine);
    engine.Shutdown();

    int done = observer.matchesDone();
    std::printf(
        "summary: %d of %d matches, %d won, mean placing %.2f, %d kills, %d gold, %.0f s of game time in "
        "%.2f s (x%.0f real time), state %016llx\n",
        done, matches, observer.wins(), done ? observer.placingSum() / done : 0.0, observer.killsSum(),
        observer.goldSum(), game, wall, wall > 0 ? game / wall : 0.0, static_cast<unsigned long long>(hash));
    if (!opt.record.empty()) {
        std::string error;
        if (!recording.Save(opt.record, &error)) {
            std::fprintf(stderr, "vantorel: %s\n", error.c_str());
            return kRecordingNotWritten;
        }
        std::printf("recorded: %s\n", opt.record.c_str());
    }
    if (!sound) return kAudioOutNotWritten;
    if (watching && !observer.stuck()) return 0;  // the watcher may close the window early
    return observer.stuck() || done < matches ? kStuck : 0;
}

}  // namespace vantorel
