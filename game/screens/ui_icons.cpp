/*
 * Renders small square icons from vector shapes at run time and hands them out as shared sprites.
 * A request clamps its size, looks in a table keyed by icon and size, and on a miss paints a fresh
 * canvas, turns it into a texture and stores the sprite. The painting is one switch in which
 * shapes are joined or cut and then filled in order, later fills covering earlier ones.
 * Coordinates are fractions of the icon's side, so one description serves each size.
 */
#include "game/screens/ui_icons.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/mathf.h"
#include "engine/ui/sprite.h"
#include "engine/ui/vector_canvas.h"
#include "game/screens/ui_kit.h"

namespace vantorel {

namespace {

// Plain white keeps a glyph tintable: multiplying by a button's colour gives exactly that colour.
const Color kWhite(1, 1, 1, 1);

// Every icon is drawn on a unit square scaled to `s` pixels (origin bottom-left).
void Draw(VectorCanvas& v, GameIcon icon, float s) {
    // P scales positions only. Radii, corner sizes and stroke widths are plain lengths and must be
    // multiplied by `s` at the call, or they would stay a fraction of a pixel.
    auto P = [s](float x, float y) { return Vector2(x * s, y * s); };
    auto Hex = [](uint32_t rgb, float a = 1.0f) { return UiKit::Hex(rgb, a); };
    switch (icon) {
        case GameIcon::Home: {
            ShapeFn roof = Shape::Polygon({P(0.5f, 0.9f), P(0.94f, 0.5f), P(0.06f, 0.5f)});
            ShapeFn house = Shape::Union(roof, Shape::RoundRect(P(0.18f, 0.1f), P(0.82f, 0.56f), 0.04f * s));
            house = Shape::Union(house, Shape::RoundRect(P(0.66f, 0.6f), P(0.78f, 0.86f), 0.02f * s));
            // The door is subtracted rather than painted, so whatever lies behind the icon shows
            // through it.
            v.Fill(Shape::Subtract(house, Shape::RoundRect(P(0.4f, 0.1f), P(0.6f, 0.38f), 0.04f * s)),
                   kWhite);
            break;
        }
        case GameIcon::Pause:
            // The bars mirror each other about x = 0.5; at 128 pixels they run from about 31 to 54
            // and from 74 to 97.
            v.Fill(Shape::Union(Shape::RoundRect(P(0.24f, 0.16f), P(0.42f, 0.84f), 0.05f * s),
                                Shape::RoundRect(P(0.58f, 0.16f), P(0.76f, 0.84f), 0.05f * s)),
                   kWhite);
            break;
        case GameIcon::SoundOn:
        case GameIcon::SoundOff: {
            ShapeFn speaker = Shape::Union(
                Shape::RoundRect(P(0.08f, 0.36f), P(0.3f, 0.64f), 0.03f * s),
                Shape::Polygon({P(0.24f, 0.36f), P(0.5f, 0.14f), P(0.5f, 0.86f), P(0.24f, 0.64f)}));
            v.Fill(speaker, kWhite, 1.5f);
            if (icon == GameIcon::SoundOn) {
                // Both waves are full rings round the centre, cut to what lies right of x = 0.56.
                // Without the cut they would run across the speaker, which ends at x = 0.5.
                ShapeFn right = Shape::RoundRect(P(0.56f, 0), P(1, 1), 0);
                v.Fill(Shape::Intersect(Shape::Ring(P(0.5f, 0.5f), 0.2f * s, 0.07f * s), right), kWhite);
                v.Fill(Shape::Intersect(Shape::Ring(P(0.5f, 0.5f), 0.38f * s, 0.07f * s), right), kWhite);
            } else {
                // The two strokes share the midpoint (0.76, 0.5), which makes them a cross.
                v.Fill(Shape::Union(Shape::Capsule(P(0.62f, 0.34f), P(0.9f, 0.66f), 0.06f * s),
                                    Shape::Capsule(P(0.62f, 0.66f), P(0.9f, 0.34f), 0.06f * s)),
                       kWhite);
            }
            break;
        }
        case GameIcon::Vibrate: {
            ShapeFn phone = Shape::Subtract(Shape::RoundRect(P(0.32f, 0.1f), P(0.68f, 0.9f), 0.08f * s),
                                            Shape::RoundRect(P(0.38f, 0.24f), P(0.62f, 0.8f), 0.02f * s));
            v.Fill(phone, kWhite);
            v.Fill(Shape::Circle(P(0.5f, 0.17f), 0.035f * s), kWhite);
            for (float side : {-1.0f, 1.0f}) {
                // For side -1 this gives x 0.22 and 0.10, for side 1 it gives 0.78 and 0.90, so
                // both marks stay clear of the phone, which spans 0.32 to 0.68. Each stroke starts
                // where the one before ended, forming a joined zigzag.
                float x0 = 0.5f + side * 0.28f, x1 = 0.5f + side * 0.4f;
                v.Fill(Shape::Capsule(P(x0, 0.62f), P(x1, 0.54f), 0.035f * s), kWhite);
                v.Fill(Shape::Capsule(P(x1, 0.54f), P(x0, 0.46f), 0.035f * s), kWhite);
                v.Fill(Shape::Capsule(P(x0, 0.46f), P(x1, 0.38f), 0.035f * s), kWhite);
            }
            break;
        }
        case GameIcon::Shirt: {
            // The points go once round the outline, from the left shoulder down, across and up to
            // the right one, with the neck notch last. Keep that order, since the polygon joins
            // neighbours.
            std::vector<Vector2> pts{P(0.34f, 0.9f),  P(0.06f, 0.74f), P(0.16f, 0.5f),  P(0.26f, 0.56f),
                                     P(0.26f, 0.08f), P(0.74f, 0.08f), P(0.74f, 0.56f), P(0.84f, 0.5f),
                                     P(0.94f, 0.74f), P(0.66f, 0.9f),  P(0.5f, 0.8f)};
            v.Fill(Shape::Polygon(pts), Hex(0x1D559E), 3.0f);
            // Gradients here take the lower colour first, then the upper one, then the two heights
            // between which they blend. This fill must follow the dark one on the same outline, or
            // it would be hidden.
            v.FillGradient(Shape::Polygon(pts), Hex(0x2F86E0), Hex(0x6EC8FF), 0.08f * s, 0.9f * s);
            // Only the part of the ring below y = 0.9 is kept. Its radius of 0.16 makes it meet
            // the shoulder points at x 0.34 and 0.66.
            v.Fill(Shape::Intersect(Shape::Ring(P(0.5f, 0.9f), 0.16f * s, 0.05f * s),
                                    Shape::RoundRect(P(0, 0), P(1, 0.9f), 0)),
                   Hex(0xFFCF3A));
            v.Fill(Shape::Polygon({P(0.5f, 0.56f), P(0.58f, 0.42f), P(0.5f, 0.28f), P(0.42f, 0.42f)}),
                   Hex(0xFFCF3A));
            v.Fill(Shape::Polygon({P(0.3f, 0.84f), P(0.12f, 0.73f), P(0.17f, 0.62f)}), Color(1, 1, 1, 0.25f));
            break;
        }
        case GameIcon::Medal: {
            v.Fill(Shape::Polygon({P(0.22f, 0.96f), P(0.4f, 0.96f), P(0.58f, 0.5f), P(0.4f, 0.5f)}),
                   Hex(0xD43A4A));
            v.Fill(Shape::Polygon({P(0.78f, 0.96f), P(0.6f, 0.96f), P(0.42f, 0.5f), P(0.6f, 0.5f)}),
                   Hex(0x2F86E0));
            Vector2 c = P(0.5f, 0.36f);
            // The disc reaches up to y = 0.66 and is painted after the ribbons, so it hides their
            // lower ends at y = 0.5.
            v.Fill(Shape::Circle(c, 0.3f * s), Hex(0xD58A0A));
            v.FillGradient(Shape::Circle(c, 0.25f * s), Hex(0xF5A81C), Hex(0xFFDD55), 0.1f * s, 0.62f * s);
            std::vector<Vector2> star;
            for (int i = 0; i < 10; ++i) {
                // Ten corners 36 degrees apart alternate between the outer and inner radius,
                // giving five tips. Starting at 90 degrees puts the first tip straight up.
                float a = (90.0f + 36.0f * i) * Mathf::Deg2Rad;
                float r = (i % 2 == 0 ? 0.16f : 0.07f) * s;
                star.push_back(c + Vector2(std::cos(a), std::sin(a)) * r);
            }
            v.Fill(Shape::Polygon(star), Hex(0xFFF1A8));
            break;
        }
        case GameIcon::Info:
            v.Fill(Shape::Ring(P(0.5f, 0.5f), 0.44f * s, 0.08f * s), kWhite);
            v.Fill(Shape::Circle(P(0.5f, 0.72f), 0.065f * s), kWhite);
            v.Fill(Shape::RoundRect(P(0.44f, 0.2f), P(0.56f, 0.58f), 0.04f * s), kWhite);
            break;
        case GameIcon::Spinner:
            for (int i = 0; i < 12; ++i) {
                // Dot 0 at the top is the brightest; the tail fades clockwise behind it.
                float a = (90.0f + 30.0f * i) * Mathf::Deg2Rad;
                Vector2 p = P(0.5f, 0.5f) + Vector2(std::cos(a), std::sin(a)) * (0.38f * s);
                // Opacity and radius shrink together but stay above zero: the last dot, i = 11,
                // has alpha 0.175 and radius 0.052.
                float alpha = 1.0f - 0.075f * i;
                v.Fill(Shape::Circle(p, (0.085f - 0.003f * i) * s), Color(1, 1, 1, alpha));
            }
            break;
        case GameIcon::Zombie: {
            ShapeFn head = Shape::Union(Shape::Circle(P(0.5f, 0.54f), 0.36f * s),
                                        Shape::RoundRect(P(0.26f, 0.1f), P(0.74f, 0.44f), 0.12f * s));
            v.Fill(head, Hex(0x2E6B2A), 3.0f);
            v.FillGradient(Shape::Intersect(head, Shape::Circle(P(0.5f, 0.5f), 0.5f * s)), Hex(0x5DAA3F),
                           Hex(0x9BD86A), 0.1f * s, 0.9f * s);
            v.Fill(Shape::Circle(P(0.37f, 0.56f), 0.1f * s), Hex(0xFFF6C8));
            v.Fill(Shape::Circle(P(0.65f, 0.58f), 0.075f * s), Hex(0xFFF6C8));
            v.Fill(Shape::Circle(P(0.38f, 0.55f), 0.04f * s), Hex(0xC0262F));
            v.Fill(Shape::Circle(P(0.65f, 0.57f), 0.03f * s), Hex(0xC0262F));
            v.Fill(Shape::RoundRect(P(0.34f, 0.22f), P(0.66f, 0.32f), 0.03f * s), Hex(0x23421F));
            // The teeth share the mouth's top edge at 0.32 and stop at 0.26, so a dark strip
            // remains below them. They need the mouth painted first.
            for (float x : {0.4f, 0.5f, 0.6f})
                v.Fill(Shape::RoundRect(P(x - 0.03f, 0.26f), P(x + 0.03f, 0.32f), 0), Hex(0xF1F1E0));
            v.Fill(Shape::Capsule(P(0.56f, 0.84f), P(0.7f, 0.76f), 0.025f * s), Hex(0x23421F));
            break;
        }
    }
}

}  // namespace

// Looks up or paints one icon. The returned sprite is the cached one, so a change made to it shows
// wherever that icon is used at that size. The table has no lock, so calls must not overlap
// between threads.
std::shared_ptr<Sprite> UiIcons::Make(GameIcon icon, int size) {
    // Clamping comes before the key is built, so requests for 2 and 8 pixels share one entry, as
    // do 1024 and 5000.
    size = std::clamp(size, 8, 1024);
    static std::map<std::pair<int, int>, std::shared_ptr<Sprite>> cache;
    auto key = std::make_pair(static_cast<int>(icon), size);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    VectorCanvas v(size, size);
    Draw(v, icon, static_cast<float>(size));
    std::shared_ptr<Sprite> sprite = Sprite::Create(v.ToTexture());
    // The table keeps its own reference, so a sprite outlives the images that used it and is not
    // painted again.
    cache[key] = sprite;
    return sprite;
}

}  // namespace vantorel
