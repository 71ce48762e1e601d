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

std::vector<uint8_t> GlyphAtlas::Pixels() const {
    // White, with the coverage as alpha: linear filtering at glyph edges never darkens the colour.
    std::vector<uint8_t> px(coverage_.size() * 4, 255);
    for (size_t i = 0; i < coverage_.size(); ++i) px[i * 4 + 3] = coverage_[i];
    return px;
}

void GlyphAtlas::Reset() {
    // Small to begin with: most sizes hold a handful of glyphs (a score, a caption), and the
    // atlas doubles as it fills. Heights stay powers of two, so a glyph's texture coordinates land
    // on the same texels whatever the height.
    coverage_.assign(static_cast<size_t>(kWidth) * 64, 0);
    texture_ = Texture::FromPixels(kWidth, 64, Pixels());
    glyphs_.clear();
    ++generation_;
    shelfX_ = shelfY_ = 1;
    shelfH_ = 0;
}

void GlyphAtlas::Grow() {
    // Rows run bottom to top: the glyphs keep their places in the lower half.
    const int h = texture_->height() * 2;
    coverage_.resize(static_cast<size_t>(kWidth) * h, 0);
    texture_ = Texture::FromPixels(kWidth, h, Pixels());
}

bool GlyphAtlas::Reserve(int w, int h, int& x, int& y) {
    if (w + 2 > kWidth) return false;
    // One empty pixel is kept between neighbours. With shelfX_ at 500, a glyph 20 wide needs 521 >
    // 512 and opens a new shelf beyond the tallest glyph of this one.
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
        for (int row = 0; row < g.height; ++row) {
            // Bitmap rows run top to bottom, texture rows bottom to top.
            int ty = ay + (g.height - 1 - row);
            std::copy_n(bitmap.begin() + static_cast<ptrdiff_t>(row) * g.width, g.width,
                        coverage_.begin() + static_cast<ptrdiff_t>(ty) * kWidth + ax);
        }
        // The texture's pixels may have been let go once uploaded (a window keeps only the GL
        // copy): made again from the coverage then, otherwise the new glyph is written in.
        std::vector<uint8_t>& px = texture_->pixels();
        if (px.empty()) {
            px = Pixels();
        } else {
            for (int y = ay; y < ay + g.height; ++y)
                for (int x = ax; x < ax + g.width; ++x) {
                    const size_t i = static_cast<size_t>(y) * kWidth + x;
                    px[i * 4 + 3] = coverage_[i];
                }
        }
        texture_->MarkChanged();
        g.atlasX = ax;
        g.atlasY = ay;
    }
    return glyphs_[codepoint] = g;
}

}  // namespace vantorel
