#pragma once

#include "engine/core/types.h"
#include "engine/ui/tweener.h"

namespace vantorel {

// Moves its object's local position (canvas units for UI objects) from `from` to `to`; in world
// space (screen pixels for UI objects) when worldSpace is set.
class TweenPosition : public Tweener {
  public:
    Vector3 from{0.0f};
    Vector3 to{0.0f};
    bool worldSpace = false;

    Vector3 value() const;
    void SetValue(const Vector3& v);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

  protected:
    void OnUpdate(float t, bool finished) override;
};

}  // namespace vantorel
