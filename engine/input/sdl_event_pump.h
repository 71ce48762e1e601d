#pragma once

#include <functional>

struct SDL_Window;
typedef union SDL_Event SDL_Event;
struct _SDL_GameController;

namespace vantorel {

class Engine;

// Reads SDL's events between frames and hands them on: pointer, keys, text and gamepad to the
// input state; size, focus and minimise to Screen and the app lifecycle; the close button to
// Application::Quit.
class SdlEventPump {
  public:
    // The drawable's size in pixels: SDL's answer unless the window knows better (in a browser the
    // canvas holds its CSS size times the device pixel ratio, which SDL does not report).
    using DrawableSizeQuery = std::function<void(int& width, int& height)>;
    explicit SdlEventPump(SDL_Window* window, DrawableSizeQuery drawableSize = nullptr);
    ~SdlEventPump();
    void Poll(Engine& engine);
    // Reads the drawable's size again (the window changed it without an event of SDL's).
    void RefreshDrawableSize() { UpdateDrawableSize(); }
    std::function<void()> onToggleFullscreen;  // F11
    std::function<void(int, int)> onResize;    // drawable pixels

  private:
    void Handle(Engine& engine, const SDL_Event& e);
    void UpdateDrawableSize();
    SDL_Window* window_;
    DrawableSizeQuery drawableSize_;
    _SDL_GameController* pad_ = nullptr;
    float scaleX_ = 1, scaleY_ = 1;
    int drawableH_ = 1;
    bool textActive_ = false;
};

}  // namespace vantorel
