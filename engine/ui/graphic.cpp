/*
 * Supplies what drawn UI elements share: a RectTransform added on waking if there is none, the
 * lookup of the root canvas, a pointer test in local space and a vertical colour ramp over
 * finished vertices.
 */
#include "engine/ui/graphic.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace vantorel {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    Canvas* c = GetComponentInParent<Canvas>();
    return c ? c->rootCanvas() : nullptr;
}

bool Graphic::HitTest(Vector2 screen) {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    // UI objects turn only about the screen normal, so the 2x2 part of the world matrix is all
    // that needs inverting.
    const Matrix4x4& m = transform()->localToWorldMatrix();
    float a = m[0][0], b = m[0][1], c = m[1][0], d = m[1][1];
    float det = a * d - b * c;
    // An object scaled to zero on an axis has no inverse, so it can't be hit.
    if (std::abs(det) < 1e-12f) return false;
    Vector2 q = screen - Vector2(m[3][0], m[3][1]);
    Vector2 local((d * q.x - c * q.y) / det, (-b * q.x + a * q.y) / det);
    return rt->rect().Contains(local);
}

void Graphic::ApplyGradient(UIMesh& mesh, float yMin, float yMax) const {
    if (!useGradient || yMax <= yMin) return;
    for (UIVertex& v : mesh.vertices) {
        // With yMin 0 and yMax 200, a vertex at y 50 gets t = 0.25, a quarter of the way from
        // bottom to top colour; vertices outside the range take the end colours.
        float t = (v.position.y - yMin) / (yMax - yMin);
        v.color *= gradientBottom + (gradientTop - gradientBottom) * glm::clamp(t, 0.0f, 1.0f);
    }
}

}  // namespace vantorel
