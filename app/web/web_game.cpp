#include "app/web/web_game.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/auto_pilot.h"
#include "app/demo_scene.h"
#include "app/match_observer.h"
#include "app/startup_report.h"
#include "app/web/crowded_arena.h"
#include "engine/audio/audio_device.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/nav/nav_mesh_baker.h"
#include "engine/render/render_system.h"
#include "engine/render/window.h"
#include "game/data/catalogue_loader.h"
#include "game/match/arena_scene.h"
#include "game/screens/form_main_menu_scene.h"
#include "platform/platform_services.h"
#include "platform/web/page_lifecycle.h"
#include "platform/web/persistent_storage.h"

namespace vantorel {

WebGame* WebGame::current_ = nullptr;

namespace {

// A browser's audio runs on the page's thread between frames: a buffer of about 43 ms keeps it
// whole through a slow frame.
constexpr int kAudioBufferFrames = 2048;

void StaticFrame() {
    if (WebGame::current()) WebGame::current()->Frame();
}

// Tells the page (its loading screen, its tests) how the game is doing.
void TellPage(const char* what, const std::string& detail) {
    EM_ASM(
        {
            if (Module['onGameEvent']) Module['onGameEvent'](UTF8ToString($0), UTF8ToString($1));
        },
        what, detail.c_str());
}

}  // namespace

WebOptions WebOptions::FromQuery(const std::string& query) {
    WebOptions o;
    size_t at = query.empty() || query[0] != '?' ? 0 : 1;
    while (at < query.size()) {
        size_t end = query.find('&', at);
        if (end == std::string::npos) end = query.size();
        std::string pair = query.substr(at, end - at);
        at = end + 1;
        size_t eq = pair.find('=');
        std::string key = pair.substr(0, eq);
        std::string value = eq == std::string::npos ? "1" : pair.substr(eq + 1);
        if (key == "scene")
            o.scene = value;
        else if (key == "seed")
            o.seed = std::strtoull(value.c_str(), nullptr, 10);
        else if (key == "autoplay")
            o.autoplay = std::max(0, std::atoi(value.c_str()));
        else if (key == "verbose")
            o.verbose = value != "0";
        else if (key == "fighters")
            o.fighters = std::clamp(std::atoi(value.c_str()), 0, 100);
    }
    return o;
}

WebGame::WebGame(WebOptions options) : options_(std::move(options)) {
    current_ = this;
}

WebGame::~WebGame() {
    emscripten_cancel_main_loop();
    Input::state().SetDriver(nullptr);
    engine_.reset();  // before the window, so GL objects go while the context lives
    window_.reset();
    platform_.reset();
    current_ = nullptr;
}

void WebGame::Fail(const std::string& message) {
    Log::Error("{}", message);
    TellPage("failed", message);
}

bool WebGame::Start() {
    Log::SetConsoleLevel(options_.verbose ? LogLevel::Info : LogLevel::Warning);
    // The module downloaded, compiled and its data unpacked.
    StartupReport::Mark("to main");
    if (options_.seed != 0) Random::InitState(options_.seed);

    PlatformOptions po;
    po.dataDirOption = PersistentStorage::kFolder;
    po.assetsDir = VANTOREL_ASSETS_DIR;
    po.startPrograms = false;
    po.logToFile = false;
    if (options_.autoplay > 0) po.adNetworkSeed = options_.seed != 0 ? options_.seed : 1;
    std::string error;
    platform_ = PlatformServices::CreateWeb(po, &error);
    if (!platform_) {
        Fail(error);
        return false;
    }
    // Baked nav meshes are kept with the save in the browser's storage, so a returning player's
    // arenas are read back instead of baked again (a damaged or stale file is simply baked anew).
    NavMeshBaker::SetDiskCacheFolder(std::string(PersistentStorage::kFolder) + "/navmesh");
    StartupReport::Mark("services");

    // The game never starts on half-read content.
    auto catalogue = std::make_shared<Catalogue>();
    CatalogueStatus status = CatalogueLoader::Load(CatalogueLoader::DefaultDirectory(), *catalogue);
    if (!status) {
        Fail("The game content cannot be loaded: " + status.message);
        return false;
    }
    RegisterDemoScene();
    RegisterFormMainMenuScene(catalogue);
    ArenaScene::RegisterAll(catalogue);
    StartupReport::Mark("content");

    SdlAudioDevice::SetBufferFrames(kAudioBufferFrames);
    window_ = Window::Open(WindowSettings{});
    if (!window_) {
        Fail("This browser gives the page no WebGL 2");
        return false;
    }
    StartupReport::Mark("window");
    engine_ = std::make_unique<Engine>(std::make_unique<SystemClock>());
    engine_->AddSystem(std::make_unique<PlatformServicesSystem>(*platform_));
    engine_->GetOrAddSystem<RenderSystem>();
    engine_->AddSystem(std::make_unique<StartupReport>());
    if (options_.fighters > 0) engine_->AddSystem(std::make_unique<CrowdedArena>(options_.fighters));
    if (options_.autoplay > 0) {
        // The autopilot plays through the pointer, as on the desktop; the page's own touches
        // still reach the game too.
        const uint64_t seed = options_.seed != 0 ? options_.seed : 1;
        pilot_ = std::make_unique<AutoPilot>(seed);
        AutoPilot* pilot = pilot_.get();
        Input::state().SetDriver([pilot](InputState& in) { pilot->Drive(in); });
        observer_ = &engine_->AddSystem(std::make_unique<MatchObserver>(seed, options_.autoplay));
    }
    const std::string scene = options_.scene.empty() ? std::string(kFormMainMenuScene) : options_.scene;
    if (!SceneManager::LoadScene(scene)) {
        Fail("There is no scene called " + scene);
        return false;
    }

    PageLifecycle::Watch({[this] { Hide(); }, [this] { Show(); }, [this] { Leave(); }, [this] { Restore(); },
                          [this] { LoseGraphics(); }});
    // Frames come from the browser's animation callback, at the screen's rate.
    emscripten_set_main_loop(StaticFrame, 0, 0);
    if (PageLifecycle::hidden()) Hide();
    return true;
}

void WebGame::Frame() {
    if (left_ || hidden_) return;
    const double start = emscripten_get_now();
    window_->PollEvents(*engine_);
    engine_->RunFrame();
    const double work = emscripten_get_now() - start;
    window_->SwapBuffers();
    PageBridgeFrame();
    ++frames_;
    EM_ASM(
        {
            var f = Module['vantorelFrames'] = Module['vantorelFrames'] || [];
            if (f.length >= 200000) f.splice(0, 100000);
            f.push($0);
        },
        work);
    if (frames_ == 1) TellPage("first-frame", "");
    // The phone's keyboard comes up while the game edits a text.
    if (Input::state().textInputWanted != typing_) {
        typing_ = Input::state().textInputWanted;
        EM_ASM(
            {
                if (Module['setTyping']) Module['setTyping']($0);
            },
            typing_ ? 1 : 0);
    }
    if (Application::quitRequested()) {
        emscripten_cancel_main_loop();
        if (observer_) {
            char line[160];
            std::snprintf(line, sizeof line, "%d of %d matches, %d won, %d kills, %d gold",
                          observer_->matchesDone(), options_.autoplay, observer_->wins(),
                          observer_->killsSum(), observer_->goldSum());
            TellPage(observer_->stuck() ? "autoplay-stuck" : "autoplay-done", line);
        }
        engine_->Shutdown();  // the quit callbacks save
        platform_->Flush();
        PersistentStorage::RequestSync();
    }
}

// The tab went to the background: the app's pause, as a phone gives it (the app-open ad's clock
// of time away starts), everything saved and written to the browser's storage, and no frames
// until the tab is back (the browser would not run them either). Game time stands still.
void WebGame::Hide() {
    if (hidden_ || left_ || !engine_) return;
    hidden_ = true;
    engine_->SetApplicationPaused(true);
    platform_->Flush();
    PersistentStorage::RequestSync();
    emscripten_pause_main_loop();
    TellPage("hidden", "");
}

void WebGame::Show() {
    if (!hidden_ || left_ || !engine_) return;
    hidden_ = false;
    emscripten_resume_main_loop();
    engine_->SetApplicationPaused(false);
    TellPage("shown", "");
}

// The page is being closed or reloaded: the app quits as on a phone (its quit callbacks write the
// quit time and save) and the storage is written one last time. A browser may yet show the page
// again from its cache; it then starts afresh from the storage (Restore).
void WebGame::Leave() {
    if (left_ || !engine_) return;
    Hide();
    left_ = true;
    engine_->Shutdown();
    platform_->Flush();
    PersistentStorage::RequestSync();
}

// The GPU's copies of everything are gone and cannot be trusted to come back whole: the game
// quits and saves as a phone's app ended in the background would, and the page starts it afresh
// from the save (see page.js) when the browser hands a context back or the player taps.
void WebGame::LoseGraphics() {
    if (left_ || !engine_) return;
    Leave();
    TellPage("graphics-lost", "");
}

void WebGame::Restore() {
    if (!left_) return;
    EM_ASM({ location.reload(); });
}

}  // namespace vantorel
