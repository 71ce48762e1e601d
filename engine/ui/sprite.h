#pragma once

#include <memory>
#include <string>

#include "engine/core/types.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"

namespace vantorel {

// A picture for UI images: a region of a texture plus the 9-slice borders that stay unstretched.
// The texture may be a loaded file, pixels generated at start, or a camera's render (a texture
// that adopted a GL texture and has no CPU pixels: it draws the same way).
class Sprite {
  public:
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;  // texture pixels, origin bottom-left
    // Borders in texture pixels: left, bottom, right, top.
    Vector4 border{0.0f};
    // Texture pixels per canvas unit (for native sizes and sliced borders).
    float pixelsPerUnit = 1.0f;

    // The whole texture as a sprite; nullptr for a null texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Vector4 border = Vector4(0.0f),
                                          std::string name = {});
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector4 border,
                                          std::string name = {});
    // A PNG file as a sprite; nullptr (with an error in the log) when it cannot be read.
    static std::shared_ptr<Sprite> Load(const std::string& path, Vector4 border = Vector4(0.0f));

    // A small opaque white texture that plain-colour graphics sample.
    static std::shared_ptr<Texture> WhiteTexture();

    // UV corners of the rect (0..1 of the texture).
    Vector2 uvMin() const;
    Vector2 uvMax() const;
    Vector2 size() const { return {rect.width, rect.height}; }
};

}  // namespace vantorel
