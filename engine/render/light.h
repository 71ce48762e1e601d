#pragma once

#include "engine/core/component.h"
#include "engine/core/types.h"

namespace vantorel {

enum class LightType { Directional };
enum class LightShadows { None, Hard, Soft };

// A directional light shining along its object's forward axis. The renderer uses the brightest
// enabled one for lighting and shadows.
class Light : public Component {
  public:
    ~Light() override;
    LightType type = LightType::Directional;
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.6f;  // 0 none .. 1 black
    // Shadows are drawn out to this far from the camera (metres).
    float shadowDistance = 45.0f;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class RenderSystem;
    int systemIndex_ = -1;
};

}  // namespace vantorel
