#include "app/front_end.h"

#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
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
    Engine engine(std::make_unique<SystemClock>());
    if (!opt.scene.empty() && !SceneManager::LoadScene(opt.scene)) return 2;
    int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
    auto frameTime = std::chrono::duration<double>(1.0 / fps);
    auto next = std::chrono::steady_clock::now();
    int frames = 0;
    while (!Application::quitRequested()) {
        window->PollEvents(engine);
        glViewport(0, 0, window->drawableWidth(), window->drawableHeight());
        glClearColor(0.53f, 0.75f, 0.92f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        engine.RunFrame();
        window->SwapBuffers();
        if (opt.frames > 0 && ++frames >= opt.frames) break;
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameTime);
        auto now = std::chrono::steady_clock::now();
        if (next > now)
            std::this_thread::sleep_until(next);
        else
            next = now;  // running late: do not try to catch up with a burst of frames
    }
    return 0;
}

}  // namespace

int RunFrontEnd(const FrontEndOptions& opt) {
    Log::SetConsoleLevel(opt.verbose ? LogLevel::Info : LogLevel::Warning);
    if (opt.seed != 0) Random::InitState(opt.seed);
    if (opt.headless) return RunHeadless(opt);
    return RunWindow(opt);
}

}  // namespace vantorel
