#include "engine/ui/model_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/gl_context.h"
#include "engine/render/render_texture.h"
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
    if (root_) return;
    GameObject* root = CreateGameObject("ModelView Stage");
    const int slot = nextStageSlot;
    nextStageSlot = (nextStageSlot + 1) % (kGridSide * kGridSide);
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

void ModelView::OnEnable() {
    if (GameObject* root = root_.get()) root->SetActive(true);
}

void ModelView::OnDisable() {
    if (Camera* cam = camera_.get()) cam->SetEnabled(false);
    if (GameObject* root = root_.get()) root->SetActive(false);
}

void ModelView::OnDestroy() {
    if (GameObject* root = root_.get()) Destroy(root);
    if (Image* img = image_.get()) img->sprite.reset();
    picture_.reset();
}

void ModelView::LateUpdate() {
    Camera* cam = camera_.get();
    if (!cam) return;
    cam->fieldOfView = fieldOfView;
    cam->nearClipPlane = std::max(0.01f, distance * 0.05f);
    cam->farClipPlane = std::max(1.0f, distance * 4.0f);
    cam->backgroundColor = background;
    cam->transform()->SetLocalPosition({0.0f, 0.0f, -distance});
    cam->transform()->SetLocalRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    FitPicture();
}

void ModelView::FitPicture() {
    Camera* cam = camera_.get();
    Image* img = image_.get();
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!GLContext::current() || !rt || !img) {
        cam->SetEnabled(false);
        return;
    }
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
    }
    cam->SetEnabled(true);
}

}  // namespace vantorel
