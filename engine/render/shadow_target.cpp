/*
 * Owns a depth texture and its framebuffer, which are made and freed together. Create must succeed
 * before Bind can, and a nonzero fbo_ is what marks the target as usable. Both names belong to the
 * GL context, so creating and deleting them needs a current one.
 */
#include "engine/render/shadow_target.h"

#include "engine/render/gl_api.h"

#include "engine/core/log.h"
#include "engine/render/gl_context.h"

namespace vantorel {

ShadowTarget::~ShadowTarget() {
    Release();
}

void ShadowTarget::Release() {
    if (GLContext::current()) {
        if (texture_) glDeleteTextures(1, &texture_);
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
    }
    texture_ = fbo_ = 0;
    width_ = height_ = 0;
}

bool ShadowTarget::Create(int width, int height, bool comparing, int depthBits) {
    // An unchanged request keeps the target and its contents, so calling this before every drawing
    // is cheap.
    if (ready() && width == width_ && height == height_ && comparing == comparing_ && depthBits == depthBits_)
        return true;
    // Released before the checks, so a refused request leaves ready() false rather than an old
    // target of the wrong size.
    Release();
    if (!GLContext::current() || width <= 0 || height <= 0) return false;
    const bool small = depthBits <= 16;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, small ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24, width, height, 0,
                 GL_DEPTH_COMPONENT, small ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, nullptr);
    // Depth formats filter only when compared (GL ES, WebGL): read as they are, texels are fetched.
    const GLint filter = comparing ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, comparing ? GL_COMPARE_REF_TO_TEXTURE : GL_NONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    GLenum none = GL_NONE;
    // There is no colour attachment, so colour output and reads are switched off; some GL versions
    // otherwise call the framebuffer incomplete.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Leaves the default framebuffer bound, so callers still need Bind before drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Warning("A shadow map target is not usable; drawing without it");
        Release();
        return false;
    }
    // Recorded only on success, so the early return above can match only a usable target.
    width_ = width;
    height_ = height;
    comparing_ = comparing;
    depthBits_ = depthBits;
    return true;
}

bool ShadowTarget::Bind() const {
    if (!fbo_) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
    return true;
}

}  // namespace vantorel
