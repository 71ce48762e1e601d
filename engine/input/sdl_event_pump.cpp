/*
 * Translates SDL events into the engine's own input events and app callbacks. Poll first brings
 * SDL's text input in line with what the game asked for, then drains SDL's queue through Handle,
 * which queues pointer, key, text and gamepad events on the shared InputState and acts on window
 * and quit events directly. UpdateDrawableSize keeps the scale and height Handle needs to turn
 * window coordinates into drawable pixels, so it runs in the constructor and again after a size
 * change.
 */
#include "engine/input/sdl_event_pump.h"

#include <SDL.h>

#include <cmath>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace vantorel {

namespace {
// Works on SDL's layout-dependent key codes, so W is the key that types w, wherever it sits.
// Unlisted keys become None, which Handle drops; a new KeyCode needs a case here to be reported.
KeyCode MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_w:
            return KeyCode::W;
        case SDLK_a:
            return KeyCode::A;
        case SDLK_s:
            return KeyCode::S;
        case SDLK_d:
            return KeyCode::D;
        case SDLK_p:
            return KeyCode::P;
        case SDLK_F1:
            return KeyCode::F1;
        case SDLK_F11:
            return KeyCode::F11;
        case SDLK_F12:
            return KeyCode::F12;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        default:
            return KeyCode::None;
    }
}

// Leaves out untouched when it returns false, so read it only after true.
bool MapButton(Uint8 b, GamepadButton& out) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            out = GamepadButton::South;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            out = GamepadButton::East;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            out = GamepadButton::West;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            out = GamepadButton::North;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            out = GamepadButton::Start;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            out = GamepadButton::Back;
            return true;
        default:
            return false;
    }
}
}  // namespace

SdlEventPump::SdlEventPump(SDL_Window* window, DrawableSizeQuery drawableSize)
    : window_(window), drawableSize_(std::move(drawableSize)) {
    // onResize is still empty during construction, so the first size reaches Screen alone.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    UpdateDrawableSize();
}

SdlEventPump::~SdlEventPump() {
    if (pad_) SDL_GameControllerClose(pad_);
}

void SdlEventPump::UpdateDrawableSize() {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (drawableSize_)
        drawableSize_(dw, dh);
    else
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
    if (dw <= 0 || dh <= 0) {
        dw = ww;
        dh = wh;
    }
    // Pixels per window unit: an 800x600 window with a 1600x1200 drawable gives 2 on both axes.
    scaleX_ = ww > 0 ? static_cast<float>(dw) / ww : 1.0f;
    scaleY_ = wh > 0 ? static_cast<float>(dh) / wh : 1.0f;
    drawableH_ = dh;
    Screen::SetSize(dw, dh);
    if (onResize) onResize(dw, dh);
}

void SdlEventPump::Poll(Engine& engine) {
    InputState& in = Input::state();
    // SDL is told only when the wish differs from the last state sent, so a change made during a
    // frame takes effect at the next Poll.
    if (in.textInputWanted != textActive_) {
        textActive_ = in.textInputWanted;
        if (textActive_)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(engine, e);
}

void SdlEventPump::Handle(Engine& engine, const SDL_Event& e) {
    InputState& in = Input::state();
    // Scales to drawable pixels and flips y, since SDL counts down from the top. With scale 2 and
    // a drawable 1200 high, window point (100, 50) becomes (200, 1100).
    auto toScreen = [&](int x, int y) {
        return Vector2(x * scaleX_, static_cast<float>(drawableH_) - y * scaleY_);
    };
    switch (e.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    UpdateDrawableSize();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    engine.SetApplicationFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    engine.SetApplicationFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    engine.SetApplicationPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    engine.SetApplicationPaused(false);
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) in.PushPointerDown(toScreen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) in.PushPointerUp(toScreen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            in.PushPointerMove(toScreen(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEWHEEL:
            in.Push(InputEvent(InputEvent::Type::Scroll,
                               Vector2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y))));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyCode k = MapKey(e.key.keysym.sym);
            // Auto-repeat is dropped, so a held key queues a single KeyDown.
            if (k == KeyCode::None || e.key.repeat) break;
            // F11 toggles on the press alone and is still queued afterwards, so the game sees the
            // key as well.
            if (k == KeyCode::F11 && e.type == SDL_KEYDOWN && onToggleFullscreen) onToggleFullscreen();
            in.PushKey(k, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_TEXTINPUT:
            in.PushText(e.text.text);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Here which is a device index, while the removal event carries an instance id.
            // Further pads are ignored while one is open; a failed open leaves pad_ null, so a
            // later added event tries again.
            if (!pad_) pad_ = SDL_GameControllerOpen(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (pad_ && SDL_GameControllerFromInstanceID(e.cdevice.which) == pad_) {
                SDL_GameControllerClose(pad_);
                pad_ = nullptr;
                // Centres the stick, so a pad unplugged in mid-push does not leave its last vector
                // as the latest one.
                in.Push(InputEvent(InputEvent::Type::GamepadAxes, Vector2(0)));
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (pad_ &&
                (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)) {
                // An event on either axis reads both, because the dead zone needs the whole
                // vector. SDL's y grows downward, hence the minus.
                Vector2 v(SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0f,
                          -SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY) / 32767.0f);
                // Radial dead zone, rescaled so the stick still reaches full speed.
                float m = std::min(1.0f, glm::length(v));
                const float dead = 0.22f;
                // The cutoff is tested first, so a centred stick of length 0 never reaches the
                // division. A length of 0.61 becomes (0.61 - 0.22) / 0.78 = 0.5 in the same
                // direction; a diagonal longer than 1 comes out at 1 because m is capped.
                v = m < dead ? Vector2(0) : v / glm::length(v) * ((m - dead) / (1.0f - dead));
                in.Push(InputEvent(InputEvent::Type::GamepadAxes, v));
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            GamepadButton b;
            if (!MapButton(e.cbutton.button, b)) break;
            InputEvent ev(e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::GamepadButtonDown
                                                             : InputEvent::Type::GamepadButtonUp);
            ev.button = b;
            in.Push(ev);
            break;
        }
        default:
            break;
    }
}

}  // namespace vantorel
