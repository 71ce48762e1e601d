/*
 * Turns anchors, pivot and size into a box in the parent's space and writes the result into the
 * Transform's localPosition. Sizes are worked out from the parent chain at each query, while the
 * position is written by a sync, which first takes over any move made on the Transform directly.
 * Most setters follow one order: take a snapshot, adopt such a move, change the fields, sync. An
 * object driven by a root canvas leaves that path and takes its size, pivot and placement from the
 * Canvas.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace vantorel {

// Rects that only touch count as not meeting: spans 0..10 and 10..20 give x0 = x1 = 10, hence a
// zero-size rect.
Rect Rect::Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

// A nested canvas gives null here and is laid out like an ordinary rect.
static Canvas* DrivingCanvas(const RectTransform* rt) {
    Canvas* c = rt->GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

// Only the direct parent is asked. If it has no RectTransform, or there is no parent, the screen
// in pixels stands in for it.
Vector2 RectTransform::ParentSize() const {
    if (RectTransform* p = parentRect()) return p->RectSize();
    return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

// With anchors 0 and 1, a parent 800 wide and a sizeDelta of -20, the width is 780. A sizeDelta
// that would push the size below zero gives zero.
Vector2 RectTransform::RectSize(Vector2 parentSize) const {
    if (Canvas* c = DrivingCanvas(this)) return c->size();
    Vector2 s = (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
    return glm::max(s, Vector2(0.0f));
}

Vector2 RectTransform::RectSize() const {
    if (Canvas* c = DrivingCanvas(this)) return c->size();
    return RectSize(ParentSize());
}

Vector2 RectTransform::AnchorReference(Vector2 parentSize) const {
    // The parent's rect in its own space starts at -pivot * size.
    Vector2 parentPivot(0.5f);
    if (RectTransform* p = parentRect()) parentPivot = p->effectivePivot();
    Vector2 parentMin = -parentPivot * parentSize;
    // For a parent 200 wide with pivot 0.5 and anchors 0.25 and 0.75, a0 is -50 and a1 is 50; a
    // pivot of 0 then picks -50 and a pivot of 1 picks 50.
    Vector2 a0 = parentMin + anchorMin_ * parentSize;
    Vector2 a1 = parentMin + anchorMax_ * parentSize;
    return a0 + (a1 - a0) * pivot_;
}

RectTransform::LayoutChange::LayoutChange(const RectTransform& r)
    : rect(r),
      anchorMin(r.anchorMin_),
      anchorMax(r.anchorMax_),
      pivot(r.pivot_),
      sizeDelta(r.sizeDelta_),
      anchoredPosition(r.anchoredPosition_),
      positionSet(r.positionSet_) {}

// Runs when the setter's scope ends, after its sync, so it also catches an adopted outside move.
// Setting the values already stored requests no pass.
RectTransform::LayoutChange::~LayoutChange() {
    if (anchorMin != rect.anchorMin_ || anchorMax != rect.anchorMax_ || pivot != rect.pivot_ ||
        sizeDelta != rect.sizeDelta_ || anchoredPosition != rect.anchoredPosition_ ||
        positionSet != rect.positionSet_)
        Transform::NoteLayoutChange();
}

void RectTransform::AdoptOutsideMove() {
    // Before the first sync lastWritten_ holds nothing to compare with.
    if (!wrote_) return;
    Vector3 lp = transform()->localPosition();
    Vector2 now(lp.x, lp.y);
    if (now != lastWritten_) {
        // The old reference is used because the move was made against it. With reference 50 and a
        // written position of 60, a move to 75 turns an anchoredPosition of 10 into 25.
        anchoredPosition_ = now - lastReference_;
        lastWritten_ = now;
    }
}

void RectTransform::SyncLayout() {
    if (Canvas* c = DrivingCanvas(this)) {
        c->SyncRootTransform();
        return;
    }
    SyncLayoutIn(ParentSize());
}

Vector2 RectTransform::SyncLayoutIn(Vector2 parentSize) {
    if (Canvas* c = DrivingCanvas(this)) {
        c->SyncRootTransform();
        return c->size();
    }
    // Must come before lastReference_ and lastWritten_ are replaced below, or the outside move
    // would be lost.
    AdoptOutsideMove();
    Vector2 ref = AnchorReference(parentSize);
    Vector3 lp = transform()->localPosition();
    // The first sync of a rect whose position was never given keeps where the Transform put it.
    if (!wrote_ && !positionSet_) anchoredPosition_ = Vector2(lp.x, lp.y) - ref;
    Vector2 want = ref + anchoredPosition_;
    // Later syncs leave the Transform alone when x and y already match; z is passed through as it
    // was.
    if (!wrote_ || want.x != lp.x || want.y != lp.y) transform()->SetLocalPosition(Vector3(want, lp.z));
    wrote_ = true;
    lastWritten_ = want;
    lastReference_ = ref;
    return RectSize(parentSize);
}

Vector2 RectTransform::anchoredPosition() {
    AdoptOutsideMove();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    const LayoutChange change(*this);
    // Needed although p replaces the adopted value: it updates lastWritten_, so the adoption
    // inside SyncLayout finds no difference and does not overwrite p.
    AdoptOutsideMove();
    positionSet_ = true;
    anchoredPosition_ = p;
    SyncLayout();
}

// No sync is needed, since this rect's own position does not depend on its sizeDelta; its children
// may, so a pass is noted.
void RectTransform::SetSizeDelta(Vector2 s) {
    if (s != sizeDelta_) Transform::NoteLayoutChange();
    sizeDelta_ = s;
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    const LayoutChange change(*this);
    AdoptOutsideMove();
    anchorMin_ = min;
    anchorMax_ = max;
    SyncLayout();
}

void RectTransform::SetAnchorsUnsynced(Vector2 min, Vector2 max) {
    if (min != anchorMin_ || max != anchorMax_) Transform::NoteLayoutChange();
    anchorMin_ = min;
    anchorMax_ = max;
}

// anchoredPosition is kept, so the box shifts around its reference. With both anchors at one point
// and a width of 100, going from pivot 0.5 to 0 changes its local span from -50..50 to 0..100.
void RectTransform::SetPivot(Vector2 p) {
    const LayoutChange change(*this);
    AdoptOutsideMove();
    pivot_ = p;
    SyncLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vector2 parent = ParentSize();
    int a = axis == 0 ? 0 : 1;
    // Inverts the formula in RectSize: for a size of 300 in a parent 400 wide with anchors 0 and
    // 1, sizeDelta becomes -100.
    const float d = size - (anchorMax_[a] - anchorMin_[a]) * parent[a];
    if (d != sizeDelta_[a]) Transform::NoteLayoutChange();
    sizeDelta_[a] = d;
}

void RectTransform::FillParent(float left, float bottom, float right, float top) {
    const LayoutChange change(*this);
    AdoptOutsideMove();
    positionSet_ = true;
    anchorMin_ = Vector2(0, 0);
    anchorMax_ = Vector2(1, 1);
    // With the pivot at p, the rect spans [left, size - right]: its size shrinks by left + right and
    // its reference point moves by the insets weighted by the pivot.
    sizeDelta_ = Vector2(-(left + right), -(bottom + top));
    // Insets of 10 left and 30 right at pivot 0.5 give 5 - 15 = -10. In a centred parent 200 wide
    // the box is 160 wide and spans -90..70, which leaves 10 and 30 free.
    anchoredPosition_ =
        Vector2(left * (1 - pivot_.x) - right * pivot_.x, bottom * (1 - pivot_.y) - top * pivot_.y);
    SyncLayout();
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivotValue) {
    const LayoutChange change(*this);
    AdoptOutsideMove();
    positionSet_ = true;
    // Equal anchors make the size independent of the parent's.
    anchorMin_ = anchorMax_ = anchor;
    pivot_ = pivotValue;
    sizeDelta_ = size;
    anchoredPosition_ = position;
    SyncLayout();
}

Vector2 RectTransform::effectivePivot() const {
    if (Canvas* c = DrivingCanvas(this)) return c->rootPivot();
    return pivot_;
}

Rect RectTransform::rect() {
    Vector2 s = RectSize();
    Vector2 pv = effectivePivot();
    return {-pv.x * s.x, -pv.y * s.y, s.x, s.y};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
    // Bring the rect chain up to date from its top down, each rect against its parent's size as
    // it goes (a rect's place depends on its parent's size, never on its parent's place).
    constexpr int kDeepest = 32;
    RectTransform* chain[kDeepest];
    int n = 0;
    RectTransform* top = this;
    for (RectTransform* p = this; p && n < kDeepest; p = p->parentRect()) chain[n++] = top = p;
    Vector2 size = top->ParentSize();
    for (int i = n - 1; i >= 0; --i) size = chain[i]->SyncLayoutIn(size);
    // chain[0] is this rect, so after the loop size holds its own size.
    const Vector2 pv = effectivePivot();
    const Rect r{-pv.x * size.x, -pv.y * size.y, size.x, size.y};
    const Matrix4x4& m = transform()->localToWorldMatrix();
    auto w = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0, 1)); };
    return {w(r.x, r.y), w(r.x, r.y + r.height), w(r.x + r.width, r.y + r.height), w(r.x + r.width, r.y)};
}

// For a rotated rect this is larger than the rect itself: a square of side 100 turned by 45
// degrees gives a box about 141 wide.
Rect RectTransform::worldRect() {
    auto c = GetWorldCorners();
    Vector2 lo(c[0]), hi(c[0]);
    for (auto& v : c) {
        lo = glm::min(lo, Vector2(v));
        hi = glm::max(hi, Vector2(v));
    }
    return Rect::MinMax(lo, hi);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) {
    // Climbing from the bottom up works, as each sync needs only the parent's size.
    for (RectTransform* r = this; r; r = r->parentRect()) r->SyncLayout();
    Vector3 local = transform()->InverseTransformPoint(Vector3(screen, 0));
    return rect().Contains(Vector2(local));
}

}  // namespace vantorel

namespace vantorel {
GameObject* CreateUIObject(std::string name, Transform* parent) {
    GameObject* go = CreateGameObject(std::move(name), parent);
    go->AddComponent<RectTransform>();
    return go;
}
}  // namespace vantorel
