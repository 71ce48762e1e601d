#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/types.h"
#include "engine/render/texture.h"

namespace vantorel {

class Font;

// A glyph picture in the atlas, and where it sits relative to the pen on the baseline.
struct GlyphInfo {
    int atlasX = 0, atlasY = 0, width = 0, height = 0;  // atlas pixels (origin bottom-left)
    float offsetX = 0, offsetY = 0;  // bottom-left of the picture from the pen, pixels, y up
};

// The glyphs of one font at one pixel size, rasterised on first use into a white texture whose
// alpha is the glyph's coverage. Grows by doubling its height; a full atlas starts over (texts
// rebuild their quads every frame, so nothing keeps stale coordinates). The atlas keeps the
// coverage, a byte a pixel; the texture's four-byte pixels are made from it and may be let go
// once uploaded.
class GlyphAtlas {
  public:
    GlyphAtlas(Font& font, int pixelSize);
    const GlyphInfo& Get(uint32_t codepoint);
    // The current texture; call after Get, which may replace it when it grows.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    int pixelSize() const { return pixelSize_; }
    Vector2 UV(float x, float y) const {
        return {x / static_cast<float>(texture_->width()), y / static_cast<float>(texture_->height())};
    }
    size_t glyphCount() const { return glyphs_.size(); }
    // Bumped each time a full atlas starts over (earlier glyph places are then void).
    uint64_t generation() const { return generation_; }

  private:
    bool Reserve(int w, int h, int& x, int& y);
    void Grow();
    void Reset();
    std::vector<uint8_t> Pixels() const;

    Font& font_;
    int pixelSize_;
    float scale_;
    std::vector<uint8_t> coverage_;  // rows bottom to top, kWidth wide
    std::shared_ptr<Texture> texture_;
    std::unordered_map<uint32_t, GlyphInfo> glyphs_;
    uint64_t generation_ = 0;
    int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
};

}  // namespace vantorel
