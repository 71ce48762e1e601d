#pragma once

#include "engine/core/types.h"

namespace vantorel {

// Scene-wide lighting: ambient light (from above, and from the ground for faces turned down)
// and a linear distance fog. Scene builders set these; Reset() gives the defaults back.
//
// The see-through window: surfaces whose material has the keyword "_SEETHROUGH_ON" let the view
// through round `seeThroughPoint` wherever they stand between the camera and it: inside a circle
// of `seeThroughRadius` metres about the point, as each camera sees it, their pixels thin out
// toward the centre in an ordered pattern (a fifth of them stays), so what lies behind shows
// while the surface still reads. Off while the radius is 0.
class RenderSettings {
  public:
    static Color ambientLight;        // sky colour, RGB 0..1
    static Color ambientGroundColor;  // light on faces turned to the ground
    static bool fog;
    static Color fogColor;
    static float fogStartDistance;  // metres from the camera
    static float fogEndDistance;
    static Vector3 seeThroughPoint;  // world position
    static float seeThroughRadius;   // metres; 0 = no window
    static void Reset();
};

}  // namespace vantorel
