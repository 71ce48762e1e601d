/*
 * Draws text into a coverage map, spreads a copy of that map to make the rim, then blends both
 * into one RGBA texture. Paint walks the text twice, once to measure it and once to draw it, and
 * both walks must advance the pen by the same rules or the letters won't fit the picture. Coverage
 * stays in floats from 0 to 1, top row first, until the final loop converts it to bytes and flips
 * the rows.
 */
#include "game/match/floor_sign_painter.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/font.h"
#include "engine/ui/utf8.h"

namespace vantorel {

namespace {

// The largest value over a run of 2r+1 pixels along one axis: a square dilation done as two
// passes, cheap enough for a sign at start-up.
void Dilate(std::vector<float>& v, int w, int h, int r, bool alongX) {
    // Reads come from a copy because writing in place would let a maximum travel down the line.
    // With r = 1, 0 1 0 0 must become 1 1 1 0; in place, the last pixel would turn to 1 as well.
    const std::vector<float> in = v;
    const int n = alongX ? w : h;
    for (int line = 0; line < (alongX ? h : w); ++line)
        for (int i = 0; i < n; ++i) {
            float best = 0;
            for (int k = std::max(0, i - r); k <= std::min(n - 1, i + r); ++k)
                best = std::max(best, in[alongX ? line * w + k : k * w + line]);
            v[alongX ? line * w + i : i * w + line] = best;
        }
}

}  // namespace

std::shared_ptr<Texture> FloorSignPainter::Paint(const std::string& text, const Color& color, float& aspect) {
    // Set before the early return, so the caller has a usable ratio even when no picture is made.
    aspect = 1.0f;
    std::shared_ptr<Font> font = Font::Default(true);
    if (!font || text.empty()) return nullptr;
    const stbtt_fontinfo& info = font->info();
    const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(kGlyphPixels));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const std::vector<uint32_t> codepoints = Utf8::Decode(text);

    // Lay the line out first, to size the picture.
    float pen = 0;
    for (size_t i = 0; i < codepoints.size(); ++i) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, static_cast<int>(codepoints[i]), &advance, &bearing);
        pen += advance * scale;
        if (i + 1 < codepoints.size())
            pen += scale * stbtt_GetCodepointKernAdvance(&info, static_cast<int>(codepoints[i]),
                                                         static_cast<int>(codepoints[i + 1]));
    }
    // Room on each side for the rim to spread, plus 4 pixels: 11 in all.
    const int pad = kRim + 4;
    const int w = static_cast<int>(std::ceil(pen)) + 2 * pad;
    // The font's descent is negative below the baseline, so subtracting it adds to the height.
    const int h = static_cast<int>(std::ceil((ascent - descent) * scale)) + 2 * pad;
    const float baseline = pad + ascent * scale;  // from the top row

    std::vector<float> ink(static_cast<size_t>(w) * h, 0.0f);
    pen = static_cast<float>(pad);
    for (size_t i = 0; i < codepoints.size(); ++i) {
        const int cp = static_cast<int>(codepoints[i]);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBox(&info, cp, scale, scale, &x0, &y0, &x1, &y1);
        const int gw = x1 - x0, gh = y1 - y0;
        // A space has an empty box: nothing is drawn, but the pen still moves on below.
        if (gw > 0 && gh > 0) {
            std::vector<unsigned char> glyph(static_cast<size_t>(gw) * gh);
            stbtt_MakeCodepointBitmap(&info, glyph.data(), gw, gh, gw, scale, scale, cp);
            // The box is relative to the pen and the baseline with y pointing down, so y0 is
            // normally negative for a letter standing on the baseline.
            const int ox = static_cast<int>(std::lround(pen)) + x0;
            const int oy = static_cast<int>(std::lround(baseline)) + y0;
            for (int y = 0; y < gh; ++y)
                for (int x = 0; x < gw; ++x) {
                    const int px = ox + x, py = oy + y;
                    if (px < 0 || py < 0 || px >= w || py >= h) continue;
                    float& c = ink[static_cast<size_t>(py) * w + px];
                    // The maximum, not the sum, keeps coverage within 1 where neighbouring glyph
                    // boxes overlap.
                    c = std::max(c, glyph[static_cast<size_t>(y) * gw + x] / 255.0f);
                }
        }
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, cp, &advance, &bearing);
        pen += advance * scale;
        if (i + 1 < codepoints.size())
            pen += scale * stbtt_GetCodepointKernAdvance(&info, cp, static_cast<int>(codepoints[i + 1]));
    }
    std::vector<float> rim = ink;
    Dilate(rim, w, h, kRim, true);
    Dilate(rim, w, h, kRim, false);

    // Rows bottom-up, as textures keep them; the rim is a dark ink under the letters.
    const Color dark(0.08f, 0.1f, 0.2f, 0.55f);
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float a = ink[static_cast<size_t>(y) * w + x];
            const float r = rim[static_cast<size_t>(y) * w + x] * dark.a;
            // The letter is laid over the rim, and the colour is divided by the resulting alpha
            // because it is stored unmultiplied. With an opaque sign colour, a half-covered edge
            // pixel on full rim gives 0.5 + 0.55 * 0.5 = 0.775. Where alpha is zero, the test
            // avoids dividing by it.
            const float outA = a * color.a + r * (1 - a * color.a);
            Color c =
                outA > 0 ? (color * (a * color.a) + dark * (r * (1 - a * color.a))) / outA : Color(0.0f);
            uint8_t* p = &rgba[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
            // Adding 0.5 before the cast rounds to the nearest byte instead of cutting down.
            p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255 + 0.5f);
            p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255 + 0.5f);
            p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255 + 0.5f);
            p[3] = static_cast<uint8_t>(std::clamp(outA, 0.0f, 1.0f) * 255 + 0.5f);
        }
    aspect = static_cast<float>(w) / static_cast<float>(h);
    return Texture::FromPixels(w, h, std::move(rgba));
}

}  // namespace vantorel
