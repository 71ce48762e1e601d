#include "engine/render/window.h"

#include <SDL.h>

#include "engine/input/sdl_event_pump.h"
#include "engine/render/gl_context.h"

// What the desktop window and the page's canvas do alike; opening, swapping and sizing differ
// and sit in window_sdl.cpp and window_web.cpp.
namespace vantorel {

Window::~Window() {
    pump_.reset();
    if (glContext_) {
        // Marked as gone before deletion, so that textures destroyed later skip their GL calls.
        GLContext::SetCurrent(false);
        SDL_GL_DeleteContext(glContext_);
    }
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::PollEvents(Engine& engine) {
    pump_->Poll(engine);
}

}  // namespace vantorel
