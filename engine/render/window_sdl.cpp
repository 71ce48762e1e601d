/*
 * Opens a window with an OpenGL 3.3 core context, swaps its buffers, switches full screen and
 * reports its size in pixels. Open builds a Window step by step and hands it out only once the
 * window and its context exist; the destructor takes down whatever a half-built one holds. The
 * context is made current before GL is asked for the renderer's name, as glGetString needs one.
 */
#include "engine/render/window.h"

#include <SDL.h>
#include "engine/render/gl_api.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/input/sdl_event_pump.h"
#include "engine/render/gl_context.h"

namespace vantorel {

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("Cannot start video: {}", SDL_GetError());
        return nullptr;
    }
    // SDL reads these attributes when the window and the context are created, so they are set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  settings.width, settings.height, flags);
    if (!w->window_) {
        Log::Error("Cannot open a window: {}", SDL_GetError());
        // Dropping w runs ~Window, which skips the null members and still quits the SDL subsystems
        // started above.
        return nullptr;
    }
    w->glContext_ = SDL_GL_CreateContext(w->window_);
    if (!w->glContext_) {
        Log::Error("Cannot create an OpenGL 3.3 context: {}", SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->glContext_);
    GLContext::SetCurrent(true);
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    GLContext::SetSoftware(GLContext::IsSoftwareRenderer(renderer));
    Log::Info("GL renderer: {}{}", renderer ? renderer : "?", GLContext::isSoftware() ? " (software)" : "");
    // The frame loop paces itself to the target frame rate.
    SDL_GL_SetSwapInterval(0);
    w->fullscreen_ = settings.fullscreen;
    w->pump_ = std::make_unique<SdlEventPump>(w->window_);
    // The pump belongs to the window and ~Window resets it first, so the raw pointer outlives the
    // callback holding it.
    Window* raw = w.get();
    w->pump_->onToggleFullscreen = [raw] { raw->ToggleFullscreen(); };
    return w;
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
}

void Window::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// In pixels, not window units: on a high-DPI screen it can exceed the width asked for in Open.
int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

}  // namespace vantorel
