/*
 * Paints a recipe into an RGBA texture on the CPU. Each pixel is sampled at four points; at each
 * point the layers are laid over the base colour in their listed order, and the four results are
 * averaged. Coverage decides how strongly a layer shows at a point, mostly from a signed distance
 * that Cover turns into a soft edge. Positions run from 0 to 1 across the tile, and randomness
 * comes from hashing whole numbers with a seed, so a recipe paints the same picture each time.
 */
#include "game/presentation/texture_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/mathf.h"
#include "engine/render/texture.h"

namespace vantorel {

namespace {

// Also wraps negative input into the tile: -0.25 gives 0.75.
float Fract(float x) {
    return x - std::floor(x);
}

// The casts make the arithmetic unsigned, where overflow wraps by definition; with signed int it
// would be undefined.
uint32_t Hash(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float Rand(int x, int y, int seed) {
    // Keeps 24 bits, which a float holds exactly, and gives 0 to 1 with both ends included.
    return static_cast<float>(Hash(x, y, seed) & 0xFFFFFF) / 16777215.0f;
}

// Value noise that wraps every `cells` cells, so that it tiles.
float Noise(float u, float v, int cells, int seed) {
    cells = std::max(1, cells);
    float x = u * cells, y = v * cells;
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    auto at = [&](int i, int j) {
        // Adding cells before the second remainder handles negative indices: with 4 cells, -1
        // becomes 3 and 4 becomes 0.
        return Rand(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed);
    };
    // Smoothed weights have no slope at the cell borders, which hides the lattice.
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// Adds three octaves weighted 1, 0.5 and 0.25 and divides by their sum, 1.75, to stay within 0 to
// 1. Cells are rounded to a whole number and then doubled, so each octave still tiles.
float Fractal(float u, float v, float scale, int seed) {
    int cells = std::max(1, static_cast<int>(std::lround(scale)));
    float sum = 0, norm = 0, amp = 1;
    for (int o = 0; o < 3; ++o) {
        sum += Noise(u, v, cells << o, seed + o * 17) * amp;
        norm += amp;
        amp *= 0.5f;
    }
    return sum / norm;
}

// Coverage 0..1 of a signed distance (in pixels) with a one-pixel soft edge.
float Cover(float distancePixels) {
    // Half a pixel inside (-0.5) gives 1, the edge itself 0.5, and half a pixel outside 0.
    return Mathf::Clamp01(0.5f - distancePixels);
}

// Moves the colour towards src by its alpha times the coverage. The alpha of dst is left alone.
void Over(Color& dst, const Color& src, float coverage) {
    float a = src.a * Mathf::Clamp01(coverage);
    dst.r += (src.r - dst.r) * a;
    dst.g += (src.g - dst.g) * a;
    dst.b += (src.b - dst.b) * a;
}

// Returns the layer's strength at a point and sets its colour. `px` is the width of a pixel in
// tile units, so dividing a distance by it gives the pixels that Cover expects.
float Coverage(const TextureLayer& l, float u, float v, float px, Color& colour) {
    using K = TextureLayer::Kind;
    colour = l.color;
    const float along = l.axis == 0 ? u : v;
    switch (l.kind) {
        case K::Gradient: {
            // The floor on the divisor avoids dividing by 0 when from equals to.
            float t = Mathf::Clamp01((along - l.from) / std::max(1e-4f, l.to - l.from));
            colour = l.color + (l.color2 - l.color) * t;
            return 1.0f;
        }
        case K::Stripes: {
            float a = l.angle * Mathf::Deg2Rad;
            // Turned stripes stay seamless when the turn keeps whole periods on both axes.
            float cu = std::round(std::sin(a) * l.count), cv = std::round(std::cos(a) * l.count);
            // Rounding can change the number of stripes: count 4 at 45 degrees gives 3 periods on
            // each axis. `len` is the resulting number of periods per tile length, which turns the
            // distance below back into tile units.
            float len = std::max(1.0f, std::hypot(cu, cv));
            float s = Fract(u * cu + v * cv);
            // Distance to the nearest stripe edge, negative inside. With width 0.5, s = 0.1 gives
            // -0.1 and s = 0.9 gives 0.1, as the next stripe begins at 1.
            float sd = s < l.width ? -std::min(s, l.width - s) : std::min(s - l.width, 1.0f - s);
            return Cover(sd / len / px);
        }
        case K::Band: {
            float d = std::max(l.from - along, along - l.to);
            return Cover(d / px);
        }
        case K::Checker: {
            // With count 4, the point u 0.3, v 0.6 lies in square 1, 2; the sum is odd, so it is
            // painted.
            int i = static_cast<int>(std::floor(u * l.count)), j = static_cast<int>(std::floor(v * l.count));
            return ((i + j) & 1) ? 1.0f : 0.0f;
        }
        case K::Grid: {
            float gu = Fract(u * l.count), gv = Fract(v * l.count);
            float d = std::min({gu, 1 - gu, gv, 1 - gv}) / l.count;  // in tile units
            // Width is the full line as a share of a cell, half of it on either side of the
            // border. Count 8 and width 0.1 give a half-line of 0.00625 of the tile.
            return Cover((d - l.width * 0.5f / l.count) / px);
        }
        case K::Dots: {
            float row = std::floor(v * l.count);
            float shift = l.stagger && (static_cast<int>(row) & 1) ? 0.5f : 0.0f;
            float cu = Fract(u * l.count + shift) - 0.5f, cv = Fract(v * l.count) - 0.5f;
            // Width is the dot's radius here, measured in cells.
            float d = (std::hypot(cu, cv) - l.width) / l.count;
            return Cover(d / px);
        }
        case K::Scales: {
            float rows = l.count;
            float row = std::floor(v * rows);
            float shift = (static_cast<int>(row) & 1) ? 0.5f : 0.0f;
            float cu = Fract(u * l.count + shift) - 0.5f, cv = Fract(v * rows);
            // An arc opening downwards in each cell: the scale's rim.
            float r = std::hypot(cu, cv - 1.0f);
            // The rim is a ring of radius 0.55 around the middle of the cell's v = 1 edge, and
            // width is its thickness.
            float d = std::fabs(r - 0.55f) - l.width * 0.5f;
            return Cover(d / l.count / px);
        }
        case K::Noise: {
            float n = Fractal(u, v, l.scale, l.seed);
            return n * l.amount;
        }
        case K::Blobs: {
            float n = Fractal(u, v, l.scale, l.seed);
            // A steep ramp: coverage goes from 0 to 1 while the noise rises by 1/24 above the
            // threshold, which leaves blobs with narrow soft borders.
            return Mathf::Clamp01((n - l.threshold) * 24.0f);
        }
        case K::Sparkle: {
            float best = 0;
            int n = std::max(1, static_cast<int>(l.count));
            for (int k = 0; k < n; ++k) {
                // The second argument selects separate random values for the star's u, v and size.
                float cx = Rand(k, 1, l.seed), cy = Rand(k, 2, l.seed);
                // Measures the short way round the tile, so stars cross its borders: u 0.95 and
                // centre 0.05 are 0.1 apart.
                float dx = std::fabs(Fract(u - cx + 0.5f) - 0.5f),
                      dy = std::fabs(Fract(v - cy + 0.5f) - 0.5f);
                float s = l.width * (0.6f + 0.4f * Rand(k, 3, l.seed));
                // A four-point star: thin along each axis, a small core.
                float star = std::min(dx * 6 + dy, dy * 6 + dx) - s;
                // Taking the strongest star keeps overlapping ones from adding up.
                best = std::max(best, Cover(star / px));
            }
            return best;
        }
    }
    return 0.0f;
}

}  // namespace

std::shared_ptr<Texture> TexturePainter::Paint(const TextureRecipe& recipe) {
    const int n = std::clamp(recipe.size, 8, 512);
    std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4);
    const float pixel = 1.0f / n;
    // Four samples per pixel keep thin stripes and rims smooth at small sizes.
    const float offs[4][2] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            Color sum(0.0f);
            for (const auto& o : offs) {
                float u = (x + o[0]) * pixel, v = (y + o[1]) * pixel;
                // Each sample starts from the base and must take the layers in order, as later
                // ones cover earlier ones.
                Color c = recipe.base;
                for (const TextureLayer& l : recipe.layers) {
                    Color lc;
                    float cov = Coverage(l, u, v, pixel, lc);
                    Over(c, lc, cov);
                }
                sum += c;
            }
            sum *= 0.25f;
            uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
            p[0] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(sum.r) * 255));
            p[1] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(sum.g) * 255));
            p[2] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(sum.b) * 255));
            // Alpha comes from the base alone, so a layer's alpha sets how strongly it paints and
            // never makes the texture see-through.
            p[3] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(recipe.base.a) * 255));
        }
    auto t = Texture::FromPixels(n, n, std::move(px));
    // Repeating matches the patterns above, which wrap their coordinates at the tile's borders.
    t->repeat = true;
    t->filterPoint = recipe.filterPoint;
    return t;
}

}  // namespace vantorel
