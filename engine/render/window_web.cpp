#include <SDL.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/core/log.h"
#include "engine/input/sdl_event_pump.h"
#include "engine/render/gl_api.h"
#include "engine/render/gl_context.h"
#include "engine/render/window.h"

namespace vantorel {

namespace {

// SDL's Emscripten backend draws into the page's element with this id.
constexpr const char* kCanvas = "#canvas";

void CanvasPixels(int& width, int& height) {
    if (emscripten_get_canvas_element_size(kCanvas, &width, &height) != EMSCRIPTEN_RESULT_SUCCESS) {
        width = 1;
        height = 1;
    }
}

}  // namespace

// The browser's window is the page's canvas. The page lays the canvas out with CSS (a portrait
// column that fills a phone's screen, letterboxed on a landscape one); SDL, told the window is
// resizable and high-DPI, gives the canvas that CSS size times the device pixel ratio, again after
// every resize and orientation change, so the game draws at the screen's own pixels. The context
// is WebGL 2, which is OpenGL ES 3.0.
std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("Cannot start video: {}", SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                  settings.width, settings.height, flags);
    if (!w->window_) {
        Log::Error("Cannot use the page's canvas: {}", SDL_GetError());
        return nullptr;
    }
    w->glContext_ = SDL_GL_CreateContext(w->window_);
    if (!w->glContext_) {
        Log::Error("Cannot create a WebGL 2 context: {}", SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->glContext_);
    GLContext::SetCurrent(true);
    w->pump_ = std::make_unique<SdlEventPump>(w->window_, CanvasPixels);
    Window* raw = w.get();
    w->pump_->onToggleFullscreen = [raw] { raw->ToggleFullscreen(); };
    return w;
}

Window::~Window() {
    pump_.reset();
    if (glContext_) {
        GLContext::SetCurrent(false);
        SDL_GL_DeleteContext(glContext_);
    }
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::PollEvents(Engine& engine) {
    pump_->Poll(engine);
}

// The browser shows what was drawn when the animation callback returns.
void Window::SwapBuffers() {}

// Full screen belongs to the page (its button); a browser grants it only inside a user's own
// gesture, which a key read on the next frame no longer is, so the page's own toggle is asked.
void Window::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    EM_ASM({
        if (Module['toggleFullscreen']) Module['toggleFullscreen']();
    });
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    CanvasPixels(w, h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    CanvasPixels(w, h);
    return h;
}

}  // namespace vantorel
