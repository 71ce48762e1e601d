/*
 * Keeps an offscreen framebuffer whose GL objects appear at the first use that finds a context,
 * with a CPU image standing in when there is none. Binding, reading back and handing out the
 * texture all go through Create, so callers need no setup step. A headless clear writes the CPU
 * image that the readers then fall back on.
 */
#include "engine/render/render_texture.h"

#include "engine/render/gl_api.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/gl_context.h"
#include "engine/render/texture.h"

namespace vantorel {

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : width_(std::max(1, width)), height_(std::max(1, height)), depthBits_(depthBits) {
    // Widening before the multiply keeps the product in size_t. Sides are at least 1, so a 0x0
    // request still holds one pixel of 4 bytes.
    cpu_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
}

RenderTexture::~RenderTexture() {
    // GL names belong to the context that made them; in a later one the same number may be another
    // object, so nothing is deleted then.
    if (!GLContext::current() || glGeneration_ != GLContext::generation()) return;
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (color_) glDeleteTextures(1, &color_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
}

bool RenderTexture::Create() {
    if (fbo_ && glGeneration_ != GLContext::generation()) {
        fbo_ = color_ = depth_ = 0;  // made in a context that is gone
        texture_.reset();
    }
    if (fbo_) return true;
    if (failed_ || !GLContext::current()) return false;
    glGeneration_ = GLContext::generation();
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists, and GL's default minifying filter wants mipmaps, without which the
    // texture would sample as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    // Zero or less gives a colour-only target, on which depth tests always pass.
    if (depthBits_ > 0) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Offscreen target {}x{} is not usable on this GL", width_, height_);
        failed_ = true;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    return true;
}

bool RenderTexture::Bind() {
    if (!Create()) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // The viewport is context state, not the framebuffer's, so it would otherwise keep the
    // previous target's size.
    glViewport(0, 0, width_, height_);
    return true;
}

std::shared_ptr<Texture> RenderTexture::texture() {
    if (!texture_) {
        texture_ = std::make_shared<Texture>();
        if (Create())
            texture_->AdoptGLTexture(color_, width_, height_);
        else
            texture_ = Texture::FromPixels(width_, height_, cpu_);
    }
    return texture_;
}

void RenderTexture::ReadPixels(std::vector<uint8_t>& rgba) {
    rgba.resize(static_cast<size_t>(width_) * height_ * 4);
    if (!Bind()) {
        rgba = cpu_;
        return;
    }
    // Rows must be packed tightly to fit the buffer: at width 3 a row is 12 bytes, which an
    // alignment of 8 left by other code would pad to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

std::shared_ptr<Texture> RenderTexture::ToTexture() {
    std::vector<uint8_t> px;
    ReadPixels(px);
    std::shared_ptr<Texture> picture = Texture::FromPixels(width_, height_, std::move(px));
    picture->keepPixels = true;  // a capture is written out or shared after it is shown
    return picture;
}

void RenderTexture::ClearHeadless(const Color& c) {
    // Adding 0.5 rounds to nearest, so 0.5 becomes 128, while 1.0 gives 255.5 and truncates to
    // 255.
    auto to8 = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const uint8_t px[4] = {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
    for (size_t i = 0; i < cpu_.size(); i += 4) std::copy(px, px + 4, cpu_.begin() + static_cast<long>(i));
    if (texture_ && !GLContext::current()) {
        texture_->pixels() = cpu_;
        texture_->MarkChanged();
    }
}

}  // namespace vantorel
