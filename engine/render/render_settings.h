#pragma once

#include "engine/core/types.h"

namespace vantorel {

// Scene-wide lighting: ambient light (from above, and from the ground for faces turned down)
// and a linear distance fog. Scene builders set these; Reset() gives the defaults back.
class RenderSettings {
  public:
    static Color ambientLight;        // sky colour, RGB 0..1
    static Color ambientGroundColor;  // light on faces turned to the ground
    static bool fog;
    static Color fogColor;
    static float fogStartDistance;  // metres from the camera
    static float fogEndDistance;
    static void Reset();
};

}  // namespace vantorel
