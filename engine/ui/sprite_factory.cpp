/*
 * Paints the stock UI sprites in memory and finds them by name. The makers with arguments clamp
 * them, build a text key from the clamped values and hand Cached a lambda that paints on a
 * VectorCanvas (Gradient fills raw pixels, Solid takes the shared white texture) and wraps the
 * result in a Sprite. The lambda runs only when the key is new, so anything that changes the
 * picture must be part of the key. Named parses a string into one of these calls and falls back to
 * a file on disk.
 */
#include "engine/ui/sprite_factory.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/ui/vector_canvas.h"

namespace vantorel {

namespace {

// Lives until the program ends and shares ownership of its sprites, so none is freed when the last
// image drops it. Callers with the same key get the same object: changing its border or rect
// changes it for all of them.
std::map<std::string, std::shared_ptr<Sprite>>& cache() {
    static std::map<std::string, std::shared_ptr<Sprite>> c;
    return c;
}

// A null result is stored as well, so a failed make is not tried again for that key. The stored
// sprite's name is replaced by the key.
template <class Make>
std::shared_ptr<Sprite> Cached(const std::string& key, Make&& make) {
    auto& c = cache();
    if (auto it = c.find(key); it != c.end()) return it->second;
    std::shared_ptr<Sprite> s = make();
    if (s) s->name = key;
    c[key] = s;
    return s;
}

Color Hex(uint32_t rgb, float a = 1.0f) {
    return Color(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a);
}

// Walks the outline counterclockwise, switching between the outer and inner radius, which gives
// two vertices per point. With 5 points the step is 36 degrees: the first tip is at 90 (straight
// up), the first notch at 126, the next tip at 162.
std::vector<Vector2> StarPoints(Vector2 c, float outer, float inner, int points = 5, float turnDeg = 90) {
    std::vector<Vector2> p;
    for (int i = 0; i < points * 2; ++i) {
        float a = (turnDeg + 180.0f * i / points) * Mathf::Deg2Rad;
        float r = i % 2 == 0 ? outer : inner;
        p.push_back(c + Vector2(std::cos(a), std::sin(a)) * r);
    }
    return p;
}

// Icons are drawn on a unit square scaled to `s` pixels.
void DrawIcon(VectorCanvas& v, Icon icon, float s) {
    // Positions go through P, but scalar radii and gradient limits are plain lengths and must be
    // multiplied by `s` by hand, or the icon would not scale with its size. y grows upwards, and
    // later fills cover earlier ones.
    auto P = [s](float x, float y) { return Vector2(x * s, y * s); };
    switch (icon) {
        case Icon::Coin: {
            Vector2 c = P(0.5f, 0.5f);
            // The dark disc sits 0.02 lower than the main one, so only a thin crescent of it stays
            // visible as the coin's lower edge.
            v.Fill(Shape::Circle(c + P(0, -0.02f), 0.46f * s), Hex(0xB86E0C));
            v.FillGradient(Shape::Circle(c, 0.46f * s), Hex(0xF2A516), Hex(0xFFD23F), 0.1f * s, 0.9f * s);
            v.FillGradient(Shape::Circle(c, 0.36f * s), Hex(0xFFE074), Hex(0xF7B928), 0.15f * s, 0.85f * s);
            v.Fill(Shape::Polygon(StarPoints(c, 0.2f * s, 0.09f * s)), Hex(0xE39A12));
            v.Fill(Shape::Ellipse(P(0.36f, 0.7f), P(0.08f, 0.045f)), Color(1, 1, 1, 0.7f));
            break;
        }
        case Icon::Star: {
            Vector2 c = P(0.5f, 0.47f);
            v.Fill(Shape::Polygon(StarPoints(c, 0.5f * s, 0.24f * s)), Hex(0xE38A0B));
            v.FillGradient(Shape::Polygon(StarPoints(c, 0.41f * s, 0.19f * s)), Hex(0xFFB81F), Hex(0xFFE45C),
                           0.1f * s, 0.9f * s);
            v.Fill(Shape::Ellipse(P(0.42f, 0.62f), P(0.06f, 0.035f)), Color(1, 1, 1, 0.75f));
            break;
        }
        case Icon::Gear: {
            Vector2 c = P(0.5f, 0.5f);
            ShapeFn gear = Shape::Circle(c, 0.33f * s);
            for (int i = 0; i < 8; ++i) {
                float a = i * 45.0f * Mathf::Deg2Rad;
                Vector2 d(std::cos(a), std::sin(a));
                gear = Shape::Union(gear, Shape::Capsule(c + d * (0.3f * s), c + d * (0.4f * s), 0.075f * s));
            }
            gear = Shape::Subtract(gear, Shape::Circle(c, 0.14f * s));
            v.FillGradient(gear, Hex(0x7D8796), Hex(0xC9D1DC), 0.05f * s, 0.95f * s);
            break;
        }
        case Icon::Play:
            v.Fill(Shape::Polygon({P(0.3f, 0.18f), P(0.3f, 0.82f), P(0.84f, 0.5f)}), Color(1, 1, 1, 1), 1.5f);
            break;
        case Icon::VideoCamera:
            v.Fill(Shape::RoundRect(P(0.08f, 0.26f), P(0.66f, 0.74f), 0.1f * s), Color(1, 1, 1, 1));
            v.Fill(Shape::Polygon({P(0.62f, 0.5f), P(0.93f, 0.28f), P(0.93f, 0.72f)}), Color(1, 1, 1, 1));
            v.Erase(Shape::Circle(P(0.24f, 0.6f), 0.06f * s));
            break;
        case Icon::Lock: {
            v.Fill(Shape::Intersect(Shape::Ring(P(0.5f, 0.56f), 0.24f * s, 0.09f * s),
                                    Shape::RoundRect(P(0.0f, 0.5f), P(1.0f, 1.0f), 0)),
                   Hex(0xA9B3C1));
            v.Fill(Shape::RoundRect(P(0.22f, 0.58f), P(0.31f, 0.6f), 0), Hex(0xA9B3C1));
            v.Fill(Shape::RoundRect(P(0.69f, 0.5f), P(0.78f, 0.6f), 0), Hex(0xA9B3C1));
            ShapeFn body = Shape::RoundRect(P(0.16f, 0.08f), P(0.84f, 0.56f), 0.08f * s);
            v.FillGradient(body, Hex(0xE39A12), Hex(0xFFCF3A), 0.08f * s, 0.56f * s);
            v.Fill(Shape::Union(Shape::Circle(P(0.5f, 0.36f), 0.07f * s),
                                Shape::Capsule(P(0.5f, 0.33f), P(0.5f, 0.2f), 0.035f * s)),
                   Hex(0x7A4A06));
            break;
        }
        case Icon::Arrow:
            v.Fill(Shape::Polygon({P(0.1f, 0.38f), P(0.55f, 0.38f), P(0.55f, 0.18f), P(0.92f, 0.5f),
                                   P(0.55f, 0.82f), P(0.55f, 0.62f), P(0.1f, 0.62f)}),
                   Color(1, 1, 1, 1), 1.5f);
            break;
        case Icon::Crown: {
            std::vector<Vector2> pts{P(0.12f, 0.22f), P(0.88f, 0.22f), P(0.94f, 0.72f), P(0.7f, 0.5f),
                                     P(0.5f, 0.82f),  P(0.3f, 0.5f),   P(0.06f, 0.72f)};
            v.Fill(Shape::Polygon(pts), Hex(0xD58A0A), 3.0f);
            v.FillGradient(Shape::Polygon(pts), Hex(0xF5A81C), Hex(0xFFDD55), 0.22f * s, 0.82f * s);
            v.Fill(Shape::RoundRect(P(0.12f, 0.16f), P(0.88f, 0.3f), 0.03f * s), Hex(0xE39A12));
            // The middle ball is higher because its spike ends at 0.82 and the outer ones at 0.72;
            // each ball is centred 0.02 above its spike. The exact comparison holds because x
            // comes from the same literal 0.5f.
            for (float x : {0.06f, 0.5f, 0.94f})
                v.Fill(Shape::Circle(P(x, x == 0.5f ? 0.84f : 0.74f), 0.06f * s), Hex(0xFFE07A));
            v.Fill(Shape::Circle(P(0.5f, 0.4f), 0.06f * s), Hex(0xE8364F));
            break;
        }
        case Icon::Shield: {
            std::vector<Vector2> pts{P(0.5f, 0.94f), P(0.86f, 0.8f),  P(0.84f, 0.46f), P(0.72f, 0.22f),
                                     P(0.5f, 0.05f), P(0.28f, 0.22f), P(0.16f, 0.46f), P(0.14f, 0.8f)};
            v.Fill(Shape::Polygon(pts), Hex(0x1D4E9E), 2.0f);
            std::vector<Vector2> inner{P(0.5f, 0.86f), P(0.78f, 0.75f), P(0.76f, 0.47f), P(0.66f, 0.27f),
                                       P(0.5f, 0.14f), P(0.34f, 0.27f), P(0.24f, 0.47f), P(0.22f, 0.75f)};
            v.FillGradient(Shape::Polygon(inner), Hex(0x2F7FE0), Hex(0x6FB6FF), 0.1f * s, 0.9f * s);
            // The left half of `inner`, closed along x = 0.5: a faint white layer that makes that
            // side look lit. Its points repeat those of `inner`, so both lists must change
            // together.
            v.Fill(Shape::Polygon(
                       {P(0.5f, 0.86f), P(0.5f, 0.14f), P(0.34f, 0.27f), P(0.24f, 0.47f), P(0.22f, 0.75f)}),
                   Color(1, 1, 1, 0.18f));
            break;
        }
        case Icon::Hat:
            v.Fill(Shape::Ellipse(P(0.5f, 0.24f), P(0.46f, 0.1f)), Hex(0x2A2A33));
            v.FillGradient(Shape::RoundRect(P(0.26f, 0.24f), P(0.74f, 0.86f), 0.06f * s), Hex(0x2A2A33),
                           Hex(0x4A4A58), 0.24f * s, 0.86f * s);
            v.Fill(Shape::RoundRect(P(0.26f, 0.28f), P(0.74f, 0.4f), 0), Hex(0xE8364F));
            break;
        case Icon::Sword: {
            Vector2 a = P(0.2f, 0.2f), b = P(0.85f, 0.85f);
            // `d` is the unit direction from grip to tip and `n` is `d` turned a quarter circle,
            // so offsets along them are true lengths at any canvas size. `g`, 22% of the way to
            // the tip at about (0.34, 0.34), is where the blade meets the guard.
            Vector2 d = glm::normalize(b - a), n(-d.y, d.x);
            Vector2 g = a + (b - a) * 0.22f;
            v.FillGradient(Shape::Polygon({g + n * (0.06f * s), g - n * (0.06f * s),
                                           b - n * (0.06f * s) - d * (0.08f * s), b,
                                           b + n * (0.06f * s) - d * (0.08f * s)}),
                           Hex(0x9FB0C4), Hex(0xEEF4FA), 0.2f * s, 0.9f * s);
            v.Fill(Shape::Capsule(g + n * (0.16f * s), g - n * (0.16f * s), 0.045f * s), Hex(0xE39A12));
            v.Fill(Shape::Capsule(a + d * (0.02f * s), g - d * (0.02f * s), 0.04f * s), Hex(0x7A4A20));
            v.Fill(Shape::Circle(a, 0.065f * s), Hex(0xFFCF3A));
            break;
        }
        case Icon::Close:
            v.Fill(Shape::Union(Shape::Capsule(P(0.25f, 0.25f), P(0.75f, 0.75f), 0.09f * s),
                                Shape::Capsule(P(0.25f, 0.75f), P(0.75f, 0.25f), 0.09f * s)),
                   Color(1, 1, 1, 1));
            break;
        case Icon::Check:
            v.Fill(Shape::Union(Shape::Capsule(P(0.2f, 0.52f), P(0.42f, 0.3f), 0.08f * s),
                                Shape::Capsule(P(0.42f, 0.3f), P(0.82f, 0.72f), 0.08f * s)),
                   Color(1, 1, 1, 1));
            break;
        case Icon::Heart: {
            ShapeFn h = Shape::Union(Shape::Circle(P(0.33f, 0.62f), 0.2f * s),
                                     Shape::Circle(P(0.67f, 0.62f), 0.2f * s));
            h = Shape::Union(h, Shape::Polygon({P(0.15f, 0.55f), P(0.85f, 0.55f), P(0.5f, 0.12f)}));
            v.FillGradient(h, Hex(0xC81E3A), Hex(0xFF5A6E), 0.1f * s, 0.85f * s);
            v.Fill(Shape::Ellipse(P(0.3f, 0.68f), P(0.07f, 0.04f)), Color(1, 1, 1, 0.6f));
            break;
        }
        case Icon::Trophy: {
            Color dark = Hex(0xD58A0A);
            v.Fill(Shape::Ring(P(0.2f, 0.68f), 0.13f * s, 0.05f * s), dark);
            v.Fill(Shape::Ring(P(0.8f, 0.68f), 0.13f * s, 0.05f * s), dark);
            // The part of the circle below 0.62 forms the rounded bottom, and the box forms the
            // straight sides. Both are 0.6 wide there, and the box starts at 0.6, so the two
            // overlap and leave no seam.
            ShapeFn bowl = Shape::Union(Shape::Intersect(Shape::Circle(P(0.5f, 0.62f), 0.3f * s),
                                                         Shape::RoundRect(P(0, 0), P(1, 0.62f), 0)),
                                        Shape::RoundRect(P(0.2f, 0.6f), P(0.8f, 0.92f), 0.03f * s));
            v.Fill(bowl, dark, 2.5f);
            v.FillGradient(Shape::Intersect(bowl, Shape::Circle(P(0.5f, 0.66f), 0.4f * s)), Hex(0xF5A81C),
                           Hex(0xFFDD55), 0.32f * s, 0.92f * s);
            v.Fill(Shape::RoundRect(P(0.3f, 0.66f), P(0.37f, 0.86f), 0.03f * s), Color(1, 1, 1, 0.45f));
            v.Fill(Shape::RoundRect(P(0.44f, 0.2f), P(0.56f, 0.36f), 0), dark);
            v.Fill(Shape::RoundRect(P(0.3f, 0.16f), P(0.7f, 0.24f), 0.02f * s), Hex(0xE39A12));
            v.Fill(Shape::RoundRect(P(0.24f, 0.04f), P(0.76f, 0.17f), 0.04f * s), Hex(0x8A5A2B));
            v.Fill(Shape::Polygon(StarPoints(P(0.5f, 0.66f), 0.12f * s, 0.055f * s)), Hex(0xFFF1A8));
            break;
        }
        case Icon::Skull: {
            v.Fill(Shape::Union(Shape::Circle(P(0.5f, 0.58f), 0.34f * s),
                                Shape::RoundRect(P(0.3f, 0.12f), P(0.7f, 0.4f), 0.08f * s)),
                   Hex(0xF1F1F1));
            v.Erase(Shape::Circle(P(0.36f, 0.55f), 0.09f * s));
            v.Erase(Shape::Circle(P(0.64f, 0.55f), 0.09f * s));
            v.Erase(Shape::Polygon({P(0.5f, 0.44f), P(0.45f, 0.34f), P(0.55f, 0.34f)}));
            break;
        }
    }
}

// Maps the part after "icon/" in Named to an Icon, searched in order. A new Icon needs a row in
// the table to be found by name and a case in DrawIcon to be painted.
struct IconName {
    const char* name;
    Icon icon;
};
const IconName kIconNames[] = {
    {"coin", Icon::Coin},         {"star", Icon::Star},   {"gear", Icon::Gear},     {"play", Icon::Play},
    {"video", Icon::VideoCamera}, {"lock", Icon::Lock},   {"arrow", Icon::Arrow},   {"crown", Icon::Crown},
    {"shield", Icon::Shield},     {"hat", Icon::Hat},     {"sword", Icon::Sword},   {"close", Icon::Close},
    {"check", Icon::Check},       {"heart", Icon::Heart}, {"trophy", Icon::Trophy}, {"skull", Icon::Skull}};

// All or nothing: one bad part empties the whole list, and Named then rejects it by its count.
// "8/3" gives {8, 3}; "12x" fails because stoi stops after 2 of 3 characters; "0" and "2000" are
// out of range; an empty part or a number too big for int throws and is caught.
std::vector<int> Numbers(const std::string& rest) {
    std::vector<int> out;
    std::stringstream ss(rest);
    std::string part;
    while (std::getline(ss, part, '/')) {
        try {
            size_t used = 0;
            int v = std::stoi(part, &used);
            if (used != part.size() || v <= 0 || v > 1024) return {};
            out.push_back(v);
        } catch (...) {
            return {};
        }
    }
    return out;
}

}  // namespace

std::shared_ptr<Sprite> SpriteFactory::Solid() {
    return Cached("solid", [] { return Sprite::Create(Sprite::WhiteTexture()); });
}

std::shared_ptr<Sprite> SpriteFactory::RoundedBox(int radius) {
    radius = std::clamp(radius, 1, 256);
    return Cached("rounded/" + std::to_string(radius), [radius] {
        // With radius 8 the canvas is 20 pixels wide and the borders are 9. The curve ends at 0.5
        // + 8 = 8.5, inside the border, so slicing stretches only the 2 straight pixels left in
        // the middle.
        int size = radius * 2 + 4;
        VectorCanvas v(size, size);
        v.Fill(Shape::RoundRect(Vector2(0.5f), Vector2(size - 0.5f), static_cast<float>(radius)), Color(1));
        float b = static_cast<float>(radius + 1);
        return Sprite::Create(v.ToTexture(), Vector4(b));
    });
}

std::shared_ptr<Sprite> SpriteFactory::RoundedFrame(int radius, int thickness) {
    radius = std::clamp(radius, 1, 256);
    // Needs the clamped radius as its upper bound; as that is at least 1, the limits stay in
    // order, which std::clamp requires.
    thickness = std::clamp(thickness, 1, radius);
    return Cached("frame/" + std::to_string(radius) + "/" + std::to_string(thickness), [=] {
        int size = radius * 2 + 4;
        VectorCanvas v(size, size);
        Vector2 mn(0.5f), mx(size - 0.5f);
        float t = static_cast<float>(thickness);
        // Shrinking the inner radius by the thickness keeps both corner arcs on the same centre,
        // so the line is equally thick round the corner: radius 8 and thickness 3 give an inner
        // radius of 5. At full thickness the inner corner is square.
        v.Fill(
            Shape::Subtract(Shape::RoundRect(mn, mx, static_cast<float>(radius)),
                            Shape::RoundRect(mn + Vector2(t), mx - Vector2(t), std::max(0.0f, radius - t))),
            Color(1));
        return Sprite::Create(v.ToTexture(), Vector4(static_cast<float>(radius + 1)));
    });
}

std::shared_ptr<Sprite> SpriteFactory::SoftShadow(int radius, int blur) {
    radius = std::clamp(radius, 1, 256);
    blur = std::clamp(blur, 1, 128);
    return Cached("shadow/" + std::to_string(radius) + "/" + std::to_string(blur), [=] {
        // Room for the soft edge outside the box, as wide as the value passed to Fill. With radius
        // 8 and blur 6 the pad is 12, the canvas 44 and the border 21, so again 2 pixels are left
        // to stretch.
        int pad = blur * 2;
        int size = (radius + pad) * 2 + 4;
        VectorCanvas v(size, size);
        v.Fill(Shape::RoundRect(Vector2(pad), Vector2(size - pad), static_cast<float>(radius)), Color(1),
               static_cast<float>(blur * 2));
        return Sprite::Create(v.ToTexture(), Vector4(static_cast<float>(radius + pad + 1)));
    });
}

std::shared_ptr<Sprite> SpriteFactory::Circle(int diameter) {
    diameter = std::clamp(diameter, 2, 1024);
    return Cached("circle/" + std::to_string(diameter), [diameter] {
        VectorCanvas v(diameter, diameter);
        float r = diameter * 0.5f;
        v.Fill(Shape::Circle(Vector2(r), r - 0.5f), Color(1));
        return Sprite::Create(v.ToTexture());
    });
}

std::shared_ptr<Sprite> SpriteFactory::Ring(int diameter, int thickness) {
    diameter = std::clamp(diameter, 2, 1024);
    thickness = std::clamp(thickness, 1, diameter / 2);
    return Cached("ring/" + std::to_string(diameter) + "/" + std::to_string(thickness), [=] {
        VectorCanvas v(diameter, diameter);
        float r = diameter * 0.5f;
        v.Fill(Shape::Ring(Vector2(r), r - 0.5f, static_cast<float>(thickness)), Color(1));
        return Sprite::Create(v.ToTexture());
    });
}

std::shared_ptr<Sprite> SpriteFactory::Gradient(float bottomAlpha, float topAlpha) {
    // Rounded to bytes before the key is built, so alphas that give the same picture share a
    // sprite: 0.5 and 0.501 both become 128.
    int b = std::clamp(static_cast<int>(std::lround(bottomAlpha * 255)), 0, 255);
    int t = std::clamp(static_cast<int>(std::lround(topAlpha * 255)), 0, 255);
    return Cached("gradient/" + std::to_string(b) + "/" + std::to_string(t), [=] {
        const int h = 64;
        std::vector<uint8_t> px(4 * h * 4, 255);
        // Dividing by h - 1 makes row 0 exactly `b` and row 63 exactly `t`. Multiplying first
        // keeps the precision in integers: from 0 to 255, row 31 gets 255 * 31 / 63 = 125. Only
        // alpha is written, since the colour bytes are already 255.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < 4; ++x)
                px[(y * 4 + x) * 4 + 3] = static_cast<uint8_t>(b + (t - b) * y / (h - 1));
        return Sprite::Create(Texture::FromPixels(4, h, std::move(px)));
    });
}

std::shared_ptr<Sprite> SpriteFactory::MakeIcon(Icon icon, int size) {
    size = std::clamp(size, 8, 1024);
    return Cached("icon/" + std::to_string(static_cast<int>(icon)) + "/" + std::to_string(size), [=] {
        VectorCanvas v(size, size);
        DrawIcon(v, icon, static_cast<float>(size));
        return Sprite::Create(v.ToTexture());
    });
}

std::shared_ptr<Sprite> SpriteFactory::Named(const std::string& name) {
    if (name == "solid") return Solid();
    auto slash = name.find('/');
    std::string kind = name.substr(0, slash);
    std::string rest = slash == std::string::npos ? "" : name.substr(slash + 1);
    if (kind == "icon") {
        for (const IconName& n : kIconNames)
            if (rest == n.name) return MakeIcon(n.icon);
    } else if (kind == "rounded" || kind == "circle") {
        std::vector<int> n = Numbers(rest);
        if (n.size() == 1) return kind == "rounded" ? RoundedBox(n[0]) : Circle(n[0]);
    } else if (kind == "frame" || kind == "shadow" || kind == "ring") {
        std::vector<int> n = Numbers(rest);
        if (n.size() == 2)
            return kind == "frame"    ? RoundedFrame(n[0], n[1])
                   : kind == "shadow" ? SoftShadow(n[0], n[1])
                                      : Ring(n[0], n[1]);
    }
    // Also reached by a known kind with unusable arguments, such as "circle/5/6". The error_code
    // form returns false instead of throwing when the path cannot be checked. Files bypass the
    // cache, so each call that loads a path builds a new Sprite.
    std::error_code ec;
    if (std::filesystem::is_regular_file(name, ec)) return Sprite::Load(name);
    Log::Warning("No sprite named '{}'", name);
    return nullptr;
}

}  // namespace vantorel
