#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/types.h"

namespace vantorel {

class Texture;

// A picture being painted for an arena (facades, the ground): linear RGB colours, row 0 at the
// bottom as textures keep them.
class ArenaCanvas {
  public:
    ArenaCanvas(int width, int height, const Color& fill);

    int width() const { return width_; }
    int height() const { return height_; }
    Color& at(int x, int y) { return px_[static_cast<size_t>(y) * width_ + x]; }
    const Color& at(int x, int y) const { return px_[static_cast<size_t>(y) * width_ + x]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Pixels x0..x1-1, y0..y1-1 (clipped).
    void FillRect(int x0, int y0, int x1, int y1, const Color& c);
    // Blends `c` over a pixel by `amount` (0..1).
    void Blend(int x, int y, const Color& c, float amount);
    // The texture of the picture (repeating or clamped at its edges).
    std::shared_ptr<Texture> ToTexture(bool repeat) const;
    // The picture as RGBA8 bytes, rows bottom to top.
    std::vector<uint8_t> Bytes() const;

    // A steady pseudo-random value in -1..1 for a pixel, for grain and variation.
    static float Noise(int x, int y, uint32_t seed);
    static Color Shade(const Color& c, float factor);  // factor 1 = as is, < 1 darker, > 1 lighter
    static Color Mix(const Color& a, const Color& b, float t);

  private:
    int width_, height_;
    std::vector<Color> px_;
};

}  // namespace vantorel
