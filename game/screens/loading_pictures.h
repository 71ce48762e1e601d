#pragma once

namespace vantorel {

class RectTransform;
class Transform;

// The pictures of the loading screen, painted at start from vector shapes: the arena city at
// dusk with a flying axe, a Vazodo Rero night with zombie hands, and the winners' podium.
class LoadingPictures {
  public:
    static constexpr int kCount = 3;
    // Builds picture `index` (0..kCount-1) as a framed node of 840 x 472 canvas units, centred
    // at `y` under `parent`.
    static RectTransform* Build(Transform* parent, int index, float y);
};

}  // namespace vantorel
