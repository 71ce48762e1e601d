#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace vantorel {

class SdlEventPump;
class Engine;

struct WindowSettings {
    std::string title = "Vantorel";
    int width = 540;  // portrait, like a phone
    int height = 960;
    bool fullscreen = false;
    bool hidden = false;  // for off-screen captures
};

// The desktop window with its OpenGL 3.3 core context. Owns the SDL event pump.
class Window {
  public:
    // Returns nullptr (and logs why) when no window can be opened, e.g. without a display.
    static std::unique_ptr<Window> Open(const WindowSettings& settings);
    ~Window();

    void PollEvents(Engine& engine);
    void SwapBuffers();
    void ToggleFullscreen();
    int drawableWidth() const;
    int drawableHeight() const;
    SDL_Window* sdlWindow() const { return window_; }

  private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    std::unique_ptr<SdlEventPump> pump_;
    bool fullscreen_ = false;
};

}  // namespace vantorel
