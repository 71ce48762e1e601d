#pragma once

#include <memory>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace vantorel {

class Font;

// A label: UTF-8 text in the rect, laid out by TextLayout and drawn from the font's glyph atlas
// at the on-screen pixel size (so it stays sharp on any screen).
class Text : public Graphic {
  public:
    std::string text;
    std::shared_ptr<Font> font;  // nullptr: the UI font (Font::Default)
    bool bold = false;           // with the default font: its bold face
    float fontSize = 40;         // em size in canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool truncateVertical = false;
    float lineSpacing = 1.0f;
    bool bestFit = false;
    float bestFitMinSize = 10;
    float bestFitMaxSize = 40;
    // An outline around every glyph, `outlineWidth` canvas units thick.
    bool useOutline = false;
    Color outlineColor{0, 0, 0, 0.5f};
    float outlineWidth = 2.0f;
    // A copy under the text, moved by `shadowOffset` canvas units (y up).
    bool useShadow = false;
    Color shadowColor{0, 0, 0, 0.5f};
    Vector2 shadowOffset{2, -2};

    const std::shared_ptr<Font>& resolvedFont();
    // The layout for the current rect (rebuilt when the text, its settings or the rect change).
    const TextLayout& layout();
    // Size the text wants without wrapping (width) and wrapped at the rect's width (height).
    float preferredWidth();
    float preferredHeight();

    std::shared_ptr<Texture> Populate(UIMesh& mesh, const PopulateContext& ctx) override;

  private:
    TextSettings Settings() const;
    std::shared_ptr<Font> resolved_;
    bool resolvedBold_ = false;
    std::string resolvedPath_;
    TextLayout layout_;
    std::string layoutText_;
    TextSettings layoutSettings_;
    Vector2 layoutSize_{-1};
    const Font* layoutFont_ = nullptr;
};

}  // namespace vantorel
