#pragma once

#include <memory>

namespace vantorel {

class Sprite;

// The wardrobe's tab icons (hats, shields, pants, full sets), drawn once at start from vector
// shapes: in colour for the open tab, as a flat muted silhouette for the others.
class WardrobeIcons {
  public:
    // `tab` 0 hats, 1 shields, 2 pants, 3 sets; `on` the open tab's look. Null for another tab.
    static std::shared_ptr<Sprite> Tab(int tab, bool on, int size = 128);
};

}  // namespace vantorel
