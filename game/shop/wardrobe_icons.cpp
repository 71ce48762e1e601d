/*
 * Paints four small icons from vector shapes and hands them out as shared sprites. Tab rejects
 * requests it cannot serve, then looks in a cache that lasts as long as the program. On a miss it
 * makes a square canvas, has Draw paint the icon from back to front, and stores the sprite before
 * returning it. Draw keeps its shapes on a unit square, so one set of numbers serves each size.
 */
#include "game/shop/wardrobe_icons.h"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/ui/sprite.h"
#include "engine/ui/vector_canvas.h"
#include "game/screens/ui_kit.h"

namespace vantorel {

namespace {

// The silhouette colour of a closed tab (caramel, a shade under the panel's rim).
constexpr uint32_t kMuted = 0xB58A5C;

// Each icon on a unit square scaled to `s` pixels (origin bottom-left); every shape is painted
// `muted` when the tab is closed.
void Draw(VectorCanvas& v, int tab, bool on, float s) {
    // Scales a unit-square point to pixels: at s = 128, P(0.5, 0.25) is (64, 32). Radii and
    // gradient ends are plain numbers and must be multiplied by `s` by hand.
    auto P = [s](float x, float y) { return Vector2(x * s, y * s); };
    // When closed, both the colour and the alpha passed in are ignored. The two stops of a
    // gradient then become equal, which is what flattens the icon to a silhouette.
    auto C = [on](uint32_t rgb, float a = 1.0f) { return UiKit::Hex(on ? rgb : kMuted, on ? a : 1.0f); };
    switch (tab) {
        case 0: {  // a cap with its peak
            // The rectangle starts at the ellipse's centre height, 0.4, so only the upper half of
            // the ellipse is left as the crown.
            ShapeFn crown = Shape::Intersect(Shape::Ellipse(P(0.46f, 0.4f), P(0.34f, 0.38f)),
                                             Shape::RoundRect(P(0, 0.4f), P(1, 1), 0));
            v.Fill(crown, C(0x1D4E9E), 2.0f);
            // Both radii are 0.04 smaller than the crown's, which leaves a blue rim. The gradient
            // ends at 0.74, the top of this ellipse (0.4 + 0.34).
            v.FillGradient(Shape::Intersect(Shape::Ellipse(P(0.46f, 0.4f), P(0.3f, 0.34f)),
                                            Shape::RoundRect(P(0, 0.4f), P(1, 1), 0)),
                           C(0xE03A4A), C(0xFF6B6B), 0.4f * s, 0.74f * s);
            v.Fill(Shape::RoundRect(P(0.1f, 0.3f), P(0.94f, 0.42f), 0.06f * s), C(0x1D4E9E));
            v.Fill(Shape::Circle(P(0.46f, 0.77f), 0.05f * s), C(0xFFFFFF));
            break;
        }
        case 1: {  // a round-topped shield with a boss
            std::vector<Vector2> pts{P(0.5f, 0.94f), P(0.86f, 0.8f),  P(0.84f, 0.46f), P(0.72f, 0.22f),
                                     P(0.5f, 0.05f), P(0.28f, 0.22f), P(0.16f, 0.46f), P(0.14f, 0.8f)};
            v.Fill(Shape::Polygon(pts), C(0x7A4A1E), 2.0f);
            std::vector<Vector2> inner{P(0.5f, 0.86f), P(0.78f, 0.75f), P(0.76f, 0.47f), P(0.66f, 0.27f),
                                       P(0.5f, 0.14f), P(0.34f, 0.27f), P(0.24f, 0.47f), P(0.22f, 0.75f)};
            v.FillGradient(Shape::Polygon(inner), C(0xC27A3A), C(0xE8A866), 0.1f * s, 0.9f * s);
            v.Fill(Shape::Circle(P(0.5f, 0.52f), 0.1f * s), C(0xFFCF3A));
            break;
        }
        case 2: {  // trousers: a waistband and two legs
            ShapeFn legs = Shape::Polygon({P(0.22f, 0.78f), P(0.78f, 0.78f), P(0.84f, 0.06f), P(0.58f, 0.06f),
                                           P(0.5f, 0.52f), P(0.42f, 0.06f), P(0.16f, 0.06f)});
            v.Fill(legs, C(0x1D4E9E), 2.0f);
            v.FillGradient(Shape::Polygon({P(0.25f, 0.74f), P(0.75f, 0.74f), P(0.8f, 0.1f), P(0.61f, 0.1f),
                                           P(0.5f, 0.6f), P(0.39f, 0.1f), P(0.2f, 0.1f)}),
                           C(0x2F86E0), C(0x6EC8FF), 0.1f * s, 0.74f * s);
            v.Fill(Shape::RoundRect(P(0.2f, 0.78f), P(0.8f, 0.92f), 0.03f * s), C(0x5A3A1E));
            v.Fill(Shape::RoundRect(P(0.44f, 0.8f), P(0.56f, 0.9f), 0.02f * s), C(0xFFCF3A));
            break;
        }
        case 3: {  // a shirt with a star: the whole outfit
            std::vector<Vector2> pts{P(0.34f, 0.9f),  P(0.06f, 0.74f), P(0.16f, 0.5f),  P(0.26f, 0.56f),
                                     P(0.26f, 0.08f), P(0.74f, 0.08f), P(0.74f, 0.56f), P(0.84f, 0.5f),
                                     P(0.94f, 0.74f), P(0.66f, 0.9f),  P(0.5f, 0.8f)};
            v.Fill(Shape::Polygon(pts), C(0x5A2FA8), 3.0f);
            v.FillGradient(Shape::Polygon(pts), C(0x8150E0), C(0xC18CFF), 0.08f * s, 0.9f * s);
            std::vector<Vector2> star;
            for (int i = 0; i < 10; ++i) {
                // Ten points 36 degrees apart, starting straight up at 90, alternate between the
                // outer and inner radius to give five tips. Point 0 lies at (0.5, 0.59) of the
                // square, and point 1 is an inner one at 126 degrees.
                const float a = (90.0f + 36.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
                const float r = (i % 2 == 0 ? 0.17f : 0.07f) * s;
                star.push_back(P(0.5f, 0.42f) + Vector2(std::cos(a), std::sin(a)) * r);
            }
            v.Fill(Shape::Polygon(star), C(0xFFCF3A));
            break;
        }
        default:
            break;
    }
}

}  // namespace

std::shared_ptr<Sprite> WardrobeIcons::Tab(int tab, bool on, int size) {
    if (tab < 0 || tab > 3 || size < 8) return nullptr;
    static std::map<std::pair<int, int>, std::shared_ptr<Sprite>> made;
    // Tab and look share one number: tab 2 is 4 when closed and 5 when open, so no two pairs
    // collide. The size is part of the key because the sprite is drawn at that size.
    const std::pair<int, int> key{tab * 2 + (on ? 1 : 0), size};
    if (auto it = made.find(key); it != made.end()) return it->second;
    VectorCanvas v(size, size);
    Draw(v, tab, on, static_cast<float>(size));
    auto sprite = Sprite::Create(v.ToTexture());
    made[key] = sprite;
    return sprite;
}

}  // namespace vantorel
