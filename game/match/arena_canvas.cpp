/*
 * Holds a picture as a row-by-row array of float colours and converts it to bytes only on export.
 * FillRect and Blend check their coordinates, while at() indexes the array directly, so its
 * callers must stay inside. Colours may leave 0..1 while painting, since Bytes clamps them.
 */
#include "game/match/arena_canvas.h"

#include <algorithm>

#include "engine/render/texture.h"

namespace vantorel {

ArenaCanvas::ArenaCanvas(int width, int height, const Color& fill)
    : width_(width), height_(height), px_(static_cast<size_t>(width) * height, fill) {}

void ArenaCanvas::FillRect(int x0, int y0, int x1, int y1, const Color& c) {
    // A rectangle wholly outside ends up with its start at or past its end, so the loops don't
    // run.
    x0 = std::max(0, x0), y0 = std::max(0, y0);
    x1 = std::min(width_, x1), y1 = std::min(height_, y1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) at(x, y) = c;
}

void ArenaCanvas::Blend(int x, int y, const Color& c, float amount) {
    if (!inside(x, y)) return;
    Color& p = at(x, y);
    p = Mix(p, c, amount);
}

std::vector<uint8_t> ArenaCanvas::Bytes() const {
    std::vector<uint8_t> rgba(px_.size() * 4);
    for (size_t i = 0; i < px_.size(); ++i)
        for (int k = 0; k < 4; ++k)
            rgba[i * 4 + k] = static_cast<uint8_t>(std::clamp(px_[i][k], 0.0f, 1.0f) * 255.0f + 0.5f);
    return rgba;
}

std::shared_ptr<Texture> ArenaCanvas::ToTexture(bool repeat) const {
    auto t = Texture::FromPixels(width_, height_, Bytes());
    t->repeat = repeat;
    return t;
}

// Unsigned arithmetic wraps, so negative coordinates work too. The low 16 bits, 0..65535, divided
// by 32767.5 less 1 give -1..1.
float ArenaCanvas::Noise(int x, int y, uint32_t seed) {
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.0f;
}

Color ArenaCanvas::Shade(const Color& c, float f) {
    return Color(c.r * f, c.g * f, c.b * f, c.a);
}

Color ArenaCanvas::Mix(const Color& a, const Color& b, float t) {
    return a + (b - a) * t;
}

}  // namespace vantorel
