#include "platform/vibrator.h"

#include <SDL.h>

namespace vantorel {

namespace {

bool RumbleGamepad(int milliseconds) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return false;
    // Only a controller the game has opened already: opening one here would take it from input.
    SDL_GameController* pad = SDL_GameControllerFromPlayerIndex(0);
    for (int i = 0; !pad && i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i))
            pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
    if (!pad) return false;
    return SDL_GameControllerRumble(pad, 0x6000, 0xC000, static_cast<Uint32>(milliseconds)) == 0;
}

}  // namespace

void DesktopVibrator::Vibrate(int milliseconds) {
    if (milliseconds <= 0 || milliseconds > 5000) return;
    if (requests_.size() >= 256) requests_.erase(requests_.begin());
    requests_.push_back({milliseconds, RumbleGamepad(milliseconds)});
}

}  // namespace vantorel
