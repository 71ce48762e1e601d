#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/types.h"

namespace vantorel {

class Camera;
class GameObject;
class Image;
class RenderTexture;
class Transform;

// A 3D picture inside the interface (a shop card's weapon, a wardrobe tile's hat): the view owns
// a small stage far out of the world, where the game puts models under stage(), and a camera of
// its own that renders the stage into a texture the size of this widget on screen; the Image on
// this object shows that texture. The camera runs only while the widget is active and only in
// frames after something on the stage (a transform, a material, a mesh, the light) changed, so
// a still preview or a closed popup costs nothing. Headless the stage and its models exist and
// behave as usual; nothing is rendered and the picture stays empty.
class ModelView : public Component {
  public:
    // The camera looks along +Z at the stage's origin from `distance` metres in front of it,
    // with `fieldOfView` degrees of view height.
    float distance = 3.0f;
    float fieldOfView = 30.0f;
    // Clear colour of the picture; transparent lets the card behind show through.
    Color background{0.0f, 0.0f, 0.0f, 0.0f};

    // The node the shown models go under (made with the view, gone with it).
    Transform* stage();
    Camera* camera() const { return camera_.get(); }
    // Renders again in the next frame even if nothing seems to have changed.
    void MarkDirty() { drawn_ = 0; }
    // Pixel size of the picture last rendered (0 × 0 until the first render, and headless).
    int pictureWidth() const;
    int pictureHeight() const;

    // Stages lie this far apart, and this far out of the world, so no camera sees another's.
    static constexpr float kStageSpacing = 100.0f;
    static constexpr float kStageDepth = -20000.0f;
    // Largest picture side in pixels.
    static constexpr int kMaxPicture = 1024;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void MakeStage();
    void FitPicture();
    // What the picture depends on, folded into one number.
    uint64_t Signature() const;
    Ref<GameObject> root_;  // holds the stage and the camera
    Ref<Transform> stage_;
    Ref<Camera> camera_;
    Ref<Image> image_;
    std::shared_ptr<RenderTexture> picture_;
    uint64_t drawn_ = 0;  // the signature of the last rendered picture; 0 = none
};

}  // namespace vantorel
