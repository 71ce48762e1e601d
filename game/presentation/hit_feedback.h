#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/types.h"

namespace vantorel {

class GameObject;
class Renderer;

// A fighter's answer to a hit that lands: its body (living or fallen, with what it wears and
// holds) flashes white for a moment, and a killing hit throws a burst of pieces in the fighter's
// colour off it. Sits on the fighter's root. The flash is drawn over the materials (each
// renderer's flash), so whatever repaints the fighter meanwhile (the dead look) stays.
class HitFeedback : public Component {
  public:
    static constexpr float kFlashSeconds = 0.14f;
    static constexpr float kFlashWhite = 0.85f;  // share of white at the flash's start

    Ref<GameObject> killBurst;  // hidden; bursts when shown

    // The body turns white and fades back over kFlashSeconds.
    void Flash();
    // The pieces of a kill, in `color`, from where the fighter stands.
    void Burst(const Color& color);
    void Update() override;
    void OnDisable() override;

    bool isFlashing() const { return left_ > 0; }

  private:
    void Set(float share);
    std::vector<Ref<Renderer>> flashed_;
    float left_ = 0;
};

}  // namespace vantorel
