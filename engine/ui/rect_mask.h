#pragma once

#include "engine/core/component.h"

namespace vantorel {

// Clips everything below it (drawing and pointer hits) to its own rect, as seen on screen
// (axis-aligned). Put it on a scroll view's viewport. Nested masks clip to their common part.
class RectMask : public Component {};

}  // namespace vantorel
