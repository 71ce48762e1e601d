/*
 * Builds the pieces popups are put together from: buttons, zone tiles, gold lines, titles, shades
 * and small animations. The builders create nodes under the given parent, style them and return
 * pointers to the parts a caller goes on to fill or change. Button faces, the glow and the rays
 * are drawn in code on first use and then kept in function-level statics, so all users share the
 * same sprites and must not alter them for one popup alone. Apart from those caches the functions
 * keep no state between calls.
 */
#include "game/screens/popup_widgets.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "engine/ui/tween_scale.h"
#include "engine/ui/vector_canvas.h"
#include "game/presentation/game_assets.h"
#include "game/screens/ui_spinner.h"

namespace vantorel {

namespace {
// FaceSprite draws the lip with this value and MakeFaceButton adds it to the face's height, so the
// two stay in step.
constexpr float kLip = 8;  // units of darker lip under a button's face
}

// Draws a narrow button face that is stretched sideways to the width needed. Sizes here are
// texture pixels, with y growing upwards.
std::shared_ptr<Sprite> PopupWidgets::FaceSprite(const ButtonStyle& style, int height) {
    // Clamped before the key is made, so all heights beyond a limit share one sprite. The least
    // height, 24, still leaves 16 for the face above the lip.
    height = std::clamp(height, 24, 512);
    static std::map<std::tuple<uint32_t, uint32_t, uint32_t, int>, std::shared_ptr<Sprite>> cache;
    // The style's outline is left out because it colours only the caption; any new style value
    // drawn below must join the key, or buttons would get each other's faces.
    const auto key = std::make_tuple(style.top, style.bottom, style.lip, height);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const float h = static_cast<float>(height);
    const float faceH = h - kLip;
    const float r = std::min(faceH * 0.5f, 64.0f);
    // The two rounded ends plus a short middle: height 128 gives a face of 120, a radius of 60 and
    // a width of 128.
    const int width = static_cast<int>(r) * 2 + 8;
    const float w = static_cast<float>(width);
    VectorCanvas v(width, height);
    // The lip colour goes down first as a full shape; the face then covers all but its lowest 8
    // pixels.
    v.Fill(Shape::RoundRect({0.5f, 0.5f}, {w - 0.5f, faceH - 0.5f}, r), UiKit::Hex(style.lip));
    v.FillGradient(Shape::RoundRect({0.5f, kLip}, {w - 0.5f, h - 0.5f}, r), UiKit::Hex(style.bottom),
                   UiKit::Hex(style.top), kLip, h);
    // The sheen: a light band over the upper part of the face.
    const float sheenTop = h - faceH * 0.08f, sheenBottom = sheenTop - faceH * 0.38f;
    v.Fill(Shape::RoundRect({faceH * 0.15f, sheenBottom}, {w - faceH * 0.15f, sheenTop}, r * 0.7f),
           Color(1, 1, 1, 0.22f));
    // The borders keep the rounded ends unstretched: at height 128 each is 62 wide, which leaves 4
    // of the 128 pixels to stretch. Top and bottom have no border, so the sprite should be drawn
    // at the height it was made for.
    const float border = r + 2;
    std::shared_ptr<Sprite> sprite = Sprite::Create(v.ToTexture(), Vector4(border, 0, border, 0));
    cache[key] = sprite;
    return sprite;
}

// Drawn in white so that an Image's colour tints it, as the fireworks do for each spark.
std::shared_ptr<Sprite> PopupWidgets::Glow() {
    static std::shared_ptr<Sprite> glow = [] {
        VectorCanvas v(96, 96);
        v.Fill(Shape::Circle({48, 48}, 20), Color(1), 44);
        v.Fill(Shape::Circle({48, 48}, 9), Color(1), 6);
        return Sprite::Create(v.ToTexture());
    }();
    return glow;
}

std::shared_ptr<Sprite> PopupWidgets::Rays() {
    static std::shared_ptr<Sprite> rays = [] {
        constexpr int kSize = 256;
        VectorCanvas v(kSize, kSize);
        const Vector2 c(kSize * 0.5f);
        for (int i = 0; i < 12; ++i) {
            // Each ray is 12 degrees wide and starts 30 degrees after the last, which leaves gaps
            // of 18.
            const float a0 = (i * 30.0f - 6.0f) * Mathf::Deg2Rad, a1 = (i * 30.0f + 6.0f) * Mathf::Deg2Rad;
            const float R = kSize * 0.5f;
            v.Fill(Shape::Polygon({c, c + Vector2(std::cos(a0), std::sin(a0)) * R,
                                   c + Vector2(std::cos(a1), std::sin(a1)) * R}),
                   Color(1, 1, 1, 0.55f), 2.0f);
        }
        // Fade the tips out so the rays have no hard ends.
        std::shared_ptr<Texture> tex = v.ToTexture();
        std::vector<uint8_t>& px = tex->pixels();
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Distance of the pixel's centre from the middle, where 1 is the edge of the
                // circle; the corners go beyond 1.
                const float d = glm::length(Vector2(x + 0.5f, y + 0.5f) - c) / (kSize * 0.5f);
                // Full strength up to a sixth of the radius, then an even fall: 0.6 at half the
                // radius and 0 at the edge.
                const float keep = std::clamp(1.2f - d * 1.2f, 0.0f, 1.0f);
                // Pixels are four bytes each with alpha last; only alpha is scaled, so the colour
                // stays white.
                uint8_t& a = px[(static_cast<size_t>(y) * kSize + x) * 4 + 3];
                a = static_cast<uint8_t>(std::lround(a * keep));
            }
        // The pixels were edited in place, so the texture has to be told before it is used.
        tex->MarkChanged();
        return Sprite::Create(tex);
    }();
    return rays;
}

std::shared_ptr<Sprite> PopupWidgets::Picture(std::string_view id) {
    return GameAssets::Shared().icons.Get(id);
}

FaceButton PopupWidgets::MakeFaceButton(Transform* parent, const char* name, Vector2 anchor, Vector2 pos,
                                        Vector2 size, const ButtonStyle& style, std::shared_ptr<Sprite> icon,
                                        const std::string& caption) {
    FaceButton b;
    b.root = UiKit::Node(parent, name, anchor, pos, size);
    Transform* t = b.root->transform();
    // The face is 8 units taller than the root and sits 4 lower, so their top edges meet and the
    // lip hangs below the root. A root 120 high gets a face 128 high, reaching from 60 above its
    // centre to 68 below.
    b.face = UiKit::Picture(t, "Face", {0.5f, 0.5f}, {0, -kLip * 0.5f}, size + Vector2(0, kLip),
                            FaceSprite(style, static_cast<int>(size.y + kLip)));
    b.face->type = Image::Type::Sliced;
    // The Button sits on the root, but the face is the graphic that takes the touches, lip
    // included.
    b.face->raycastTarget = true;
    b.button = b.root->gameObject()->AddComponent<Button>();
    b.button->targetGraphic = b.face;
    float textLeft = 28;
    if (icon) {
        const float iconSize = size.y * 0.64f;
        UiKit::Picture(t, "Icon", {0, 0.5f}, {size.y * 0.26f, 2}, {iconSize, iconSize}, std::move(icon));
        // The caption starts 6 units after the icon: at height 120 the icon begins at 31.2 and is
        // 76.8 wide, so the text begins at 114.
        textLeft = size.y * 0.26f + iconSize + 6;
    }
    // With an empty caption no label is made and b.caption is not assigned, so callers should
    // check it before use.
    if (!caption.empty()) {
        b.caption =
            UiKit::Label(t, "Caption", {0, 0.5f}, {textLeft, 3}, {size.x - textLeft - 28, size.y * 0.8f},
                         caption, size.y * 0.42f, Color(1), TextAnchor::MiddleCenter, true);
        b.caption->useOutline = true;
        b.caption->outlineColor = UiKit::Hex(style.outline);
        b.caption->outlineWidth = 3;
        b.caption->bestFit = true;
        b.caption->wrap = false;
        // A long caption shrinks on its single line, at height 120 from 50.4 down to 28.8 at the
        // least.
        b.caption->bestFitMinSize = size.y * 0.24f;
        b.caption->bestFitMaxSize = size.y * 0.42f;
    }
    return b;
}

ZoneTile PopupWidgets::MakeZoneTile(Transform* parent, const char* name, Vector2 anchor, Vector2 pos,
                                    float size) {
    ZoneTile z;
    // The extra 70 units hold the name plate: the square frame takes the top, and the plate, 64
    // high, stands at the bottom with a gap of 6.
    z.root = UiKit::Node(parent, name, anchor, pos, {size, size + 70});
    Transform* t = z.root->transform();
    UiKit::Picture(t, "Shadow", {0.5f, 1}, {0, -10}, {size + 30, size + 30},
                   SpriteFactory::SoftShadow(40, 12), Color(0, 0, 0, 0.35f));
    UiKit::Picture(t, "Frame", {0.5f, 1}, {0, 0}, {size, size}, SpriteFactory::RoundedBox(40),
                   UiKit::Hex(0xFFFFFF));
    // Inset by 10 on each side, so the white frame shows as a border. It has no sprite yet; the
    // caller sets one through z.picture.
    z.picture = UiKit::Picture(t, "Picture", {0.5f, 1}, {0, -10}, {size - 20, size - 20}, nullptr);
    Image* plate = UiKit::Picture(t, "Plate", {0.5f, 0}, {0, 0}, {size * 0.86f, 64},
                                  SpriteFactory::RoundedBox(32), UiKit::Hex(0x2F86E0));
    plate->useGradient = true;
    plate->gradientTop = UiKit::Hex(0x6EC8FF);
    plate->gradientBottom = UiKit::Hex(0x2F86E0);
    z.label = UiKit::Label(t, "Label", {0.5f, 0}, {0, 2}, {size * 0.8f, 60}, "Zone 1", 40, Color(1),
                           TextAnchor::MiddleCenter, true);
    z.label->useOutline = true;
    z.label->outlineColor = UiKit::Hex(0x1D4E9E);
    z.label->outlineWidth = 3;
    // One line even on small tiles: "Zone 12" shrinks rather than wraps.
    z.label->wrap = false;
    z.label->bestFit = true;
    z.label->bestFitMinSize = 24;
    z.label->bestFitMaxSize = 40;
    return z;
}

Text* PopupWidgets::MakeGoldLine(Transform* parent, const char* name, Vector2 anchor, Vector2 pos,
                                 float height, Color color) {
    // All measures follow from the height. At 100 the root is 500 wide, the coin spans -182.5 to
    // -77.5 from the centre and the amount -70 to 250, which is the root's right edge.
    RectTransform* root = UiKit::Node(parent, name, anchor, pos, {height * 5.0f, height});
    Transform* t = root->transform();
    UiKit::Picture(t, "Coin", {0.5f, 0.5f}, {-height * 1.3f, 0}, {height * 1.05f, height * 1.05f},
                   SpriteFactory::MakeIcon(Icon::Coin, 128));
    Text* amount = UiKit::Label(t, "Amount", {0.5f, 0.5f}, {height * 0.9f, 2}, {height * 3.2f, height}, "0",
                                height * 0.86f, color, TextAnchor::MiddleLeft, true);
    amount->useOutline = true;
    amount->outlineColor = UiKit::Hex(0x7A3E0A);
    amount->outlineWidth = 4;
    amount->useShadow = true;
    amount->shadowColor = Color(0, 0, 0, 0.35f);
    amount->shadowOffset = {0, -5};
    amount->wrap = false;
    // Only the amount is returned, for the caller to replace its starting "0".
    return amount;
}

Text* PopupWidgets::MakeTitle(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size,
                              const std::string& text, float fontSize, uint32_t top, uint32_t bottom,
                              uint32_t outline) {
    // The base colour is white because the gradient set below supplies the real colours.
    Text* title = UiKit::Label(parent, name, anchor, pos, size, text, fontSize, Color(1),
                               TextAnchor::MiddleCenter, true);
    title->useGradient = true;
    title->gradientTop = UiKit::Hex(top);
    title->gradientBottom = UiKit::Hex(bottom);
    title->useOutline = true;
    title->outlineColor = UiKit::Hex(outline);
    title->outlineWidth = 6;
    title->useShadow = true;
    title->shadowColor = Color(0, 0, 0, 0.45f);
    title->shadowOffset = {0, -9};
    title->bestFit = true;
    title->wrap = false;
    // A title too long for its box shrinks to half the given size at most, since it may not wrap.
    title->bestFitMinSize = fontSize * 0.5f;
    title->bestFitMaxSize = fontSize;
    return title;
}

Image* PopupWidgets::Shade(Transform* parent, const char* name, bool top, float height, float alpha) {
    // The gradient's two ends are swapped between a top and a bottom shade, so each mirrors the
    // other. The width of 10 is only a start value.
    Image* shade = UiKit::Picture(parent, name, {0.5f, top ? 1.0f : 0.0f}, {0, 0}, {10, height},
                                  SpriteFactory::Gradient(top ? 0.0f : 1.0f, top ? 1.0f : 0.0f),
                                  Color(0.02f, 0.04f, 0.14f, alpha));
    // As wide as the screen, whatever its shape.
    RectTransform* rt = shade->rectTransform();
    rt->SetAnchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
    // Has to follow the new anchors: with them spread across the parent, x is added to the
    // parent's width, so the 10 from above must become 0.
    rt->SetSizeDelta({0, height});
    return shade;
}

Image* PopupWidgets::TouchCatcher(Transform* parent) {
    RectTransform* rt = UiKit::Fill(parent, "TouchCatcher");
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->sprite = SpriteFactory::Solid();
    // Fully transparent, yet still a raycast target, so it takes touches without being seen.
    img->color = Color(0, 0, 0, 0);
    img->raycastTarget = true;
    return img;
}

// Swings the scale between 1 and 1 + amount, so 0.05 peaks at 1.05 and a full breath lasts twice
// the given seconds. It adds a tween on each call and drives the node's scale, so call it once per
// node and not on one whose scale PopupFit sets.
void PopupWidgets::Pulse(GameObject* node, float amount, float seconds) {
    auto* pulse = node->AddComponent<TweenScale>();
    pulse->from = Vector3(1);
    pulse->to = Vector3(1 + amount, 1 + amount, 1);
    pulse->duration = seconds;
    pulse->style = Tweener::Style::PingPong;
    pulse->ease = Ease::EaseInOut;
    // Keeps the pulse going while the game's time is stopped.
    pulse->ignoreTimeScale = true;
    // A breathing look only: frames nobody sees leave the button as it stands.
    pulse->forTheEyeOnly = true;
}

// Adds a new spinner on each call, so a node should be given one only once.
void PopupWidgets::Spin(GameObject* node, float degreesPerSecond) {
    node->AddComponent<UiSpinner>()->degreesPerSecond = degreesPerSecond;
}

}  // namespace vantorel
