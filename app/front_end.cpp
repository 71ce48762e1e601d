#include "app/front_end.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "app/autoplay.h"
#include "app/demo_scene.h"
#include "app/input_recording.h"
#include "app/memory_trim.h"
#include "app/startup_report.h"
#include "engine/audio/audio_system.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/nav/nav_mesh_baker.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "game/data/catalogue_loader.h"
#include "game/data/data_loader.h"
#include "game/match/arena_scene.h"
#include "game/match/content_check.h"
#include "game/screens/form_main_menu_scene.h"
#include "platform/platform_services.h"

namespace vantorel {

namespace {

// Exit codes beyond 0 (done) and 1/2 (bad command line, unknown scene).
constexpr int kNoWindow = 3;
constexpr int kScreenshotNotWritten = 4;
constexpr int kNoDataFolder = 5;
constexpr int kBadContent = 6;

std::string StartScene(const FrontEndOptions& opt) {
    return opt.scene.empty() ? std::string(kFormMainMenuScene) : opt.scene;
}

// One line about the save record after a headless run: what a second run should have counted.
void PrintSaveSummary(const PlatformServices& platform) {
    const std::shared_ptr<GameSave>& save = DataLoader::gameSave;
    if (!save) return;
    std::printf("save: sessionCount %d, daysPlayed %d, secondsPlayed %d, gold %d, matches %d (%s)\n",
                save->sessionCount, save->daysPlayed, save->secondsPlayed, save->gold, save->playTime,
                platform.dirs().dataDir.c_str());
}

int RunHeadless(const FrontEndOptions& opt, PlatformServices& platform) {
    Application::SetHeadless(true);
    Screen::SetSize(opt.width, opt.height);
    Engine engine;  // virtual clock: frames cost no waiting
    engine.AddSystem(std::make_unique<PlatformServicesSystem>(platform));
    if (!StartAudioOut(opt, engine)) return kAudioOutNotWritten;
    if (!SceneManager::LoadScene(StartScene(opt))) return 2;
    int frames = opt.frames > 0 ? opt.frames : 600;
    engine.RunFrames(frames);
    std::printf("headless: %llu frames, %.2f s of game time\n",
                static_cast<unsigned long long>(engine.frameCount()), engine.time().time);
    const bool sound = FinishAudioOut(opt, engine);
    engine.Shutdown();  // the quit callbacks write the save
    PrintSaveSummary(platform);
    return sound ? 0 : kAudioOutNotWritten;
}

int RunWindow(const FrontEndOptions& opt, PlatformServices& platform) {
    WindowSettings ws;
    ws.width = opt.width;
    ws.height = opt.height;
    std::unique_ptr<Window> window = Window::Open(ws);
    if (!window) return kNoWindow;
    Texture::SetReleaseUploadedPixels(true);  // one GL context for the whole run
    StartupReport::Mark("window");
    // The engine goes before the window, so GL objects are freed while the context lives.
    Engine engine(std::make_unique<SystemClock>());
    engine.AddSystem(std::make_unique<PlatformServicesSystem>(platform));
    engine.GetOrAddSystem<RenderSystem>();
    engine.AddSystem(std::make_unique<StartupReport>());
    engine.AddSystem(std::make_unique<MemoryTrim>());
    if (!StartAudioOut(opt, engine)) return kAudioOutNotWritten;
    if (!SceneManager::LoadScene(StartScene(opt))) return 2;
    int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
    auto frameTime = std::chrono::duration<double>(1.0 / fps);
    auto next = std::chrono::steady_clock::now();
    int frames = 0;
    while (!Application::quitRequested()) {
        window->PollEvents(engine);
        engine.RunFrame();  // the render system draws the cameras and overlays into the window
        window->SwapBuffers();
        if (opt.frames > 0 && ++frames >= opt.frames) break;
        fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
        frameTime = std::chrono::duration<double>(1.0 / fps);
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameTime);
        auto now = std::chrono::steady_clock::now();
        if (next > now)
            std::this_thread::sleep_until(next);
        else
            next = now;  // running late: do not try to catch up with a burst of frames
    }
    return FinishAudioOut(opt, engine) ? 0 : kAudioOutNotWritten;
}

// Renders `frames` frames of game time (a virtual clock at 60 fps, so the picture does not depend
// on how fast this machine draws) into an offscreen target of the requested size, then writes it.
int RunScreenshot(const FrontEndOptions& opt, PlatformServices& platform) {
    WindowSettings ws;
    ws.width = opt.width;
    ws.height = opt.height;
    ws.hidden = true;
    std::unique_ptr<Window> window = Window::Open(ws);
    if (!window) {
        Log::Error("A screenshot needs a GL context; none could be made (no display? try xvfb-run -a)");
        return kNoWindow;
    }
    Texture::SetReleaseUploadedPixels(true);  // one GL context for the whole run
    Engine engine;
    engine.AddSystem(std::make_unique<PlatformServicesSystem>(platform));
    auto target = std::make_unique<RenderTexture>(opt.width, opt.height, 24);
    RenderSystem& renderer = engine.GetOrAddSystem<RenderSystem>();
    renderer.SetScreenTarget(target.get());
    Screen::SetSize(opt.width, opt.height);
    if (!StartAudioOut(opt, engine)) return kAudioOutNotWritten;
    if (!SceneManager::LoadScene(StartScene(opt))) return 2;
    engine.RunFrames(opt.frames > 0 ? opt.frames : 1);
    if (!FinishAudioOut(opt, engine)) return kAudioOutNotWritten;
    auto picture = target->ToTexture();
    renderer.SetScreenTarget(nullptr);
    if (!picture->WritePNG(opt.screenshot)) return kScreenshotNotWritten;
    std::printf("screenshot: %s (%dx%d, %llu frames)\n", opt.screenshot.c_str(), opt.width, opt.height,
                static_cast<unsigned long long>(engine.frameCount()));
    return 0;
}

}  // namespace

bool StartAudioOut(const FrontEndOptions& opt, Engine& engine) {
    if (opt.audioOut.empty()) return true;
    if (engine.GetOrAddSystem<AudioSystem>().RecordTo(opt.audioOut)) return true;
    std::fprintf(stderr, "vantorel: the sound cannot be written to %s\n", opt.audioOut.c_str());
    return false;
}

bool FinishAudioOut(const FrontEndOptions& opt, Engine& engine) {
    if (opt.audioOut.empty()) return true;
    AudioSystem* audio = engine.GetSystem<AudioSystem>();
    if (!audio || audio->StopRecording()) return true;
    std::fprintf(stderr, "vantorel: the sound file %s could not be completed\n", opt.audioOut.c_str());
    return false;
}

int RunFrontEnd(const FrontEndOptions& options) {
    FrontEndOptions opt = options;
    const bool autoplay = opt.autoplay || !opt.replay.empty();
    // The console shows errors (and autoplay its own lines); the game's warnings, the ad services'
    // diagnostics among them, go to the log file unless asked for.
    Log::SetConsoleLevel(opt.verbose ? LogLevel::Info : LogLevel::Error);
    if (opt.seed != 0) Random::InitState(opt.seed);

    // A recorded run, and its replay, start from a fresh install so that they meet the same save.
    std::string scratchDir;
    if ((!opt.record.empty() || !opt.replay.empty()) && opt.dataDir.empty()) {
        char dirTemplate[] = "/tmp/vantorel-run-XXXXXX";
        if (!mkdtemp(dirTemplate)) {
            std::fprintf(stderr, "vantorel: cannot make a scratch data folder: %s\n", std::strerror(errno));
            return kNoDataFolder;
        }
        scratchDir = opt.dataDir = dirTemplate;
    }
    uint64_t adSeed = opt.seed != 0 ? opt.seed : 1;
    if (!opt.replay.empty()) {
        InputRecording header;
        std::string error;
        if (InputRecording::Load(opt.replay, header, &error)) adSeed = header.seed;
    }

    // The platform's services outlive the engine of every mode below (its quit callbacks still save).
    PlatformOptions po;
    po.dataDirOption = opt.dataDir;
    po.assetsDir = VANTOREL_ASSETS_DIR;
    po.startPrograms = !opt.headless && opt.screenshot.empty() && !autoplay;
    if (autoplay) po.adNetworkSeed = adSeed;
    std::string error;
    std::unique_ptr<PlatformServices> platform = PlatformServices::CreateDesktop(po, &error);
    if (!platform) {
        std::fprintf(stderr, "vantorel: %s\n", error.c_str());
        return kNoDataFolder;
    }
    // Arenas baked once stay baked for later runs, in the cache folder.
    NavMeshBaker::SetDiskCacheFolder((std::filesystem::path(platform->dirs().cacheDir) / "navmesh").string());
    StartupReport::Mark("services");
    struct ScratchCleanup {
        std::string dir;
        ~ScratchCleanup() {
            std::error_code ec;
            if (!dir.empty()) std::filesystem::remove_all(dir, ec);
        }
    } cleanup{scratchDir};

    // The game never starts on half-read content.
    auto catalogue = std::make_shared<Catalogue>();
    CatalogueStatus status = CatalogueLoader::Load(CatalogueLoader::DefaultDirectory(), *catalogue);
    if (!status) {
        std::fprintf(stderr, "vantorel: the game content cannot be loaded: %s\n", status.message.c_str());
        return kBadContent;
    }
    // What the scenes read when they load, too: a broken model or arena layout stops the start with
    // the file named rather than leaving a scene without a match.
    if (const std::vector<std::string> problems = ContentCheck::ProblemsOfThisBuild(*catalogue);
        !problems.empty()) {
        for (const std::string& p : problems)
            std::fprintf(stderr, "vantorel: the game content cannot be loaded: %s\n", p.c_str());
        return kBadContent;
    }
    RegisterDemoScene();
    RegisterFormMainMenuScene(catalogue);
    ArenaScene::RegisterAll(catalogue);
    StartupReport::Mark("content");

    if (!opt.screenshot.empty()) return RunScreenshot(opt, *platform);
    if (autoplay) {
        int code = RunAutoplay(opt, *platform);
        platform.reset();  // flush the save and the analytics before the scratch folder goes
        return code;
    }
    if (opt.headless) return RunHeadless(opt, *platform);
    return RunWindow(opt, *platform);
}

}  // namespace vantorel
