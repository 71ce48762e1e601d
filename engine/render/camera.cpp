/*
 * Turns a camera's transform and lens settings into view and projection matrices, and maps points
 * between world, viewport and pixel space. Enabling adds the camera to the render system's list
 * and disabling takes it out; main() and allCameras() read that list. World to screen goes through
 * a Projection snapshot, while the way back is worked out by trigonometry from the same settings,
 * so the two directions must keep the same field-of-view clamp and aspect.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"

namespace vantorel {

Camera::~Camera() {
    if (systemIndex_ >= 0)
        if (RenderSystem* s = RenderSystem::Find()) s->Remove(this);
}

void Camera::OnEnable() {
    if (Engine* e = Engine::instance()) e->GetOrAddSystem<RenderSystem>().Add(this);
}

void Camera::OnDisable() {
    if (RenderSystem* s = RenderSystem::Find()) s->Remove(this);
}

// The target texture wins over the screen, so aspect, projection and screen points all follow it
// as soon as targetTexture changes.
int Camera::pixelWidth() const {
    if (targetTexture) return targetTexture->width();
    if (RenderSystem* s = RenderSystem::Find()) return s->screenWidth();
    return std::max(1, Screen::width());
}

int Camera::pixelHeight() const {
    if (targetTexture) return targetTexture->height();
    if (RenderSystem* s = RenderSystem::Find()) return s->screenHeight();
    return std::max(1, Screen::height());
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(1, pixelHeight()));
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // The inverse of the pose: move by minus the position first, then turn back. An unrotated
    // camera at (0, 0, -10) sees the world origin at depth 10.
    const Transform* t = transform();
    // Scale of the camera's object does not stretch the view.
    return glm::mat4_cast(glm::inverse(t->rotation())) * glm::translate(Matrix4x4(1.0f), -t->position());
}

Matrix4x4 Camera::projectionMatrix() const {
    // Keeps the depth range positive and never empty, since both projections divide by f - n. With
    // near 0.3 and far 0.1, far becomes 0.301.
    float n = std::max(nearClipPlane, 1e-4f);
    float f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, n, f);
    }
    return glm::perspectiveLH_NO(Mathf::Clamp(fieldOfView, 0.01f, 179.0f) * Mathf::Deg2Rad, aspect(), n, f);
}

Camera::Projection Camera::CurrentProjection() const {
    Projection p;
    p.worldToCamera = worldToCameraMatrix();
    p.projection = projectionMatrix();
    p.pixelWidth = static_cast<float>(pixelWidth());
    p.pixelHeight = static_cast<float>(pixelHeight());
    return p;
}

Vector3 Camera::Projection::ToViewport(const Vector3& world) const {
    Vector4 view = worldToCamera * Vector4(world, 1.0f);
    Vector4 clip = projection * view;
    // Points behind the camera divide by a negative w and come out mirrored through the centre,
    // as the game's edge arrows expect.
    float w = std::fabs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    // Maps -1..1 to 0..1, but z is the view-space depth, not the clip depth, so
    // ViewportToWorldPoint can take the result back.
    return Vector3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z);
}

Vector3 Camera::Projection::ToScreen(const Vector3& world) const {
    Vector3 v = ToViewport(world);
    return Vector3(v.x * pixelWidth, v.y * pixelHeight, v.z);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    return CurrentProjection().ToViewport(world);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return CurrentProjection().ToScreen(world);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& p) const {
    float x = p.x * 2.0f - 1.0f, y = p.y * 2.0f - 1.0f;
    Vector3 view;
    if (orthographic) {
        view = Vector3(x * orthographicSize * aspect(), y * orthographicSize, p.z);
    } else {
        // Half the view's height at depth 1. At 90 degrees and aspect 1 it is 1, so viewport x
        // 0.75 at depth 10 lies 5 to the right, the point ToViewport maps to 0.75.
        float ty = std::tan(Mathf::Clamp(fieldOfView, 0.01f, 179.0f) * Mathf::Deg2Rad * 0.5f);
        view = Vector3(x * ty * aspect() * p.z, y * ty * p.z, p.z);
    }
    return transform()->position() + transform()->rotation() * view;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& p) const {
    return ViewportToWorldPoint(Vector3(p.x / pixelWidth(), p.y / pixelHeight(), p.z));
}

Ray Camera::ViewportPointToRay(const Vector3& p) const {
    Vector3 a = ViewportToWorldPoint(Vector3(p.x, p.y, nearClipPlane));
    Vector3 b = ViewportToWorldPoint(Vector3(p.x, p.y, nearClipPlane + 1.0f));
    // Two points one unit apart in depth give the direction. Orthographic offsets cancel and leave
    // the forward axis; in perspective b - a slants and is longer than 1 away from the centre.
    return Ray(a, b - a);
}

Ray Camera::ScreenPointToRay(const Vector3& p) const {
    return ViewportPointToRay(Vector3(p.x / pixelWidth(), p.y / pixelHeight(), 0.0f));
}

float Camera::ViewHeightShare(const Bounds& box) const {
    float size = 2.0f * std::max(box.extents.x, std::max(box.extents.y, box.extents.z));
    if (orthographic) return size / (2.0f * std::max(orthographicSize, 0.01f));
    float ty = std::tan(Mathf::Clamp(fieldOfView, 0.01f, 179.0f) * Mathf::Deg2Rad * 0.5f);
    // Uses the straight distance to the box's centre, held above zero for a camera inside the box.
    // A 2 m box 10 m away at 60 degrees gives 2 / (2 * 10 * 0.577), about 0.17.
    float d = std::max(glm::length(box.center - transform()->position()), std::max(nearClipPlane, 0.01f));
    return size / (2.0f * d * ty);
}

void Camera::Render() {
    if (Engine* e = Engine::instance()) e->GetOrAddSystem<RenderSystem>().RenderCamera(*this);
}

std::shared_ptr<Texture> Camera::RenderToTexture(int width, int height) {
    auto saved = targetTexture;
    targetTexture = std::make_shared<RenderTexture>(width, height, 24);
    Render();
    // The picture must be taken before the old target is put back, because that assignment drops
    // this function's hold on the temporary one.
    auto picture = targetTexture->ToTexture();
    targetTexture = saved;
    return picture;
}

Camera* Camera::main() {
    RenderSystem* s = RenderSystem::Find();
    if (!s) return nullptr;
    // With several tagged cameras, the order of the render system's list decides.
    for (Camera* c : s->cameras())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    RenderSystem* s = RenderSystem::Find();
    return s ? s->cameras() : std::vector<Camera*>{};
}

}  // namespace vantorel
