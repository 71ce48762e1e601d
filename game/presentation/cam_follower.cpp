/*
 * Moves the camera rig toward the framing named by `state`, after the frame's other updates. Start
 * measures the screen once and derives the tall-screen corrections; LateUpdate then recomputes the
 * wanted position, moves the rig and clears `state` on a frame that finds it there. Lobby and
 * wardrobe framings are world positions relative to the target, while the match framing is a local
 * position under the rig's parent.
 */
#include "game/presentation/cam_follower.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "game/combat/player_controller.h"
#include "game/screens/form_game_play.h"
#include "game/screens/gui_manager.h"

namespace vantorel {

namespace {

// The engine's vector inequality: apart by a squared distance of at least 1e-10.
bool Differs(const Vector3& a, const Vector3& b) {
    // The limit corresponds to a distance of 0.00001 units.
    return Vec3::SqrMagnitude(a - b) >= 1e-10f;
}

// Screens up to this height-to-width ratio (a little over 16:9) frame the arena as authored.
constexpr float kAuthoredRatio = 1.7888889f;

}  // namespace

void camFollower::Awake() {
    Instance = this;
    state = 0;
}

void camFollower::OnDestroy() {
    // Clears the pointer only if it is still this rig's, so destroying an old rig does not erase a
    // newer one that has already taken over.
    if (Instance == this) Instance = nullptr;
}

void camFollower::Start() {
    if (!thisTrans) thisTrans = transform();
    if (obj_Shot_Camera) obj_Shot_Camera->SetActive(false);
    ResetMainCamera();
    if (!target)
        if (GUIManager* gui = GUIManager::instance; gui && gui->playerInstance)
            target = gui->playerInstance->transform();
    // Height over width, less the authored ratio; the width is kept at 1 or more to avoid a
    // division by zero. A 1080 by 2400 screen gives 2.222 - 1.789 = 0.433, which moves the camera
    // out by a factor of 1.173 and makes rate21_9 about 1.177.
    const float a = static_cast<float>(Screen::height()) / static_cast<float>(std::max(Screen::width(), 1)) -
                    kAuthoredRatio;
    if (a <= 0) return;
    if (!isLobbyMainMenu() && _camera) {
        Transform* cam = _camera->transform();
        cam->SetLocalPosition(cam->localPosition() * (a * 0.4f + 1));
    }
    rate21_9 = a * 0.22f / 0.54f + 1;
}

bool camFollower::isLobbyMainMenu() const {
    const GUIManager* gui = GUIManager::instance;
    const FormGamePlay* form = gui ? gui->formGamePlay.get() : nullptr;
    return form && form->isMainMenu;
}

void camFollower::ResetMainCamera() {
    if (!_camera) return;
    GameObject* node = _camera->gameObject();
    node->SetActive(false);
    node->SetActive(true);
}

void camFollower::EnableCamera() {
    if (obj_Shot_Camera) obj_Shot_Camera->SetActive(true);
    ResetMainCamera();
}

void camFollower::Frame(float pitch, float rateXY, const Vector2& remapDistance) {
    const float D = remapDistance.x;
    distance = D;
    // With the lobby values, distance 10 and ratio 1.05, the offset is (0, 10, -10); the
    // wardrobe's 4 and 1.5 give (0, 4, -5.8). Without a target, targetPos keeps its last value.
    positionOffset = Vector3(0, D, -D * (rateXY - 0.05f));
    thisTrans->SetEulerAngles(Vector3(pitch, 0, 0));
    if (const Transform* t = target) targetPos = t->position() + positionOffset;
}

void camFollower::LateUpdate() {
    Transform* rig = thisTrans;
    if (!rig || state == 0) return;
    const float dt = Time::deltaTime();
    switch (state) {
        case 1:
        case 3: {
            if (state == 1)
                Frame(angle_1, rateXY_1, remapDistance_1);
            else
                Frame(angle_CharSkin, rateXY_CharSkin, remapDistance_CharSkin);
            // The pitch was set at once by Frame and only the position eases: at 60 frames per
            // second each frame covers a quarter of the remaining way.
            if (Differs(rig->position(), targetPos))
                rig->SetPosition(Vec3::Lerp(rig->position(), targetPos, 15 * dt));
            else
                state = 0;
            break;
        }
        case 4:
            Frame(angle_1, rateXY_1, remapDistance_1);
            // The snap happens on one frame and `state` is cleared on a later one that finds the
            // rig in place, so a target that moves meanwhile is still followed.
            if (Differs(rig->position(), targetPos))
                rig->SetPosition(targetPos);
            else
                state = 0;
            break;
        case 2:
            // Eases toward the tall-screen position but compares with the authored one, so on a
            // tall screen it keeps holding the match framing.
            if (Differs(rig->localPosition(), localPosition_2)) {
                // At a rate21_9 of 1.177 the rig heads for about (0, 11.8, -8.2) instead of (0,
                // 10, -7).
                rig->SetLocalPosition(
                    Vec3::Lerp(rig->localPosition(), localPosition_2 * rate21_9, 3.5f * dt));
                rig->SetEulerAngles(Vector3(Mathf::Lerp(rig->eulerAngles().x, angle_2, 3.5f * dt), 0, 0));
            } else {
                state = 0;
            }
            break;
        default:
            break;
    }
}

}  // namespace vantorel
