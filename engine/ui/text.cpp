/*
 * Draws a label by turning its string into textured quads. Populate picks the font, takes the
 * cached layout, fetches each glyph's place in the font's atlas and emits the quads, with shadow
 * and outline copies first so that the text covers them. The font and the layout are cached and
 * checked against their inputs at each use, so the public fields can be changed freely without a
 * call to mark them dirty. The preferred sizes bypass the layout cache and measure afresh.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/ui/font.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/rect_transform.h"

namespace vantorel {

namespace {
// Decides whether the cached layout is still good. A new setting that affects layout must be
// compared here and copied in Settings(), or changing it would leave the old layout on screen.
bool SameSettings(const TextSettings& a, const TextSettings& b) {
    return a.fontSize == b.fontSize && a.alignment == b.alignment && a.wrap == b.wrap &&
           a.truncateVertical == b.truncateVertical && a.lineSpacing == b.lineSpacing &&
           a.bestFit == b.bestFit && a.bestFitMinSize == b.bestFitMinSize &&
           a.bestFitMaxSize == b.bestFitMaxSize;
}
}  // namespace

// An explicit font wins and leaves the cached default alone. The default is looked up again when
// the bold flag or the default path changes, and on each call while there is none.
const std::shared_ptr<Font>& Text::resolvedFont() {
    if (font) return font;
    if (!resolved_ || resolvedBold_ != bold || resolvedPath_ != Font::defaultPath(bold)) {
        resolved_ = Font::Default(bold);
        resolvedBold_ = bold;
        resolvedPath_ = Font::defaultPath(bold);
    }
    return resolved_;
}

TextSettings Text::Settings() const {
    TextSettings s;
    s.fontSize = fontSize;
    s.alignment = alignment;
    s.wrap = wrap;
    s.truncateVertical = truncateVertical;
    s.lineSpacing = lineSpacing;
    s.bestFit = bestFit;
    s.bestFitMinSize = bestFitMinSize;
    s.bestFitMaxSize = bestFitMaxSize;
    return s;
}

// Both the string and the settings are compared by value. The cached size starts negative, so the
// first call for a real rect builds. The font is compared by pointer only.
const TextLayout& Text::layout() {
    RectTransform* rt = rectTransform();
    Vector2 size = rt ? rt->rect().size() : Vector2(0.0f);
    const Font* f = resolvedFont().get();
    TextSettings s = Settings();
    if (size != layoutSize_ || f != layoutFont_ || text != layoutText_ || !SameSettings(s, layoutSettings_)) {
        layout_ = TextLayout::Build(text, f, s, size);
        layoutSize_ = size;
        layoutFont_ = f;
        layoutText_ = text;
        layoutSettings_ = s;
    }
    return layout_;
}

// Measures at fontSize even under best fit; the 0 turns wrapping off, so only newlines break
// lines.
float Text::preferredWidth() {
    return TextLayout::Measure(text, resolvedFont().get(), fontSize, 0, lineSpacing).x;
}

float Text::preferredHeight() {
    RectTransform* rt = rectTransform();
    float w = wrap && rt ? rt->rect().width : 0.0f;
    return TextLayout::Measure(text, resolvedFont().get(), fontSize, w, lineSpacing).y;
}

// The mesh is cleared first, so the early returns leave it empty and give no texture.
std::shared_ptr<Texture> Text::Populate(UIMesh& mesh, const PopulateContext& ctx) {
    mesh.Clear();
    const std::shared_ptr<Font>& f = resolvedFont();
    RectTransform* rt = rectTransform();
    if (!f || !rt || text.empty()) return nullptr;
    const TextLayout& l = layout();
    // Text can be non-empty and still have no glyphs, for example a lone newline.
    if (l.glyphs.empty()) return nullptr;
    Rect r = rt->rect();
    // Uses the layout's size, which best fit may have changed. Size 40 at 1.5 pixels per unit asks
    // for an atlas suited to 60 pixels.
    GlyphAtlas& atlas = f->Atlas(Font::AtlasSizeFor(l.fontSize * ctx.pixelsPerUnit));
    // Local units per atlas pixel.
    float unit = l.fontSize / static_cast<float>(atlas.pixelSize());
    struct Quad {
        Vector2 p0, p1;
        int ax, ay, w, h;
    };
    std::vector<Quad> quads;
    quads.reserve(l.glyphs.size());
    // A full atlas may start over while glyphs are added, voiding the places gathered before;
    // gather again then (the second pass fits, as the atlas is empty).
    for (int pass = 0; pass < 2; ++pass) {
        uint64_t generation = atlas.generation();
        quads.clear();
        for (const TextLayout::Glyph& g : l.glyphs) {
            GlyphInfo info = atlas.Get(g.codepoint);
            if (info.width == 0 || info.height == 0) continue;
            Vector2 p0(r.x + g.x + info.offsetX * unit, r.y + g.y + info.offsetY * unit);
            quads.push_back({p0, p0 + Vector2(info.width, info.height) * unit, info.atlasX, info.atlasY,
                             info.width, info.height});
        }
        if (atlas.generation() == generation) break;
    }
    const auto& tex = atlas.texture();
    auto emit = [&](Vector2 offset, Color c) {
        for (const Quad& q : quads)
            mesh.AddQuad(q.p0 + offset, q.p1 + offset, atlas.UV(q.ax, q.ay), atlas.UV(q.ax + q.w, q.ay + q.h),
                         c);
    };
    // The text's alpha scales the shadow's, so they fade together: 0.5 on 0.5 gives 0.25.
    if (useShadow) emit(shadowOffset, shadowColor * Color(1, 1, 1, color.a));
    if (useOutline) {
        // The 0.7071 parts keep diagonal copies as far out as the straight ones. With shadow and
        // outline on, each quad is emitted ten times.
        static const Vector2 kDirs[8] = {{1, 0},
                                         {-1, 0},
                                         {0, 1},
                                         {0, -1},
                                         {0.7071f, 0.7071f},
                                         {-0.7071f, 0.7071f},
                                         {0.7071f, -0.7071f},
                                         {-0.7071f, -0.7071f}};
        for (Vector2 d : kDirs) emit(d * outlineWidth, outlineColor * Color(1, 1, 1, color.a));
    }
    emit(Vector2(0.0f), color);
    ApplyGradient(mesh, r.y, r.y + r.height);
    return tex;
}

}  // namespace vantorel
