#include "game/presentation/cam_follower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "game/combat/player_controller.h"
#include "game/screens/gui_manager.h"

namespace vantorel {

namespace {

// The engine's vector inequality: apart by a squared distance of at least 1e-10.
bool Differs(const Vector3& a, const Vector3& b) {
    return Vec3::SqrMagnitude(a - b) >= 1e-10f;
}

// One step of an ease from `from` to `to` at `factor`. Near the end a float ease stops short:
// once a step no longer moves the value (or lands within the engine's inequality) it lands on
// `to` exactly, so that the framing arrives and the rig can idle.
Vector3 EaseStep(const Vector3& from, const Vector3& to, float factor) {
    const Vector3 next = Vec3::Lerp(from, to, factor);
    return next == from || !Differs(next, to) ? to : next;
}

// Screens up to this height-to-width ratio (a little over 16:9) frame the arena as authored.
constexpr float kAuthoredRatio = 1.7888889f;

}  // namespace

void camFollower::Awake() {
    Instance = this;
    state = 0;
}

void camFollower::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void camFollower::Start() {
    if (!thisTrans) thisTrans = transform();
    if (obj_Shot_Camera) obj_Shot_Camera->SetActive(false);
    ResetMainCamera();
    if (!target)
        if (GUIManager* gui = GUIManager::instance; gui && gui->playerInstance)
            target = gui->playerInstance->transform();
    if (_camera) cameraRest_ = _camera->transform()->localPosition();
    const float a = static_cast<float>(Screen::height()) / static_cast<float>(std::max(Screen::width(), 1)) -
                    kAuthoredRatio;
    if (a <= 0) return;
    // The camera sits behind the rig's pivot (the arena's cameraBack): pulling it back keeps as
    // much of the arena across a narrower screen in every framing, the lobby's and the
    // wardrobe's too.
    if (_camera) {
        Transform* cam = _camera->transform();
        cam->SetLocalPosition(cam->localPosition() * (a * 0.4f + 1));
        cameraRest_ = cam->localPosition();
    }
    rate21_9 = a * 0.22f / 0.54f + 1;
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
    positionOffset = Vector3(0, D, -D * (rateXY - 0.05f));
    thisTrans->SetEulerAngles(Vector3(pitch, 0, 0));
    if (const Transform* t = target) targetPos = t->position() + positionOffset;
}

void camFollower::Shake(float seconds, float metres) {
    if (!_camera || seconds <= 0) return;
    if (shakeLeft_ <= 0) cameraRest_ = _camera->transform()->localPosition();
    shakeLeft_ = shakeLength_ = seconds;
    shakeMetres_ = metres;
}

void camFollower::ApplyShake(float dt) {
    if (shakeLeft_ <= 0 || !_camera) return;
    shakeLeft_ -= dt;
    Transform* cam = _camera->transform();
    if (shakeLeft_ <= 0) {
        cam->SetLocalPosition(cameraRest_);
        return;
    }
    // Two sines out of step: a jolt that settles, the same every time.
    const float t = shakeLength_ - shakeLeft_;
    const float fade = shakeLeft_ / shakeLength_;
    const Vector3 jolt(std::sin(t * 83.0f), std::cos(t * 67.0f) * 0.7f, 0.0f);
    cam->SetLocalPosition(cameraRest_ + jolt * (shakeMetres_ * fade));
}

void camFollower::LateUpdate() {
    Transform* rig = thisTrans;
    ApplyShake(Time::deltaTime());
    if (!rig || state == 0) return;
    const float dt = Time::deltaTime();
    switch (state) {
        case 1:
        case 3: {
            if (state == 1)
                Frame(angle_1, rateXY_1, remapDistance_1);
            else
                Frame(angle_CharSkin, rateXY_CharSkin, remapDistance_CharSkin);
            if (Differs(rig->position(), targetPos))
                rig->SetPosition(EaseStep(rig->position(), targetPos, 15 * dt));
            else
                state = 0;
            break;
        }
        case 4:
            Frame(angle_1, rateXY_1, remapDistance_1);
            if (Differs(rig->position(), targetPos))
                rig->SetPosition(targetPos);
            else
                state = 0;
            break;
        case 2: {
            // Eases toward the match position (pulled back on tall screens) and arrives there, the
            // pitch with it.
            const Vector3 goal = localPosition_2 * rate21_9;
            if (Differs(rig->localPosition(), goal)) {
                const Vector3 next = EaseStep(rig->localPosition(), goal, 3.5f * dt);
                rig->SetLocalPosition(next);
                const float pitch =
                    next == goal ? angle_2 : Mathf::Lerp(rig->eulerAngles().x, angle_2, 3.5f * dt);
                rig->SetEulerAngles(Vector3(pitch, 0, 0));
            } else {
                state = 0;
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace vantorel
