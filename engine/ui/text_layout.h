#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/types.h"

namespace vantorel {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextSettings {
    float fontSize = 40;  // em size in canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;               // break lines at the rect's width (else they run on)
    bool truncateVertical = false;  // drop lines that do not fit the rect's height
    float lineSpacing = 1.0f;       // multiple of the font's line height
    bool bestFit = false;           // shrink (down to minSize) until the text fits the rect
    float bestFitMinSize = 10;
    float bestFitMaxSize = 40;
};

// Where each glyph of a text goes: the measuring and wrapping of labels, headless and exact.
struct TextLayout {
    struct Glyph {
        uint32_t codepoint;
        float x, y;  // pen on the baseline, in the rect's space (origin at the rect's lower-left)
    };
    std::vector<Glyph> glyphs;
    std::vector<float> lineWidths;
    float fontSize = 0;  // the size used (differs from the setting under best fit)
    float width = 0;     // widest line
    float height = 0;    // lines times line height
    Vector2 endPen{0};   // the pen after the last glyph (a caret goes here)
    float ascent = 0, descent = 0;

    // Lays out `text` (UTF-8) in a rect of `size`. Without a font the layout is empty.
    static TextLayout Build(std::string_view text, const Font* font, const TextSettings& settings,
                            Vector2 size);
    // Width and height the text needs, unwrapped (wrapped at `wrapWidth` when that is > 0).
    static Vector2 Measure(std::string_view text, const Font* font, float fontSize, float wrapWidth = 0,
                           float lineSpacing = 1.0f);
};

}  // namespace vantorel
