#include "game/presentation/cam_follower.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/combat/player_controller.h"
#include "game/screens/gui_manager.h"

namespace vantorel {

namespace {

// The engine's vector inequality: apart by a squared distance of at least 1e-10.
bool Differs(const Vector3& a, const Vector3& b) {
    // The limit corresponds to a distance of 0.00001 units.
    return Vec3::SqrMagnitude(a - b) >= 1e-10f;
}

// One step of an ease from `from` to `to` at `factor`. Near the end a float ease stops short:
// once a step no longer moves the value (or lands within the engine's inequality) it lands on
// `to` exactly, so that the framing arrives and the rig can idle.
Vector3 EaseStep(const Vector3& from, const Vector3& to, float factor) {
    const Vector3 next = Vec3::Lerp(from, to, factor);
    return next == from || !Differs(next, to) ? to : next;
}

// Takes what `r` draws into `box`, a box along the camera's axes (`back` turns the world onto
// them): the points of its mesh where it has them (a box round a body reaches well beyond it in
// the corners), else the corners of its bounds — a draw-only mesh lets its points go once it is
// on the GPU, as a weapon drawn in the match has by the results.
void TakeIn(const Renderer& r, const Quaternion& back, Bounds& box) {
    auto take = [&](const Vector3& world) { box.Encapsulate(back * world); };
    if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&r);
        skinned && skinned->sharedMesh() && !skinned->sharedMesh()->vertices.empty()) {
        const std::vector<Matrix4x4>& palette = skinned->palette();
        for (const Vertex& v : skinned->sharedMesh()->vertices) {
            const auto bone = static_cast<size_t>(v.bone);
            take(bone < palette.size() ? Vector3(palette[bone] * Vector4(v.position, 1)) : v.position);
        }
        return;
    }
    if (const auto* plain = dynamic_cast<const MeshRenderer*>(&r);
        plain && plain->mesh() && !plain->mesh()->vertices.empty()) {
        const Matrix4x4& m = r.transform()->localToWorldMatrix();
        for (const Vertex& v : plain->mesh()->vertices) take(Vector3(m * Vector4(v.position, 1)));
        return;
    }
    const Bounds b = r.bounds();
    for (int i = 0; i < 8; ++i)
        take(b.center + b.extents * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1));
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
    // With the lobby values, distance 10 and ratio 1.05, the offset is (0, 10, -10); the
    // wardrobe's 4 and 1.5 give (0, 4, -5.8). Without a target, targetPos keeps its last value.
    positionOffset = Vector3(0, D, -D * (rateXY - 0.05f));
    thisTrans->SetEulerAngles(Vector3(pitch, 0, 0));
    if (const Transform* t = target) targetPos = t->position() + positionOffset;
}

void camFollower::Shake(float seconds, float metres) {
    if (!_camera || seconds <= 0 || staging_) return;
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

void camFollower::FrameInStage(const Bounds& least, const Ref<Transform>& subject,
                               const Ref<RectTransform>& stage, float share, const Vector2& maxScreenShare) {
    if (!_camera || !stage) return;
    if (!staging_) {
        // A shake under way ends where the camera rests.
        if (shakeLeft_ > 0) _camera->transform()->SetLocalPosition(cameraRest_);
        cameraRest_ = _camera->transform()->localPosition();
        lensRest_ = _camera->fieldOfView;
    }
    shakeLeft_ = 0;
    staging_ = true;
    stageTurn_ = _camera->transform()->rotation();
    const Quaternion back = glm::inverse(stageTurn_);
    stageBox_ = Bounds(back * least.center, Vector3(0.0f));
    for (int i = 0; i < 8; ++i)
        stageBox_.Encapsulate(
            back * (least.center + least.extents * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1)));
    stageSubject_ = subject;
    stage_ = stage;
    stageShare_ = share;
    stageMaxShare_ = maxScreenShare;
}

bool camFollower::StageView(Vector3& world, float& fieldOfView) const {
    RectTransform* stage = stage_;
    const Camera* cam = _camera;
    if (!stage || !cam || cam->orthographic) return false;
    const Rect r = stage->worldRect();
    const float W = static_cast<float>(cam->pixelWidth()), H = static_cast<float>(cam->pixelHeight());
    if (r.width < 1 || r.height < 1) return false;
    // How big the box may show: the stage's share, within the caps.
    const Vector2 room(std::min(r.width * stageShare_, W * stageMaxShare_.x),
                       std::min(r.height * stageShare_, H * stageMaxShare_.y));
    Transform* ct = cam->transform();
    const Transform* parent = ct->parent();
    const Vector3 rest = parent ? parent->TransformPoint(cameraRest_) : cameraRest_;
    const Quaternion turn = ct->rotation();
    const Vector3 fwd = turn * Vec3::forward, up = turn * Vec3::up, right = turn * Vec3::right;
    const float aspect = W / H, widest = std::tan(glm::radians(lensRest_) * 0.5f);
    const Vector3 c = stageTurn_ * stageBox_.center;
    // The camera keeps its distance along its line of sight: it only slides across it, so that
    // the box's middle lands in the stage's, and narrows its lens until the box fills the room.
    const float d = glm::dot(c - rest, fwd);
    if (d <= cam->nearClipPlane + glm::length(stageBox_.extents)) return false;
    float t = widest;
    Vector2 aim = r.center();  // where the box's centre is put; moved so that the box's middle lands there
    for (int pass = 0; pass < 6; ++pass) {
        const float u = -d * t * (aim.y - H * 0.5f) / (H * 0.5f);
        const float x = -d * t * aspect * (aim.x - W * 0.5f) / (W * 0.5f);
        world = c - fwd * d + up * u + right * x;
        Vector2 lo(1e30f), hi(-1e30f);
        for (int i = 0; i < 8; ++i) {
            const Vector3 corner =
                stageTurn_ * (stageBox_.center +
                              stageBox_.extents * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1)) -
                world;
            const float z = glm::dot(corner, fwd);
            const Vector2 s(W * 0.5f * (1 + glm::dot(corner, right) / (z * t * aspect)),
                            H * 0.5f * (1 + glm::dot(corner, up) / (z * t)));
            lo = glm::min(lo, s);
            hi = glm::max(hi, s);
        }
        // From a fixed place the picture grows as the lens narrows: scale the lens by how much
        // too big (or small) the box shows, never wider than the match's.
        const Vector2 size = hi - lo;
        t = std::min(widest, t * std::max(size.x / room.x, size.y / room.y));
        aim += r.center() - (lo + hi) * 0.5f;
    }
    fieldOfView = glm::degrees(2 * std::atan(t));
    return true;
}

void camFollower::ApplyStage(float dt) {
    if (Transform* subject = stageSubject_) {
        std::vector<Renderer*> drawn;
        subject->gameObject()->GetComponentsInChildren<Renderer>(drawn);
        const Quaternion back = glm::inverse(stageTurn_);
        for (const Renderer* r : drawn)
            if (r->isActiveAndEnabled()) TakeIn(*r, back, stageBox_);
    }
    Vector3 world;
    float lens = 0;
    if (!StageView(world, lens)) return;
    Camera* camera = _camera;
    Transform* cam = camera->transform();
    const Transform* parent = cam->parent();
    const Vector3 goal = parent ? parent->InverseTransformPoint(world) : world;
    const float step = std::min(1.0f, kStageEasePerSecond * dt);
    cam->SetLocalPosition(EaseStep(cam->localPosition(), goal, step));
    camera->fieldOfView =
        std::abs(camera->fieldOfView - lens) < 1e-3f ? lens : Mathf::Lerp(camera->fieldOfView, lens, step);
}

void camFollower::LateUpdate() {
    Transform* rig = thisTrans;
    if (!staging_) {
        ApplyShake(Time::deltaTime());
    } else if (!Time::frameIsDrawn()) {
        stageDue_ += Time::deltaTime();  // the framing is for the eye alone: caught up when drawn
    } else {
        ApplyStage(Time::deltaTime() + stageDue_);
        stageDue_ = 0;
    }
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
