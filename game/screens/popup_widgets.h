#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/types.h"
#include "game/screens/ui_kit.h"

namespace vantorel {

class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;

// A glossy button whose whole look (lip, face, sheen) is one sliced sprite on `face`, so a
// screen can switch it between two looks by sprite (a video button ready or not).
struct FaceButton {
    Button* button = nullptr;
    Image* face = nullptr;
    Text* caption = nullptr;  // null when the button has no caption
    RectTransform* root = nullptr;
};

// A Survival zone's picture with its "Zone N" plate under it.
struct ZoneTile {
    RectTransform* root = nullptr;
    Image* picture = nullptr;
    Text* label = nullptr;
};

// Pieces the results, revive, pause, rating and rank-up popups share, in the look of UiKit. Sizes
// are canvas units of the 1080 x 1920 reference.
class PopupWidgets {
  public:
    // The glossy face of `style` baked for a button `height` units tall (its lip included below,
    // 8 units); slices across its width only, so it fits any width at that height.
    static std::shared_ptr<Sprite> FaceSprite(const ButtonStyle& style, int height);
    // A soft round glow, white (tint it).
    static std::shared_ptr<Sprite> Glow();
    // A catalogue picture (zone tiles, boss portraits, rank badges, ability icons).
    static std::shared_ptr<Sprite> Picture(std::string_view id);

    // A button of `size` with the baked face of `style`, an icon on its left (may be null) and a
    // caption (may be empty).
    static FaceButton MakeFaceButton(Transform* parent, const char* name, Vector2 anchor, Vector2 pos,
                                     Vector2 size, const ButtonStyle& style, std::shared_ptr<Sprite> icon,
                                     const std::string& caption);
    static ZoneTile MakeZoneTile(Transform* parent, const char* name, Vector2 anchor, Vector2 pos,
                                 float size);
    // A coin and an amount, centred on `pos`; returns the amount's label.
    static Text* MakeGoldLine(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, float height,
                              Color color);
    // A big title: a warm ramp with a dark outline and a drop shadow.
    static Text* MakeTitle(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size,
                           const std::string& text, float fontSize, uint32_t top, uint32_t bottom,
                           uint32_t outline);
    // A soft dark band over the top or the bottom of the screen (the 3D scene stays visible in
    // the middle); ignores the pointer.
    static Image* Shade(Transform* parent, const char* name, bool top, float height, float alpha);
    // A press-anywhere catcher over the whole popup, invisible.
    static Image* TouchCatcher(Transform* parent);
    // A slow, endless pulse of the node's scale (prompts that ask for a press); real time.
    static void Pulse(GameObject* node, float amount = 0.06f, float seconds = 0.7f);
    // A slow, endless turn of the node (light rays behind a badge); real time.
    static void Spin(GameObject* node, float degreesPerSecond);
    // Rays of light fanning out from the centre, `size` units across (tint them).
    static std::shared_ptr<Sprite> Rays();
};

}  // namespace vantorel
