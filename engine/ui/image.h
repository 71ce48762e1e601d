#pragma once

#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace vantorel {

// A sprite (or a plain colour) stretched over the rect.
//   Simple: the sprite over the whole rect (optionally keeping its aspect ratio).
//   Sliced: 9-slice; the sprite's borders keep their size, the middle stretches.
//   Filled: only a part is shown, by fillAmount (0..1): horizontally, vertically or as a
//           radial sweep around the centre (progress bars, cooldown rings).
class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;  // sliced: draw the middle
    // Scales sliced borders (2 = borders twice as thick on screen).
    float pixelsPerUnitMultiplier = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;

    // Sizes the rect to the sprite's size in canvas units.
    void SetNativeSize();

    std::shared_ptr<Texture> Populate(UIMesh& mesh, const PopulateContext& ctx) override;

  private:
    void PopulateSimple(UIMesh& mesh, const Rect& r, Vector2 uv0, Vector2 uv1, Color c) const;
    void PopulateSliced(UIMesh& mesh, const Rect& r, Vector2 uv0, Vector2 uv1, Color c) const;
    void PopulateFilled(UIMesh& mesh, const Rect& r, Vector2 uv0, Vector2 uv1, Color c) const;
    void PopulateRadial(UIMesh& mesh, const Rect& r, Vector2 uv0, Vector2 uv1, Color c) const;
};

}  // namespace vantorel
