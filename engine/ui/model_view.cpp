/*
 * Renders a private 3D stage into a texture that an Image shows, and redraws when a number hashed
 * from the stage differs from the last one. Awake builds the stage and camera; each LateUpdate
 * copies the public settings onto the camera, then FitPicture matches the texture to the widget's
 * size on screen and turns the camera on or off for this frame. drawn_ links the frames: it holds
 * the last signature, and 0 in it forces a new drawing.
 */
#include "engine/ui/model_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/gl_context.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"

namespace vantorel {

namespace {
// Each view takes the next place on a 32 × 32 grid of stages, going round after 1024 views: a
// place comes back only long after its last view and models are gone, and the grid stays small
// enough for float positions to keep millimetres.
constexpr int kGridSide = 32;
int nextStageSlot = 0;
}  // namespace

void ModelView::Awake() {
    image_ = gameObject()->GetComponent<Image>();
    if (!image_) image_ = gameObject()->AddComponent<Image>();
    // The picture is a window onto the stage: it passes touches to whatever lies behind it.
    image_->raycastTarget = false;
    MakeStage();
}

void ModelView::MakeStage() {
    // stage() may be called before Awake and builds the stage then; this guard keeps Awake from
    // building a second one.
    if (root_) return;
    GameObject* root = CreateGameObject("ModelView Stage");
    const int slot = nextStageSlot;
    nextStageSlot = (nextStageSlot + 1) % (kGridSide * kGridSide);
    // Slot 33 is column 1, row 1, so x = 100 and z = 100; slot 1023, the last, lies at x = z =
    // 3100.
    root->transform()->SetPosition({kStageSpacing * static_cast<float>(slot % kGridSide), kStageDepth,
                                    kStageSpacing * static_cast<float>(slot / kGridSide)});
    root_ = root;
    stage_ = CreateGameObject("Stage", root->transform())->transform();
    GameObject* cam = CreateGameObject("Camera", root->transform());
    camera_ = cam->AddComponent<Camera>();
    camera_->clearFlags = CameraClearFlags::SolidColor;
    camera_->SetEnabled(false);  // switched on while the widget is active and a picture exists
}

Transform* ModelView::stage() {
    if (!stage_) MakeStage();
    return stage_.get();
}

int ModelView::pictureWidth() const {
    return picture_ ? picture_->width() : 0;
}

int ModelView::pictureHeight() const {
    return picture_ ? picture_->height() : 0;
}

// The camera stays off here; the next LateUpdate decides whether the picture needs drawing.
void ModelView::OnEnable() {
    if (GameObject* root = root_.get()) root->SetActive(true);
}

void ModelView::OnDisable() {
    if (Camera* cam = camera_.get()) cam->SetEnabled(false);
    if (GameObject* root = root_.get()) root->SetActive(false);
}

void ModelView::OnDestroy() {
    // The root was created without a parent, so it does not go with the widget by itself; the
    // stage and camera under it go with the root.
    if (GameObject* root = root_.get()) Destroy(root);
    if (Image* img = image_.get()) img->sprite.reset();
    picture_.reset();
}

void ModelView::LateUpdate() {
    Camera* cam = camera_.get();
    if (!cam) return;
    cam->fieldOfView = fieldOfView;
    // The planes follow the distance: 3 m gives 0.15 and 12. The floors take over below 0.2 m and
    // 0.25 m, so neither plane reaches zero.
    cam->nearClipPlane = std::max(0.01f, distance * 0.05f);
    cam->farClipPlane = std::max(1.0f, distance * 4.0f);
    cam->backgroundColor = background;
    // Only real changes: every set moves the transform's version, which the picture watches.
    Transform* t = cam->transform();
    if (t->localPosition() != Vector3(0.0f, 0.0f, -distance)) t->SetLocalPosition({0.0f, 0.0f, -distance});
    if (t->localRotation() != Quaternion(1.0f, 0.0f, 0.0f, 0.0f))
        t->SetLocalRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    FitPicture();
}

// Expects a live camera_, which LateUpdate has checked. Without a GL context, a RectTransform or
// an Image the camera is kept off.
void ModelView::FitPicture() {
    Camera* cam = camera_.get();
    Image* img = image_.get();
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!GLContext::current() || !rt || !img) {
        cam->SetEnabled(false);
        return;
    }
    // Corners 0 and 2 are opposite ones, so their difference is the size on screen; fabs keeps it
    // positive for a mirrored widget.
    auto corners = rt->GetWorldCorners();
    int w = static_cast<int>(std::lround(std::fabs(corners[2].x - corners[0].x)));
    int h = static_cast<int>(std::lround(std::fabs(corners[2].y - corners[0].y)));
    if (w < 2 || h < 2) {
        cam->SetEnabled(false);
        return;
    }
    w = std::min(w, kMaxPicture);
    h = std::min(h, kMaxPicture);
    if (!picture_ || picture_->width() != w || picture_->height() != h) {
        picture_ = std::make_shared<RenderTexture>(w, h);
        cam->targetTexture = picture_;
        img->sprite = Sprite::Create(picture_->texture());
        // The signature does not cover the picture's size, so a new texture needs this reset.
        // Signature() never returns 0, so the camera is sure to run.
        drawn_ = 0;
    }
    // The camera draws in this frame's render; the picture then stands until the stage changes.
    const uint64_t now = Signature();
    // If nothing changes, the next LateUpdate finds the same number and switches the camera off
    // again: one change costs one render.
    cam->SetEnabled(now != drawn_);
    drawn_ = now;
}

namespace {
void Mix(uint64_t& h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
}
// An inactive object adds nothing, nor do its children, so hiding or showing a model changes the
// number.
void MixTree(uint64_t& h, const Transform* t) {
    const GameObject* go = t->gameObject();
    if (!go->activeSelf()) return;
    Mix(h, t->version());
    for (const auto& c : go->components()) {
        const auto* r = dynamic_cast<const Renderer*>(c.get());
        // The frame count differs from frame to frame, so an active particle system keeps the
        // picture redrawing.
        if (dynamic_cast<const ParticleSystem*>(c.get())) Mix(h, static_cast<uint64_t>(Time::frameCount()));
        if (!r) continue;
        Mix(h, r->enabled() ? 1 : 2);
        // Address and version together catch both a swapped mesh and an edited one.
        if (const Mesh* m = r->drawMesh()) Mix(h, reinterpret_cast<uintptr_t>(m) ^ m->version());
        for (const auto& mat : r->sharedMaterials())
            if (mat) Mix(h, reinterpret_cast<uintptr_t>(mat.get()) ^ (mat->version() << 20));
    }
    for (const Transform* child : t->children()) MixTree(h, child);
}
}  // namespace

// distance needs no entry of its own: LateUpdate has already put it into the camera's transform,
// whose version counts.
uint64_t ModelView::Signature() const {
    uint64_t h = 1469598103934665603ull;
    if (const Transform* s = stage_.get()) MixTree(h, s);
    if (const Camera* cam = camera_.get()) {
        Mix(h, cam->transform()->version());
        // Cut to thousandths of a degree: 30 and 30.0004 both give 30000 and cause no redraw.
        Mix(h, static_cast<uint64_t>(cam->fieldOfView * 1000.0f));
        for (int k = 0; k < 4; ++k) Mix(h, static_cast<uint64_t>(cam->backgroundColor[k] * 255.0f));
    }
    if (const RenderSystem* rs = RenderSystem::Find())
        if (const Light* light = rs->mainLight()) {
            Mix(h, light->transform()->version());
            Mix(h, static_cast<uint64_t>(light->intensity * 1000.0f));
        }
    return h == 0 ? 1 : h;
}

}  // namespace vantorel
