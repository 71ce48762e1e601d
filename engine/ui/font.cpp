/*
 * Loads TrueType files through stb_truetype and turns their metrics into canvas units for a
 * requested em size. Load shares one Font per path for as long as someone holds it; Default builds
 * on that to keep the two UI faces, following the paths last set. The metric methods multiply
 * stb's font units by Scale, while Atlas makes and owns the glyph pictures. Load hands out a Font
 * only once stb has accepted the file, so the other methods use info_ without checking it.
 */
#include "engine/ui/font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/ui/glyph_atlas.h"

namespace vantorel {

namespace {
struct FontPaths {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};
FontPaths& paths() {
    static FontPaths p;
    return p;
}
// Weak entries: the cache alone keeps no font in memory, and Load overwrites an entry whose font
// has gone.
std::map<std::string, std::weak_ptr<Font>>& cache() {
    static std::map<std::string, std::weak_ptr<Font>> c;
    return c;
}
}  // namespace

// Defined here because the header only declares stbtt_fontinfo and GlyphAtlas, and unique_ptr
// needs the complete types to delete them.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
    auto& c = cache();
    if (auto it = c.find(path); it != c.end())
        if (auto f = it->second.lock()) return f;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Cannot open font file {}", path);
        return nullptr;
    }
    std::shared_ptr<Font> f(new Font());
    f->path_ = path;
    // Read at its size: the font stays in memory for the run, and a vector grown byte by byte
    // from a stream would hold up to twice that. Not a plain file: nothing read (not a font).
    std::error_code ec;
    const std::uintmax_t size =
        std::filesystem::is_regular_file(path, ec) ? std::filesystem::file_size(path, ec) : 0;
    if (!ec && size > 0) {
        f->data_.resize(static_cast<size_t>(size));
        in.read(reinterpret_cast<char*>(f->data_.data()), static_cast<std::streamsize>(size));
        f->data_.resize(static_cast<size_t>(in.gcount()));
    }
    f->info_ = std::make_unique<stbtt_fontinfo>();
    // stb is given no length, so data under 12 bytes is turned away before it looks for a header.
    int offset = f->data_.size() >= 12 ? stbtt_GetFontOffsetForIndex(f->data_.data(), 0) : -1;
    // stb keeps a pointer into data_, not a copy: data_ must not be resized or replaced after
    // this.
    if (offset < 0 || !stbtt_InitFont(f->info_.get(), f->data_.data(), offset)) {
        Log::Error("{} is not a TrueType font", path);
        return nullptr;
    }
    stbtt_GetFontVMetrics(f->info_.get(), &f->ascent_, &f->descent_, &f->lineGap_);
    c[path] = f;
    return f;
}

std::shared_ptr<Font> Font::Default(bool bold) {
    // Kept alive for the run: every text uses them and reloading would rebuild the atlases.
    static std::shared_ptr<Font> regularFont, boldFont;
    static std::string regularLoaded, boldLoaded;
    const FontPaths& p = paths();
    // Comparing paths lets a later SetDefaultPaths take effect on the next call; texts holding the
    // old font keep it.
    if (!regularFont || regularLoaded != p.regular) {
        regularLoaded = p.regular;
        regularFont = Load(p.regular);
    }
    if (!bold) return regularFont;
    if (!boldFont || boldLoaded != p.bold) {
        boldLoaded = p.bold;
        boldFont = Load(p.bold);
        if (!boldFont) Log::Warning("Bold UI font missing; using the regular face");
    }
    return boldFont ? boldFont : regularFont;
}

void Font::SetDefaultPaths(std::string regular, std::string bold) {
    paths().regular = std::move(regular);
    paths().bold = std::move(bold);
}

const std::string& Font::defaultPath(bool bold) {
    return bold ? paths().bold : paths().regular;
}

float Font::Scale(float size) const {
    return stbtt_ScaleForMappingEmToPixels(info_.get(), size);
}

float Font::ascent(float size) const {
    return ascent_ * Scale(size);
}
float Font::descent(float size) const {
    return descent_ * Scale(size);
}
float Font::lineHeight(float size) const {
    // descent_ is negative, so subtracting it adds the depth below the baseline.
    return (ascent_ - descent_ + lineGap_) * Scale(size);
}

float Font::Advance(uint32_t codepoint, float size) const {
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(info_.get(), static_cast<int>(codepoint), &adv, &lsb);
    return adv * Scale(size);
}

float Font::Kerning(uint32_t left, uint32_t right, float size) const {
    return stbtt_GetCodepointKernAdvance(info_.get(), static_cast<int>(left), static_cast<int>(right)) *
           Scale(size);
}

bool Font::HasGlyph(uint32_t codepoint) const {
    return stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codepoint)) != 0;
}

int Font::AtlasSizeFor(float pixels) {
    // Written as a negation so that NaN ends here too.
    if (!(pixels > 0)) return 4;
    if (pixels <= 24.0f) return std::clamp(static_cast<int>(std::lround(pixels)), 4, 24);
    // Six steps to each doubling. For 42: log2 is 5.39, times 6 is 32.35, rounded to 32, and
    // 2^(32/6) gives 40. For 43 the step rounds to 33, which gives 45.
    float steps = std::round(std::log2(pixels) * 6.0f) / 6.0f;
    return std::clamp(static_cast<int>(std::lround(std::exp2(steps))), 24, 256);
}

GlyphAtlas& Font::Atlas(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, 256);
    auto& slot = atlases_[pixelSize];
    if (!slot) slot = std::make_unique<GlyphAtlas>(*this, pixelSize);
    return *slot;
}

}  // namespace vantorel
