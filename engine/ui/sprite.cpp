/*
 * Builds sprites from a texture and turns their pixel rect into UV corners. Load and the
 * whole-texture Create both end in the Create that takes a rect; a null texture gives null.
 */
#include "engine/ui/sprite.h"

namespace vantorel {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vector4 border, std::string name) {
    if (!texture) return nullptr;
    // The size is read first because the move below empties `texture`.
    Rect r{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Create(std::move(texture), r, border, std::move(name));
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector4 border,
                                       std::string name) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = rect;
    s->border = border;
    s->name = std::move(name);
    return s;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path, Vector4 border) {
    return Create(Texture::LoadFile(path), border, path);
}

std::shared_ptr<Texture> Sprite::WhiteTexture() {
    static std::shared_ptr<Texture> white = Texture::FromPixels(4, 4, std::vector<uint8_t>(4 * 4 * 4, 255));
    return white;
}

// Without a usable texture the two corners become 0 and 1, which also avoids dividing by zero. A
// rect from 16 to 48 on a 64 pixel side gives 0.25 and 0.75.
Vector2 Sprite::uvMin() const {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return Vector2(0.0f);
    return {rect.x / texture->width(), rect.y / texture->height()};
}

Vector2 Sprite::uvMax() const {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return Vector2(1.0f);
    return {(rect.x + rect.width) / texture->width(), (rect.y + rect.height) / texture->height()};
}

}  // namespace vantorel
