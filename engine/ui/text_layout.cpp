/*
 * Turns UTF-8 text into positioned glyphs, or just into a size. Build and Measure both decode to
 * code points, drop carriage returns and share BreakLines, so they break alike for the same font,
 * size and wrap width. Build passes the lines to LayoutAt, which places them downwards in a rect
 * whose y grows upwards; under best fit it tries several sizes and judges each with Fits. Nothing
 * is kept between calls.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font.h"
#include "engine/ui/utf8.h"

namespace vantorel {

namespace {

struct Line {
    size_t begin, end;  // code point range, trailing spaces excluded from `width`
    float width;
};

bool IsSpace(uint32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Kerning counts only between pairs inside the range, so the widths of two adjacent ranges need
// not add up to the width of the whole. Callers therefore measure a whole candidate line again
// rather than summing words.
float Width(const std::vector<uint32_t>& cps, size_t b, size_t e, const Font& f, float size) {
    float w = 0;
    for (size_t i = b; i < e; ++i) {
        w += f.Advance(cps[i], size);
        if (i + 1 < e) w += f.Kerning(cps[i], cps[i + 1], size);
    }
    return w;
}

// Splits into lines at newlines and, when wrapping, at spaces (or inside a word too long alone).
std::vector<Line> BreakLines(const std::vector<uint32_t>& cps, const Font& f, float size, float maxWidth) {
    std::vector<Line> lines;
    size_t start = 0;
    auto trimmedWidth = [&](size_t b, size_t e) {
        while (e > b && IsSpace(cps[e - 1])) --e;
        return Width(cps, b, e, f, size);
    };
    // Runs one step past the last code point so that the final paragraph is closed without a
    // newline. Empty text thus gives one empty line, and a trailing newline adds one.
    for (size_t i = 0; i <= cps.size(); ++i) {
        if (i < cps.size() && cps[i] != '\n') continue;
        // One paragraph: [start, i).
        size_t lineBegin = start;
        if (maxWidth <= 0) {
            lines.push_back({start, i, trimmedWidth(start, i)});
        } else {
            size_t pos = start;
            // Greedy fill: [lineBegin, pos) is the line accepted so far, and each turn either adds
            // the next word, closes the line before it, or cuts the word. Every path moves pos or
            // lineBegin forward, which ends the loop.
            while (pos < i) {
                // Next word with its trailing spaces.
                size_t wordEnd = pos;
                while (wordEnd < i && !IsSpace(cps[wordEnd])) ++wordEnd;
                size_t spaceEnd = wordEnd;
                while (spaceEnd < i && IsSpace(cps[spaceEnd])) ++spaceEnd;
                float withWord = trimmedWidth(lineBegin, wordEnd);
                // The small tolerance keeps rounding from wrapping a word that exactly fills the
                // line. A word that starts the line cannot move to the next one, so it is handled
                // here even when too wide.
                if (withWord <= maxWidth + 1e-3f || lineBegin == pos) {
                    if (withWord > maxWidth + 1e-3f && lineBegin == pos) {
                        // A word wider than the line: break it between characters.
                        size_t cut = pos + 1;
                        while (cut < wordEnd && Width(cps, lineBegin, cut + 1, f, size) <= maxWidth) ++cut;
                        // At least one character is taken even if it alone is too wide; otherwise
                        // the loop would never advance.
                        lines.push_back({lineBegin, cut, Width(cps, lineBegin, cut, f, size)});
                        lineBegin = pos = cut;
                        continue;
                    }
                    pos = spaceEnd;
                } else {
                    // The spaces before pos stay in this line's range but not in its width, so
                    // they do not shift centred or right-aligned text and the next line starts
                    // with a word.
                    lines.push_back({lineBegin, pos, trimmedWidth(lineBegin, pos)});
                    lineBegin = pos;
                }
            }
            // Adds the rest of the paragraph. An empty paragraph still gets its line, but nothing
            // is added when a cut has used up the text exactly.
            if (lineBegin < i || lineBegin == start)
                lines.push_back({lineBegin, i, trimmedWidth(lineBegin, i)});
        }
        start = i + 1;
    }
    return lines;
}

TextLayout LayoutAt(const std::vector<uint32_t>& cps, const Font& font, const TextSettings& s, float size,
                    Vector2 box) {
    TextLayout out;
    out.fontSize = size;
    out.ascent = font.ascent(size);
    out.descent = font.descent(size);
    float lineH = font.lineHeight(size) * s.lineSpacing;
    std::vector<Line> lines = BreakLines(cps, font, size, s.wrap ? box.x : 0.0f);
    // Relies on the order of TextAnchor, three columns by three rows: MiddleRight is 5, so column
    // 2 and row 1.
    int col = static_cast<int>(s.alignment) % 3;
    int row = static_cast<int>(s.alignment) / 3;
    float blockH = lineH * static_cast<float>(lines.size());
    // The glyph box of the block spans ascent above the first baseline down to the last line.
    float textH =
        lines.empty() ? 0.0f : lineH * static_cast<float>(lines.size() - 1) + out.ascent - out.descent;
    // Top edge of the block, with descent negative below the baseline. Two lines with line height
    // 50, ascent 40 and descent -10 give textH 100; centred in a box 200 high, top is 150 and the
    // baselines are 110 and 60.
    float top = row == 0 ? box.y : row == 1 ? (box.y + textH) * 0.5f : textH;
    // Counts all lines, including those truncated below, so best fit does not accept a size merely
    // because its excess lines were dropped.
    out.height = blockH;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        float baseline = top - out.ascent - lineH * static_cast<float>(li);
        if (s.truncateVertical && baseline + out.descent < -1e-3f) break;
        float x = col == 0 ? 0.0f : col == 1 ? (box.x - l.width) * 0.5f : box.x - l.width;
        out.lineWidths.push_back(l.width);
        out.width = std::max(out.width, l.width);
        size_t end = l.end;
        for (size_t i = l.begin; i < end; ++i) {
            out.glyphs.push_back({cps[i], x, baseline});
            x += font.Advance(cps[i], size);
            if (i + 1 < end) x += font.Kerning(cps[i], cps[i + 1], size);
        }
        out.endPen = Vector2(x, baseline);
    }
    if (lines.empty()) {
        float x = col == 0 ? 0.0f : col == 1 ? box.x * 0.5f : box.x;
        out.endPen = Vector2(x, top - out.ascent);
    }
    return out;
}

// With wrapping on, only the height decides, since BreakLines has already worked to the box's
// width.
bool Fits(const TextLayout& l, Vector2 box, bool wrap) {
    if (l.height > box.y + 1e-3f) return false;
    return wrap || l.width <= box.x + 1e-3f;
}

}  // namespace

TextLayout TextLayout::Build(std::string_view text, const Font* font, const TextSettings& s, Vector2 size) {
    if (!font) return {};
    std::vector<uint32_t> cps = Utf8::Decode(text);
    // Makes a CRLF pair count as one line break and keeps the carriage return from becoming a
    // glyph.
    std::erase(cps, static_cast<uint32_t>('\r'));
    if (!s.bestFit) return LayoutAt(cps, *font, s, s.fontSize, size);
    // Largest whole size in [min, max] that fits; the minimum when none does.
    int lo = static_cast<int>(std::ceil(s.bestFitMinSize)),
        hi = static_cast<int>(std::floor(s.bestFitMaxSize));
    if (hi < lo) hi = lo;
    TextLayout best = LayoutAt(cps, *font, s, static_cast<float>(lo), size);
    // Binary search, which assumes that smaller sizes fit whenever a larger one does. Rounding mid
    // up matters: with lo 10 and hi 11 it tries 11, while rounding down would try 10 for ever.
    while (lo < hi) {
        int mid = (lo + hi + 1) / 2;
        TextLayout l = LayoutAt(cps, *font, s, static_cast<float>(mid), size);
        if (Fits(l, size, s.wrap)) {
            lo = mid;
            best = std::move(l);
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

Vector2 TextLayout::Measure(std::string_view text, const Font* font, float fontSize, float wrapWidth,
                            float lineSpacing) {
    if (!font) return Vector2(0.0f);
    std::vector<uint32_t> cps = Utf8::Decode(text);
    std::erase(cps, static_cast<uint32_t>('\r'));
    std::vector<Line> lines = BreakLines(cps, *font, fontSize, wrapWidth);
    float w = 0;
    for (const Line& l : lines) w = std::max(w, l.width);
    return {w, font->lineHeight(fontSize) * lineSpacing * static_cast<float>(lines.size())};
}

}  // namespace vantorel
