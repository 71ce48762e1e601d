#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/types.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_mesh.h"

namespace vantorel {

class RectTransform;
class Canvas;

// What a graphic is given when it builds its triangles.
struct PopulateContext {
    float pixelsPerUnit = 1.0f;  // screen pixels per local unit (canvas scale times object scale)
};

// Base of everything drawn on a canvas (images, texts). Draw order is hierarchy order within a
// canvas: later siblings and children draw over earlier ones.
class Graphic : public Component {
  public:
    Color color{1, 1, 1, 1};
    // Whether the pointer can hit this graphic (a full-screen image with this set swallows touches).
    bool raycastTarget = true;
    // Optional vertical colour ramp multiplied into the vertices (top of the rect to bottom).
    bool useGradient = false;
    Color gradientTop{1, 1, 1, 1};
    Color gradientBottom{1, 1, 1, 1};
    // Multiplied in at draw time without touching `color`; buttons and toggles set it for their
    // pressed and disabled looks.
    Color tint{1, 1, 1, 1};

    void Awake() override;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // Alpha of the colour (the alpha tween drives it when there is no canvas group).
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    // Fills `mesh` (cleared) with triangles in local units and returns the texture they sample
    // (nullptr: plain colour). Called for every visible graphic each drawn frame.
    virtual std::shared_ptr<Texture> Populate(UIMesh& mesh, const PopulateContext& ctx) = 0;
    // Whether a screen point hits this graphic: inside the rect by default. Uses the current
    // layout (the event system lays out the UI before routing).
    virtual bool HitTest(Vector2 screen);

  protected:
    void ApplyGradient(UIMesh& mesh, float yMin, float yMax) const;
};

}  // namespace vantorel
