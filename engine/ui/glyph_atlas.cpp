#include "engine/ui/glyph_atlas.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <vector>

#include "engine/ui/font.h"

namespace vantorel {

namespace {
constexpr int kWidth = 512;
constexpr int kMaxHeight = 4096;
}  // namespace

GlyphAtlas::GlyphAtlas(Font& font, int pixelSize)
    : font_(font), pixelSize_(pixelSize), scale_(stbtt_ScaleForMappingEmToPixels(&font.info(), pixelSize)) {
    Reset();
}

void GlyphAtlas::Reset() {
    // Small to begin with: most sizes hold a handful of glyphs (a score, a caption), and the
    // atlas doubles as it fills. Heights stay powers of two, so a glyph's texture coordinates land
    // on the same texels whatever the height.
    int h = 64;
    std::vector<uint8_t> px(static_cast<size_t>(kWidth) * h * 4, 0);
    // White with zero alpha, so linear filtering at glyph edges never darkens the colour.
    for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255;
    texture_ = Texture::FromPixels(kWidth, h, std::move(px));
    texture_->keepPixels = true;  // new glyphs are drawn into it
    glyphs_.clear();
    ++generation_;
    shelfX_ = shelfY_ = 1;
    shelfH_ = 0;
}

void GlyphAtlas::Grow() {
    int w = texture_->width(), h = texture_->height();
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 2 * 4, 0);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255;
    std::copy(texture_->pixels().begin(), texture_->pixels().end(), px.begin());
    texture_ = Texture::FromPixels(w, h * 2, std::move(px));
    texture_->keepPixels = true;
}

bool GlyphAtlas::Reserve(int w, int h, int& x, int& y) {
    if (w + 2 > kWidth) return false;
    if (shelfX_ + w + 1 > kWidth) {
        shelfY_ += shelfH_ + 1;
        shelfX_ = 1;
        shelfH_ = 0;
    }
    while (shelfY_ + h + 1 > texture_->height()) {
        if (texture_->height() * 2 > kMaxHeight) return false;
        Grow();
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + 1;
    shelfH_ = std::max(shelfH_, h);
    return true;
}

const GlyphInfo& GlyphAtlas::Get(uint32_t codepoint) {
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
    const stbtt_fontinfo* info = &font_.info();
    int glyph = stbtt_FindGlyphIndex(info, static_cast<int>(codepoint));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(info, glyph, scale_, scale_, &x0, &y0, &x1, &y1);
    GlyphInfo g;
    g.width = std::max(0, x1 - x0);
    g.height = std::max(0, y1 - y0);
    // stb's boxes are y-down from the baseline; ours are y-up.
    g.offsetX = static_cast<float>(x0);
    g.offsetY = static_cast<float>(-y1);
    if (g.width > 0 && g.height > 0) {
        int ax = 0, ay = 0;
        if (!Reserve(g.width, g.height, ax, ay)) {
            Reset();
            if (!Reserve(g.width, g.height, ax, ay)) return glyphs_[codepoint] = GlyphInfo{};
        }
        std::vector<unsigned char> bitmap(static_cast<size_t>(g.width) * g.height);
        stbtt_MakeGlyphBitmap(info, bitmap.data(), g.width, g.height, g.width, scale_, scale_, glyph);
        auto& px = texture_->pixels();
        int tw = texture_->width();
        for (int row = 0; row < g.height; ++row) {
            // Bitmap rows run top to bottom, texture rows bottom to top.
            int ty = ay + (g.height - 1 - row);
            for (int col = 0; col < g.width; ++col)
                px[(static_cast<size_t>(ty) * tw + ax + col) * 4 + 3] =
                    bitmap[static_cast<size_t>(row) * g.width + col];
        }
        texture_->MarkChanged();
        g.atlasX = ax;
        g.atlasY = ay;
    }
    return glyphs_[codepoint] = g;
}

}  // namespace vantorel
