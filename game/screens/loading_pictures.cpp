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

constexpr int kW = 512;  // texture pixels
constexpr int kH = 288;
const Vector2 kSize(840, 472);  // canvas units

Color Hex(uint32_t rgb, float a = 1.0f) {
    return UiKit::Hex(rgb, a);
}

ShapeFn Everything() {
    return [](Vector2) { return -1.0f; };
}

// Lit windows on a building face: a grid of small cells, every few of them dark. Evaluated in
// constant time per pixel, so a whole skyline costs one pass.
ShapeFn Windows(Vector2 min, Vector2 max, float cell, uint32_t seed) {
    return [=](Vector2 p) {
        if (p.x < min.x || p.y < min.y || p.x > max.x || p.y > max.y) return 1.0f;
        const float cx = std::floor((p.x - min.x) / cell), cy = std::floor((p.y - min.y) / cell);
        const uint32_t h =
            (static_cast<uint32_t>(cx) * 73856093u) ^ (static_cast<uint32_t>(cy) * 19349663u) ^ seed;
        if (h % 5 == 0) return 1.0f;  // a dark window
        const float fx = p.x - min.x - cx * cell, fy = p.y - min.y - cy * cell;
        const float inset = cell * 0.28f;
        const float d =
            std::max(std::max(inset - fx, fx - (cell - inset)), std::max(inset - fy, fy - (cell - inset)));
        return d;
    };
}

void DuskArena(VectorCanvas& v) {
    v.FillGradient(Everything(), Hex(0xFF9A5A), Hex(0x5B3FB8), 60, kH);
    v.Fill(Shape::Circle({330, 112}, 70), Hex(0xFFD36B, 0.35f), 40);
    v.Fill(Shape::Circle({330, 112}, 44), Hex(0xFFE08A));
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
    for (const Block& b : far) v.Fill(Shape::RoundRect({b.x0, 40}, {b.x1, b.top}, 2), Hex(0x6A4A9E));
    // Near skyline with lit windows.
    const std::array<Block, 6> near{
        {{-4, 70, 118}, {64, 128, 160}, {122, 176, 104}, {376, 430, 142}, {424, 472, 110}, {466, 520, 170}}};
    for (size_t i = 0; i < near.size(); ++i) {
        const Block& b = near[i];
        v.Fill(Shape::RoundRect({b.x0, 30}, {b.x1, b.top}, 3), Hex(0x3B2A6B));
        v.Fill(Windows({b.x0 + 6, 44}, {b.x1 - 6, b.top - 8}, 12, static_cast<uint32_t>(i * 977 + 13)),
               Hex(0xFFD66B));
    }
    // The arena floor.
    v.FillGradient(Shape::RoundRect({-10, -10}, {kW + 10.0f, 44}, 0), Hex(0x2A1E4E), Hex(0x4A3582), 0, 44);
    v.Fill(Shape::Ellipse({256, 30}, {200, 16}), Hex(0x6C55B0, 0.6f));
    // An axe in flight, spinning, with its trail.
    v.Fill(Shape::Capsule({120, 200}, {236, 176}, 16), Color(1, 1, 1, 0.16f), 10);
    v.Fill(Shape::Capsule({160, 196}, {236, 178}, 8), Color(1, 1, 1, 0.22f), 6);
    const Vector2 c(262, 172);
    v.Fill(Shape::Capsule(c + Vector2(-34, -30), c + Vector2(30, 26), 7), Hex(0x7A4A20));
    const ShapeFn blade =
        Shape::Subtract(Shape::Circle(c + Vector2(22, 28), 30), Shape::Circle(c + Vector2(40, 44), 26));
    v.FillGradient(blade, Hex(0x9FB0C4), Hex(0xEEF4FA), c.y, c.y + 60);
    v.Fill(Shape::Circle(c + Vector2(-34, -30), 9), Hex(0xFFCF3A));
}

void ZombieNight(VectorCanvas& v) {
    v.FillGradient(Everything(), Hex(0x2B3F7A), Hex(0x0E1A3A), 40, kH);
    for (int i = 0; i < 26; ++i) {
        const float x = static_cast<float>((i * 197) % kW), y = 150.0f + static_cast<float>((i * 89) % 130);
        v.Fill(Shape::Circle({x, y}, i % 4 == 0 ? 2.2f : 1.4f), Color(1, 1, 1, 0.8f));
    }
    v.Fill(Shape::Circle({390, 214}, 60), Hex(0xF3F0D0, 0.25f), 36);
    v.Fill(Shape::Circle({390, 214}, 42), Hex(0xF3F0D0));
    v.Fill(Shape::Circle({376, 224}, 9), Hex(0xD9D4B0));
    v.Fill(Shape::Circle({402, 200}, 6), Hex(0xD9D4B0));
    v.Fill(Shape::Circle({404, 230}, 4), Hex(0xD9D4B0));
    // Hills and graves.
    v.Fill(Shape::Ellipse({120, 10}, {260, 96}), Hex(0x1E3A2A));
    v.Fill(Shape::Ellipse({420, 0}, {240, 80}), Hex(0x173024));
    for (float x : {70.0f, 150.0f, 430.0f}) {
        const float base = x < 300 ? 60.0f : 46.0f;
        v.Fill(Shape::RoundRect({x - 18, base}, {x + 18, base + 52}, 16), Hex(0x6E7786));
        v.Fill(Shape::RoundRect({x - 3, base + 18}, {x + 3, base + 40}, 1), Hex(0x4E5766));
        v.Fill(Shape::RoundRect({x - 11, base + 31}, {x + 11, base + 36}, 1), Hex(0x4E5766));
    }
    v.FillGradient(Shape::RoundRect({-10, -10}, {kW + 10.0f, 34}, 0), Hex(0x0F2218), Hex(0x1E3A2A), 0, 34);
    // Hands reaching out of the ground.
    for (float x : {226.0f, 290.0f, 338.0f}) {
        const float h = x == 290.0f ? 96.0f : 72.0f;
        const Color skin = Hex(0x7FC25A);
        v.Fill(Shape::Capsule({x, 20}, {x + 6, h}, 11), skin);
        v.Fill(Shape::Circle({x + 6, h + 6}, 15), skin);
        for (int f = -2; f <= 1; ++f)
            v.Fill(Shape::Capsule({x + 6 + f * 7.0f, h + 10}, {x + 4 + f * 9.0f, h + 30}, 4), skin);
        v.Fill(Shape::Capsule({x - 8, h}, {x - 16, h + 14}, 4), skin);
    }
    // A band of low fog.
    v.Fill(Shape::Ellipse({256, 30}, {300, 26}), Color(0.8f, 0.9f, 1, 0.18f), 24);
}

void Podium(VectorCanvas& v) {
    v.FillGradient(Everything(), Hex(0xFF7A1F), Hex(0xFFC24A), 0, kH);
    const Vector2 centre(256, 150);
    for (int i = 0; i < 12; ++i) {
        const float a0 = (i * 30.0f) * Mathf::Deg2Rad, a1 = (i * 30.0f + 13.0f) * Mathf::Deg2Rad;
        v.Fill(Shape::Polygon({centre, centre + Vector2(std::cos(a0), std::sin(a0)) * 600.0f,
                               centre + Vector2(std::cos(a1), std::sin(a1)) * 600.0f}),
               Color(1, 1, 1, 0.12f));
    }
    v.Fill(Shape::Circle(centre, 110), Hex(0xFFF1A8, 0.35f), 60);
    // Second, first and third places.
    v.FillGradient(Shape::RoundRect({112, 20}, {204, 108}, 6), Hex(0x8FA3BF), Hex(0xDDE7F2), 20, 108);
    v.FillGradient(Shape::RoundRect({206, 20}, {306, 134}, 6), Hex(0xE39A12), Hex(0xFFE07A), 20, 134);
    v.FillGradient(Shape::RoundRect({308, 20}, {400, 92}, 6), Hex(0xA8602A), Hex(0xE8A26A), 20, 92);
    v.Fill(Shape::RoundRect({96, 4}, {416, 24}, 4), Hex(0x7A3A10));
    for (float x : {158.0f, 256.0f, 354.0f})
        v.Fill(Shape::Circle({x, x == 256.0f ? 86.0f : 66.0f}, 12), Color(1, 1, 1, 0.5f));
    // Confetti.
    const std::array<uint32_t, 4> colours{0xE8364F, 0x2F86E0, 0x4CC94C, 0xFFFFFF};
    for (int i = 0; i < 34; ++i) {
        const float x = static_cast<float>((i * 151 + 17) % kW),
                    y = 120.0f + static_cast<float>((i * 67) % 160);
        const float a = static_cast<float>(i * 40) * Mathf::Deg2Rad;
        const Vector2 d(std::cos(a) * 5, std::sin(a) * 5);
        v.Fill(Shape::Capsule({x - d.x, y - d.y}, {x + d.x, y + d.y}, 2.2f),
               Hex(colours[i % colours.size()]));
    }
}

std::shared_ptr<Sprite> Painting(int index) {
    static std::array<std::shared_ptr<Sprite>, LoadingPictures::kCount> cache;
    std::shared_ptr<Sprite>& s = cache[static_cast<size_t>(index)];
    if (s) return s;
    VectorCanvas v(kW, kH);
    if (index == 0) DuskArena(v);
    if (index == 1) ZombieNight(v);
    if (index == 2) Podium(v);
    // Rounded corners, so the frame's rim hugs the picture.
    v.Erase(Shape::Subtract(Everything(), Shape::RoundRect({0, 0}, {kW, kH}, 26)));
    s = Sprite::Create(v.ToTexture());
    return s;
}

// Paints its picture the first time it shows: most scenes never open the loading screen, and a
// painting costs more than the rest of the screen together.
class PaintOnShow : public Component {
  public:
    int index = 0;
    void OnEnable() override {
        if (Image* image = GetComponent<Image>(); image && !image->sprite) image->sprite = Painting(index);
    }
};

}  // namespace

RectTransform* LoadingPictures::Build(Transform* parent, int index, float y) {
    assert(index >= 0 && index < kCount);
    RectTransform* root = UiKit::Node(parent, "ImageLoading", {0.5f, 0.5f}, {0, y}, kSize + Vector2(36));
    Transform* t = root->transform();
    UiKit::Picture(t, "Shadow", {0.5f, 0.5f}, {0, -22}, kSize + Vector2(90),
                   SpriteFactory::SoftShadow(60, 18), Color(0, 0, 0, 0.45f));
    UiKit::Picture(t, "Rim", {0.5f, 0.5f}, {0, 0}, kSize + Vector2(36), SpriteFactory::RoundedBox(56),
                   UiKit::Hex(UiKit::kCream));
    Image* painting = UiKit::Picture(t, "Painting", {0.5f, 0.5f}, {0, 0}, kSize, nullptr);
    painting->gameObject()->AddComponent<PaintOnShow>()->index = index;
    // The hero of each picture sits on it as an icon, crisp at any screen size.
    if (index == 2) {
        UiKit::Picture(t, "Trophy", {0.5f, 0.5f}, {0, 70}, {190, 190},
                       SpriteFactory::MakeIcon(Icon::Trophy, 256));
        UiKit::Picture(t, "Crown", {0.5f, 0.5f}, {0, 196}, {96, 96},
                       SpriteFactory::MakeIcon(Icon::Crown, 128));
    } else if (index == 1) {
        UiKit::Picture(t, "Zombie", {0.5f, 0.5f}, {-240, 10}, {150, 150},
                       UiIcons::Make(GameIcon::Zombie, 192));
    }
    return root;
}

}  // namespace vantorel
