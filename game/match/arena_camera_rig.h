#pragma once

#include "engine/core/ref.h"
#include "engine/core/types.h"
#include "game/match/arena_layout.h"

namespace vantorel {

class Camera;
class CameraCarrier;
class PlayerController;
class camFollower;

// The camera rig of an arena: the carrier (at the player, CameraCarrier) → the rig (camFollower,
// the framings) → the main camera, `cameraBack` metres behind the rig's pivot along the line of
// sight, with the ClearViewer that keeps buildings out of it. It starts in the lobby framing.
struct ArenaCameraRig {
    Ref<CameraCarrier> carrier;
    Ref<camFollower> follower;
    Ref<Camera> camera;

    // Made in the scene being built; `player` (may be null) is framed and carried.
    static ArenaCameraRig Build(const ArenaCameraFraming& framing, const Color& background, float farClip,
                                PlayerController* player);
};

}  // namespace vantorel
