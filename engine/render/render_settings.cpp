/*
 * Holds the one shared copy of the scene's ambient light, fog and see-through window values, with
 * fog and the window off at the start.
 */
#include "engine/render/render_settings.h"

namespace vantorel {

Color RenderSettings::ambientLight{0.45f, 0.47f, 0.52f, 1.0f};
Color RenderSettings::ambientGroundColor{0.30f, 0.29f, 0.28f, 1.0f};
bool RenderSettings::fog = false;
Color RenderSettings::fogColor{0.6f, 0.7f, 0.8f, 1.0f};
float RenderSettings::fogStartDistance = 40.0f;
float RenderSettings::fogEndDistance = 120.0f;
Vector3 RenderSettings::seeThroughPoint{0.0f};
float RenderSettings::seeThroughRadius = 0.0f;
float RenderSettings::seeThroughHeight = 0.0f;

// Repeats the initial values above by hand, so a default changed there must be changed here too.
void RenderSettings::Reset() {
    ambientLight = {0.45f, 0.47f, 0.52f, 1.0f};
    ambientGroundColor = {0.30f, 0.29f, 0.28f, 1.0f};
    fog = false;
    fogColor = {0.6f, 0.7f, 0.8f, 1.0f};
    fogStartDistance = 40.0f;
    fogEndDistance = 120.0f;
    seeThroughPoint = Vector3(0.0f);
    seeThroughRadius = 0.0f;
    seeThroughHeight = 0.0f;
}

}  // namespace vantorel
