/*
 * Maps the units of a root canvas onto its surface, the screen or an offscreen picture. The scale
 * factor is the base of it: size, ScreenToCanvas and SyncRootTransform all derive from it, so they
 * agree with each other. Enabling and disabling the component registers it with the UI system and
 * removes it.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace vantorel {

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    UISystem::Get().RegisterCanvas(this);
}

void Canvas::OnDisable() {
    if (UISystem* s = UISystem::Find()) s->UnregisterCanvas(this);
}

bool Canvas::isRootCanvas() const {
    Transform* p = transform()->parent();
    // A parent without a RectTransform does not count, so a canvas under a plain scene object is
    // still a root.
    return !p || !p->gameObject()->GetComponent<RectTransform>();
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // The walk goes on to the top of the hierarchy, so the outermost canvas wins.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

Vector2 Canvas::surfaceSize() const {
    if (isOffscreen()) return offscreenSize;
    return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

float Canvas::scaleFactor() const {
    if (mode == Mode::ScreenPixels) return 1.0f;
    const Vector2 surface = surfaceSize();
    float w = surface.x, h = surface.y;
    if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms makes halving and doubling weigh the same. A 1080x2400 screen against
    // 1080x1920 gives 1.25 when matching height, 1 when matching width and about 1.118 at 0.5.
    float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
    return std::exp2(lw + (lh - lw) * m);
}

Vector2 Canvas::size() const {
    return surfaceSize() / scaleFactor();
}

Vector2 Canvas::rootPivot() const {
    return mode == Mode::ScreenPixels ? Vector2(0.0f) : Vector2(0.5f);
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const {
    if (mode == Mode::ScreenPixels) return screen;
    return (screen - surfaceSize() * 0.5f) / scaleFactor();
}

void Canvas::SyncRootTransform() {
    Transform* t = transform();
    Vector3 pos(0.0f);
    if (mode == Mode::ScaleWithScreen) pos = Vector3(surfaceSize() * 0.5f, 0.0f);
    float s = scaleFactor();
    // Values are compared first, so an unchanged canvas does not write to its transform.
    if (t->localPosition() != pos) t->SetLocalPosition(pos);
    if (t->localScale() != Vector3(s, s, 1.0f)) t->SetLocalScale(Vector3(s, s, 1.0f));
    if (t->localRotation() != Quaternion(1, 0, 0, 0)) t->SetLocalRotation(Quaternion(1, 0, 0, 0));
}

}  // namespace vantorel
