#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace vantorel {

class Transform;
struct PopupFrame;

// Keeps a popup's layout on narrow screens. The canvas matches the screen's height (1920 canvas
// units), so a phone taller than 16:9 leaves fewer than 1080 units of width; the popup's content
// then shrinks uniformly about the screen's centre until `designWidth` fits, while the veils that
// must cover the whole screen keep their size (or, for `stretch` nodes, their height). Sits on the popup's
// root (which fills the canvas) and follows the screen every frame.
class PopupFit : public Component {
  public:
    static constexpr const char* kClassName = "PopupFit";
    float designWidth = 1000;  // canvas units the content needs across, margins included

    std::vector<Ref<Transform>> shrink;    // scaled by factor(); centred pivots (full-screen nodes)
    std::vector<Ref<Transform>> keepFull;  // full-screen children of a shrunk node: scaled back up
    // Full-screen layouts shrunk as `shrink` ones are, and made as much taller so that they still
    // reach the screen's top and bottom: what is anchored to an edge stays on it, and what is
    // stretched between the two (the results' fighter stage) takes the height the shrinking frees.
    std::vector<Ref<Transform>> stretch;

    // The uniform scale of the content for the root's width now: 1 when the design fits.
    float factor();
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

    // A framed popup: the root shrinks with its panel, the veil still covers the screen.
    static PopupFit* ForFrame(const PopupFrame& frame, float designWidth);

  private:
    void Apply();
};

}  // namespace vantorel
