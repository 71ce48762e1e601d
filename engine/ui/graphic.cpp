#include "engine/ui/graphic.h"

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
    return rt && rt->ContainsScreenPoint(screen);
}

void Graphic::ApplyGradient(UIMesh& mesh, float yMin, float yMax) const {
    if (!useGradient || yMax <= yMin) return;
    for (UIVertex& v : mesh.vertices) {
        float t = (v.position.y - yMin) / (yMax - yMin);
        v.color *= gradientBottom + (gradientTop - gradientBottom) * glm::clamp(t, 0.0f, 1.0f);
    }
}

}  // namespace vantorel
