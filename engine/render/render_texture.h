#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/types.h"

namespace vantorel {

class Texture;

// An offscreen framebuffer: an RGBA8 colour texture and a depth buffer (24 bits), made on first
// use once a GL context exists. Without GL it keeps a CPU image that a camera "render" clears to
// its background colour, so captures still give a picture of the right size headless.
class RenderTexture {
  public:
    RenderTexture(int width, int height, int depthBits = 24);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int depthBits() const { return depthBits_; }

    // Makes it the GL draw target (viewport included); false without GL or when incomplete.
    bool Bind();
    // The colour buffer as a texture others can draw with (UI images, previews).
    std::shared_ptr<Texture> texture();
    // RGBA8, rows bottom to top (after a finished render).
    void ReadPixels(std::vector<uint8_t>& rgba);
    // A CPU picture of the current contents.
    std::shared_ptr<Texture> ToTexture();
    // What a render leaves headless: the CPU image cleared to `c`.
    void ClearHeadless(const Color& c);

  private:
    bool Create();
    int width_;
    int height_;
    int depthBits_;
    uint32_t fbo_ = 0, color_ = 0, depth_ = 0;
    uint64_t glGeneration_ = 0;
    bool failed_ = false;
    std::shared_ptr<Texture> texture_;
    std::vector<uint8_t> cpu_;
};

}  // namespace vantorel
