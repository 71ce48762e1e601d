#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/render_overlay.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_mesh.h"

namespace vantorel {

class Canvas;
class ContentSizeFitter;
class GameObject;
class UIGLRenderer;
class RenderTexture;

// Keeps the live canvases, lays them out, answers pointer raycasts and draws them over the 3D
// pass (as a RenderOverlay). Created with the event system and the tween system the first time
// a canvas or a tween is enabled.
//
// Layout is due at the start of each frame (before pointer routing) and after the tweens, before
// rendering (AfterLateUpdate, order 300), and a pass runs only when something it reads changed
// since the last one: the screen size, a rect, a node it laid out (Transform::layoutChanges), a
// canvas coming or going, or the text of a fitted label. Changing a layout group's or a fitter's
// settings, or a canvas's scaling, after the pass has seen them needs MarkLayoutDirty(). Draw
// order: root canvases by sortOrder (creation order for ties), each in hierarchy order (parents
// under children, earlier siblings under later ones).
class UISystem : public EngineSystem, public RenderOverlay {
  public:
    UISystem();
    ~UISystem() override;

    // The engine's UI system, created (together with the event and tween systems) on first use.
    // Call from component callbacks or set-up code, not from inside another system's hook.
    static UISystem& Get();
    static UISystem* Find();

    int order() const override { return 300; }
    void AfterLateUpdate(float dt) override;
    int overlayOrder() const override { return 1000; }
    void DrawOverlay(int width, int height) override;

    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    // Enabled root canvases in draw order.
    std::vector<Canvas*> SortedCanvases() const;

    // Lays the canvases out when something they depend on changed since the last pass.
    void UpdateLayout();
    // The next UpdateLayout lays out whatever changed.
    static void MarkLayoutDirty() { Transform::NoteLayoutChange(); }
    // Passes that ran (for tests and benchmarks).
    uint64_t layoutPasses() const { return layoutPasses_; }
    // The object whose raycast target is topmost under `screen` (pixels), by the last layout.
    GameObject* RaycastTopmost(Vector2 screen);
    // Builds the frame's triangles for a target of this size (pixels; the screen by default).
    const UIDrawList& BuildDrawList(int width, int height);
    const UIDrawList& drawList() const { return drawList_; }
    // Draws one offscreen root canvas over what `picture` holds, laid out for the picture's size
    // (which becomes its offscreenSize). False when nothing could be drawn (no GL, a canvas that
    // is not an active root); the layout happens headless too.
    bool DrawInto(Canvas& canvas, RenderTexture& picture);

  private:
    // Lays out `t` and its subtree; `parentSize` is the size of the rect `t` lays out in.
    void LayoutTree(Transform* t, Vector2 parentSize);
    void DrawTree(Transform* t, float alpha, bool clipped, Rect clip, Vector2 toTarget);
    GameObject* HitTree(Transform* t, Vector2 screen, bool clipped, Rect clip);

    bool LayoutDue();

    std::vector<Canvas*> canvases_;
    // What the last pass saw: the change count after it, the screen, and the fitters that sized
    // by their text. A pass that itself moved something leaves the next one due, as the old
    // every-frame layout would have run it.
    bool layoutDue_ = true;
    uint64_t laidOutChanges_ = 0;
    Vector2 laidOutScreen_{-1};
    std::vector<Ref<ContentSizeFitter>> textFitters_;
    uint64_t layoutPasses_ = 0;
    UIDrawList drawList_;
    UIMesh mesh_;
    Vector2 targetSize_{0};
    std::unique_ptr<UIGLRenderer> gl_;
};

}  // namespace vantorel
