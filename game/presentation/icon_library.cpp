/*
 * Serves icons by id, painting a known one on its first request and sharing that sprite
 * afterwards. Get tries the cache first, then the painter, and ends at one fallback tile shared by
 * the unknown ids. The constructor takes the known ids from IconPainter, so Has and Paint agree on
 * what can be drawn.
 */
#include "game/presentation/icon_library.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/sprite.h"
#include "engine/ui/vector_canvas.h"
#include "game/presentation/icon_painter.h"

namespace vantorel {

IconLibrary::IconLibrary(int size) : size_(std::clamp(size, 16, 1024)) {
    for (std::string& id : IconPainter::ids()) known_.insert(std::move(id));
}

IconLibrary::~IconLibrary() = default;

bool IconLibrary::Has(std::string_view id) const {
    return known_.find(id) != known_.end();
}

std::vector<std::string> IconLibrary::ids() const {
    return {known_.begin(), known_.end()};
}

std::shared_ptr<Sprite> IconLibrary::Get(std::string_view id) {
    if (id.empty()) return nullptr;
    if (auto it = drawn_.find(id); it != drawn_.end()) return it->second;
    if (Has(id)) {
        auto s = IconPainter::Paint(id, size_);
        drawn_.emplace(std::string(id), s);
        return s;
    }
    // insert reports true only for an id not yet in the set, so a screen that asks again and again
    // logs once.
    if (warned_.insert(std::string(id)).second)
        Log::Warning("No picture '{}' among the game's icons: showing a blank tile", id);
    if (!fallback_) {
        VectorCanvas v(size_, size_);
        const float s = static_cast<float>(size_);
        v.Fill(Shape::RoundRect(Vector2(0.06f * s), Vector2(0.94f * s), 0.18f * s),
               Color(0.62f, 0.65f, 0.7f, 1));
        // Cutting the lower left quarter out of the ring leaves the hook of the mark.
        v.Fill(
            Shape::Subtract(Shape::Ring(Vector2(0.5f * s, 0.6f * s), 0.17f * s, 0.07f * s),
                            Shape::RoundRect(Vector2(0.2f * s, 0.38f * s), Vector2(0.5f * s, 0.6f * s), 0)),
            Color(1));
        v.Fill(Shape::Capsule(Vector2(0.5f * s, 0.47f * s), Vector2(0.5f * s, 0.38f * s), 0.035f * s),
               Color(1));
        v.Fill(Shape::Circle(Vector2(0.5f * s, 0.25f * s), 0.045f * s), Color(1));
        fallback_ = Sprite::Create(v.ToTexture(), Vector4(0.0f), "icon_missing");
    }
    return fallback_;
}

}  // namespace vantorel
