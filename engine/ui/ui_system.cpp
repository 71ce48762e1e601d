/*
 * Runs the UI from registered canvases to triangles and pointer hits. Canvases register
 * themselves, UpdateLayout walks the tree under each active root when something it reads has
 * changed, and the drawing and raycast walks then read the rects that pass left behind. Both walks
 * visit the canvases of SortedCanvases, but in opposite directions, so the object drawn last is
 * the first one hit. BuildDrawList and DrawInto fill the same drawList_ through the same scratch
 * mesh_, so each call replaces the triangles of the one before.
 */
#include "engine/ui/ui_system.h"

#include "engine/render/gl_api.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/gl_context.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/sprite.h"
#include "engine/ui/tween_system.h"
#include "engine/ui/ui_gl_renderer.h"

namespace vantorel {

UISystem::UISystem() {
    RenderOverlay::Register(this);
}

UISystem::~UISystem() {
    RenderOverlay::Unregister(this);
}

UISystem& UISystem::Get() {
    Engine* e = Engine::instance();
    assert(e && "the UI needs a running engine");
    // Once the system exists, this lookup is the whole call; the creation below runs only on first
    // use.
    if (UISystem* s = e->GetSystem<UISystem>()) return *s;
    // All UI systems come together, so none is added later from inside a frame hook.
    Input::state();
    e->GetOrAddSystem<EventSystem>();
    e->GetOrAddSystem<TweenSystem>();
    return e->GetOrAddSystem<UISystem>();
}

UISystem* UISystem::Find() {
    Engine* e = Engine::instance();
    return e ? e->GetSystem<UISystem>() : nullptr;
}

void UISystem::RegisterCanvas(Canvas* canvas) {
    // Raises the shared change count, which LayoutDue compares with the one it stored, so a canvas
    // that registers twice still gets a fresh pass while being listed once.
    MarkLayoutDirty();
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UISystem::UnregisterCanvas(Canvas* canvas) {
    MarkLayoutDirty();
    std::erase(canvases_, canvas);
}

std::vector<Canvas*> UISystem::SortedCanvases() const {
    std::vector<Canvas*> out;
    for (Canvas* c : canvases_)
        if (c->isRootCanvas() && c->isActiveAndEnabled() && !c->isBeingDestroyed()) out.push_back(c);
    // Later in the list means drawn on top. Canvases given as (order 0, id 7), (order 5, id 3),
    // (order 0, id 4) come out with ids 4, 7, 3.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return a->instanceId() < b->instanceId();
    });
    return out;
}

void UISystem::AfterLateUpdate(float) {
    UpdateLayout();
}

void UISystem::LayoutTree(Transform* t, Vector2 parentSize) {
    GameObject* go = t->gameObject();
    // Watched from now on, switched off or not: changing it makes the next pass due.
    t->WatchForLayout();
    // An inactive node ends the walk here, so its descendants are neither watched nor laid out
    // until it is switched on, which the watch above notices.
    if (!go->activeSelf()) return;
    RectTransform* rt = go->GetComponent<RectTransform>();
    if (rt) rt->SyncLayoutIn(parentSize);
    // Sizes before places: a fitted content rect first takes its size, then its group arranges
    // the children, which then lay out against the final rect.
    if (ContentSizeFitter* f = go->GetComponent<ContentSizeFitter>(); f && f->enabled()) {
        f->Fit();
        // LayoutDue polls these fitters, since a new text can need a new size without any rect
        // having moved.
        if (f->sizedByText()) textFitters_.push_back(f);
    }
    if (LayoutGroup* g = go->GetComponent<LayoutGroup>(); g && g->enabled()) g->Arrange();
    // Children of a plain transform lay out against the screen, as a rect without a parent rect does.
    const Vector2 mine =
        rt ? rt->sizeIn(parentSize)
           : Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // Parents come first because children need the size the fitter has just settled.
    for (Transform* c : t->children()) LayoutTree(c, mine);
}

bool UISystem::LayoutDue() {
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (layoutDue_ || Transform::layoutChanges() != laidOutChanges_ || screen != laidOutScreen_) return true;
    for (const Ref<ContentSizeFitter>& ref : textFitters_) {
        ContentSizeFitter* f = ref;
        // A fitter that has gone also makes a pass due. That pass rebuilds the list, so the dead
        // reference doesn't keep layout running.
        if (!f || f->TextWantsRefit()) return true;
    }
    return false;
}

void UISystem::UpdateLayout() {
    if (!LayoutDue()) return;
    // Taken before the walk to tell whether the pass itself moved something. If the count goes
    // from 40 to 43, 43 is stored and layoutDue_ stays true; a following pass that ends at 43
    // clears the flag.
    const uint64_t before = Transform::layoutChanges();
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    textFitters_.clear();
    for (Canvas* c : SortedCanvases()) {
        RectTransform* rt = c->GetComponent<RectTransform>();
        LayoutTree(c->transform(), rt ? rt->parentSize() : screen);
    }
    ++layoutPasses_;
    laidOutScreen_ = screen;
    laidOutChanges_ = Transform::layoutChanges();
    layoutDue_ = laidOutChanges_ != before;
}

namespace {
// Whether a nested canvas switched off hides this subtree.
bool HiddenByCanvas(GameObject* go) {
    // Drawing and hit testing both ask this, while LayoutTree does not, so a subtree hidden this
    // way keeps its layout up to date.
    Canvas* c = go->GetComponent<Canvas>();
    return c && !c->enabled();
}
}  // namespace

// Walks in the reverse of drawing order: last child first, and the node itself after all its
// children. The first hit is therefore the topmost one.
GameObject* UISystem::HitTree(Transform* t, Vector2 p, bool clipped, Rect clip) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf() || HiddenByCanvas(go)) return nullptr;
    if (RectMask* m = go->GetComponent<RectMask>(); m && m->enabled()) {
        RectTransform* rt = go->GetComponent<RectTransform>();
        if (rt) {
            Rect r = rt->worldRect();
            // Nested masks narrow the clip: x from 0 to 100 met by a mask from 50 to 150 leaves 50
            // to 100. The clip is passed by value, so siblings keep their own.
            clip = clipped ? Rect::Intersect(clip, r) : r;
            clipped = true;
        }
    }
    if (clipped && !clip.Contains(p)) return nullptr;
    const auto& kids = t->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (GameObject* hit = HitTree(*it, p, clipped, clip)) return hit;
    if (!go->GetComponent<Graphic>()) return nullptr;  // the common case, answered from the lookups
    for (auto& comp : go->components()) {
        auto* g = dynamic_cast<Graphic*>(comp.get());
        if (!g || !g->enabled() || !g->raycastTarget || g->isBeingDestroyed()) continue;
        // The answer depends on the node and not on the graphic, so one refusal rules out the
        // node's other graphics too. The caller then goes on to the siblings drawn beneath.
        if (!CanvasGroup::GroupBlocksRaycasts(t)) return nullptr;
        if (g->HitTest(p)) return go;
    }
    return nullptr;
}

GameObject* UISystem::RaycastTopmost(Vector2 screen) {
    std::vector<Canvas*> cs = SortedCanvases();
    for (auto it = cs.rbegin(); it != cs.rend(); ++it)
        if (!(*it)->isOffscreen())
            if (GameObject* hit = HitTree((*it)->transform(), screen, false, Rect{})) return hit;
    return nullptr;
}

// Emits a node's own graphics before its children. Alpha and clip are copies that narrow on the
// way down, and toTarget turns screen pixels into target pixels.
void UISystem::DrawTree(Transform* t, float alpha, bool clipped, Rect clip, Vector2 toTarget) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf() || HiddenByCanvas(go)) return;
    // Under an inherited alpha of 0.5, a group of 0.5 gives 0.25, or 0.5 when it ignores its
    // parents.
    if (CanvasGroup* g = go->GetComponent<CanvasGroup>(); g && g->enabled())
        alpha = (g->ignoreParentGroups ? 1.0f : alpha) * std::clamp(g->alpha, 0.0f, 1.0f);
    if (alpha <= 0.0f) return;
    if (RectMask* m = go->GetComponent<RectMask>(); m && m->enabled()) {
        if (RectTransform* rt = go->GetComponent<RectTransform>()) {
            Rect r = rt->worldRect();
            // The clip must be in the same target pixels as the vertices it is compared with
            // below.
            r = {r.x * toTarget.x, r.y * toTarget.y, r.width * toTarget.x, r.height * toTarget.y};
            clip = clipped ? Rect::Intersect(clip, r) : r;
            clipped = true;
        }
        if (clip.width <= 0 || clip.height <= 0) return;
    }
    for (auto& comp : go->components()) {
        auto* g = dynamic_cast<Graphic*>(comp.get());
        if (!g || !g->enabled() || g->isBeingDestroyed()) continue;
        PopulateContext ctx;
        Vector3 ls = t->lossyScale();
        ctx.pixelsPerUnit = std::abs(ls.y) * toTarget.y;
        std::shared_ptr<Texture> tex = g->Populate(mesh_, ctx);
        if (mesh_.indices.empty()) continue;
        if (!tex) tex = Sprite::WhiteTexture();
        const Matrix4x4& m = t->localToWorldMatrix();
        // Marks where this graphic's vertices start, both to shift its indices and to take the
        // vertices back if it is culled.
        auto base = static_cast<uint32_t>(drawList_.vertices.size());
        Vector2 lo(1e30f), hi(-1e30f);
        bool visible = false;
        for (const UIVertex& v : mesh_.vertices) {
            Vector4 w = m * Vector4(v.position, 0, 1);
            Vector2 p(w.x * toTarget.x, w.y * toTarget.y);
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
            UIDrawList::Vertex out;
            out.position = p;
            out.uv = v.uv;
            Color c = glm::clamp(v.color * g->tint, Color(0.0f), Color(1.0f));
            c.a *= alpha;
            for (int k = 0; k < 4; ++k) out.rgba[k] = static_cast<uint8_t>(std::lround(c[k] * 255.0f));
            // Judged after rounding to a byte: an alpha of 0.001 becomes 0, so such a vertex
            // doesn't make the graphic visible.
            if (out.rgba[3] > 0) visible = true;
            drawList_.vertices.push_back(out);
        }
        Rect bounds = Rect::MinMax(lo, hi);
        Rect target = clipped ? clip : Rect{0, 0, targetSize_.x, targetSize_.y};
        // No indices have been added yet, so cutting the vertices back to base undoes the graphic
        // completely.
        if (!visible || !bounds.Overlaps(target)) {
            drawList_.vertices.resize(base);
            continue;
        }
        // Only a graphic that sticks out of the clip needs clipping. With a clip from 0 to 100,
        // bounds from 10 to 60 stay unclipped and can join an unclipped batch, while 80 to 120
        // cannot.
        bool needClip = clipped && !(bounds.x >= clip.x && bounds.y >= clip.y &&
                                     bounds.x + bounds.width <= clip.x + clip.width &&
                                     bounds.y + bounds.height <= clip.y + clip.height);
        auto first = static_cast<uint32_t>(drawList_.indices.size());
        for (uint32_t i : mesh_.indices) drawList_.indices.push_back(base + i);
        auto count = static_cast<uint32_t>(mesh_.indices.size());
        UIDrawList::Batch* last = drawList_.batches.empty() ? nullptr : &drawList_.batches.back();
        // Only the last batch may grow; joining an earlier one would change what is drawn over
        // what. Its index range stays contiguous because the new indices were appended right after
        // it.
        if (last && last->texture == tex && last->clipped == needClip && (!needClip || last->clip == clip)) {
            last->indexCount += count;
        } else {
            UIDrawList::Batch b;
            b.texture = tex;
            b.clipped = needClip;
            b.clip = needClip ? clip : Rect{};
            b.firstIndex = first;
            b.indexCount = count;
            drawList_.batches.push_back(std::move(b));
        }
        drawList_.drawn.push_back(g);
    }
    for (Transform* c : t->children()) DrawTree(c, alpha, clipped, clip, toTarget);
}

const UIDrawList& UISystem::BuildDrawList(int width, int height) {
    drawList_.Clear();
    UpdateLayout();
    // At least 1, so a screen of zero size doesn't cause a division by zero.
    float sw = static_cast<float>(std::max(1, Screen::width()));
    float sh = static_cast<float>(std::max(1, Screen::height()));
    targetSize_ = Vector2(static_cast<float>(width), static_cast<float>(height));
    // A 1920 by 1080 screen drawn to a 960 by 540 target scales by 0.5 on both axes.
    Vector2 toTarget(width / sw, height / sh);
    for (Canvas* c : SortedCanvases())
        if (!c->isOffscreen()) DrawTree(c->transform(), 1.0f, false, Rect{}, toTarget);
    return drawList_;
}

bool UISystem::DrawInto(Canvas& canvas, RenderTexture& picture) {
    if (!canvas.isRootCanvas() || !canvas.isActiveAndEnabled()) return false;
    const Vector2 surface(static_cast<float>(picture.width()), static_cast<float>(picture.height()));
    // LayoutDue watches the screen's size but not a picture's, so a new surface size has to be
    // marked here, before UpdateLayout.
    if (canvas.offscreenSize != surface) MarkLayoutDirty();
    canvas.offscreenSize = surface;
    UpdateLayout();
    drawList_.Clear();
    targetSize_ = canvas.offscreenSize;
    // The canvas is laid out in the picture's own pixels, hence the scale of 1.
    DrawTree(canvas.transform(), 1.0f, false, Rect{}, Vector2(1.0f));
    if (!GLContext::current() || !picture.Bind()) return false;
    // Over what the picture holds already: no depth, both faces, alpha blending, as on screen.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Created on first drawing, once a GL context is known to be current.
    if (!gl_) gl_ = std::make_unique<UIGLRenderer>();
    gl_->Draw(drawList_, picture.width(), picture.height());
    glDepthMask(GL_TRUE);
    // The GL calls above went past the render system, so whatever state it remembers may no longer
    // hold.
    if (RenderSystem* rs = RenderSystem::Find()) rs->InvalidateDeviceState();
    return true;
}

void UISystem::DrawOverlay(int width, int height) {
    // Built before the context check, so drawList() is filled in headless runs as well.
    BuildDrawList(width, height);
    if (!GLContext::current()) return;
    if (!gl_) gl_ = std::make_unique<UIGLRenderer>();
    gl_->Draw(drawList_, width, height);
}

}  // namespace vantorel
