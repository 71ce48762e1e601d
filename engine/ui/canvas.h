#pragma once

#include "engine/core/component.h"
#include "engine/core/types.h"

namespace vantorel {

class RectTransform;

// The root of a tree of UI objects, drawn over the 3D scene and hit by the pointer. Needs a
// RectTransform on the same object (AddUI / the Canvas's Awake adds one when missing).
//
// A root canvas (no RectTransform above it) maps its units onto the screen:
//   ScaleWithScreen: a reference resolution (1080 x 1920 by default) scaled to the screen, by
//                    height (matchWidthOrHeight = 1), by width (0) or between (logarithmic blend);
//                    the canvas origin is the screen centre.
//   ScreenPixels:    one unit is one screen pixel, origin at the bottom-left corner (name tags).
// A canvas under another UI object lays out like any rect and draws with its root canvas.
// Disabling the component hides the whole tree and takes it out of pointer routing.
class Canvas : public Component {
  public:
    enum class Mode { ScaleWithScreen, ScreenPixels };
    Mode mode = Mode::ScaleWithScreen;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 1.0f;  // 0 = match width, 1 = match height
    // Root canvases draw by ascending sortOrder (and, for equal orders, in creation order);
    // the pointer goes to the topmost first.
    int sortOrder = 0;
    // A root canvas for a picture rather than the screen (a caption over a captured image): laid
    // out for a surface of this many pixels, never drawn on screen nor reached by the pointer;
    // UISystem::DrawInto renders it into the picture. 0 × 0 = the screen.
    Vector2 offscreenSize{0.0f};
    bool isOffscreen() const { return offscreenSize.x > 0 && offscreenSize.y > 0; }
    // The pixels the canvas lays out on: the screen, or the offscreen surface.
    Vector2 surfaceSize() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // Size of the root canvas rect in canvas units.
    Vector2 size() const;
    Vector2 rootPivot() const;
    // A screen point (pixels, origin bottom-left) in this root canvas's units, relative to its
    // origin (the centre for scaled canvases, the bottom-left for pixel canvases).
    Vector2 ScreenToCanvas(Vector2 screen) const;
    // Sets the root transform so that canvas units land on screen pixels. Called by the layout.
    void SyncRootTransform();
};

}  // namespace vantorel
