#pragma once

#include "engine/core/types.h"
#include "engine/ui/tweener.h"

namespace vantorel {

// Scales its object (local scale) from `from` to `to`.
class TweenScale : public Tweener {
  public:
    Vector3 from{1.0f};
    Vector3 to{1.0f};

    Vector3 value() const;
    void SetValue(const Vector3& v);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

  protected:
    void OnUpdate(float t, bool finished) override;
};

}  // namespace vantorel
