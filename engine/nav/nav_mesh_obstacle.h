#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/types.h"

namespace vantorel {

// Something agents steer round without it changing the nav mesh (a zombie, a crate): it joins
// the crowd's avoidance as a standing round body at `center`, of radius half the larger of
// `size.x` and `size.z` (after the object's scale). Moving it moves the body. An obstacle on an
// object that also has an enabled NavMeshAgent adds nothing: the agent is avoided already.
class NavMeshObstacle : public Component {
  public:
    Vector3 center{0.0f};
    Vector3 size{1.0f};

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class NavMeshSystem;
    int crowdIndex_ = -1;
    Vector3 placed_{0.0f};
    uint64_t placedVersion_ = ~uint64_t{0};  // the transform's version when placed
    Vector3 placedSize_{-1.0f};
    Vector3 placedCenter_{0.0f};
};

}  // namespace vantorel
