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
    // Whether the last Fit sized the rect by its text, and whether that text now wants another
    // size (its words or settings changed since): the layout's cue that a pass is due.
    bool sizedByText() const { return sizedByText_; }
    bool TextWantsRefit();

  private:
    bool sizedByText_ = false;
    float textWidth_ = 0, textHeight_ = 0;
};

}  // namespace vantorel
