/*
 * Assembles the match camera as three nested objects and wires their components to one another.
 * The outer object carries the position, the middle one holds height, distance and pitch, and the
 * camera sits behind it on its local z axis. The framing values are copied into the follower, so
 * later changes to the framing struct don't reach a rig already built. The player is bound last,
 * and only if there is one.
 */
#include "game/match/arena_camera_rig.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/combat/player_controller.h"
#include "game/match/camera_carrier.h"
#include "game/presentation/cam_follower.h"
#include "game/presentation/clear_viewer.h"

namespace vantorel {

ArenaCameraRig ArenaCameraRig::Build(const ArenaCameraFraming& f, const Color& background, float farClip,
                                     PlayerController* player) {
    GameObject* carrierObject = CreateGameObject("CameraCarrier");
    auto* carrier = carrierObject->AddComponent<CameraCarrier>();
    GameObject* rig = CreateGameObject("camFollower", carrierObject->transform());
    GameObject* cam = CreateGameObject("Main Camera", rig->transform());
    cam->tag = "MainCamera";
    cam->transform()->SetLocalPosition(Vector3(0, 0, -f.cameraBack));
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = f.fieldOfView;
    camera->farClipPlane = farClip;
    camera->backgroundColor = background;
    cam->AddComponent<ClearViewer>();

    auto* follower = rig->AddComponent<camFollower>();
    follower->_camera = camera;
    follower->thisTrans = rig->transform();
    follower->angle_1 = f.angle_1;
    follower->rateXY_1 = f.rateXY_1;
    follower->remapDistance_1 = f.remapDistance_1;
    follower->angle_CharSkin = f.angle_CharSkin;
    follower->rateXY_CharSkin = f.rateXY_CharSkin;
    follower->remapDistance_CharSkin = f.remapDistance_CharSkin;
    follower->angle_2 = f.angle_2;
    follower->localPosition_2 = f.localPosition_2;
    follower->rate21_9 = f.rate21_9;
    // The lobby framing, where the lobby shows the fighter first.
    const float D = f.remapDistance_1.x;
    // With D = 10 and rateXY_1 = 0.85 the rig starts at (0, 10, -8) relative to the carrier: 10 up
    // and 10 * 0.8 back.
    rig->transform()->SetLocalPosition(Vector3(0, D, -D * (f.rateXY_1 - 0.05f)));
    rig->transform()->SetEulerAngles(Vector3(f.angle_1, 0, 0));

    carrier->camera = camera;
    // Without a player the carrier isn't moved, and neither component gets a target here.
    if (player) {
        carrierObject->transform()->SetPosition(player->transform()->position());
        carrier->target = player->transform();
        carrier->player = player;
        follower->target = player->transform();
    }
    return {carrier, follower, camera};
}

}  // namespace vantorel
