#pragma once

#include <memory>
#include <string>

#include "engine/core/types.h"
#include "engine/ui/sprite.h"

namespace vantorel {

enum class Icon {
    Coin,
    Star,
    Gear,
    Play,
    VideoCamera,
    Lock,
    Arrow,
    Crown,
    Shield,
    Hat,
    Sword,
    Close,
    Check,
    Heart,
    Trophy,
    Skull,
};

// Sprites drawn at start from vector shapes, so the game needs no image files for its common
// pieces. Each is made once per set of arguments and shared. White shapes are meant to be tinted
// by the image's colour; icons come in their own colours.
class SpriteFactory {
  public:
    // A plain white square (tinted by the image's colour).
    static std::shared_ptr<Sprite> Solid();
    // A white rounded box with 9-slice borders: use it sliced at any size (panels, buttons).
    static std::shared_ptr<Sprite> RoundedBox(int radius);
    // The outline only, `thickness` pixels wide, sliced like RoundedBox (frames, selections).
    static std::shared_ptr<Sprite> RoundedFrame(int radius, int thickness);
    // A blurred white rounded box, sliced: tinted dark under panels it is a drop shadow, tinted
    // bright behind an icon it is a glow.
    static std::shared_ptr<Sprite> SoftShadow(int radius, int blur);
    static std::shared_ptr<Sprite> Circle(int diameter);
    static std::shared_ptr<Sprite> Ring(int diameter, int thickness);
    // A vertical ramp of white alpha from `bottomAlpha` to `topAlpha` (sheens, fades).
    static std::shared_ptr<Sprite> Gradient(float bottomAlpha, float topAlpha);
    static std::shared_ptr<Sprite> MakeIcon(Icon icon, int size = 128);

    // A sprite by name: "solid", "rounded/<r>", "frame/<r>/<t>", "shadow/<r>/<blur>",
    // "circle/<d>", "ring/<d>/<t>", "icon/<name>" (coin, star, gear, play, video, lock, arrow,
    // crown, shield, hat, sword, close, check, heart, trophy, skull), or else a PNG file path.
    // nullptr (with a warning) for a name it does not know and no readable file.
    static std::shared_ptr<Sprite> Named(const std::string& name);
};

}  // namespace vantorel
