#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/types.h"

namespace vantorel {

// An axis-aligned rectangle in some local space: x, y is the lower-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool Overlaps(const Rect& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
    // The common part of two rects (zero size when they do not meet).
    static Rect Intersect(const Rect& a, const Rect& b);
    static Rect MinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    bool operator==(const Rect&) const = default;
};

// The layout box of a UI object, kept next to its ordinary Transform.
//
// Who owns what: the Transform stays the truth for localPosition, localRotation and localScale
// (tweens, the game and the renderer all read and write it). The RectTransform owns anchors, pivot
// and sizeDelta and derives the rest from the parent's rect:
//   rect size         = (anchorMax - anchorMin) * parent size + sizeDelta
//   anchor reference  = the point between the anchor corners at `pivot`, in the parent's space
//   localPosition.xy  = anchor reference + anchoredPosition
// anchoredPosition is stored; when the parent rect changes (another screen size) the object keeps
// its anchoredPosition and its localPosition is rewritten. When someone moves the Transform
// directly, the next layout sync adopts the move into anchoredPosition. Units are canvas units
// (reference pixels on a scaled canvas, screen pixels on a pixel canvas); since a root canvas maps
// its units to the screen, world positions of UI objects are screen pixels (origin bottom-left).
class RectTransform : public Component {
  public:
    // Every change goes through a setter, so the layout knows a pass is due.
    Vector2 anchorMin() const { return anchorMin_; }  // 0..1 of the parent rect
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }  // 0..1 of this rect

    Vector2 anchoredPosition();
    void SetAnchoredPosition(Vector2 p);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 s);
    void SetAnchors(Vector2 min, Vector2 max);
    // The anchors alone, for a layout group that places the rect right after.
    void SetAnchorsUnsynced(Vector2 min, Vector2 max);
    void SetPivot(Vector2 p);
    // Size along one axis regardless of anchors (sizeDelta adjusted to match).
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Stretches to fill the parent with the given insets (left, bottom, right, top).
    void FillParent(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Convenience for the common fixed-size box: anchors and pivot at `anchor`.
    void Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot = Vector2(0.5f));

    // This object's rect in its own local space (relative to its pivot).
    Rect rect();
    // Corners in world space (screen pixels for canvas content): bottom-left, top-left, top-right,
    // bottom-right.
    std::array<Vector3, 4> GetWorldCorners();
    // Bounding box of the world corners (screen pixels for canvas content).
    Rect worldRect();
    // Whether a screen point lies inside this rect (handles rotation and scale).
    bool ContainsScreenPoint(Vector2 screen);

    // Brings localPosition in line with the stored layout (adopting outside moves first). The UI
    // system calls this every frame for every canvas; queries call it for themselves. Sizes are
    // computed from the parent chain on each call, so they are never stale.
    void SyncLayout();
    // The same against a parent size the caller already knows (the UI system's pass walks down
    // from the canvas, so it need not climb the parent chain again for every rect). Returns this
    // rect's own size, for its children.
    Vector2 SyncLayoutIn(Vector2 parentSize);
    // This rect's size inside a parent of `parentSize`, and the size of the rect it lays out in.
    Vector2 sizeIn(Vector2 parentSize) const { return RectSize(parentSize); }
    Vector2 parentSize() const { return ParentSize(); }
    RectTransform* parentRect() const;
    // The pivot in use: a root canvas sets its own (centre, or bottom-left for a pixel canvas).
    Vector2 effectivePivot() const;

  private:
    Vector2 ParentSize() const;
    Vector2 AnchorReference(Vector2 parentSize) const;
    Vector2 RectSize() const;
    Vector2 RectSize(Vector2 parentSize) const;
    void AdoptOutsideMove();
    // Tells the layout a pass is due when the stored layout differs at the end of a setter.
    struct LayoutChange {
        explicit LayoutChange(const RectTransform& r);
        ~LayoutChange();
        const RectTransform& rect;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        bool positionSet;
    };

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Vector2 anchoredPosition_{0, 0};
    bool wrote_ = false;
    bool positionSet_ = false;     // anchoredPosition given explicitly
    Vector2 lastWritten_{0, 0};    // localPosition.xy written by the last sync
    Vector2 lastReference_{0, 0};  // anchor reference used by the last sync
};

}  // namespace vantorel

namespace vantorel {
class GameObject;
// Creates an object with a RectTransform (under `parent`, or as a root of the active scene).
GameObject* CreateUIObject(std::string name, Transform* parent = nullptr);
}  // namespace vantorel
