#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/types.h"
#include "engine/render/texture.h"

namespace vantorel {

// A shape as a signed distance in pixels: negative inside, positive outside. The shapes of
// Shape (and their unions, cuts and intersections) are true distances, which change by at most
// the distance moved; the canvas uses that to skip the blocks of pixels a shape cannot reach.
// Any other function (an estimate, a lambda of one's own) is evaluated at every pixel.
class ShapeFn {
  public:
    ShapeFn() = default;
    template <class F>
    requires std::is_invocable_r_v<float, F&, Vector2> &&
        (!std::is_same_v<std::decay_t<F>, ShapeFn>)ShapeFn(F f)
        : fn_(std::move(f)) {}
    static ShapeFn Distance(std::function<float(Vector2)> f) {
        ShapeFn s;
        s.fn_ = std::move(f);
        s.distance_ = true;
        return s;
    }
    float operator()(Vector2 p) const { return fn_(p); }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    // Whether the value is a true distance (changes by at most the distance moved).
    bool isDistance() const { return distance_; }

  private:
    std::function<float(Vector2)> fn_;
    bool distance_ = false;
};

// Simple shapes for drawing sprites at start. Coordinates are pixels, origin bottom-left.
struct Shape {
    static ShapeFn Circle(Vector2 centre, float radius);
    static ShapeFn Ring(Vector2 centre, float radius, float thickness);
    static ShapeFn RoundRect(Vector2 min, Vector2 max, float radius);
    static ShapeFn Polygon(std::vector<Vector2> points);
    // A thick line with round ends.
    static ShapeFn Capsule(Vector2 a, Vector2 b, float radius);
    static ShapeFn Ellipse(Vector2 centre, Vector2 radii);
    static ShapeFn Union(ShapeFn a, ShapeFn b);
    static ShapeFn Subtract(ShapeFn a, ShapeFn cut);
    static ShapeFn Intersect(ShapeFn a, ShapeFn b);
};

// A small CPU raster for generated sprites: shapes filled with anti-aliased edges and composited
// one over the other (straight alpha). Pixels are white-transparent to begin with, so edges
// filter cleanly when the sprite is tinted. The drawing steps are kept and carried out when a
// pixel is first read, and a texture made from the canvas paints itself when its pixels are
// first wanted: sprites built but never shown (every sprite of a headless run) cost no raster.
class VectorCanvas {
  public:
    VectorCanvas(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // `feather` widens the edge's soft band (pixels; 1 is a crisp anti-aliased edge).
    void Fill(const ShapeFn& shape, Color color, float feather = 1.0f);
    // A vertical gradient from `bottom` at y0 to `top` at y1.
    void FillGradient(const ShapeFn& shape, Color bottom, Color top, float y0, float y1,
                      float feather = 1.0f);
    // Cuts the shape out (makes it transparent).
    void Erase(const ShapeFn& shape, float feather = 1.0f);

    Color Pixel(int x, int y) const {
        Flush();
        return px_[static_cast<size_t>(y) * width_ + x];
    }
    std::shared_ptr<Texture> ToTexture() const;

  private:
    struct Step {
        enum class Kind { Fill, Gradient, Erase } kind;
        ShapeFn shape;
        Color color, top;
        float y0, y1, feather;
    };
    // Carries out the steps kept so far.
    void Flush() const;
    void Run(const Step& step);
    std::vector<uint8_t> Bytes() const;
    template <class ColorAt>
    void Paint(const ShapeFn& shape, float feather, ColorAt&& colorAt);
    // Calls `visit(x, y, d)` for every pixel the shape may cover (d: its distance there), in rows
    // from the bottom, left to right; the others have no cover at this feather.
    template <class Visit>
    void ForEachReached(const ShapeFn& shape, float feather, Visit&& visit);
    int width_, height_;
    // Empty until the first step is carried out.
    mutable std::vector<Color> px_;
    mutable std::vector<Step> pending_;
};

}  // namespace vantorel
