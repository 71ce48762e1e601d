/*
 * Paints the loading screen's pictures in code and builds the UI nodes that show them. Build lays
 * out shadow, rim, painting and icons, the last two without sprites; PaintOnShow fills those when
 * the picture is first enabled. Painting runs one scene function on a Raster, rounds the corners
 * and caches the sprite per index, so later builds reuse it. A scene is a list of Pieces painted
 * back to front: a later fill covers an earlier one, so the order of the lines is the depth order.
 */
#include "game/screens/loading_pictures.h"

#include <array>
#include <cassert>
#include <cmath>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/vector_canvas.h"
#include "game/screens/ui_icons.h"
#include "game/screens/ui_kit.h"

namespace vantorel {

namespace {

// Scenes are painted in these pixels, with y growing upward, and shown at kSize, where one pixel
// is about 840 / 512 = 1.64 units. The aspect ratios, 1.778 and 1.780, nearly match, so circles
// stay round.
constexpr int kW = 512;  // texture pixels
constexpr int kH = 288;
const Vector2 kSize(840, 472);  // canvas units

Color Hex(uint32_t rgb, float a = 1.0f) {
    return UiKit::Hex(rgb, a);
}

// A shape with the box it lies in, so painting it visits only the pixels it can touch.
struct Piece {
    // Signed distance to the outline in pixels: negative inside, positive outside.
    ShapeFn shape;
    // The box must enclose the whole shape, as Paint looks only a feather and about a pixel beyond
    // it.
    Vector2 lo, hi;
};

// A constant distance of -1 counts as fully inside for feathers up to 2; with a wider one, 0.5 + 1
// / feather drops below 1 and the fill turns partly transparent.
Piece Everything() {
    return {[](Vector2) { return -1.0f; }, {0, 0}, {kW, kH}};
}
Piece Circle(Vector2 c, float r) {
    return {Shape::Circle(c, r), c - Vector2(r), c + Vector2(r)};
}
Piece Ellipse(Vector2 c, Vector2 radii) {
    return {Shape::Ellipse(c, radii), c - radii, c + radii};
}
Piece Box(Vector2 lo, Vector2 hi, float radius) {
    return {Shape::RoundRect(lo, hi, radius), lo, hi};
}
Piece Capsule(Vector2 a, Vector2 b, float r) {
    return {Shape::Capsule(a, b, r), glm::min(a, b) - Vector2(r), glm::max(a, b) + Vector2(r)};
}
Piece Polygon(std::vector<Vector2> pts) {
    Vector2 lo(1e9f), hi(-1e9f);
    for (Vector2 p : pts) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {Shape::Polygon(std::move(pts)), lo, hi};
}

// Lit windows on a building face: a grid of small cells, every few of them dark.
Piece Windows(Vector2 min, Vector2 max, float cell, uint32_t seed) {
    auto shape = [=](Vector2 p) {
        // Outside the face the distance is 1, which gives no coverage at feather 1. The test also
        // keeps cx and cy from being negative when they are cast to unsigned.
        if (p.x < min.x || p.y < min.y || p.x > max.x || p.y > max.y) return 1.0f;
        const float cx = std::floor((p.x - min.x) / cell), cy = std::floor((p.y - min.y) / cell);
        // Hashing the cell scatters the dark windows but repeats exactly for a given seed. Cell
        // (0, 0) hashes to the seed itself: 990 divides by 5, so that window is dark, while 13
        // leaves 3 and is lit.
        const uint32_t h =
            (static_cast<uint32_t>(cx) * 73856093u) ^ (static_cast<uint32_t>(cy) * 19349663u) ^ seed;
        if (h % 5 == 0) return 1.0f;  // a dark window
        const float fx = p.x - min.x - cx * cell, fy = p.y - min.y - cy * cell;
        const float inset = cell * 0.28f;
        return std::max(std::max(inset - fx, fx - (cell - inset)), std::max(inset - fy, fy - (cell - inset)));
    };
    return {shape, min, max};
}

// `count` light rays of `widthDeg` degrees each, fanning out from `centre` over the whole picture:
// one angle per pixel, whatever the number of rays.
Piece Rays(Vector2 centre, int count, float widthDeg) {
    // 12 rays give a period of 30 degrees, with the ray in the first widthDeg of each. count must
    // be above zero.
    const float period = 360.0f / static_cast<float>(count);
    auto shape = [=](Vector2 p) {
        const Vector2 d = p - centre;
        const float r = glm::length(d);
        float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        if (a < 0) a += 360.0f;
        const float local = std::fmod(a, period);
        // Degrees into or out of the nearest ray edge, as a distance at this radius.
        const float inside = std::min(local, widthDeg - local);
        const float degrees = local < widthDeg ? -inside : std::min(local - widthDeg, period - local);
        return degrees * Mathf::Deg2Rad * r;
    };
    return {shape, {0, 0}, {kW, kH}};
}

// The painter: anti-aliased shapes composited over each other (straight alpha), as the engine's
// vector canvas does, but each only over its own box.
class Raster {
  public:
    Raster() : px_(static_cast<size_t>(kW) * kH, Color(1, 1, 1, 0)) {}

    void Fill(const Piece& piece, Color color, float feather = 1.0f) {
        Paint(piece, feather, [color](Vector2) { return color; });
    }
    // A vertical ramp from `bottom` at y0 to `top` at y1.
    void FillGradient(const Piece& piece, Color bottom, Color top, float y0, float y1) {
        // Guards the division when y0 and y1 are equal. Beyond the two heights the clamp holds the
        // end colours.
        const float span = std::max(y1 - y0, 1e-6f);
        Paint(piece, 1.0f,
              [=](Vector2 p) { return bottom + (top - bottom) * std::clamp((p.y - y0) / span, 0.0f, 1.0f); });
    }
    // Keeps only what lies inside a rounded frame of the whole picture.
    void RoundCorners(float radius) {
        // Has to follow the last fill, as a later one could paint the corners again. Only the four
        // corner squares are changed, and only in their alpha.
        const ShapeFn inside = Shape::RoundRect({0, 0}, {kW, kH}, radius);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const bool corner = (x < radius || x >= kW - radius) && (y < radius || y >= kH - radius);
                if (!corner) continue;
                const float d = inside(Vector2(x + 0.5f, y + 0.5f));
                px_[static_cast<size_t>(y) * kW + x].a *= std::clamp(0.5f - d, 0.0f, 1.0f);
            }
    }
    std::shared_ptr<Texture> ToTexture() const {
        std::vector<uint8_t> out(px_.size() * 4);
        for (size_t i = 0; i < px_.size(); ++i) {
            Color c = glm::clamp(px_[i], Color(0.0f), Color(1.0f));
            // RoundCorners can leave a colour behind at zero alpha; such pixels are written as
            // transparent white, like those never painted.
            if (c.a <= 0.0f) c = Color(1, 1, 1, 0);
            for (int k = 0; k < 4; ++k) out[i * 4 + k] = static_cast<uint8_t>(std::lround(c[k] * 255.0f));
        }
        return Texture::FromPixels(kW, kH, std::move(out));
    }

  private:
    template <class ColorAt>
    void Paint(const Piece& piece, float feather, ColorAt&& colorAt) {
        // The soft edge reaches half a feather past the outline, so this padding covers it with
        // room to spare. Clipping to the picture then lets shapes start outside it.
        const float pad = feather + 1.0f;
        const int x0 = std::max(0, static_cast<int>(std::floor(piece.lo.x - pad)));
        const int y0 = std::max(0, static_cast<int>(std::floor(piece.lo.y - pad)));
        const int x1 = std::min(kW, static_cast<int>(std::ceil(piece.hi.x + pad)));
        const int y1 = std::min(kH, static_cast<int>(std::ceil(piece.hi.y + pad)));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Vector2 p(x + 0.5f, y + 0.5f);
                // Coverage falls from 1 at half a feather inside to 0 at half a feather outside. A
                // circle of radius 70 with feather 40 is full up to radius 50 and gone at 90.
                // feather must be above zero.
                const float cover = std::clamp(0.5f - piece.shape(p) / feather, 0.0f, 1.0f);
                if (cover <= 0.0f) continue;
                Color src = colorAt(p);
                src.a *= cover;
                Color& dst = px_[static_cast<size_t>(y) * kW + x];
                // Stored colours are not premultiplied, so they are weighted by alpha and divided
                // by the result. Half-transparent over opaque gives 0.5 + 1 × 0.5 = 1 and an even
                // mix. The test below avoids dividing by zero.
                const float outA = src.a + dst.a * (1 - src.a);
                if (outA <= 1e-6f) continue;
                dst = Color((Vector3(src) * src.a + Vector3(dst) * dst.a * (1 - src.a)) / outA, outA);
            }
    }
    std::vector<Color> px_;
};

// Both skylines leave x 250 to 376 open, which keeps the sun, 286 to 374, in view. The buildings'
// feet at 30 and 40 are covered by the floor, which is painted later and reaches 44.
void DuskArena(Raster& v) {
    v.FillGradient(Everything(), Hex(0xFF9A5A), Hex(0x5B3FB8), 60, kH);
    v.Fill(Circle({330, 112}, 70), Hex(0xFFD36B, 0.35f), 40);
    v.Fill(Circle({330, 112}, 44), Hex(0xFFE08A));
    // Far skyline.
    struct Block {
        float x0, x1, top;
    };
    const std::array<Block, 7> far{{{0, 52, 150},
                                    {48, 96, 182},
                                    {92, 150, 136},
                                    {146, 190, 200},
                                    {186, 250, 160},
                                    {390, 446, 190},
                                    {440, 512, 148}}};
    for (const Block& b : far) v.Fill(Box({b.x0, 40}, {b.x1, b.top}, 2), Hex(0x6A4A9E));
    // Near skyline with lit windows.
    const std::array<Block, 6> near{
        {{-4, 70, 118}, {64, 128, 160}, {122, 176, 104}, {376, 430, 142}, {424, 472, 110}, {466, 520, 170}}};
    for (size_t i = 0; i < near.size(); ++i) {
        const Block& b = near[i];
        v.Fill(Box({b.x0, 30}, {b.x1, b.top}, 3), Hex(0x3B2A6B));
        v.Fill(Windows({b.x0 + 6, 44}, {b.x1 - 6, b.top - 8}, 12, static_cast<uint32_t>(i * 977 + 13)),
               Hex(0xFFD66B));
    }
    // The arena floor.
    v.FillGradient(Box({-10, -10}, {kW + 10.0f, 44}, 0), Hex(0x2A1E4E), Hex(0x4A3582), 0, 44);
    v.Fill(Ellipse({256, 30}, {200, 16}), Hex(0x6C55B0, 0.6f));
    // An axe in flight, spinning, with its trail.
    v.Fill(Capsule({96, 196}, {226, 176}, 18), Color(1, 1, 1, 0.16f), 10);
    v.Fill(Capsule({140, 192}, {226, 178}, 9), Color(1, 1, 1, 0.22f), 6);
    // The handle runs along `d`; the blade hangs off its top end on the side away from `n`.
    const Vector2 grip(214, 128), top(296, 202);
    const Vector2 d = glm::normalize(top - grip), n(-d.y, d.x);
    v.Fill(Capsule(grip, top + d * 8.0f, 9), Hex(0x7A4A20));
    // These two points lie 8 pixels off the handle's axis, inside its radius of 9, so blade and
    // handle overlap without a gap.
    std::vector<Vector2> edge{top + d * 14.0f - n * 8.0f, top - d * 30.0f - n * 8.0f};
    for (int i = 0; i <= 6; ++i) {  // the curved cutting edge
        // Seven points, about 23 degrees apart, on an arc of radius 46. It starts at -70, on the
        // grip side, to carry on from the second point without the outline crossing itself.
        const float a = (-70.0f + 140.0f * i / 6.0f) * Mathf::Deg2Rad;
        edge.push_back(top - d * 8.0f - n * 16.0f + (d * std::sin(a) - n * std::cos(a)) * 46.0f);
    }
    const Piece blade = Polygon(edge);
    // This pass has the wider feather, so a thin dark edge shows around the gradient painted over
    // it.
    v.Fill(blade, Hex(0x6F7F94), 2.0f);
    v.FillGradient(blade, Hex(0xA9B8CB), Hex(0xF2F7FC), top.y - 56, top.y + 26);
    v.Fill(Capsule(top - d * 28.0f - n * 54.0f, top + d * 14.0f - n * 57.0f, 4), Color(1, 1, 1, 0.7f));
    v.Fill(Circle(grip, 11), Hex(0xFFCF3A));
}

void ZombieNight(Raster& v) {
    v.FillGradient(Everything(), Hex(0x2B3F7A), Hex(0x0E1A3A), 40, kH);
    for (int i = 0; i < 26; ++i) {
        // Fixed multipliers scatter the stars the same way each time: i = 3 lands at x 591 % 512 =
        // 79 and y 150 + 267 % 130 = 157. The moon is painted later and covers those behind it.
        const float x = static_cast<float>((i * 197) % kW), y = 150.0f + static_cast<float>((i * 89) % 130);
        v.Fill(Circle({x, y}, i % 4 == 0 ? 2.2f : 1.4f), Color(1, 1, 1, 0.8f));
    }
    v.Fill(Circle({390, 214}, 60), Hex(0xF3F0D0, 0.25f), 36);
    v.Fill(Circle({390, 214}, 42), Hex(0xF3F0D0));
    v.Fill(Circle({376, 224}, 9), Hex(0xD9D4B0));
    v.Fill(Circle({402, 200}, 6), Hex(0xD9D4B0));
    v.Fill(Circle({404, 230}, 4), Hex(0xD9D4B0));
    // Hills and graves.
    v.Fill(Ellipse({120, 10}, {260, 96}), Hex(0x1E3A2A));
    v.Fill(Ellipse({420, 0}, {240, 80}), Hex(0x173024));
    for (float x : {70.0f, 150.0f, 430.0f}) {
        const float base = x < 300 ? 60.0f : 46.0f;
        v.Fill(Box({x - 18, base}, {x + 18, base + 52}, 16), Hex(0x6E7786));
        v.Fill(Box({x - 3, base + 18}, {x + 3, base + 40}, 1), Hex(0x4E5766));
        v.Fill(Box({x - 11, base + 31}, {x + 11, base + 36}, 1), Hex(0x4E5766));
    }
    v.FillGradient(Box({-10, -10}, {kW + 10.0f, 34}, 0), Hex(0x0F2218), Hex(0x1E3A2A), 0, 34);
    // Hands reaching out of the ground.
    for (float x : {226.0f, 290.0f, 338.0f}) {
        const float h = x == 290.0f ? 96.0f : 72.0f;
        const Color skin = Hex(0x7FC25A);
        v.Fill(Capsule({x, 20}, {x + 6, h}, 11), skin);
        v.Fill(Circle({x + 6, h + 6}, 15), skin);
        for (int f = -2; f <= 1; ++f)
            v.Fill(Capsule({x + 6 + f * 7.0f, h + 10}, {x + 4 + f * 9.0f, h + 30}, 4), skin);
        v.Fill(Capsule({x - 8, h}, {x - 16, h + 14}, 4), skin);
    }
    // A band of low fog.
    v.Fill(Ellipse({256, 30}, {300, 26}), Color(0.8f, 0.9f, 1, 0.18f), 24);
}

void Podium(Raster& v) {
    v.FillGradient(Everything(), Hex(0xFF7A1F), Hex(0xFFC24A), 0, kH);
    const Vector2 centre(256, 150);
    v.Fill(Rays(centre, 12, 13.0f), Color(1, 1, 1, 0.12f));
    v.Fill(Circle(centre, 110), Hex(0xFFF1A8, 0.35f), 60);
    // Second, first and third places.
    v.FillGradient(Box({112, 20}, {204, 108}, 6), Hex(0x8FA3BF), Hex(0xDDE7F2), 20, 108);
    v.FillGradient(Box({206, 20}, {306, 134}, 6), Hex(0xE39A12), Hex(0xFFE07A), 20, 134);
    v.FillGradient(Box({308, 20}, {400, 92}, 6), Hex(0xA8602A), Hex(0xE8A26A), 20, 92);
    v.Fill(Box({96, 4}, {416, 24}, 4), Hex(0x7A3A10));
    for (float x : {158.0f, 256.0f, 354.0f})
        v.Fill(Circle({x, x == 256.0f ? 86.0f : 66.0f}, 12), Color(1, 1, 1, 0.5f));
    // Confetti.
    const std::array<uint32_t, 4> colours{0xE8364F, 0x2F86E0, 0x4CC94C, 0xFFFFFF};
    for (int i = 0; i < 34; ++i) {
        // The remainders place each piece, i = 1 giving x 168 and y 187, and each turns 40 degrees
        // further than the last.
        const float x = static_cast<float>((i * 151 + 17) % kW),
                    y = 120.0f + static_cast<float>((i * 67) % 160);
        const float a = static_cast<float>(i * 40) * Mathf::Deg2Rad;
        const Vector2 d(std::cos(a) * 5, std::sin(a) * 5);
        v.Fill(Capsule({x - d.x, y - d.y}, {x + d.x, y + d.y}, 2.2f), Hex(colours[i % colours.size()]));
    }
}

std::shared_ptr<Sprite> Painting(int index) {
    static std::array<std::shared_ptr<Sprite>, LoadingPictures::kCount> cache;
    // index must lie from 0 to below kCount. Because s refers to the cache slot, the assignment at
    // the end fills the cache, which keeps the sprite until the program ends.
    std::shared_ptr<Sprite>& s = cache[static_cast<size_t>(index)];
    if (s) return s;
    Raster v;
    if (index == 0) DuskArena(v);
    if (index == 1) ZombieNight(v);
    if (index == 2) Podium(v);
    // Rounded corners, so the frame's rim hugs the picture.
    v.RoundCorners(26);
    s = Sprite::Create(v.ToTexture());
    return s;
}

// Paints its picture the first time it shows: most scenes never open the loading screen, and the
// painting and its icons cost more than the rest of the screen together.
class PaintOnShow : public Component {
  public:
    int index = 0;
    Ref<Image> painting;
    Ref<Image> hero;   // the picture's main icon, crisp at any screen size
    Ref<Image> extra;  // a second icon (the podium's crown)

    void OnEnable() override {
        // A sprite already set means the picture was shown before. painting can also be empty if
        // OnEnable runs as soon as Build adds the component, before its fields are set.
        if (!painting || painting->sprite) return;
        painting->sprite = Painting(index);
        if (index == 1 && hero) hero->sprite = UiIcons::Make(GameIcon::Zombie, 192);
        if (index == 2 && hero) hero->sprite = SpriteFactory::MakeIcon(Icon::Trophy, 192);
        if (index == 2 && extra) extra->sprite = SpriteFactory::MakeIcon(Icon::Crown, 128);
    }
};

}  // namespace

// The children are made back to front: shadow, rim, painting, icons. The rim is 36 units larger
// than the painting, which leaves a frame of 18 units on each side.
RectTransform* LoadingPictures::Build(Transform* parent, int index, float y) {
    assert(index >= 0 && index < kCount);
    RectTransform* root = UiKit::Node(parent, "ImageLoading", {0.5f, 0.5f}, {0, y}, kSize + Vector2(36));
    Transform* t = root->transform();
    UiKit::Picture(t, "Shadow", {0.5f, 0.5f}, {0, -22}, kSize + Vector2(90),
                   SpriteFactory::SoftShadow(60, 18), Color(0, 0, 0, 0.45f));
    UiKit::Picture(t, "Rim", {0.5f, 0.5f}, {0, 0}, kSize + Vector2(36), SpriteFactory::RoundedBox(56),
                   UiKit::Hex(UiKit::kCream));
    auto* paint = root->gameObject()->AddComponent<PaintOnShow>();
    paint->index = index;
    paint->painting = UiKit::Picture(t, "Painting", {0.5f, 0.5f}, {0, 0}, kSize, nullptr);
    if (index == 1) {
        paint->hero = UiKit::Picture(t, "Zombie", {0.5f, 0.5f}, {-240, 10}, {150, 150}, nullptr);
    } else if (index == 2) {
        paint->hero = UiKit::Picture(t, "Trophy", {0.5f, 0.5f}, {0, 70}, {190, 190}, nullptr);
        paint->extra = UiKit::Picture(t, "Crown", {0.5f, 0.5f}, {0, 196}, {96, 96}, nullptr);
    }
    return root;
}

}  // namespace vantorel
