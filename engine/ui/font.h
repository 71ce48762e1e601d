#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace vantorel {

class GlyphAtlas;

// A TrueType font read at run time. Sizes are em sizes in canvas units (a size-40 text has an em
// of 40 units). Metrics work headless; glyph pictures live in one atlas per pixel size.
class Font {
  public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The font file at `path`, shared by all its users; nullptr (with an error in the log) when
    // it cannot be read or is not a font.
    static std::shared_ptr<Font> Load(const std::string& path);
    // The game's UI font: the DejaVu Sans faces unless the settings name other files. A missing
    // bold face falls back to the regular one; a missing regular face gives nullptr (texts then
    // measure as empty and draw nothing).
    static std::shared_ptr<Font> Default(bool bold = false);
    static void SetDefaultPaths(std::string regular, std::string bold);
    static const std::string& defaultPath(bool bold);

    const std::string& path() const { return path_; }
    float ascent(float size) const;   // above the baseline, positive
    float descent(float size) const;  // below the baseline, negative
    float lineHeight(float size) const;
    float Advance(uint32_t codepoint, float size) const;
    float Kerning(uint32_t left, uint32_t right, float size) const;
    bool HasGlyph(uint32_t codepoint) const;
    // The atlas of glyph pictures rasterised `pixelSize` pixels to the em (clamped to 4..256).
    GlyphAtlas& Atlas(int pixelSize);
    size_t atlasCount() const { return atlases_.size(); }
    // The atlas size used for text drawn at `pixels` pixels to the em: exact up to 24, then in
    // steps of about 12 %, so that a scale tween over a label makes a handful of atlases rather
    // than one per frame.
    static int AtlasSizeFor(float pixels);
    const stbtt_fontinfo& info() const { return *info_; }

  private:
    Font() = default;
    float Scale(float size) const;
    std::string path_;
    std::vector<unsigned char> data_;
    std::unique_ptr<stbtt_fontinfo> info_;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
    std::map<int, std::unique_ptr<GlyphAtlas>> atlases_;
};

}  // namespace vantorel
