#include "app/front_end.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/demo_scene.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"

namespace vantorel {

namespace {

int RunHeadless(const FrontEndOptions& opt) {
    Application::SetHeadless(true);
    Screen::SetSize(opt.width, opt.height);
    Engine engine;  // virtual clock: frames cost no waiting
    if (!opt.scene.empty() && !SceneManager::LoadScene(opt.scene)) return 2;
    int frames = opt.frames > 0 ? opt.frames : 600;
    engine.RunFrames(frames);
    std::printf("headless: %llu frames, %.2f s of game time\n",
                static_cast<unsigned long long>(engine.frameCount()), engine.time().time);
    return 0;
}

int RunWindow(const FrontEndOptions& opt) {
    WindowSettings ws;
    ws.width = opt.width;
    ws.height = opt.height;
    std::unique_ptr<Window> window = Window::Open(ws);
    if (!window) return 3;
    // The engine goes before the window, so GL objects are freed while the context lives.
    Engine engine(std::make_unique<SystemClock>());
    engine.GetOrAddSystem<RenderSystem>();
    if (!opt.scene.empty() && !SceneManager::LoadScene(opt.scene)) return 2;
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
    return 0;
}

// Renders `frames` frames of game time (a virtual clock at 60 fps, so the picture does not depend
// on how fast this machine draws) into an offscreen target of the requested size, then writes it.
int RunScreenshot(const FrontEndOptions& opt) {
    WindowSettings ws;
    ws.width = opt.width;
    ws.height = opt.height;
    ws.hidden = true;
    std::unique_ptr<Window> window = Window::Open(ws);
    if (!window) {
        Log::Error("A screenshot needs a GL context; none could be made (no display? try xvfb-run -a)");
        return 3;
    }
    Engine engine;
    auto target = std::make_unique<RenderTexture>(opt.width, opt.height, 24);
    RenderSystem& renderer = engine.GetOrAddSystem<RenderSystem>();
    renderer.SetScreenTarget(target.get());
    Screen::SetSize(opt.width, opt.height);
    if (!opt.scene.empty() && !SceneManager::LoadScene(opt.scene)) return 2;
    engine.RunFrames(opt.frames > 0 ? opt.frames : 1);
    auto picture = target->ToTexture();
    renderer.SetScreenTarget(nullptr);
    if (!picture->WritePNG(opt.screenshot)) return 4;
    std::printf("screenshot: %s (%dx%d, %llu frames)\n", opt.screenshot.c_str(), opt.width, opt.height,
                static_cast<unsigned long long>(engine.frameCount()));
    return 0;
}

}  // namespace

int RunFrontEnd(const FrontEndOptions& opt) {
    Log::SetConsoleLevel(opt.verbose ? LogLevel::Info : LogLevel::Warning);
    if (opt.seed != 0) Random::InitState(opt.seed);
    RegisterDemoScene();
    if (!opt.screenshot.empty()) return RunScreenshot(opt);
    if (opt.headless) return RunHeadless(opt);
    return RunWindow(opt);
}

}  // namespace vantorel
