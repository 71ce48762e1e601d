#pragma once

#include <cstdint>

namespace vantorel {

// A depth texture and the framebuffer that draws into it: where shadow casters are drawn from the
// light.
class ShadowTarget {
  public:
    ShadowTarget() = default;
    ~ShadowTarget();
    ShadowTarget(const ShadowTarget&) = delete;
    ShadowTarget& operator=(const ShadowTarget&) = delete;

    // Makes (or remakes, at another size) the texture; false (nothing kept) when GL cannot draw
    // into it. `comparing`: sampled as a shadow map (comparison, bilinear); else its depths are
    // read as they are (texelFetch). `depthBits`: 16 or 24.
    bool Create(int width, int height, bool comparing, int depthBits);
    // Frees the texture (its memory goes back at once).
    void Release();
    bool ready() const { return fbo_ != 0; }

    // Makes it the draw target, viewport included.
    bool Bind() const;
    uint32_t texture() const { return texture_; }
    uint32_t framebuffer() const { return fbo_; }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    uint32_t fbo_ = 0, texture_ = 0;
    int width_ = 0, height_ = 0;
    bool comparing_ = true;
    int depthBits_ = 24;
};

}  // namespace vantorel
