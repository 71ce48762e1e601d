#pragma once

#include <memory>
#include <string>

#include "engine/core/types.h"

namespace vantorel {

class Texture;

// Paints the words of a floor sign of the tutorial's course: bold capitals in the sign's colour
// with a dark rim, on a clear background, so the sign reads like paint on any ground. The picture
// is kGlyphPixels to the em high; its width follows the text.
class FloorSignPainter {
  public:
    static constexpr int kGlyphPixels = 112;
    static constexpr int kRim = 7;  // pixels of the dark rim round each letter

    // The picture of `text`; null when the UI font cannot be read. `aspect` (width / height) is
    // set for the quad the picture goes on.
    static std::shared_ptr<Texture> Paint(const std::string& text, const Color& color, float& aspect);
};

}  // namespace vantorel
