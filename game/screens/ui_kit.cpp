/*
 * Assembles the game's interface from small pieces in code. Node and Fill create the rectangles,
 * Picture and Label put an image or a text on them, and the buttons, panels, ribbon, counter and
 * logo are stacks of those, added from back to front so that later pieces cover earlier ones. The
 * sky, the title band and the glow are painted at first use and kept in function statics, so later
 * calls share one sprite. MakePopupFrame joins dim, panel, ribbon and close button and returns two
 * opening tweens, still disabled. Click listeners are not attached here.
 */
#include "game/screens/ui_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "engine/ui/tween_alpha.h"
#include "engine/ui/tween_scale.h"
#include "engine/ui/vector_canvas.h"
#include "game/screens/ui_icons.h"
#include "game/screens/ui_spinner.h"

namespace vantorel {

namespace {
// MakePopupFrame gives these to its two tweens; started together, the dim is fully dark 0.1 s
// before the panel reaches its size.
constexpr float kPopInSeconds = 0.3f;
constexpr float kFadeInSeconds = 0.2f;
}  // namespace

// Reads `rgb` as 0xRRGGBB and ignores the top eight bits; opacity comes from `alpha` alone.
// 0xFFC24A gives 255, 194 and 74, each divided by 255.
Color UiKit::Hex(uint32_t rgb, float alpha) {
    return Color(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha);
}

// The anchor is passed a second time as the pivot, so a node hangs by the matching point of its
// own box. With {1, 1}, `pos` is the offset from the parent's top right corner to the node's top
// right corner. The offsets in the rest of the kit count on this.
RectTransform* UiKit::Node(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject* go = CreateUIObject(name, parent);
    auto* rt = go->GetComponent<RectTransform>();
    rt->Place(anchor, pos, size, anchor);
    return rt;
}

RectTransform* UiKit::Fill(Transform* parent, const char* name) {
    GameObject* go = CreateUIObject(name, parent);
    auto* rt = go->GetComponent<RectTransform>();
    rt->FillParent();
    return rt;
}

Image* UiKit::Picture(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size,
                      std::shared_ptr<Sprite> sprite, Color color) {
    auto* img = Node(parent, name, anchor, pos, size)->gameObject()->AddComponent<Image>();
    img->sprite = std::move(sprite);
    img->color = color;
    // Pictures let presses through by default, so an icon or sheen never takes the press meant for
    // the face below it. Callers that need a press target switch this back on.
    img->raycastTarget = false;
    // A sprite with a border is drawn sliced, which keeps its corners from stretching with the
    // node; a null or borderless sprite keeps the image's default type.
    if (img->sprite && img->sprite->border != Vector4(0.0f)) img->type = Image::Type::Sliced;
    return img;
}

Text* UiKit::Label(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size,
                   const std::string& text, float fontSize, Color color, TextAnchor align, bool bold) {
    auto* t = Node(parent, name, anchor, pos, size)->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = align;
    t->bold = bold;
    t->raycastTarget = false;
    return t;
}

Canvas* UiKit::MakeCanvas(const char* name, int sortOrder, Transform* parent) {
    GameObject* go = CreateUIObject(name, parent);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortOrder = sortOrder;
    return canvas;
}

namespace {

// Bilinear read of a straight-alpha RGBA8 texture at texel coordinates (x, y), premultiplied.
Color SamplePremultiplied(const Texture& t, float x, float y) {
    const int w = t.width(), h = t.height();
    // Whole coordinates are texel centres here. Clamping makes reads outside the icon repeat its
    // border texel and keeps all four indices below inside the pixel array.
    const float fx = std::clamp(x, 0.0f, w - 1.0f), fy = std::clamp(y, 0.0f, h - 1.0f);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    const float tx = fx - x0, ty = fy - y0;
    auto texel = [&](int px, int py) {
        const uint8_t* p = &t.pixels()[(static_cast<size_t>(py) * w + px) * 4];
        // Colour is weighted by alpha before the mix; otherwise the hidden colour of transparent
        // texels would bleed into the icon's soft edge.
        const float a = p[3] / 255.0f;
        return Color(p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a, a);
    };
    return glm::mix(glm::mix(texel(x0, y0), texel(x1, y0), tx), glm::mix(texel(x0, y1), texel(x1, y1), tx),
                    ty);
}

// Paints `icon` over `dst`, `size` pixels square and centred at `centre` (pixels of `dst`), so that
// a composite of icons and shapes is one sprite, one UI node, instead of one node per piece.
void Stamp(Texture& dst, const Texture& icon, Vector2 centre, float size) {
    // An icon already on the GPU may have let its pixels go (Texture::SetReleaseUploadedPixels).
    if (icon.pixels().empty() || dst.pixels().empty()) return;
    const int w = dst.width(), h = dst.height();
    const Vector2 lo = centre - Vector2(size * 0.5f);
    // The square is clipped to `dst`. If it lies wholly outside, the start is not below the end
    // and the loops do not run.
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x))),
              x1 = std::min(w, static_cast<int>(std::ceil(lo.x + size)));
    const int y0 = std::max(0, static_cast<int>(std::floor(lo.y))),
              y1 = std::min(h, static_cast<int>(std::ceil(lo.y + size)));
    // Icon texels per destination pixel, such as 2 for a 128-pixel icon stamped at 64. The width
    // sets it for both axes, so the icon has to be square to fill the square exactly.
    const float scale = icon.width() / size;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Samples at pixel centres: the half added moves to the middle of the destination
            // pixel, the half taken off returns to texel-centre coordinates. At scale 2 the first
            // pixel reads at 0.5 * 2 - 0.5 = 0.5, midway between texels 0 and 1.
            const Color src =
                SamplePremultiplied(icon, (x + 0.5f - lo.x) * scale - 0.5f, (y + 0.5f - lo.y) * scale - 0.5f);
            // Besides saving work, this keeps `outA` above zero for the division below.
            if (src.a <= 0.0f) continue;
            uint8_t* d = &dst.pixels()[(static_cast<size_t>(y) * w + x) * 4];
            const float da = d[3] / 255.0f;
            // Coverage of source over destination: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
            const float outA = src.a + da * (1 - src.a);
            for (int k = 0; k < 3; ++k) {
                // `src` is already multiplied by its alpha but the stored destination is not, so
                // only the latter is weighted here; dividing by `outA` turns the sum back into
                // straight alpha for storage.
                const float c = (src[k] + d[k] / 255.0f * da * (1 - src.a)) / outA;
                d[k] = static_cast<uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
            }
            d[3] = static_cast<uint8_t>(std::lround(outA * 255.0f));
        }
    // The loops write into the pixel array directly, so the texture is told once, after the last
    // pixel.
    dst.MarkChanged();
}

// The sky: a ramp with four soft light spots, painted at a quarter of the reference size.
std::shared_ptr<Sprite> SkySprite() {
    static std::shared_ptr<Sprite> sky = [] {
        // A quarter of 1080 x 1920 is the 270 x 480 canvas below; changing this factor means
        // changing that size and the ramp's end as well.
        constexpr float k = 0.25f;  // pixels per canvas unit
        VectorCanvas v(270, 480);
        // A constant negative distance counts as inside everywhere, so the ramp covers the whole
        // canvas instead of a shape.
        v.FillGradient([](Vector2) { return -1.0f; }, UiKit::Hex(UiKit::kSkyBottom),
                       UiKit::Hex(UiKit::kSkyTop), 0, 480);
        struct Spot {
            Vector2 centre;  // reference units, origin bottom-left
            float radius, alpha;
        };
        // Spots near the sides run off the canvas. The second lands at (247.5, 279) with a radius
        // of 77.5 pixels, so its right part is cut at 270.
        for (const Spot& s : {Spot{{220, 1660}, 380, 0.08f}, Spot{{990, 1116}, 310, 0.05f},
                              Spot{{800, 310}, 430, 0.06f}, Spot{{20, 688}, 280, 0.04f}})
            v.Fill(Shape::Circle(s.centre * k, s.radius * k), Color(1, 1, 1, s.alpha), 1.5f);
        return Sprite::Create(v.ToTexture());
    }();
    return sky;
}

// The blue band under the title with its three stars, 560 x 96 units (its lip below).
std::shared_ptr<Sprite> BandSprite() {
    static std::shared_ptr<Sprite> band = [] {
        VectorCanvas v(560, 96);
        // The dark shape sits 6 units lower than the bright one painted over it, and the strip
        // left showing is the lip.
        v.Fill(Shape::RoundRect({1, 1}, {559, 84}, 41), UiKit::Hex(0x1D4E9E));
        v.FillGradient(Shape::RoundRect({1, 7}, {559, 90}, 41), UiKit::Hex(0x2F86E0), UiKit::Hex(0x6EC8FF), 7,
                       90);
        std::shared_ptr<Texture> texture = v.ToTexture();
        const Texture& star = *SpriteFactory::MakeIcon(Icon::Star, 128)->texture;
        // The stars are centred at x = 170, 280 and 390, symmetric on the 560-unit band; the
        // middle one is larger and 6 units higher.
        for (int i = -1; i <= 1; ++i)
            Stamp(*texture, star, {280 + i * 110.0f, i == 0 ? 54.0f : 48.0f}, i == 0 ? 78.0f : 60.0f);
        return Sprite::Create(texture);
    }();
    return band;
}

}  // namespace

Image* UiKit::Backdrop(Transform* parent) {
    RectTransform* root = Fill(parent, "Backdrop");
    auto* sky = root->gameObject()->AddComponent<Image>();
    sky->sprite = SkySprite();
    sky->raycastTarget = false;
    return sky;
}

RectTransform* UiKit::Panel(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size) {
    RectTransform* panel = Node(parent, name, anchor, pos, size);
    Transform* t = panel->transform();
    // The shadow is 30 units larger on each side and dropped by 24, so it reaches 54 below the
    // panel but only 6 above.
    Picture(t, "Shadow", {0.5f, 0.5f}, {0, -24}, size + Vector2(60), SpriteFactory::SoftShadow(60, 16),
            Color(0, 0, 0, 0.5f));
    Image* rim = Picture(t, "Rim", {0.5f, 0.5f}, {0, 0}, size, SpriteFactory::RoundedBox(64), Hex(kRim));
    rim->raycastTarget = true;  // a press on the panel stays on the panel
    // The body is 14 units in from each side. Raised by 4, it leaves 18 - 4 = 14 units of rim
    // above and 18 + 4 = 22 below, which reads as a thicker lower edge. MakePopupFrame finds this
    // node by the name "Body", so the two must change together.
    Image* body =
        Picture(t, "Body", {0.5f, 0.5f}, {0, 4}, size - Vector2(28, 36), SpriteFactory::RoundedBox(52));
    body->useGradient = true;
    body->gradientTop = Hex(kCream);
    body->gradientBottom = Hex(kCreamLow);
    return panel;
}

Text* UiKit::Ribbon(RectTransform* panel, const std::string& title, float width) {
    // Hung by its top edge 60 units above the panel's, the 150-unit ribbon overlaps the panel by
    // 90.
    RectTransform* ribbon = Node(panel->transform(), "Ribbon", {0.5f, 1}, {0, 60}, {width, 150});
    Transform* t = ribbon->transform();
    Picture(t, "Lip", {0.5f, 0.5f}, {0, -10}, {width, 150}, SpriteFactory::RoundedBox(56), Hex(0xC2561A));
    Image* band = Picture(t, "Band", {0.5f, 0.5f}, {0, 0}, {width, 150}, SpriteFactory::RoundedBox(56));
    band->useGradient = true;
    band->gradientTop = Hex(0xFFC24A);
    band->gradientBottom = Hex(0xFF7A1F);
    Picture(t, "Sheen", {0.5f, 1}, {0, -12}, {width - 60, 56}, SpriteFactory::RoundedBox(28),
            Color(1, 1, 1, 0.25f));
    Text* caption = Label(t, "Title", {0.5f, 0.5f}, {0, 4}, {width - 180, 120}, title, 68, Color(1),
                          TextAnchor::MiddleCenter, true);
    caption->useOutline = true;
    caption->outlineColor = Hex(0xA8400F);
    caption->outlineWidth = 4;
    caption->useShadow = true;
    caption->shadowColor = Hex(0x7A2A05, 0.8f);
    caption->shadowOffset = {0, -6};
    // With wrapping off, a long title stays on one line and shrinks from 68 down to 40 to fit.
    caption->bestFit = true;
    caption->wrap = false;
    caption->bestFitMinSize = 40;
    caption->bestFitMaxSize = 68;
    // Each star straddles an end of the ribbon: 66 of its 104 units stick out and 38 lie over the
    // band.
    Picture(t, "StarL", {0, 0.5f}, {-66, 14}, {104, 104}, SpriteFactory::MakeIcon(Icon::Star, 128));
    Picture(t, "StarR", {1, 0.5f}, {66, 14}, {104, 104}, SpriteFactory::MakeIcon(Icon::Star, 128));
    return caption;
}

namespace {

// The glossy face shared by pill and round buttons; returns the button on `root`.
Button* GlossyFace(RectTransform* root, Vector2 size, const ButtonStyle& style, int radius) {
    Transform* t = root->transform();
    // Same size as the face but 8 units lower, so just a strip shows under it; this strip lies
    // outside the `size` the caller asked for.
    UiKit::Picture(t, "Lip", {0.5f, 0.5f}, {0, -8}, size, SpriteFactory::RoundedBox(radius),
                   UiKit::Hex(style.lip));
    Image* face = UiKit::Picture(t, "Face", {0.5f, 0.5f}, {0, 0}, size, SpriteFactory::RoundedBox(radius));
    face->useGradient = true;
    face->gradientTop = UiKit::Hex(style.top);
    face->gradientBottom = UiKit::Hex(style.bottom);
    // The face is the one piece that catches the press, and it is also the graphic the button
    // tints.
    face->raycastTarget = true;
    // The sheen scales with the height: on a 400 x 100 button it is 370 x 38 and starts 8 units
    // below the top edge.
    UiKit::Picture(t, "Sheen", {0.5f, 1}, {0, -size.y * 0.08f}, {size.x - size.y * 0.3f, size.y * 0.38f},
                   SpriteFactory::RoundedBox(radius * 7 / 10), Color(1, 1, 1, 0.22f));
    auto* b = root->gameObject()->AddComponent<Button>();
    b->targetGraphic = face;
    return b;
}

}  // namespace

Button* UiKit::PillButton(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size,
                          const ButtonStyle& style, std::shared_ptr<Sprite> icon,
                          const std::string& caption) {
    RectTransform* root = Node(parent, name, anchor, pos, size);
    // Half the height gives fully round ends up to 128 units tall; beyond that the radius stays at
    // 64 and the sides have a straight part.
    const int radius = static_cast<int>(std::min(size.y * 0.5f, 64.0f));
    Button* b = GlossyFace(root, size, style, radius);
    Transform* t = root->transform();
    const float iconSize = size.y * 0.66f;
    float textLeft = 30;
    if (icon) {
        Picture(t, "Icon", {0, 0.5f}, {size.y * 0.32f, 2}, {iconSize, iconSize}, std::move(icon));
        textLeft = size.y * 0.32f + iconSize;
    }
    // The caption gets what the icon leaves, less 30 units on the right. On a 400 x 100 button the
    // icon spans 32 to 98, so the text starts at 98 and is 272 wide; with no icon it starts at 30
    // and is 340 wide.
    const float textWidth = size.x - textLeft - 30;
    Text* label = Label(t, "Caption", {0, 0.5f}, {textLeft, 2}, {textWidth, size.y * 0.8f}, caption,
                        size.y * 0.42f, Color(1), TextAnchor::MiddleCenter, true);
    label->useOutline = true;
    label->outlineColor = Hex(style.outline);
    label->outlineWidth = 3;
    label->bestFit = true;
    label->wrap = false;
    label->bestFitMinSize = size.y * 0.24f;
    label->bestFitMaxSize = size.y * 0.42f;
    return b;
}

Button* UiKit::RoundButton(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, float size,
                           const ButtonStyle& style, std::shared_ptr<Sprite> icon) {
    RectTransform* root = Node(parent, name, anchor, pos, {size, size});
    // A rounded square rather than a circle: the radius is 36% of the side, cut to a whole number
    // and capped at 64. The 104-unit close button gets 37.
    Button* b = GlossyFace(root, {size, size}, style, static_cast<int>(std::min(size * 0.36f, 64.0f)));
    if (icon)
        Picture(root->transform(), "Icon", {0.5f, 0.5f}, {0, 2}, Vector2(size * 0.68f), std::move(icon));
    return b;
}

Button* UiKit::CloseButton(RectTransform* panel) {
    // Pinned by its top right corner 24 units beyond the panel's, so the button overhangs both
    // edges.
    Button* close = RoundButton(panel->transform(), "BtnClose", {1, 1}, {24, 24}, 104, kRed,
                                SpriteFactory::MakeIcon(Icon::Close, 96));
    return close;
}

GoldCounter UiKit::MakeGoldCounter(Transform* parent, Vector2 anchor, Vector2 pos) {
    GoldCounter g;
    g.root = Node(parent, "Gold", anchor, pos, {360, 96});
    Transform* t = g.root->transform();
    Picture(t, "Pill", {0.5f, 0.5f}, {0, 0}, {360, 96}, SpriteFactory::RoundedBox(48), Color(0, 0, 0, 0.35f));
    // The 110-unit coin is taller than the 96-unit pill and sticks out 7 above and below. It ends
    // at x = 102, just before the amount, which starts at 110.
    g.coin = Picture(t, "Coin", {0, 0.5f}, {-8, 0}, {110, 110}, SpriteFactory::MakeIcon(Icon::Coin, 128));
    g.txt_Gold =
        Label(t, "Amount", {0, 0.5f}, {110, 0}, {230, 80}, "0", 48, Color(1), TextAnchor::MiddleLeft, true);
    g.txt_Gold->useShadow = true;
    g.txt_Gold->bestFit = true;
    g.txt_Gold->wrap = false;
    g.txt_Gold->bestFitMinSize = 28;
    g.txt_Gold->bestFitMaxSize = 48;
    return g;
}

std::string UiKit::FormatGold(int64_t amount) {
    std::string digits = std::to_string(amount < 0 ? -amount : amount);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: "1234567"
        // gets one before the 2 and one before the 5. The test on `i` stops "123" from becoming
        // ",123".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    // The sign joins after the grouping; counted as a character, it would turn -123456 into
    // "-,123,456".
    return amount < 0 ? "-" + out : out;
}

Image* UiKit::Dim(Transform* parent, float alpha) {
    RectTransform* rt = Fill(parent, "Dim");
    auto* dim = rt->gameObject()->AddComponent<Image>();
    dim->sprite = SpriteFactory::Solid();
    dim->color = Color(0.02f, 0.04f, 0.12f, alpha);
    // The sheet takes the presses that miss whatever is above it, so they don't reach the screen
    // behind.
    dim->raycastTarget = true;
    return dim;
}

PopupFrame UiKit::MakePopupFrame(const char* name, Vector2 panelSize, const std::string& title,
                                 Transform* parent) {
    PopupFrame f;
    f.root = Fill(parent, name);
    f.dim = Dim(f.root->transform());
    // Set 30 units low because the ribbon rises 60 above the panel: an 800-unit panel with its
    // ribbon then spans -430 to 430, centred on the screen.
    f.panel = Panel(f.root->transform(), "Panel", {0.5f, 0.5f}, {0, -30}, panelSize);
    // Panel returns just its outer node, so the body is looked up by name; the result is used
    // unchecked and relies on Panel having made it.
    f.body = f.panel->transform()->Find("Body")->gameObject()->GetComponent<RectTransform>();
    // Leaves at least 150 units of panel on each side of the ribbon, up to a width of 620: a
    // 900-unit panel gets 600, a 1000-unit one 620.
    f.title = Ribbon(f.panel, title, std::min(620.0f, panelSize.x - 300));
    f.close = CloseButton(f.panel);

    auto* fade = f.dim->gameObject()->AddComponent<TweenAlpha>();
    fade->from = 0;
    // The fade ends at the alpha Dim has just set, so a change there carries over without an edit
    // here.
    fade->to = f.dim->color.a;
    fade->duration = kFadeInSeconds;
    fade->ignoreTimeScale = true;
    // Both tweens stay off until someone enables them through `openTweens`, and both ignore the
    // time scale, so a popup can open while game time is stopped.
    fade->SetEnabled(false);
    auto* pop = f.panel->gameObject()->AddComponent<TweenScale>();
    pop->from = Vector3(0.7f, 0.7f, 1);
    pop->to = Vector3(1);
    pop->duration = kPopInSeconds;
    // This ease overshoots the full size a little before settling on it, which gives the panel its
    // bounce.
    pop->ease = Ease::BackOut;
    pop->ignoreTimeScale = true;
    pop->SetEnabled(false);
    f.openTweens = {fade, pop};
    return f;
}

namespace {

// A round glow, bright in the middle and fading to nothing at the edge (tint it).
std::shared_ptr<Sprite> RadialGlow() {
    static std::shared_ptr<Sprite> glow = [] {
        VectorCanvas v(128, 128);
        v.Fill(Shape::Circle({64, 64}, 32), Color(1), 64);
        return Sprite::Create(v.ToTexture());
    }();
    return glow;
}

}  // namespace

RectTransform* UiKit::Logo(Transform* parent, Vector2 anchor, Vector2 pos, float scale) {
    RectTransform* root = Node(parent, "Logo", anchor, pos, {980, 640});
    // Scaling the root alone lets every piece below keep its fixed coordinates in the 980 x 640
    // layout.
    root->transform()->SetLocalScale(Vector3(scale, scale, 1));
    Transform* t = root->transform();
    Picture(t, "Glow", {0.5f, 0.5f}, {0, 40}, {1100, 760}, RadialGlow(), Hex(0xFFF2B0, 0.55f));
    // Two crossed blades behind the name, tips up, grips down.
    Image* left =
        Picture(t, "BladeL", {0.5f, 0.5f}, {0, 110}, {540, 540}, SpriteFactory::MakeIcon(Icon::Sword, 256));
    left->transform()->SetLocalEulerAngles({0, 0, 0});
    Image* right =
        Picture(t, "BladeR", {0.5f, 0.5f}, {0, 110}, {540, 540}, SpriteFactory::MakeIcon(Icon::Sword, 256));
    // Both blades use the same picture at the same spot, so a quarter turn about the centre makes
    // them cross.
    right->transform()->SetLocalEulerAngles({0, 0, 90});
    Picture(t, "Crown", {0.5f, 0.5f}, {0, 225}, {190, 190}, SpriteFactory::MakeIcon(Icon::Crown, 192));

    // The name: a dark, thick outline layer under a gold ramp.
    const char* kTitle = "VANTOREL";
    // Both layers of the name go through here, so their text, font size and centring agree and the
    // letters line up; a different height doesn't shift them, as the box is placed by its centre.
    auto title = [&](const char* name, Vector2 at, float height) {
        Text* text = Label(t, name, {0.5f, 0.5f}, at, {980, height}, kTitle, 150, Color(1),
                           TextAnchor::MiddleCenter, true);
        text->wrap = false;
        return text;
    };
    Text* back = title("TitleShadow", {0, -30}, 190);
    back->color = Hex(0x1B2A66);
    back->useOutline = true;
    back->outlineColor = Hex(0x1B2A66);
    // Wider than the front layer's outline of 4, so a dark ring still shows around the gold
    // letters.
    back->outlineWidth = 12;
    back->useShadow = true;
    back->shadowColor = Hex(0x0B1233, 0.6f);
    back->shadowOffset = {0, -22};
    Text* front = title("Title", {0, -24}, 140);
    front->useGradient = true;
    front->gradientTop = Hex(0xFFF6B0);
    front->gradientBottom = Hex(0xFFA21C);
    front->useOutline = true;
    front->outlineColor = Hex(0xB4540C);
    front->outlineWidth = 4;

    // A blue band under the name with three stars.
    Picture(t, "Band", {0.5f, 0.5f}, {0, -181}, {560, 96}, BandSprite());
    return root;
}

RectTransform* UiKit::Spinner(Transform* parent, Vector2 anchor, Vector2 pos, float size) {
    Image* img = Picture(parent, "Spinner", anchor, pos, {size, size}, UiIcons::Make(GameIcon::Spinner, 128));
    // It turns about its centre: the pivot moves there and the position follows, so `pos` still
    // places the corner at the anchor.
    RectTransform* rt = img->rectTransform();
    rt->SetPivot({0.5f, 0.5f});
    // Moves from the anchored point to the centre. With anchor {0, 0}, size 100 and `pos` {10, 10}
    // the centre goes to {60, 60}, leaving the corner at {10, 10}; with a centred anchor the
    // correction is zero.
    rt->SetAnchoredPosition(pos + (Vector2(0.5f) - anchor) * size);
    img->gameObject()->AddComponent<UiSpinner>();
    return rt;
}

}  // namespace vantorel
