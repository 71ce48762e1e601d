#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace vantorel {

class LocationIndicator;

// Keeps the edge tags of fighters seen in nearly the same direction from covering one another.
// Each tag places itself alone; on a drawn frame, once they all have, the tags along one screen
// edge are moved apart along it (arrow and box together, each as little as it takes) and kept
// between the banner's strip and the top row of pills. Tags on the screen are left where they are.
class EdgeTagSpreader : public Component {
  public:
    // Pixels kept between two tags along an edge, at a 960-pixel-high screen.
    static constexpr float kGap = 3;

    // The tag pool's locators.
    std::vector<Ref<LocationIndicator>> tags;

    // A tag's extent along its edge.
    struct Span {
        float lo = 0;
        float hi = 0;
    };
    // How far to move each span along the edge so that none overlaps another (`gap` apart), each
    // group that had to move centred where its members stood, inside [from, to] where it fits.
    // Spans that overlap nothing keep their place, so spreading spread tags changes nothing.
    static std::vector<float> Spread(const std::vector<Span>& spans, float from, float to, float gap);

    void LateUpdate() override;
    // After the locators (100) have placed the tags.
    int executionOrder() const override { return 101; }
};

}  // namespace vantorel
