/*
 * Photographs the player's fighter away from the main view and passes a picture to the share
 * sheet. TakeScreenShot starts CaptureRoutine, which makes the camera and caption if needed, poses
 * the fighter, frames it, renders through RTImage and adds the result to the game manager's list.
 * A capture spans several frames, so callers have to watch isComplete before using the picture.
 * Sprite_By_Index and ShareScreenShot then read that list by index. Captures share one camera,
 * caption, saved state and result field, so they should not overlap.
 */
#include "game/shop/social_sharing.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_system.h"
#include "game/combat/player_controller.h"
#include "game/common/platform_access.h"
#include "game/data/data_loader.h"
#include "game/data/game_save.h"
#include "game/match/game_manager.h"
#include "game/presentation/cam_follower.h"
#include "game/presentation/character_model.h"
#include "game/screens/gui_manager.h"
#include "game/shop/canvas_screen_shot.h"
#include "platform/platform_services.h"
#include "platform/share_sheet.h"

namespace vantorel {

namespace {

constexpr float kPoseWait = 0.2f;  // seconds for the animator to settle a pose

PlayerController* Player() {
    const GUIManager* gui = GUIManager::instance;
    return gui ? gui->playerInstance.get() : nullptr;
}

}  // namespace

void SocialSharing::Awake() {
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
}

// The check keeps a destroyed duplicate from clearing the first copy's registration. The caption
// is built without this object as parent, so it is destroyed here; a camera made by the capture is
// a child and goes with it.
void SocialSharing::OnDestroy() {
    if (instance == this) instance = nullptr;
    if (Canvas_ScreenShot* c = canvas_ScreenShot) Destroy(c->gameObject());
}

void SocialSharing::TakeScreenShot() {
    // Cleared before the routine starts, because the routine sets it at once when there is no
    // fighter.
    isComplete = false;
    StartCoroutine(CaptureRoutine());
}

void SocialSharing::FrameFighter() {
    PlayerController* player = Player();
    Camera* cam = cameraScreenShot;
    if (!player || !cam) return;
    // The box of the body in its current pose; the fighter's own turning node says where its face
    // looks.
    Bounds body =
        player->mesh3D ? player->mesh3D->bounds() : Bounds(player->transform()->position(), Vector3(1));
    // The floor keeps the camera off the target when the bounds are nearly flat.
    const float height = std::max(body.size().y, 0.3f);
    Transform* facing = player->tran_Rotate ? player->tran_Rotate.get() : player->transform();
    Vector3 front = facing->forward();
    front.y = 0;
    // A fighter facing straight up or down leaves almost nothing after y is dropped, and
    // normalising that would give invalid numbers, so world +Z is used instead.
    front = glm::length(front) > 1e-4f ? glm::normalize(front) : Vector3(0, 0, 1);
    // The whole figure takes about two thirds of the picture's height, above the caption strip.
    const float half = std::tan(cam->fieldOfView * 0.5f * 3.14159265f / 180.0f);
    // At this distance the view is 1.6 body heights tall. With a 30 degree field of view, half is
    // about 0.268, so a fighter 1.8 high is taken from 1.44 / 0.268, about 5.4 units away.
    const float distance = height * 0.8f / std::max(half, 0.05f);
    // Aiming below the body's middle lifts the figure in the picture and frees the bottom for the
    // caption.
    Vector3 target = body.center - Vector3(0, height * 0.14f, 0);
    cam->transform()->SetPosition(target + front * distance + Vector3(0, height * 0.15f, 0));
    cam->transform()->LookAt(target);
}

Routine SocialSharing::CaptureRoutine() {
    PlayerController* player = Player();
    if (!player) {
        Log::Warning("SocialSharing: no player fighter to take a picture of");
        isComplete = true;
        co_return;
    }
    // The raw pointer would dangle if the fighter were destroyed during a wait, so this reference
    // is tested after each one.
    Ref<PlayerController> hold = player;
    if (!cameraScreenShot) {
        GameObject* go = CreateGameObject("CameraScreenShot", transform());
        auto* cam = go->AddComponent<Camera>();
        cam->fieldOfView = 30.0f;
        cam->nearClipPlane = 0.1f;
        cam->farClipPlane = 120.0f;
        cam->backgroundColor = {0.62f, 0.78f, 0.93f, 1.0f};
        cam->SetEnabled(false);  // renders only when a picture is taken
        cameraScreenShot = cam;
    }
    // Turned to face the capture camera, which stands in front of it.
    if (Transform* facing = player->tran_Rotate) facing->SetLocalEulerAngles({0, 180, 0});
    // The picture size is passed only on this first build; later changes to it don't reach an
    // existing caption.
    if (!canvas_ScreenShot) canvas_ScreenShot = Canvas_ScreenShot::Build(pictureWidth, pictureHeight);
    const GameSave* save = DataLoader::gameSave.get();
    canvas_ScreenShot->Show(save ? save->user_name : std::string("You"), player->point_gold,
                            *cameraScreenShot);

    // Read before the animator is touched, so that EndShot gets the state from before the capture.
    aniOld = player->ani;
    // A fighter already idle has the flag cleared and waits once more, which makes its capture 0.4
    // s instead of 0.2 s.
    if (player->ani == Ani_State::Idle) {
        player->SetAnimBool(Ani_Parameter::IsIdle, false);
        co_await WaitForSeconds{kPoseWait};
    }
    if (!hold) co_return;
    player->StartShot();
    co_await WaitForSeconds{kPoseWait};
    if (!hold || !cameraScreenShot) co_return;
    FrameFighter();
    texture_camera_shot = RTImage(*cameraScreenShot);
    if (GameManager* gm = GameManager::instance) gm->AddTextureOnList(texture_camera_shot);
    // Set after the picture is stored and listed, so whoever sees the flag finds both.
    isComplete = true;
    player->EndShot(aniOld);
}

std::shared_ptr<Texture> SocialSharing::RTImage(Camera& mCamera) {
    auto target = std::make_shared<RenderTexture>(pictureWidth, pictureHeight, 24);
    mCamera.targetTexture = target;
    mCamera.Render();
    // The caption is drawn after the camera's render and before the copy to a texture; in another
    // order it would be covered or left out.
    if (Canvas_ScreenShot* caption = canvas_ScreenShot)
        if (Canvas* c = caption->canvas) UISystem::Get().DrawInto(*c, *target);
    std::shared_ptr<Texture> picture = target->ToTexture();
    mCamera.targetTexture.reset();
    if (camFollower* follow = camFollower::Instance) follow->ResetMainCamera();
    return picture;
}

std::shared_ptr<Sprite> SocialSharing::Sprite_By_Index(int _index) {
    const GameManager* gm = GameManager::instance;
    if (!gm || _index < 0 || static_cast<size_t>(_index) >= gm->ds.size()) return nullptr;
    return Sprite::Create(gm->ds[static_cast<size_t>(_index)]);
}

void SocialSharing::ShareScreenShot(int _index) {
    const GameManager* gm = GameManager::instance;
    // The latest capture is the fallback, so an index such as -1 shares the newest picture.
    std::shared_ptr<Texture> picture = texture_camera_shot;
    if (gm && _index >= 0 && static_cast<size_t>(_index) < gm->ds.size())
        picture = gm->ds[static_cast<size_t>(_index)];
    if (!picture) {
        Log::Warning("SocialSharing: no picture to share yet");
        return;
    }
    StartCoroutine(ShareRoutine(std::move(picture)));
}

// The picture is taken by value so that it stays alive across the wait, even if the list drops it
// meanwhile.
Routine SocialSharing::ShareRoutine(std::shared_ptr<Texture> picture) {
    co_await NextFrame{};
    PlatformServices* platform = CurrentPlatform();
    if (!platform) {
        Log::Warning("SocialSharing: no share sheet on this device");
        co_return;
    }
    ShareRequest request;
    request.png = picture->EncodeToPNG();
    request.fileName = kShareFileName;
    request.subject = kShareSubject;
    if (request.png.empty()) {
        Log::Error("SocialSharing: the picture could not be encoded; nothing is shared");
        co_return;
    }
    ShareSheet& sheet = platform->shareSheet();
    const bool shared = sheet.Share(request);
    // Only the desktop sheet has a path to log; on other platforms the cast gives null and this is
    // skipped.
    if (auto* desktop = dynamic_cast<DesktopShareSheet*>(&sheet); desktop && !desktop->lastPath().empty())
        Log::Info("___________path:{}", desktop->lastPath());
    if (!shared) Log::Warning("SocialSharing: the share sheet did not take the picture");
}

}  // namespace vantorel
