/*
 * Paints the picture of an arena's ground pixel by pixel in memory and turns it into a texture.
 * Paint() picks a scale, builds one Painter and calls its passes in a fixed order, each painting
 * over what the earlier ones left. The passes share one canvas and one list of roadways. To draw
 * an area, a street or a building's shadow, a pass makes a rectangle of it, visits the pixels near
 * it and turns the signed distance to its edge into a blend weight or a shade.
 */
#include "game/match/arena_ground_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"
#include "engine/render/gl_context.h"
#include "engine/render/texture.h"
#include "game/match/arena_canvas.h"
#include "game/match/arena_geometry.h"

namespace vantorel {

namespace {

// A kerb lies outside the edge it borders, so it takes its width from the surrounding ground and
// leaves the roadway or area at full size.
constexpr float kCurb = 0.25f;   // kerb stone width, metres
constexpr float kLine = 0.16f;   // lane marking width
constexpr float kDash = 3.0f;    // dash and gap length
constexpr float kZebra = 0.55f;  // zebra stripe width (and gap)
constexpr float kZebraLength = 3.2f;
constexpr float kShadow = 1.1f;  // contact shadow reach round buildings

// A rectangle with its axes worked out once: the painter asks a million times per picture.
struct Shape {
    // The axes and half size are copies taken here, so changing `rect` afterwards would not move
    // the shape.
    explicit Shape(const ArenaRect& r) : rect(r), c(r.center), x(r.xAxis()), z(r.zAxis()), half(r.half) {}
    ArenaRect rect;
    Vector2 c, x, z, half;
    // Projects the offset from the centre onto both axes; the result's y runs along the
    // rectangle's own z. The axes must be perpendicular unit vectors for the result to stay in
    // metres.
    Vector2 Local(const Vector2& p) const {
        const Vector2 d = p - c;
        return Vector2(d.x * x.x + d.y * x.y, d.x * z.x + d.y * z.y);
    }
    // Folds the point into one quadrant, shrinks the box by the corner radius, measures to that
    // smaller box and takes the radius off again. With half (4, 2), corner 1 and local point (5,
    // 0): qx = 2, qz = -1, so the result is 2 + 0 - 1 = 1 m outside. The radius is held to the
    // shorter half side, as the inner box would otherwise have a negative size.
    float Distance(const Vector2& p, float corner = 0.0f) const {
        const Vector2 l = glm::abs(Local(p));
        const float r = std::min(corner, std::min(half.x, half.y));
        const float qx = l.x - (half.x - r), qz = l.y - (half.y - r);
        const float ox = std::max(qx, 0.0f), oz = std::max(qz, 0.0f);
        return std::sqrt(ox * ox + oz * oz) + std::min(std::max(qx, qz), 0.0f) - r;
    }
};

class Painter {
  public:
    // The canvas size is rounded to whole pixels and is at least 1 × 1. The roadways are prepared
    // here, once, because the passes test them again and again for single pixels.
    Painter(const ArenaLayout& l, float ppm)
        : l_(l),
          ppm_(ppm),
          c_(std::max(1, static_cast<int>(std::round(l.groundSize.x * ppm))),
             std::max(1, static_cast<int>(std::round(l.groundSize.y * ppm))), l.groundColors.pavement) {
        for (const ArenaStreet& st : l.streets)
            roads_.emplace_back(ArenaRect::Segment(st.from, st.to, st.width));
    }

    ArenaCanvas& canvas() { return c_; }

    // Gives the pixel's centre, hence the 0.5. It divides by the canvas size rather than using
    // ppm_, so the picture spans the ground exactly even when the size was rounded. On 100 m
    // painted with 800 pixels, pixel 0 lies at -50 + 0.5 × 0.125 = -49.9375.
    Vector2 World(int x, int y) const {
        return Vector2(-l_.groundSize.x * 0.5f + (x + 0.5f) * l_.groundSize.x / c_.width(),
                       -l_.groundSize.y * 0.5f + (y + 0.5f) * l_.groundSize.y / c_.height());
    }

    // Calls f(x, y, worldPoint) for the pixels of a rectangle's bounds grown by `grow` metres.
    template <class F>
    void ForEach(const ArenaRect& r, float grow, F&& f) {
        Vector2 lo, hi;
        r.Bounds(lo, hi);
        lo -= Vector2(grow), hi += Vector2(grow);
        // The extra pixels at both ends make up for the cast cutting off fractions. The clamping
        // keeps f on the canvas when a shape reaches past the ground's edge, so f may write to its
        // pixel without a check.
        const int x0 = std::max(0, static_cast<int>((lo.x + l_.groundSize.x * 0.5f) * ppm_) - 1);
        const int x1 = std::min(c_.width(), static_cast<int>((hi.x + l_.groundSize.x * 0.5f) * ppm_) + 2);
        const int y0 = std::max(0, static_cast<int>((lo.y + l_.groundSize.y * 0.5f) * ppm_) - 1);
        const int y1 = std::min(c_.height(), static_cast<int>((hi.y + l_.groundSize.y * 0.5f) * ppm_) + 2);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) f(x, y, World(x, y));
    }

    // Coverage of a pixel by a shape whose signed distance is d (metres): anti-aliased edges.
    float Cover(float d) const { return Mathf::Clamp01(0.5f - d * ppm_); }

    void Pavement() {
        const Color base = l_.groundColors.pavement;
        for (int y = 0; y < c_.height(); ++y)
            for (int x = 0; x < c_.width(); ++x) {
                const Vector2 w = World(x, y);
                // Paving slabs of 2 m with faint joints.
                const float fx = std::abs(std::fmod(w.x + 1000.0f, 2.0f) - 1.0f);
                const float fz = std::abs(std::fmod(w.y + 1000.0f, 2.0f) - 1.0f);
                // Both fx and fz reach 1 on even metres, so a joint is about one pixel wide at
                // every scale. The 1000 added above keeps fmod's argument positive, since fmod
                // keeps the sign of its input; being a multiple of 2, it doesn't move the joints.
                const float joint = std::max(fx, fz) > 1.0f - 0.5f / ppm_ ? 0.93f : 1.0f;
                c_.at(x, y) = ArenaCanvas::Shade(base, joint * (1.0f + 0.02f * ArenaCanvas::Noise(x, y, 11)));
            }
    }

    void Area(const ArenaArea& a) {
        const ArenaRect r{a.center, a.size * 0.5f, a.rotation};
        const Shape shape(r);
        const ArenaGroundColors& g = l_.groundColors;
        const bool edged = a.kind == ArenaAreaKind::Park || a.kind == ArenaAreaKind::Water;
        ForEach(r, kCurb + 0.2f, [&](int x, int y, const Vector2& w) {
            const float d = shape.Distance(w, a.corner);
            if (edged) {
                // The kerb is a shape grown by kCurb and filled completely. The surface blended
                // over it below leaves just the outer ring visible, so this must come first.
                const float rim = Cover(d - kCurb);
                if (rim > 0) c_.Blend(x, y, g.curb, rim);
            }
            const float cover = Cover(d);
            if (cover <= 0) return;
            const Vector2 loc = shape.Local(w);
            Color col;
            switch (a.kind) {
                case ArenaAreaKind::Park: {
                    // Cells of 3 m share one tone. Adding 500 keeps the values positive, where the
                    // cast rounds down; around zero it would otherwise merge two cells into one of
                    // double width.
                    const float patch = ArenaCanvas::Noise(static_cast<int>(w.x / 3.0f + 500),
                                                           static_cast<int>(w.y / 3.0f + 500), 5);
                    col = ArenaCanvas::Shade(g.grass,
                                             0.97f + 0.05f * patch + 0.04f * ArenaCanvas::Noise(x, y, 3));
                    // Darkest at the edge (0.88) and back to the plain tone 0.9 m inside: at d =
                    // -0.45 the factor is 1 - 0.12 × 0.5 = 0.94.
                    col = ArenaCanvas::Shade(col,
                                             1.0f - 0.12f * Mathf::Clamp01(1.0f + d / 0.9f));  // darker rim
                    break;
                }
                case ArenaAreaKind::Plaza: {
                    const float tile = 1.5f;
                    // Tiles follow the area's own axes and so turn with it. floor, unlike a cast,
                    // also works left of the centre: loc.x = -0.3 gives tile -1 at fraction 0.8.
                    const int tx = static_cast<int>(std::floor(loc.x / tile)),
                              tz = static_cast<int>(std::floor(loc.y / tile));
                    const float fx = loc.x / tile - tx, fz = loc.y / tile - tz;
                    const bool grout = fx < 0.06f || fz < 0.06f;
                    col = ((tx + tz) & 1) ? g.plaza : ArenaCanvas::Shade(g.plaza, 0.93f);
                    if (grout) col = ArenaCanvas::Shade(g.plaza, 0.82f);
                    col = ArenaCanvas::Shade(col, 1.0f + 0.02f * ArenaCanvas::Noise(x, y, 9));
                    break;
                }
                case ArenaAreaKind::Path:
                    col = ArenaCanvas::Shade(g.path, 1.0f + 0.06f * ArenaCanvas::Noise(x, y, 4));
                    break;
                case ArenaAreaKind::Sand:
                    col = ArenaCanvas::Shade(g.sand, 1.0f + 0.04f * ArenaCanvas::Noise(x, y, 6));
                    break;
                case ArenaAreaKind::Pavement:
                    col = ArenaCanvas::Shade(g.pavement, 1.04f + 0.02f * ArenaCanvas::Noise(x, y, 8));
                    break;
                case ArenaAreaKind::Parking: {
                    col = ArenaCanvas::Shade(g.asphalt, 1.05f + 0.04f * ArenaCanvas::Noise(x, y, 2));
                    const float bay = 2.8f;
                    // A line starts every 2.8 m along the area's own x. The offset is a whole
                    // number of bays, so it makes the value positive without shifting the lines.
                    // The strip within 1 m of the middle stays bare as the lane between the two
                    // rows.
                    const float f = std::fmod(loc.x + 1000.0f * bay, bay);
                    const bool inRow = std::abs(loc.y) > 1.0f;
                    if (inRow && f < kLine * 1.2f) col = g.marking;
                    break;
                }
                case ArenaAreaKind::Water: {
                    // 0 at the shore and 1 from 6 m inwards, so the colour runs from the lighter
                    // to the darker shade.
                    const float depth = Mathf::Clamp01(-d / 6.0f);
                    col = ArenaCanvas::Mix(ArenaCanvas::Shade(g.water, 1.12f),
                                           ArenaCanvas::Shade(g.water, 0.85f), depth);
                    // Short ripples, one in about half of the 3 × 1.5 m cells.
                    const int cx = static_cast<int>(std::floor(w.x / 3.0f)),
                              cz = static_cast<int>(std::floor(w.y / 1.5f));
                    if (ArenaCanvas::Noise(cx, cz, 31) > 0.0f) {
                        // The cell's own noise shifts the ripple off its centre, so the ripples
                        // don't line up. Each pixel works this out afresh from the cell number,
                        // which gives the same ripple for every pixel of the cell.
                        const float ox = (cx + 0.5f + 0.3f * ArenaCanvas::Noise(cx, cz, 32)) * 3.0f;
                        const float oz = (cz + 0.5f + 0.25f * ArenaCanvas::Noise(cx, cz, 33)) * 1.5f;
                        const float along = std::abs(w.x - ox) / 0.8f;
                        if (along < 1.0f && std::abs(w.y - oz) < 0.07f * (1.0f - along * along) + 0.5f / ppm_)
                            col = ArenaCanvas::Mix(col, Color(1, 1, 1, 1), 0.35f * (1.0f - along));
                    }
                    break;
                }
            }
            c_.Blend(x, y, col, cover);
        });
    }

    // Pavements of all streets go down before any roadway; done street by street, a later street's
    // pavement would cover an earlier one's asphalt at their crossing.
    void StreetBeds() {
        const ArenaGroundColors& g = l_.groundColors;
        for (const ArenaStreet& s : l_.streets) {
            const ArenaRect walk = ArenaRect::Segment(s.from, s.to, s.width + 2.0f * s.sidewalk);
            const Shape shape(walk);
            const Color side = ArenaCanvas::Shade(g.pavement, 1.05f);
            ForEach(walk, 0.0f, [&](int x, int y, const Vector2& w) {
                const float cover = Cover(shape.Distance(w));
                if (cover > 0)
                    c_.Blend(x, y, ArenaCanvas::Shade(side, 1.0f + 0.02f * ArenaCanvas::Noise(x, y, 12)),
                             cover);
            });
        }
        for (size_t i = 0; i < l_.streets.size(); ++i) {
            const ArenaStreet& s = l_.streets[i];
            const Shape& road = roads_[i];
            ForEach(road.rect, kCurb + 0.1f, [&](int x, int y, const Vector2& w) {
                const float d = road.Distance(w);
                const float curb = Cover(d - kCurb);
                // Within another street's roadway the kerb is left out, which opens it at
                // junctions.
                if (curb > 0 && !InOtherRoad(w, &s)) c_.Blend(x, y, g.curb, curb);
                const float cover = Cover(d);
                if (cover > 0) c_.Blend(x, y, Road(s, road, w, x, y), cover);
            });
        }
        // Kerbs belong to no junction: redraw the asphalt of the junctions over them.
        for (size_t i = 0; i < roads_.size(); ++i) {
            const ArenaStreet* street = &l_.streets[i];
            const Shape& road = roads_[i];
            ForEach(road.rect, 0.0f, [&](int x, int y, const Vector2& w) {
                // Only pixels that Cover() counts as fully inside are overwritten, since this is
                // an assignment and not a blend; the soft edges from the loop above stay. Where
                // two roadways overlap, the later street's surface shows.
                if (road.Distance(w) < -0.5f / ppm_) c_.at(x, y) = Road(*street, road, w, x, y);
            });
        }
    }

    // The roadway's surface at a point: asphalt with grain, or cobbles in offset rows.
    Color Road(const ArenaStreet& s, const Shape& road, const Vector2& w, int x, int y) const {
        const Color& base = l_.groundColors.asphalt;
        if (s.surface == StreetSurface::Asphalt)
            return ArenaCanvas::Shade(base, 1.0f + 0.05f * ArenaCanvas::Noise(x, y, 1));
        const Vector2 loc = road.Local(w);
        const float rowLen = 0.5f, stone = 0.62f;
        const int row = static_cast<int>(std::floor(loc.y / rowLen));
        // Every other row moves by half a stone (0.31 m), so the joints don't run through. At
        // local (0.1, 0.7) the row is 1 and (0.1 + 0.31) / 0.62 = 0.66, which is inside stone 0 of
        // that row.
        const float shift = (row & 1) ? stone * 0.5f : 0.0f;
        const int col = static_cast<int>(std::floor((loc.x + shift) / stone));
        const float fz = loc.y / rowLen - row, fx = (loc.x + shift) / stone - col;
        if (fz < 0.12f || fx < 0.08f) return ArenaCanvas::Shade(base, 0.72f);
        const float tone = 0.93f + 0.12f * (ArenaCanvas::Noise(row, col, 21) * 0.5f + 0.5f);
        return ArenaCanvas::Shade(base, tone + 0.03f * ArenaCanvas::Noise(x, y, 22));
    }

    // The street to leave out is found by address, so `self` must point into the layout's own
    // list; a copy would count as another road. A positive `grow` also accepts points that far
    // outside a roadway.
    bool InOtherRoad(const Vector2& w, const ArenaStreet* self, float grow = 0.0f) const {
        for (size_t i = 0; i < roads_.size(); ++i) {
            if (&l_.streets[i] == self) continue;
            if (roads_[i].Distance(w) < grow) return true;
        }
        return false;
    }

    // Lane lines stop short of a junction, and before its zebra crossings when the street has them.
    bool NearJunction(const Vector2& w, const ArenaStreet& s) const {
        for (size_t i = 0; i < roads_.size(); ++i) {
            const ArenaStreet& o = l_.streets[i];
            if (&o == &s) continue;
            // Must agree with `reach` in Crosswalks(). At a right-angled crossing with a 2 m
            // sidewalk, the zebra lies 2.6 to 5.8 m from the other roadway's edge, and the lane
            // line ends at 6.2 m, 0.4 m before it.
            const float clear = s.crosswalks ? o.sidewalk + 0.6f + kZebraLength + 0.4f : 0.6f;
            if (roads_[i].Distance(w) < clear) return true;
        }
        return false;
    }

    void Markings() {
        const Color m = l_.groundColors.marking;
        for (size_t i = 0; i < l_.streets.size(); ++i) {
            const ArenaStreet& s = l_.streets[i];
            if (s.marking == StreetMarking::None) continue;
            const Shape& road = roads_[i];
            ForEach(road.rect, 0.0f, [&](int x, int y, const Vector2& w) {
                if (road.Distance(w) > -0.3f || NearJunction(w, s)) return;
                const Vector2 loc = road.Local(w);  // x across, y along
                // Measured from the street's end instead of its middle, so it is positive for the
                // fmod below. With 3 m dashes, 7 m falls at 1 m of the second period and is
                // painted, while 4 m falls in a gap.
                const float along = loc.y + road.half.y;
                float cover = 0;
                if (s.marking == StreetMarking::Dashed) {
                    if (std::fmod(along, 2.0f * kDash) < kDash) cover = Cover(std::abs(loc.x) - kLine * 0.5f);
                } else if (s.marking == StreetMarking::Double) {
                    cover = std::max(Cover(std::abs(loc.x - 0.18f) - kLine * 0.5f),
                                     Cover(std::abs(loc.x + 0.18f) - kLine * 0.5f));
                }
                if (cover > 0) c_.Blend(x, y, m, cover * 0.9f);
            });
        }
    }

    // Zebra crossings on each street just before every junction with another street.
    void Crosswalks() {
        const Color m = l_.groundColors.marking;
        for (const ArenaStreet& s : l_.streets) {
            if (!s.crosswalks) continue;
            const ArenaRect road = ArenaRect::Segment(s.from, s.to, s.width);
            const Vector2 dir = road.zAxis();
            for (const ArenaStreet& o : l_.streets) {
                if (&o == &s) continue;
                Vector2 hit;
                if (!Cross(s, o, hit)) continue;
                // Distance from the crossing point to the zebra's middle. An other street 8 m wide
                // with a 2 m sidewalk gives 4 + 2 + 0.6 + 1.6 = 8.2 m.
                const float reach = (o.width * 0.5f + o.sidewalk) + 0.6f + kZebraLength * 0.5f;
                for (float side : {-1.0f, 1.0f}) {
                    ArenaRect zebra{hit + dir * (reach * side),
                                    Vector2(s.width * 0.5f - 0.5f, kZebraLength * 0.5f), road.rotation};
                    // Where the street ends at the junction, the zebra on the far side would lie
                    // beyond its roadway, so a T junction gets one on this street instead of two.
                    if (road.Distance(zebra.center) > 0) continue;
                    const Shape z(zebra);
                    ForEach(zebra, 0.0f, [&](int x, int y, const Vector2& w) {
                        if (z.Distance(w) > 0 || InOtherRoad(w, &s)) return;
                        const float across = z.Local(w).x + zebra.half.x;
                        // Stripes are counted from the zebra's side edge, so each crossing starts
                        // with a full stripe there.
                        if (std::fmod(across, 2.0f * kZebra) < kZebra) c_.Blend(x, y, m, 0.92f);
                    });
                }
            }
        }
    }

    // Where the centre lines of two streets cross, within both.
    static bool Cross(const ArenaStreet& a, const ArenaStreet& b, Vector2& out) {
        // Solves a.from + r·t = b.from + s·u with cross products. For a from (-10, 0) to (10, 0)
        // and b from (5, -5) to (5, 5): den = 200, t = 150 / 200 = 0.75, u = 0.5 and the hit is
        // (5, 0). Parallel streets have den near 0 and count as not crossing.
        const Vector2 r = a.to - a.from, s = b.to - b.from;
        const float den = r.x * s.y - r.y * s.x;
        if (std::abs(den) < 1e-4f) return false;
        const Vector2 q = b.from - a.from;
        const float t = (q.x * s.y - q.y * s.x) / den, u = (q.x * r.y - q.y * r.x) / den;
        // The ends count, so a street meeting another at a T has to reach its centre line to be
        // found.
        if (t < 0 || t > 1 || u < 0 || u > 1) return false;
        out = a.from + r * t;
        return true;
    }

    void BuildingShadows() {
        for (const ArenaBuilding& b : l_.buildings) {
            const ArenaRect r{b.position, Vector2(b.size.x, b.size.z) * 0.5f, b.rotation};
            const Shape shape(r);
            ForEach(r, kShadow, [&](int x, int y, const Vector2& w) {
                const float d = shape.Distance(w);
                if (d > kShadow) return;
                const float t = 1.0f - Mathf::Clamp01(d / kShadow);
                Color& p = c_.at(x, y);
                // Multiplies what is already painted, so this pass must run last to darken
                // markings too, and neighbouring shadows add up. The factor is 0.72 at the wall
                // and under the building, and 1 - 0.28 × 0.25 = 0.93 at 0.55 m.
                p = ArenaCanvas::Shade(p, 1.0f - 0.28f * t * t);
            });
        }
    }

  private:
    // Held by reference: the layout must outlive the painter, and its streets must stay where they
    // are while it works.
    const ArenaLayout& l_;
    float ppm_;
    ArenaCanvas c_;
    std::vector<Shape> roads_;  // the streets' roadways, in layout order
};

}  // namespace

std::shared_ptr<Texture> ArenaGroundPainter::Plain(const ArenaLayout& layout) {
    return ArenaCanvas(1, 1, layout.groundColors.pavement).ToTexture(false);
}

// The longer side decides, and the scale is never raised above the layout's own. At 8 pixels per
// metre, 200 m is cut to 1024 / 200 = 5.12, or 2.56 on a software rasterizer, while 100 m keeps
// its 8.
float ArenaGroundPainter::PixelsPerMetre(const ArenaLayout& layout) {
    const float side = std::max(layout.groundSize.x, layout.groundSize.y);
    const int most = GLContext::isSoftware() ? kMaxPixelsSoftware : kMaxPixels;
    return std::min(static_cast<float>(layout.pixelsPerMetre), static_cast<float>(most) / side);
}

std::shared_ptr<Texture> ArenaGroundPainter::Paint(const ArenaLayout& layout) {
    Painter p(layout, PixelsPerMetre(layout));
    p.Pavement();
    // Areas are painted in layout order, so a later one covers an earlier one. Water waits until
    // the streets are down, because they would otherwise cover it.
    for (const ArenaArea& a : layout.areas)
        if (a.kind != ArenaAreaKind::Water) p.Area(a);
    p.StreetBeds();
    for (const ArenaArea& a : layout.areas)
        if (a.kind == ArenaAreaKind::Water) p.Area(a);
    p.Markings();
    p.Crosswalks();
    p.BuildingShadows();
    std::shared_ptr<Texture> ground = p.canvas().ToTexture(false);
    ground->dropPixelsOnUpload = true;  // only ever drawn, and made again with the scene
    return ground;
}

}  // namespace vantorel
