#pragma once

#include <memory>

namespace vantorel {

class Sprite;

// The game's own icons, beside the engine's (SpriteFactory::MakeIcon): drawn once at start from
// vector shapes in the same style (white glyphs for tinting on buttons, or in their own colours).
enum class GameIcon {
    Home,      // white house, for "home" buttons
    Pause,     // white bars
    SoundOn,   // white speaker with waves
    SoundOff,  // white speaker with a cross
    Vibrate,   // white phone with shake marks
    Shirt,     // a coloured T-shirt: the character skins
    Medal,     // a coloured medal on a ribbon: the rank
    Info,      // white "i" in a ring
    Spinner,   // a ring of twelve dots fading around (the loading spinner; turn it to animate)
    Zombie,    // a green zombie head: Vazodo Rero
};

class UiIcons {
  public:
    // The icon at `size` pixels square; made once per icon and size, then shared.
    static std::shared_ptr<Sprite> Make(GameIcon icon, int size = 128);
};

}  // namespace vantorel
