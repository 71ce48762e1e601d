#pragma once

#include "engine/ui/tweener.h"

namespace vantorel {

// Fades its object: the CanvasGroup on the object if there is one (the whole subtree), else the
// object's own image or text, else every graphic below it. Alphas are 0..1.
class TweenAlpha : public Tweener {
  public:
    float from = 1.0f;
    float to = 1.0f;

    // The alpha shown now (of the target it drives).
    float value() const;
    void SetValue(float alpha);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

  protected:
    void OnUpdate(float t, bool finished) override;
};

}  // namespace vantorel
