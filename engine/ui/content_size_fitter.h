#pragma once

#include "engine/core/component.h"

namespace vantorel {

// Sizes its rect to what its content wants: the layout group on the object (a scroll list's
// content grows with its tiles), or else its text's preferred size. Runs in the layout pass.
class ContentSizeFitter : public Component {
  public:
    bool fitWidth = false;
    bool fitHeight = true;

    void Fit();
};

}  // namespace vantorel
