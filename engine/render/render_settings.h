#pragma once

#include "engine/core/types.h"

namespace vantorel {

// Scene-wide lighting: ambient light (from above, and from the ground for faces turned down)
// and a linear distance fog. Scene builders set these; Reset() gives the defaults back.
//
// The see-through window: surfaces whose material has the keyword "_SEETHROUGH_ON" let the view
// through round an upright cylinder standing on `seeThroughPoint`, `seeThroughRadius` metres
// round and `seeThroughHeight` tall (the fight round the player: its reach ring and the fighters
// standing in it). Each camera sees the cylinder as a patch of its screen; where such a surface
// covers that patch and stands in front of the cylinder's middle, it is left out, and it comes
// back softly over a rim round the patch and over the last metres in front of the middle, so what
// lies behind shows whole while the surface still reads round it. Off while the radius is 0.
class RenderSettings {
  public:
    static Color ambientLight;        // sky colour, RGB 0..1
    static Color ambientGroundColor;  // light on faces turned to the ground
    static bool fog;
    static Color fogColor;
    static float fogStartDistance;  // metres from the camera
    static float fogEndDistance;
    static Vector3 seeThroughPoint;  // world position of the cylinder's foot
    static float seeThroughRadius;   // metres; 0 = no window
    static float seeThroughHeight;   // metres
    static void Reset();
};

}  // namespace vantorel
