/*
 * Paints the game's icons from code, with no image files. A table pairs each id with a drawing
 * function; it is built on first use and then shared by Paint, which looks an id up and runs its
 * function on a new canvas, and by ids, which lists the same entries. The functions work through a
 * Pen in unit coordinates, so one drawing serves any canvas size. Fills land in call order, later
 * ones over earlier ones, so the order of the lines inside a drawing is part of the picture.
 */
#include "game/presentation/icon_painter.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/mathf.h"
#include "engine/ui/sprite.h"
#include "engine/ui/vector_canvas.h"

namespace vantorel {

namespace {

// Splits 0xRRGGBB into channels of 0 to 1: 0xF57C1F gives 245, 124 and 31 over 255, about 0.96,
// 0.49 and 0.12. Alpha is separate and not read from the number.
Color Hex(uint32_t rgb, float a = 1.0f) {
    return Color(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a);
}

// Below 1, k multiplies the colour towards black; from 1 up, k - 1 is the share blended towards
// white. A channel of 0.6 becomes 0.33 at k = 0.55 and 0.6 + 0.4 * 0.25 = 0.7 at k = 1.25. Keep k
// between 0 and 2, where 2 is pure white; alpha is untouched.
Color Shade(const Color& c, float k) {
    return k < 1 ? Color(Vector3(c) * k, c.a)
                 : Color(Vector3(c) + (Vector3(1.0f) - Vector3(c)) * (k - 1), c.a);
}

const Color kWhite(1, 1, 1, 1);
const Color kInk = Hex(0x23252E);

// Drawing on a unit square (0..1, origin bottom-left) scaled to the canvas.
struct Pen {
    // Held by reference, so a Pen must not outlive its canvas; Paint makes both for a single
    // drawing.
    VectorCanvas& v;
    // Canvas side in pixels, the factor from unit to pixel coordinates.
    float s;
    Vector2 P(float x, float y) const { return {x * s, y * s}; }
    float L(float d) const { return d * s; }
    ShapeFn Circle(float x, float y, float r) const { return Shape::Circle(P(x, y), L(r)); }
    ShapeFn Ring(float x, float y, float r, float t) const { return Shape::Ring(P(x, y), L(r), L(t)); }
    ShapeFn Box(float x0, float y0, float x1, float y1, float r = 0) const {
        return Shape::RoundRect(P(x0, y0), P(x1, y1), L(r));
    }
    ShapeFn Line(float x0, float y0, float x1, float y1, float w) const {
        return Shape::Capsule(P(x0, y0), P(x1, y1), L(w));
    }
    ShapeFn Oval(float x, float y, float rx, float ry) const {
        return Shape::Ellipse(P(x, y), {L(rx), L(ry)});
    }
    // Takes unit points written in place; PolyV does the same for points computed at run time.
    // Both scale here, so callers must not pass points that went through P.
    ShapeFn Poly(std::initializer_list<Vector2> unit) const {
        std::vector<Vector2> p;
        for (Vector2 q : unit) p.push_back(q * s);
        return Shape::Polygon(std::move(p));
    }
    ShapeFn PolyV(const std::vector<Vector2>& unit) const {
        std::vector<Vector2> p;
        for (Vector2 q : unit) p.push_back(q * s);
        return Shape::Polygon(std::move(p));
    }
    // The feather goes to the canvas unscaled, unlike the lengths in the shapes, so it does not
    // grow with the icon.
    void Fill(const ShapeFn& f, Color c, float feather = 1.0f) const { v.Fill(f, c, feather); }
    // y0 and y1 are unit heights where the bottom and top colours sit. Callers pass the vertical
    // extent of the shape to spread the whole gradient over it.
    void Grad(const ShapeFn& f, Color bottom, Color top, float y0 = 0, float y1 = 1) const {
        v.FillGradient(f, bottom, top, L(y0), L(y1));
    }
};

// Walks 2n points around c, alternating outer and inner radius. With n = 5 they are 36 degrees
// apart, and turn = 90 puts the first outer point straight up.
std::vector<Vector2> StarPts(Vector2 c, float outer, float inner, int n = 5, float turn = 90) {
    std::vector<Vector2> p;
    for (int i = 0; i < n * 2; ++i) {
        float a = (turn + 180.0f * i / n) * Mathf::Deg2Rad;
        float r = i % 2 == 0 ? outer : inner;
        p.push_back(c + Vector2(std::cos(a), std::sin(a)) * r);
    }
    return p;
}

// An arrow from a to b with a head, `w` the half width of its shaft.
ShapeFn Arrow(const Pen& p, Vector2 a, Vector2 b, float w, float head = 0.11f) {
    // a and b must differ, since a zero vector has no direction to normalize. n is d turned a
    // quarter left and spreads the two back corners of the head.
    Vector2 d = glm::normalize(b - a), n(-d.y, d.x);
    // The shaft stops where the head begins, so its blunt end stays behind the point. For b =
    // (0.25, 0.82) pointing up with head 0.08, the base is at y 0.74 and the corners lie 0.064 to
    // either side.
    Vector2 base = b - d * head;
    ShapeFn shaft = p.Line(a.x, a.y, base.x, base.y, w);
    ShapeFn tip = p.PolyV({base + n * (head * 0.8f), b, base - n * (head * 0.8f)});
    return Shape::Union(shaft, tip);
}

// The round badge of an ability: a rim, a glossy disc of the family colour and a white glyph.
void Badge(const Pen& p, Color c) {
    // Centred 0.02 lower than the disc and feathered wider, so it shows as a soft shadow under the
    // rim.
    p.Fill(p.Circle(0.5f, 0.48f, 0.47f), Color(0, 0, 0, 0.25f), 3.0f);
    p.Fill(p.Circle(0.5f, 0.5f, 0.47f), Shade(c, 0.55f));
    p.Grad(p.Circle(0.5f, 0.5f, 0.42f), Shade(c, 0.85f), Shade(c, 1.25f), 0.1f, 0.9f);
    // The gloss oval reaches y 1.0 while the disc ends at 0.92; the intersection keeps the shine
    // from spilling over the rim.
    p.Fill(Shape::Intersect(p.Circle(0.5f, 0.5f, 0.42f), p.Oval(0.5f, 0.8f, 0.36f, 0.2f)),
           Color(1, 1, 1, 0.18f));
}

// Paints a dark halo and then the shape itself. A shape is a distance function in pixels, so
// subtracting o moves its edge outwards: 0.025 on a 128 pixel canvas adds 3.2 pixels. Parts joined
// by Union before the call get one common halo, while separate calls draw a dark seam where they
// overlap.
void Glyph(const Pen& p, const ShapeFn& f, Color c = kWhite) {
    p.Fill([f, o = p.L(0.025f)](Vector2 q) { return f(q) - o; }, Color(0, 0, 0, 0.3f), 2.0f);
    p.Fill(f, c);
}

// A throwing knife pointing along `turnDeg`, centred on (cx, cy): several glyphs use it.
ShapeFn Blade(const Pen& p, float cx, float cy, float scale, float turnDeg) {
    const float a = turnDeg * Mathf::Deg2Rad;
    const Vector2 d(std::cos(a), std::sin(a)), n(-d.y, d.x), c(cx, cy);
    // Maps knife coordinates, along the blade and across it, to unit coordinates. At scale 1.7 and
    // 90 degrees from (0.5, 0.5), the tip at 0.2 along lands on (0.5, 0.84).
    auto at = [&](float along, float side) { return c + (d * along + n * side) * scale; };
    ShapeFn blade =
        p.PolyV({at(-0.02f, -0.05f), at(0.1f, -0.045f), at(0.2f, 0.0f), at(0.1f, 0.05f), at(-0.02f, 0.05f)});
    // The line widths here are multiplied by scale by hand, because `at` scales positions only.
    ShapeFn guard = p.Line(at(-0.03f, -0.075f).x, at(-0.03f, -0.075f).y, at(-0.03f, 0.075f).x,
                           at(-0.03f, 0.075f).y, 0.018f * scale);
    ShapeFn grip = p.Line(at(-0.06f, 0).x, at(-0.06f, 0).y, at(-0.15f, 0).x, at(-0.15f, 0).y, 0.026f * scale);
    return Shape::Union(blade, Shape::Union(guard, grip));
}

// h is the full height: the head's centre at 0.82h plus its radius 0.18h ends exactly at base + h.
// The body stops at 0.6h and the head starts at 0.64h, which leaves a thin gap as a neck.
ShapeFn Person(const Pen& p, float cx, float base, float h) {
    ShapeFn head = p.Circle(cx, base + h * 0.82f, h * 0.18f);
    ShapeFn body = p.Box(cx - h * 0.2f, base, cx + h * 0.2f, base + h * 0.6f, h * 0.15f);
    return Shape::Union(head, body);
}

using Drawer = std::function<void(const Pen&)>;

// Badge colours by ability family; a drawer may also pass a colour of its own.
const Color kFamilyThrow = Hex(0xF57C1F);
const Color kFamilyMove = Hex(0x2FB360);
const Color kFamilyGuard = Hex(0x2F7FE0);
const Color kFamilySpecial = Hex(0x8E44D0);
const Color kFamilyGold = Hex(0xF2B300);

void AbilityDrawers(std::vector<std::pair<std::string, Drawer>>& out) {
    auto add = [&](const char* id, Color c, Drawer glyph) {
        // The stored function runs long after this call has returned, so it copies the colour and
        // the glyph. Only `add` itself may refer to `out`. The badge goes first because its disc
        // would cover the glyph.
        out.emplace_back(id, [c, glyph](const Pen& p) {
            Badge(p, c);
            glyph(p);
        });
    };
    add("ability_none", Hex(0x8A8F9C),
        [](const Pen& p) { Glyph(p, p.Line(0.33f, 0.5f, 0.67f, 0.5f, 0.05f)); });
    add("ability_startBigger", kFamilyMove, [](const Pen& p) {
        // Both figures stand on the same base line, 0.24, so that only their heights, 0.3 and 0.5,
        // differ.
        Glyph(p, Shape::Union(Person(p, 0.38f, 0.24f, 0.3f), Person(p, 0.62f, 0.24f, 0.5f)));
        Glyph(p, Arrow(p, {0.25f, 0.6f}, {0.25f, 0.82f}, 0.025f, 0.08f), Hex(0xFFE45C));
    });
    add("ability_piercing", kFamilySpecial, [](const Pen& p) {
        Glyph(p, Shape::Subtract(p.Circle(0.55f, 0.5f, 0.17f), p.Circle(0.55f, 0.5f, 0.1f)));
        Glyph(p, Arrow(p, {0.18f, 0.5f}, {0.84f, 0.5f}, 0.035f, 0.13f), Hex(0xFFE45C));
    });
    add("ability_moveFaster", kFamilyMove, [](const Pen& p) {
        Glyph(p,
              p.Poly({{0.56f, 0.86f},
                      {0.34f, 0.48f},
                      {0.5f, 0.48f},
                      {0.42f, 0.14f},
                      {0.7f, 0.56f},
                      {0.54f, 0.56f}}),
              Hex(0xFFE45C));
        // The lower the line, the further right it ends: x 0.328 at y 0.36, 0.3 at 0.5 and 0.272
        // at 0.64.
        for (float y : {0.36f, 0.5f, 0.64f}) Glyph(p, p.Line(0.16f, y, 0.3f - (y - 0.5f) * 0.2f, y, 0.025f));
    });
    add("ability_bulletPlus", kFamilyThrow, [](const Pen& p) {
        // 110 and 70 degrees lean the knives 20 degrees to either side of upright; the second lies
        // in front.
        Glyph(p, Blade(p, 0.4f, 0.46f, 1.5f, 110));
        Glyph(p, Blade(p, 0.52f, 0.44f, 1.5f, 70));
        Glyph(
            p,
            Shape::Union(p.Line(0.72f, 0.6f, 0.72f, 0.84f, 0.04f), p.Line(0.6f, 0.72f, 0.84f, 0.72f, 0.04f)),
            Hex(0xFFE45C));
    });
    add("ability_crossAttack", kFamilyThrow, [](const Pen& p) {
        Glyph(p, Arrow(p, {0.5f, 0.5f}, {0.86f, 0.5f}, 0.04f));
        Glyph(p, Arrow(p, {0.5f, 0.5f}, {0.14f, 0.5f}, 0.04f));
        Glyph(p, Arrow(p, {0.5f, 0.5f}, {0.5f, 0.86f}, 0.04f), Hex(0xFFE45C));
        // Painted last to cover the point where the three shafts meet.
        Glyph(p, p.Circle(0.5f, 0.5f, 0.07f));
    });
    add("ability_revive", kFamilyGuard, [](const Pen& p) {
        // Two discs and a triangle standing on its tip make the heart. They are joined before
        // Glyph so the halo follows the outer edge and no seam crosses the middle.
        ShapeFn h = Shape::Union(p.Circle(0.38f, 0.58f, 0.14f), p.Circle(0.62f, 0.58f, 0.14f));
        h = Shape::Union(h, p.Poly({{0.25f, 0.53f}, {0.75f, 0.53f}, {0.5f, 0.2f}}));
        Glyph(p, h, Hex(0xFF5A6E));
        Glyph(p, Shape::Union(p.Line(0.5f, 0.4f, 0.5f, 0.64f, 0.035f),
                              p.Line(0.38f, 0.52f, 0.62f, 0.52f, 0.035f)));
    });
    add("ability_attackBehind", kFamilyThrow, [](const Pen& p) {
        Glyph(p, Arrow(p, {0.5f, 0.5f}, {0.5f, 0.87f}, 0.04f), Hex(0xFFE45C));
        Glyph(p, Arrow(p, {0.5f, 0.5f}, {0.5f, 0.13f}, 0.04f));
        // The figure comes after the arrows to hide their shared start, so they seem to leave from
        // its front and back.
        Glyph(p, Person(p, 0.5f, 0.38f, 0.22f));
    });
    add("ability_diagonalAttack", kFamilyThrow, [](const Pen& p) {
        for (int i = 0; i < 4; ++i) {
            // The directions are 45, 135, 225 and 315 degrees. The yellow one, i == 1, points up
            // and left, with its tip near (0.26, 0.74).
            float a = (45 + 90 * i) * Mathf::Deg2Rad;
            Glyph(p,
                  Arrow(p, {0.5f, 0.5f}, {0.5f + 0.34f * std::cos(a), 0.5f + 0.34f * std::sin(a)}, 0.035f,
                        0.1f),
                  i == 1 ? Hex(0xFFE45C) : kWhite);
        }
        Glyph(p, p.Circle(0.5f, 0.5f, 0.07f));
    });
    add("ability_continuous", kFamilyThrow, [](const Pen& p) {
        // x is the upper left bend of a chevron that points right. The test against 0.4 picks the
        // second one for yellow without comparing floats for equality.
        for (float x : {0.32f, 0.52f})
            Glyph(p,
                  p.Poly({{x, 0.78f},
                          {x + 0.2f, 0.5f},
                          {x, 0.22f},
                          {x - 0.08f, 0.22f},
                          {x + 0.1f, 0.5f},
                          {x - 0.08f, 0.78f}}),
                  x > 0.4f ? Hex(0xFFE45C) : kWhite);
    });
    add("ability_wallBreak", kFamilySpecial, [](const Pen& p) {
        // Three rows of bricks with a wider gap in the upper two, which leaves the hole that the
        // arrow, painted afterwards, passes through.
        ShapeFn wall = Shape::Union(
            Shape::Union(p.Box(0.2f, 0.22f, 0.48f, 0.36f, 0.01f), p.Box(0.52f, 0.22f, 0.8f, 0.36f, 0.01f)),
            Shape::Union(p.Box(0.2f, 0.4f, 0.34f, 0.54f, 0.01f), p.Box(0.66f, 0.4f, 0.8f, 0.54f, 0.01f)));
        wall = Shape::Union(wall, Shape::Union(p.Box(0.2f, 0.58f, 0.4f, 0.72f, 0.01f),
                                               p.Box(0.62f, 0.58f, 0.8f, 0.72f, 0.01f)));
        Glyph(p, wall, Hex(0xFFB38A));
        Glyph(p, Arrow(p, {0.36f, 0.32f}, {0.6f, 0.84f}, 0.035f, 0.12f), Hex(0xFFE45C));
    });
    add("ability_goldMiner", kFamilyGold, [](const Pen& p) {
        for (auto [x, y] : {std::pair{0.38f, 0.36f}, std::pair{0.6f, 0.42f}, std::pair{0.47f, 0.6f}}) {
            Glyph(p, p.Circle(x, y, 0.14f), Hex(0xFFD23F));
            // A plain Fill, because Glyph would put a second dark halo inside the coin.
            p.Fill(p.Circle(x, y, 0.09f), Hex(0xF2A516));
        }
        Glyph(p, Shape::Union(p.Line(0.7f, 0.72f, 0.7f, 0.86f, 0.03f),
                              p.Line(0.63f, 0.79f, 0.77f, 0.79f, 0.03f)));
    });
    add("ability_tripleArrow", kFamilyThrow, [](const Pen& p) {
        for (float a : {60.0f, 90.0f, 120.0f}) {
            // Width and height use different factors, so the tips follow an ellipse: 60 degrees
            // gives (0.68, 0.72) and 90 gives (0.5, 0.8). The drawn slant is therefore steeper
            // than the listed angle.
            float r = a * Mathf::Deg2Rad;
            Glyph(
                p,
                Arrow(p, {0.5f, 0.2f}, {0.5f + 0.36f * std::cos(r), 0.2f + 0.6f * std::sin(r)}, 0.03f, 0.1f),
                a == 90.0f ? Hex(0xFFE45C) : kWhite);
        }
    });
    add("ability_explosive", Hex(0xE53935), [](const Pen& p) {
        Glyph(p, Shape::Union(p.Circle(0.46f, 0.42f, 0.2f), p.Box(0.52f, 0.56f, 0.64f, 0.66f, 0.02f)), kInk);
        // The six-pointed spark gets its own halo, which sets it apart from the dark body.
        Glyph(p, p.PolyV(StarPts({0.7f, 0.74f}, 0.12f, 0.05f, 6)), Hex(0xFFE45C));
        p.Fill(p.Oval(0.4f, 0.5f, 0.06f, 0.04f), Color(1, 1, 1, 0.6f));
    });
    add("ability_nailTrap", kFamilySpecial, [](const Pen& p) {
        // The spikes start at y 0.3, below the bar's top edge at 0.32, so the union has no gap
        // between them.
        ShapeFn spikes = p.Box(0.18f, 0.22f, 0.82f, 0.32f, 0.02f);
        for (float x : {0.26f, 0.42f, 0.58f, 0.74f})
            spikes = Shape::Union(spikes, p.Poly({{x - 0.07f, 0.3f}, {x + 0.07f, 0.3f}, {x, 0.72f}}));
        Glyph(p, spikes);
    });
    add("ability_bladeCircle", kFamilySpecial, [](const Pen& p) {
        ShapeFn ring = Shape::Subtract(p.Circle(0.5f, 0.5f, 0.2f), p.Circle(0.5f, 0.5f, 0.08f));
        for (int i = 0; i < 6; ++i) {
            // Six teeth, 60 degrees apart. A tip lies at radius 0.36 and is turned 0.5 radians,
            // about 29 degrees, past its root at 0.22, so the teeth lean the same way and the
            // wheel looks as if it spins.
            float a = i * 60.0f * Mathf::Deg2Rad;
            Vector2 c(0.5f + 0.22f * std::cos(a), 0.5f + 0.22f * std::sin(a));
            Vector2 t(0.5f + 0.36f * std::cos(a + 0.5f), 0.5f + 0.36f * std::sin(a + 0.5f));
            ring = Shape::Union(ring, p.Poly({c + Vector2(std::cos(a + 1.9f), std::sin(a + 1.9f)) * 0.09f, t,
                                              c + Vector2(std::cos(a - 0.6f), std::sin(a - 0.6f)) * 0.06f}));
        }
        Glyph(p, ring);
    });
    add("ability_chasingWeapon", Hex(0xE53935), [](const Pen& p) {
        Glyph(p, Shape::Subtract(p.Circle(0.68f, 0.66f, 0.14f), p.Circle(0.68f, 0.66f, 0.08f)));
        Glyph(p, p.Circle(0.68f, 0.66f, 0.04f));
        // The box keeps just the upper left part of a large ring, which turns the circle into a
        // curved flight path.
        ShapeFn path = Shape::Intersect(p.Ring(0.68f, 0.25f, 0.42f, 0.07f), p.Box(0.2f, 0.25f, 0.62f, 0.7f));
        Glyph(p, Shape::Union(path, p.Poly({{0.5f, 0.56f}, {0.66f, 0.48f}, {0.52f, 0.38f}})), Hex(0xFFE45C));
    });
    add("ability_growingBullet", kFamilyMove, [](const Pen& p) {
        Glyph(p, p.Circle(0.24f, 0.4f, 0.06f));
        Glyph(p, p.Circle(0.42f, 0.44f, 0.1f));
        Glyph(p, p.Circle(0.66f, 0.5f, 0.17f), Hex(0xFFE45C));
    });
}

// A Survival zone: a rounded tile with a little city seen from above, in the zone's palette.
struct ZoneLook {
    // Colours as 0xRRGGBB. a, b and c are dealt out over the six blocks, two blocks for each, and
    // accent rings the crossing.
    uint32_t ground, road, a, b, c, accent;
};

// Builds the tile from the ground up: rim, ground, roads, blocks, crossing, pips. number sets only
// the count of pips, and 0 draws none, which the locked tile relies on.
void Zone(const Pen& p, const ZoneLook& z, int number) {
    ShapeFn tile = p.Box(0.04f, 0.04f, 0.96f, 0.96f, 0.14f);
    p.Fill(p.Box(0.04f, 0.02f, 0.96f, 0.94f, 0.14f), Color(0, 0, 0, 0.3f), 3.0f);
    p.Fill(tile, Shade(Hex(z.ground), 0.6f));
    ShapeFn inner = p.Box(0.08f, 0.08f, 0.92f, 0.92f, 0.11f);
    p.Fill(inner, Hex(z.ground));
    // Roads are laid from 0 to 1 across the whole square; this clips them to the inner ground so
    // they end at the rim.
    auto in = [&](const ShapeFn& f) { return Shape::Intersect(f, inner); };
    p.Fill(in(p.Box(0.0f, 0.42f, 1.0f, 0.54f)), Hex(z.road));
    p.Fill(in(p.Box(0.56f, 0.0f, 0.68f, 1.0f)), Hex(z.road));
    for (float x = 0.1f; x < 0.9f; x += 0.12f)
        p.Fill(in(p.Box(x, 0.475f, x + 0.05f, 0.485f)), Color(1, 1, 1, 0.7f));
    struct B {
        float x0, y0, x1, y1;
        uint32_t c;
    };
    const B blocks[] = {{0.14f, 0.6f, 0.34f, 0.84f, z.a},  {0.38f, 0.62f, 0.5f, 0.86f, z.b},
                        {0.74f, 0.64f, 0.88f, 0.86f, z.c}, {0.14f, 0.14f, 0.3f, 0.34f, z.b},
                        {0.34f, 0.16f, 0.5f, 0.36f, z.c},  {0.74f, 0.14f, 0.88f, 0.36f, z.a}};
    for (const B& b : blocks) {
        // Three layers give a block height: a shadow shifted right and down, a darker body, and a
        // lighter roof inset so that more of the body shows at the lower edge.
        p.Fill(p.Box(b.x0 + 0.02f, b.y0 - 0.025f, b.x1 + 0.02f, b.y1 - 0.025f, 0.02f), Color(0, 0, 0, 0.25f));
        p.Fill(p.Box(b.x0, b.y0, b.x1, b.y1, 0.02f), Shade(Hex(b.c), 0.75f));
        p.Fill(p.Box(b.x0 + 0.02f, b.y0 + 0.03f, b.x1 - 0.02f, b.y1 - 0.01f, 0.015f), Hex(b.c));
    }
    // Centred where the two roads cross, midway between 0.56 and 0.68 and between 0.42 and 0.54.
    // It comes after the road markings to cover the dash that starts at x 0.58.
    p.Fill(p.Circle(0.62f, 0.48f, 0.075f), Hex(z.accent));
    p.Fill(p.Circle(0.62f, 0.48f, 0.045f), kWhite);
    // The zone number as pips along the bottom edge.
    for (int i = 0; i < number; ++i) {
        // Centres the row on 0.5 with steps of 0.1: three pips sit at 0.4, 0.5 and 0.6, and six
        // run from 0.25 to 0.75.
        float x = 0.5f + (i - (number - 1) * 0.5f) * 0.1f;
        p.Fill(p.Circle(x, 0.1f, 0.035f), Shade(Hex(z.ground), 0.45f));
        p.Fill(p.Circle(x, 0.1f, 0.024f), Hex(0xFFE45C));
    }
}

void Rank(const Pen& p, int rank) {
    // 12 ranks in four metals of three steps: chevrons count the step, stars crown the top metals.
    static const uint32_t metals[4][2] = {
        {0x8A5A2B, 0xD9955A}, {0x7D8796, 0xE2E8EF}, {0xC98A0B, 0xFFD84A}, {0x5B2BB5, 0x4FE0FF}};
    // Ranks count from 1. Rank 7 gives tier 2 and step 1, rank 12 gives tier 3 and step 3. The
    // clamp keeps the tier inside the metals table even for a rank beyond 12.
    int tier = std::clamp((rank - 1) / 3, 0, 3), step = (rank - 1) % 3 + 1;
    Color dark = Hex(metals[tier][0]), light = Hex(metals[tier][1]);
    ShapeFn shield = p.Poly({{0.5f, 0.95f},
                             {0.88f, 0.82f},
                             {0.86f, 0.44f},
                             {0.72f, 0.2f},
                             {0.5f, 0.05f},
                             {0.28f, 0.2f},
                             {0.14f, 0.44f},
                             {0.12f, 0.82f}});
    // The shield grown by 0.03 in a darker tone shows as an outline once the shield itself is
    // painted over it.
    p.Fill([shield, o = p.L(0.03f)](Vector2 q) { return shield(q) - o; }, Shade(dark, 0.55f));
    p.Grad(shield, dark, light, 0.05f, 0.95f);
    ShapeFn inner = p.Poly({{0.5f, 0.86f},
                            {0.78f, 0.76f},
                            {0.76f, 0.46f},
                            {0.66f, 0.27f},
                            {0.5f, 0.15f},
                            {0.34f, 0.27f},
                            {0.24f, 0.46f},
                            {0.22f, 0.76f}});
    p.Grad(inner, Shade(dark, 0.8f), Shade(dark, 1.1f), 0.15f, 0.86f);
    for (int i = 0; i < step; ++i) {
        // Chevrons stack upwards from y 0.34 in steps of 0.13. The third starts at 0.6 and its
        // arms end at 0.68, which leaves the space around 0.8 for the star.
        float y = 0.34f + i * 0.13f;
        p.Fill(Shape::Union(p.Line(0.33f, y + 0.08f, 0.5f, y, 0.035f),
                            p.Line(0.5f, y, 0.67f, y + 0.08f, 0.035f)),
               Shade(light, 1.2f));
    }
    // One star for ranks 7 to 9; ranks 10 to 12 add two smaller ones at the upper corners.
    if (tier >= 2) p.Fill(p.PolyV(StarPts({0.5f, 0.8f}, 0.09f, 0.04f)), Hex(0xFFF1A8));
    if (tier == 3) {
        p.Fill(p.PolyV(StarPts({0.22f, 0.88f}, 0.06f, 0.025f)), Hex(0xFFF1A8));
        p.Fill(p.PolyV(StarPts({0.78f, 0.88f}, 0.06f, 0.025f)), Hex(0xFFF1A8));
    }
    // Last, so the shine lies over chevrons and star alike, clipped to the inner panel.
    p.Fill(Shape::Intersect(inner, p.Oval(0.4f, 0.8f, 0.3f, 0.12f)), Color(1, 1, 1, 0.15f));
}

// A round face with big eyes: the base of the boss portraits and the set icons.
void Face(const Pen& p, Color skin, bool zombie) {
    p.Fill(p.Circle(0.5f, 0.4f, 0.3f), Shade(skin, 0.6f));
    p.Grad(p.Circle(0.5f, 0.4f, 0.27f), Shade(skin, 0.85f), Shade(skin, 1.1f), 0.13f, 0.67f);
    if (zombie) {
        // The eyes differ in size and height on purpose of the look: 0.075 at y 0.42 on the left,
        // 0.06 at y 0.4 on the right.
        p.Fill(p.Circle(0.4f, 0.42f, 0.075f), Hex(0xFFF5D6));
        p.Fill(p.Circle(0.61f, 0.4f, 0.06f), Hex(0xFFF5D6));
        p.Fill(p.Circle(0.41f, 0.42f, 0.03f), Hex(0xD0202A));
        p.Fill(p.Circle(0.6f, 0.4f, 0.025f), Hex(0xD0202A));
        p.Fill(p.Box(0.38f, 0.22f, 0.62f, 0.29f, 0.02f), Hex(0x3A1A1E));
        // Two teeth hang from the mouth's upper edge at y 0.29.
        for (float x : {0.44f, 0.52f}) p.Fill(p.Box(x, 0.25f, x + 0.04f, 0.29f), Hex(0xFFF5D6));
    } else {
        for (float x : {0.4f, 0.6f}) {
            p.Fill(p.Oval(x, 0.38f, 0.04f, 0.055f), kInk);
            p.Fill(p.Circle(x - 0.012f, 0.405f, 0.015f), kWhite);
        }
        p.Fill(p.Oval(0.3f, 0.3f, 0.045f, 0.025f), Hex(0xFF9C9C, 0.8f));
        p.Fill(p.Oval(0.7f, 0.3f, 0.045f, 0.025f), Hex(0xFF9C9C, 0.8f));
    }
}

// The background of the non-ability icons that use it. It fills nearly the whole canvas, so it has
// to be the first call of a drawing.
void Plate(const Pen& p, uint32_t colour) {
    p.Fill(p.Box(0.04f, 0.02f, 0.96f, 0.94f, 0.2f), Color(0, 0, 0, 0.25f), 3.0f);
    p.Grad(p.Box(0.04f, 0.04f, 0.96f, 0.96f, 0.2f), Shade(Hex(colour), 0.8f), Shade(Hex(colour), 1.2f), 0.04f,
           0.96f);
}

void Horns(const Pen& p, Color horn, float y, float spread) {
    // s mirrors the horn: it flips both the root and the sideways offsets. With spread 0.2 the
    // roots are at x 0.3 and 0.7 and the tips at 0.1 and 0.9. The dark shape is slightly larger
    // and stays visible as an edge behind the lighter one.
    for (int s : {-1, 1}) {
        float x = 0.5f + s * spread;
        p.Fill(
            p.Poly(
                {{x, y}, {x + s * 0.1f, y + 0.05f}, {x + s * 0.2f, y + 0.28f}, {x + s * 0.05f, y + 0.12f}}),
            Shade(horn, 0.7f));
        p.Fill(p.Poly({{x, y + 0.01f},
                       {x + s * 0.08f, y + 0.05f},
                       {x + s * 0.18f, y + 0.25f},
                       {x + s * 0.05f, y + 0.1f}}),
               horn);
    }
}

void CrownOn(const Pen& p, float cy, float w, Color gold, Color gem) {
    // cy is the crown's lower edge and w its half width there. cy = 0.62 with w = 0.22 spans x
    // 0.28 to 0.72 and peaks at y 0.86; the outer points lean out by another 0.03.
    float x0 = 0.5f - w, x1 = 0.5f + w;
    std::vector<Vector2> pts{{x0, cy},
                             {x1, cy},
                             {x1 + 0.03f, cy + 0.2f},
                             {0.5f + w * 0.5f, cy + 0.1f},
                             {0.5f, cy + 0.24f},
                             {0.5f - w * 0.5f, cy + 0.1f},
                             {x0 - 0.03f, cy + 0.2f}};
    p.Fill([f = p.PolyV(pts), o = p.L(0.02f)](Vector2 q) { return f(q) - o; }, Shade(gold, 0.55f));
    p.Grad(p.PolyV(pts), Shade(gold, 0.85f), Shade(gold, 1.25f), cy, cy + 0.24f);
    p.Fill(p.Circle(0.5f, cy + 0.07f, 0.035f), gem);
}

void OtherDrawers(std::vector<std::pair<std::string, Drawer>>& out) {
    const ZoneLook zones[] = {
        {0x8BCB6A, 0x5F6B73, 0xF2F2F2, 0xFF8A65, 0x64B5F6, 0x43A047},  // park city
        {0xE8C98A, 0x9C7B4E, 0xFFE0B2, 0xD7A25E, 0xF4A261, 0xE76F51},  // desert town
        {0xE3F2FD, 0x90A4AE, 0xFFFFFF, 0x81D4FA, 0xB39DDB, 0x4FC3F7},  // snow
        {0x2E3350, 0x14172A, 0x7C4DFF, 0x00E5FF, 0xFF4081, 0xFFEA00},  // neon night
        {0x5D4037, 0x3E2723, 0xFF7043, 0x8D6E63, 0xFFB74D, 0xFF3D00},  // volcano
        {0xF8BBD0, 0xCE93D8, 0xFFFFFF, 0x80DEEA, 0xFFF59D, 0xEC407A},  // candy
    };
    // Gives map_zone_1 to map_zone_6. The palette row is copied into the function because the
    // local array is gone by the time an icon is painted; i + 1 is both the id's number and the
    // pip count.
    for (int i = 0; i < 6; ++i)
        out.emplace_back("map_zone_" + std::to_string(i + 1),
                         [z = zones[i], i](const Pen& p) { Zone(p, z, i + 1); });
    out.emplace_back("map_coming_soon", [](const Pen& p) {
        Zone(p, {0xB0B6C0, 0x8C939E, 0xC9CED6, 0xC2C7CF, 0xBDC3CB, 0x9AA1AB}, 0);
        // A translucent dark veil over the grey city, painted before the padlock so the lock keeps
        // its full colour.
        p.Fill(p.Box(0.04f, 0.04f, 0.96f, 0.96f, 0.14f), Color(0.15f, 0.17f, 0.22f, 0.45f));
        // The upper part of a ring is the shackle and the two small boxes are its legs. The lock
        // body follows and covers their lower ends, since it reaches y 0.56 and they start at
        // 0.55.
        p.Fill(Shape::Intersect(p.Ring(0.5f, 0.58f, 0.15f, 0.06f), p.Box(0, 0.55f, 1, 1)), Hex(0xE0E4EA));
        p.Fill(p.Box(0.35f, 0.55f, 0.41f, 0.6f), Hex(0xE0E4EA));
        p.Fill(p.Box(0.59f, 0.55f, 0.65f, 0.6f), Hex(0xE0E4EA));
        p.Grad(p.Box(0.3f, 0.24f, 0.7f, 0.56f, 0.05f), Hex(0xE39A12), Hex(0xFFCF3A), 0.24f, 0.56f);
        p.Fill(Shape::Union(p.Circle(0.5f, 0.44f, 0.04f), p.Line(0.5f, 0.42f, 0.5f, 0.32f, 0.02f)),
               Hex(0x7A4A06));
    });

    out.emplace_back("upgrade_shield", [](const Pen& p) {
        Plate(p, 0x2F7FE0);
        ShapeFn s = p.Poly({{0.5f, 0.86f},
                            {0.8f, 0.74f},
                            {0.78f, 0.44f},
                            {0.66f, 0.24f},
                            {0.5f, 0.12f},
                            {0.34f, 0.24f},
                            {0.22f, 0.44f},
                            {0.2f, 0.74f}});
        Glyph(p, s, Hex(0xE8F3FF));
        // Covers only the right of the middle line, x 0.5 and up, which folds the shield into two
        // facets.
        p.Fill(p.Poly({{0.5f, 0.76f}, {0.7f, 0.68f}, {0.68f, 0.46f}, {0.5f, 0.24f}}), Hex(0x9CCBFF));
    });
    out.emplace_back("upgrade_speed", [](const Pen& p) {
        Plate(p, 0x2FB360);
        ShapeFn boot =
            Shape::Union(p.Box(0.34f, 0.3f, 0.56f, 0.74f, 0.05f), p.Box(0.34f, 0.2f, 0.8f, 0.38f, 0.08f));
        Glyph(p, boot, kWhite);
        // The sole shares the boot's bottom edge and full length, from x 0.34 to 0.8.
        p.Fill(p.Box(0.34f, 0.2f, 0.8f, 0.25f, 0.02f), Hex(0xE53935));
        for (float y : {0.46f, 0.58f, 0.7f}) Glyph(p, p.Line(0.12f, y, 0.26f, y, 0.025f), Hex(0xFFE45C));
    });
    out.emplace_back("upgrade_range", [](const Pen& p) {
        Plate(p, 0xF57C1F);
        Glyph(p, p.Ring(0.5f, 0.5f, 0.32f, 0.05f));
        Glyph(p, p.Ring(0.5f, 0.5f, 0.18f, 0.05f));
        Glyph(p, p.Circle(0.5f, 0.5f, 0.06f), Hex(0xE53935));
        // The tip at (0.86, 0.86) lies about 0.51 from the centre, well beyond the outer ring at
        // 0.32.
        Glyph(p, Arrow(p, {0.5f, 0.5f}, {0.86f, 0.86f}, 0.03f, 0.12f), Hex(0xFFE45C));
    });
    out.emplace_back("upgrade_bullets", [](const Pen& p) {
        Plate(p, 0x8E44D0);
        Glyph(p, Blade(p, 0.32f, 0.46f, 1.6f, 120));
        Glyph(p, Blade(p, 0.68f, 0.46f, 1.6f, 60));
        // The middle knife is painted last and larger, so it stands in front of the pair.
        Glyph(p, Blade(p, 0.5f, 0.5f, 1.7f, 90), Hex(0xFFE45C));
    });

    for (int r = 1; r <= 12; ++r) {
        char id[16];
        // Two digits give rank_01 to rank_12, so the ids also sort in rank order. The table entry
        // makes its own string, so the buffer can be reused on the next turn.
        std::snprintf(id, sizeof id, "rank_%02d", r);
        out.emplace_back(id, [r](const Pen& p) { Rank(p, r); });
    }

    out.emplace_back("boss_king", [](const Pen& p) {
        Plate(p, 0x5E2A84);
        Face(p, Hex(0x9FC48C), true);
        // The crown's edge at 0.62 is below the top of the head at 0.7, so it sits on the head
        // rather than floating above it.
        CrownOn(p, 0.62f, 0.22f, Hex(0xE2B43C), Hex(0xC62828));
    });
    out.emplace_back("boss_warlord", [](const Pen& p) {
        Plate(p, 0x7A2E1E);
        Face(p, Hex(0x9FC48C), true);
        // Horns come before the helmet, which hides their roots; swapping the two would set them
        // on top of the metal.
        Horns(p, Hex(0xEFEBE9), 0.56f, 0.2f);
        // A disc slightly larger than the face, cut off below y 0.5, makes a dome that covers the
        // brow and leaves the eyes free.
        p.Fill(Shape::Intersect(p.Circle(0.5f, 0.42f, 0.31f), p.Box(0, 0.5f, 1, 1)), Hex(0x616161));
        p.Fill(p.Box(0.47f, 0.3f, 0.53f, 0.62f, 0.02f), Hex(0x616161));
    });

    out.emplace_back("icon_set_ninja", [](const Pen& p) {
        Plate(p, 0x3F51B5);
        Face(p, Hex(0xFFD2AE), false);
        // The mask has the size of the face, with a slot from y 0.3 to 0.46 that leaves the eyes
        // at 0.38 visible.
        p.Fill(Shape::Subtract(p.Circle(0.5f, 0.4f, 0.3f), p.Box(0.2f, 0.3f, 0.8f, 0.46f, 0.05f)),
               Hex(0x232A4A));
        p.Fill(p.Box(0.19f, 0.5f, 0.81f, 0.58f, 0.03f), Hex(0x1A237E));
        p.Fill(p.Box(0.42f, 0.5f, 0.58f, 0.58f, 0.01f), Hex(0xECEFF1));
        p.Fill(p.Line(0.8f, 0.55f, 0.9f, 0.42f, 0.025f), Hex(0x1A237E));
    });
    out.emplace_back("icon_set_knight", [](const Pen& p) {
        Plate(p, 0x607D8B);
        p.Grad(p.Box(0.24f, 0.12f, 0.76f, 0.7f, 0.22f), Hex(0x9EAAB3), Hex(0xE6ECF0), 0.12f, 0.7f);
        p.Fill(p.Box(0.3f, 0.38f, 0.7f, 0.44f, 0.02f), kInk);
        // The nose ridge is painted over the visor slit and splits it into two eye openings.
        p.Fill(p.Box(0.47f, 0.16f, 0.53f, 0.44f), Hex(0x9EAAB3));
        p.Fill(p.Poly({{0.5f, 0.68f}, {0.62f, 0.92f}, {0.44f, 0.86f}, {0.36f, 0.74f}}), Hex(0xC62828));
    });
    out.emplace_back("icon_set_pirate", [](const Pen& p) {
        Plate(p, 0x00838F);
        Face(p, Hex(0xFFD2AE), false);
        // Exactly on the right eye that Face has drawn, so the patch hides it. The hat comes after
        // the strap and covers its upper end.
        p.Fill(p.Circle(0.6f, 0.38f, 0.07f), kInk);
        p.Fill(p.Line(0.26f, 0.56f, 0.76f, 0.36f, 0.015f), kInk);
        p.Fill(p.Poly({{0.08f, 0.6f}, {0.92f, 0.6f}, {0.78f, 0.78f}, {0.5f, 0.9f}, {0.22f, 0.78f}}),
               Hex(0x212121));
        p.Fill(p.Box(0.12f, 0.58f, 0.88f, 0.62f), Hex(0xE2B43C));
        p.Fill(p.Circle(0.5f, 0.74f, 0.06f), kWhite);
    });
    out.emplace_back("icon_set_astronaut", [](const Pen& p) {
        Plate(p, 0x1A237E);
        for (auto [x, y] : {std::pair{0.2f, 0.8f}, std::pair{0.82f, 0.7f}, std::pair{0.14f, 0.3f}})
            p.Fill(p.PolyV(StarPts({x, y}, 0.04f, 0.015f, 4)), kWhite);
        // The helmet stands in for a face: a shell, a blue visor, then a pale glint on the glass.
        p.Grad(p.Circle(0.5f, 0.46f, 0.33f), Hex(0xC9D1DA), kWhite, 0.13f, 0.79f);
        p.Grad(p.Oval(0.5f, 0.44f, 0.22f, 0.17f), Hex(0x0277BD), Hex(0x4FC3F7), 0.27f, 0.61f);
        p.Fill(p.Oval(0.42f, 0.52f, 0.07f, 0.035f), Color(1, 1, 1, 0.7f));
        p.Fill(p.Box(0.3f, 0.1f, 0.7f, 0.16f, 0.03f), Hex(0xFF7043));
    });
    out.emplace_back("icon_set_samurai", [](const Pen& p) {
        Plate(p, 0x212121);
        Face(p, Hex(0xFFD2AE), false);
        p.Fill(Shape::Intersect(p.Circle(0.5f, 0.42f, 0.32f), p.Box(0, 0.5f, 1, 1)), Hex(0xB71C1C));
        p.Fill(p.Box(0.12f, 0.46f, 0.88f, 0.53f, 0.03f), Hex(0x8E1C1C));
        // Taking a smaller disc, set 0.06 higher, out of the first leaves a crescent that opens
        // upwards.
        p.Fill(Shape::Subtract(p.Circle(0.5f, 0.78f, 0.16f), p.Circle(0.5f, 0.84f, 0.14f)), Hex(0xE2B43C));
    });
    out.emplace_back("icon_set_viking", [](const Pen& p) {
        Plate(p, 0x8D6E63);
        Face(p, Hex(0xFFD2AE), false);
        // The beard's upper edge at 0.28 stays below the eyes, whose lowest point is 0.325.
        p.Fill(p.Poly({{0.3f, 0.28f}, {0.7f, 0.28f}, {0.62f, 0.08f}, {0.5f, 0.04f}, {0.38f, 0.08f}}),
               Hex(0xF0A030));
        Horns(p, Hex(0xF5F5DC), 0.52f, 0.22f);
        p.Fill(Shape::Intersect(p.Circle(0.5f, 0.42f, 0.31f), p.Box(0, 0.5f, 1, 1)), Hex(0x9E9E9E));
        p.Fill(p.Box(0.47f, 0.32f, 0.53f, 0.6f, 0.02f), Hex(0x9E9E9E));
    });
    out.emplace_back("icon_set_santa", [](const Pen& p) {
        Plate(p, 0x2E7D32);
        Face(p, Hex(0xFFD2AE), false);
        p.Fill(p.Oval(0.5f, 0.16f, 0.22f, 0.1f), kWhite);
        p.Fill(p.Poly({{0.22f, 0.56f}, {0.78f, 0.56f}, {0.7f, 0.84f}, {0.86f, 0.72f}}), Hex(0xD32F2F));
        // The white brim comes after the red cone to cover its lower edge at 0.56; the bobble then
        // covers the folded tip.
        p.Fill(p.Box(0.18f, 0.52f, 0.82f, 0.62f, 0.05f), kWhite);
        p.Fill(p.Circle(0.86f, 0.7f, 0.07f), kWhite);
    });
}

// Built once, on the first call, and constant from then on, so the returned reference stays valid
// while the program runs. Entry order is the order in which ids lists them.
const std::vector<std::pair<std::string, Drawer>>& Drawers() {
    static const std::vector<std::pair<std::string, Drawer>> all = [] {
        std::vector<std::pair<std::string, Drawer>> v;
        AbilityDrawers(v);
        OtherDrawers(v);
        return v;
    }();
    return all;
}

}  // namespace

// Compares ids one by one and draws anew on every call, since nothing is cached here; IconLibrary
// keeps the results. An unknown id gives null.
std::shared_ptr<Sprite> IconPainter::Paint(std::string_view id, int size) {
    size = std::clamp(size, 16, 1024);
    for (const auto& [name, draw] : Drawers()) {
        if (name != id) continue;
        VectorCanvas canvas(size, size);
        // The drawing must finish before ToTexture reads the canvas. The Pen is a temporary that
        // lasts just for this call.
        draw(Pen{canvas, static_cast<float>(size)});
        auto sprite = Sprite::Create(canvas.ToTexture(), Vector4(0.0f), name);
        return sprite;
    }
    return nullptr;
}

std::vector<std::string> IconPainter::ids() {
    std::vector<std::string> out;
    for (const auto& [name, draw] : Drawers()) out.push_back(name);
    return out;
}

}  // namespace vantorel
