#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/types.h"
#include "engine/ui/text_layout.h"

namespace vantorel {

class Button;
class Canvas;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
class Tweener;

// The colours of a glossy button: a vertical ramp on the face and a darker lip under it.
struct ButtonStyle {
    uint32_t top;
    uint32_t bottom;
    uint32_t lip;
    uint32_t outline;  // outline of the caption
};

// The parts of a popup's frame, for the popup to fill in.
struct PopupFrame {
    RectTransform* root = nullptr;   // fills the popup canvas; the popup component goes here
    Image* dim = nullptr;            // the dark veil that swallows touches around the panel
    RectTransform* panel = nullptr;  // the panel; content goes under `body`
    RectTransform* body = nullptr;   // the cream inner area
    Text* title = nullptr;           // on the ribbon
    Button* close = nullptr;         // the red corner button
    // Pop-in: the veil fades in and the panel springs up; played from the start by Show. They run
    // on real time, so a popup that pauses the game still animates.
    std::vector<Tweener*> openTweens;
};

// The gold counter of the top bar: a dark pill with a coin and the amount.
struct GoldCounter {
    RectTransform* root = nullptr;
    Image* coin = nullptr;
    Text* txt_Gold = nullptr;
};

// The game's one look, shared by every form and popup: a lobby-blue sky, cream panels with a
// caramel rim, orange title ribbons, glossy pill buttons with icons, the gold counter, and the
// game's title. All sizes are canvas units of the 1080 x 1920 reference, so the same layout fits
// 540 x 960 and 1080 x 1920 alike. Every piece is built from generated sprites and the UI font.
class UiKit {
  public:
    // --- palette ---
    static Color Hex(uint32_t rgb, float alpha = 1.0f);
    static constexpr uint32_t kInk = 0x5A3A1E;       // text on cream panels
    static constexpr uint32_t kInkSoft = 0x8A6A4A;   // secondary text on cream panels
    static constexpr uint32_t kCream = 0xFFF9EE;     // panel top
    static constexpr uint32_t kCreamLow = 0xFBEBD2;  // panel bottom
    static constexpr uint32_t kRim = 0xE3B577;       // panel rim
    static constexpr uint32_t kSkyTop = 0x5AB3F5;
    static constexpr uint32_t kSkyBottom = 0x2A4FB0;
    static constexpr ButtonStyle kGreen{0x7BE36A, 0x2FA84F, 0x1E7A36, 0x1E7A36};
    static constexpr ButtonStyle kOrange{0xFFC24A, 0xFF7A1F, 0xC2561A, 0xA8400F};
    static constexpr ButtonStyle kBlue{0x6EC8FF, 0x2F86E0, 0x1D559E, 0x1D4E9E};
    static constexpr ButtonStyle kRed{0xFF6B6B, 0xE03A4A, 0xA8202E, 0xA8202E};
    static constexpr ButtonStyle kGrey{0x8FA3BF, 0x5E708C, 0x3E4D66, 0x3E4D66};
    static constexpr ButtonStyle kPurple{0xC18CFF, 0x8150E0, 0x5A2FA8, 0x5A2FA8};

    // --- building blocks ---
    // A UI node with anchors and pivot at `anchor`, placed at `pos` with `size`.
    static RectTransform* Node(Transform* parent, const char* name, Vector2 anchor, Vector2 pos,
                               Vector2 size);
    // A UI node that fills its parent.
    static RectTransform* Fill(Transform* parent, const char* name);
    // An image that ignores the pointer; sliced when the sprite has borders.
    static Image* Picture(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size,
                          std::shared_ptr<Sprite> sprite, Color color = Color(1));
    // A label that ignores the pointer.
    static Text* Label(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size,
                       const std::string& text, float fontSize, Color color,
                       TextAnchor align = TextAnchor::MiddleCenter, bool bold = false);
    // A root canvas scaled from the reference size; `parent` may be a plain (non-UI) object.
    static Canvas* MakeCanvas(const char* name, int sortOrder, Transform* parent = nullptr);

    // --- composite widgets ---
    // The sky backdrop with soft light spots, filling `parent`.
    static Image* Backdrop(Transform* parent);
    // A cream panel with rim and drop shadow; returns the panel, content goes under its "Body".
    static RectTransform* Panel(Transform* parent, const char* name, Vector2 anchor, Vector2 pos,
                                Vector2 size);
    // The orange title ribbon across the top edge of a panel; returns its caption.
    static Text* Ribbon(RectTransform* panel, const std::string& title, float width);
    // A glossy pill button; `icon` (may be null) sits at its left and the caption beside it.
    static Button* PillButton(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size,
                              const ButtonStyle& style, std::shared_ptr<Sprite> icon,
                              const std::string& caption);
    // A round glossy button with an icon (settings, pause, home).
    static Button* RoundButton(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, float size,
                               const ButtonStyle& style, std::shared_ptr<Sprite> icon);
    // The red close button on a panel's top-right corner.
    static Button* CloseButton(RectTransform* panel);
    static GoldCounter MakeGoldCounter(Transform* parent, Vector2 anchor, Vector2 pos);
    // Thousands separated by commas: 12450 reads "12,450".
    static std::string FormatGold(int64_t amount);
    // A full-screen dark veil that swallows touches.
    static Image* Dim(Transform* parent, float alpha = 0.62f);
    // The standard popup: veil, panel of `panelSize` with a ribbon titled `title`, a close button
    // and the pop-in tweens. Built under `parent` (the prefab's root is made when it is null).
    static PopupFrame MakePopupFrame(const char* name, Vector2 panelSize, const std::string& title,
                                     Transform* parent = nullptr);
    // The game's title "VANTOREL" with its emblem, centred at `pos`; `scale` 1 is 900 units wide.
    static RectTransform* Logo(Transform* parent, Vector2 anchor, Vector2 pos, float scale = 1.0f);
    // A spinning ring of dots (turns on real time).
    static RectTransform* Spinner(Transform* parent, Vector2 anchor, Vector2 pos, float size);
};

}  // namespace vantorel
