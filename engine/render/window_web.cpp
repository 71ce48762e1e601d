#include <SDL.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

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

// Dynamic resolution. A phone's GPU draws the game at the screen's own pixels with time to
// spare; a browser that draws in software (no GPU, or a blocked one) cannot, and would play at a
// few frames a second. So the canvas's pixels follow the frame rate: when a second of frames comes
// slower than 60 a second, the drawing scale drops to what should fit (the cost goes with the
// pixels); when frames keep pace, it creeps back up, and a rise that proves too much is not tried
// again for a while. The page's layout and the game's interface do not change; only the sharpness.
class RenderScale {
  public:
    static constexpr double kTargetMs = 1000.0 / 60.0;
    static constexpr int kWindow = 60;  // frames per decision

    // Called once per shown frame; true when the scale changed.
    bool OnFrame(double now) {
        const double interval = now - last_;
        last_ = now;
        // A long gap is a hidden tab or a stall, not the drawing's cost.
        if (interval <= 0 || interval > 1000) return false;
        intervals_[count_++] = interval;
        if (count_ < kWindow) return false;
        count_ = 0;
        std::sort(intervals_, intervals_ + kWindow);
        const double p50 = intervals_[kWindow / 2];
        const double before = scale_;
        if (p50 > kTargetMs * 1.2) {
            scale_ = std::max(minScale_, scale_ * std::max(0.6, std::sqrt(kTargetMs / p50) * 0.95));
            if (rising_) holdUntil_ = now + 20000;  // that rise was one too many
            rising_ = false;
        } else if (scale_ < 1.0 && p50 < kTargetMs * 1.08 && now >= holdUntil_) {
            scale_ = std::min(1.0, scale_ * 1.12);
            rising_ = true;
        } else {
            rising_ = false;
        }
        return scale_ != before;
    }
    double scale() const { return scale_; }
    // Never below half a CSS pixel: blurrier than that reads badly whatever the speed.
    void SetPixelRatio(double ratio) { minScale_ = std::min(1.0, 0.5 / std::max(0.5, ratio)); }

  private:
    double scale_ = 1.0;
    double minScale_ = 0.25;
    double last_ = 0;
    double holdUntil_ = 0;
    bool rising_ = false;
    double intervals_[kWindow] = {};
    int count_ = 0;
};

RenderScale g_scale;

// The canvas's pixels for its CSS size, the device's pixel ratio and the drawing scale.
void FitCanvas() {
    double cssW = 0, cssH = 0;
    if (emscripten_get_element_css_size(kCanvas, &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS) return;
    const double ratio = emscripten_get_device_pixel_ratio();
    g_scale.SetPixelRatio(ratio);
    const int w = std::max(1, static_cast<int>(std::floor(cssW * ratio * g_scale.scale())));
    const int h = std::max(1, static_cast<int>(std::floor(cssH * ratio * g_scale.scale())));
    int cw = 0, ch = 0;
    CanvasPixels(cw, ch);
    if (cw != w || ch != h) emscripten_set_canvas_element_size(kCanvas, w, h);
    EM_ASM({ Module['vantorelRenderScale'] = $0; }, g_scale.scale());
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
    // A page's GL names itself "WebKit WebGL"; the browser's own renderer (a software one when
    // there is no usable GPU) is behind the debug extension, where the browser offers it.
    char* renderer = reinterpret_cast<char*>(EM_ASM_INT({
        var name = "";
        try {
            var ext = GLctx.getExtension("WEBGL_debug_renderer_info");
            if (ext) name = String(GLctx.getParameter(ext.UNMASKED_RENDERER_WEBGL) || "");
        } catch (e) {
        }
        return vantorelNewUTF8(name);
    }));
    GLContext::SetSoftware(GLContext::IsSoftwareRenderer(renderer));
    Log::Info("WebGL 2 renderer: {}", renderer ? renderer : "");
    free(renderer);
    w->pump_ = std::make_unique<SdlEventPump>(w->window_, CanvasPixels);
    Window* raw = w.get();
    w->pump_->onToggleFullscreen = [raw] { raw->ToggleFullscreen(); };
    return w;
}

// The browser shows what was drawn when the animation callback returns; the frame's pace sets
// the drawing scale for the next ones. SDL sets the canvas back to full size after a resize, which
// the check every half second undoes.
void Window::SwapBuffers() {
    static int sinceFit = 0;
    const bool changed = g_scale.OnFrame(emscripten_get_now());
    if (!changed && ++sinceFit < 30) return;
    sinceFit = 0;
    int before = 0, h = 0;
    CanvasPixels(before, h);
    FitCanvas();
    int after = 0;
    CanvasPixels(after, h);
    if (after != before) pump_->RefreshDrawableSize();
}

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
