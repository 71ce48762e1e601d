/*
 * Keeps RGBA pictures in CPU memory, or a painter that can make them, and turns them into GL
 * textures when GetGLTexture first asks. A picture is uploaded again only when its revision has
 * moved on or its GL copy is gone. Repaintable textures can also lose an idle GL copy through
 * ReleaseIdle and are painted anew at the next request. GL names count only within the context
 * generation that made them, which is why that number is checked before a name is used or deleted.
 */
#include "engine/render/texture.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include "engine/render/gl_api.h"

#include <fstream>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/render/gl_context.h"

namespace vantorel {

namespace {
bool g_releaseUploaded = false;
// The repaintable textures alive, and the ReleaseIdle round under way.
std::unordered_set<Texture*>& Repaintables() {
    static auto* all = new std::unordered_set<Texture*>();  // outlives the textures of static caches
    return *all;
}
// GetGLTexture stamps a texture with the current round and ReleaseIdle ends the round. One last
// requested in round 5 survives the call that ends round 5 and can go at the one that ends round
// 6.
uint64_t g_round = 1;
}  // namespace

Texture::Texture(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 0) {}

// The set holds raw pointers, so a repaintable texture must leave it here or ReleaseIdle would
// touch freed memory. A name from an earlier context is not deleted, since the new context may
// have given the same number to another texture.
Texture::~Texture() {
    if (repaintable_) Repaintables().erase(this);
    if (gl_ && !adopted_ && GLContext::current() && glGeneration_ == GLContext::generation())
        glDeleteTextures(1, &gl_);
}

// The vector must hold width * height * 4 bytes, bottom row first, as the upload reads that many:
// 16 bytes for a 2x2 picture.
std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
    auto t = std::make_shared<Texture>();
    t->width_ = width;
    t->height_ = height;
    t->pixels_ = std::move(rgba);
    return t;
}

std::shared_ptr<Texture> Texture::Painted(int width, int height,
                                          std::function<std::vector<uint8_t>()> paint) {
    auto t = std::make_shared<Texture>();
    t->width_ = width;
    t->height_ = height;
    t->paint_ = std::move(paint);
    return t;
}

std::shared_ptr<Texture> Texture::Repaintable(int width, int height,
                                              std::function<std::vector<uint8_t>()> paint) {
    std::shared_ptr<Texture> t = Painted(width, height, std::move(paint));
    t->repaintable_ = true;
    Repaintables().insert(t.get());
    return t;
}

void Texture::PaintNow() const {
    if (repaintable_) {
        // The painter is kept, as it may run again after ReleaseIdle, so it must give the same
        // picture each time.
        pixels_ = paint_();
        painted_ = true;
        return;
    }
    // Let go of the painter first: what it holds (the drawing's steps) is done with.
    std::function<std::vector<uint8_t>()> paint = std::move(paint_);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    paint_ = nullptr;
    pixels_ = paint();
    painted_ = true;
}

void Texture::KeepEdits() {
    if (!repaintable_) return;
    // Back to the state it had before its GL copy was let go, painter and all: the GL copy made,
    // the pixels let go as after that upload. With the context gone, the pixels themselves.
    if (released_) GetGLTexture();
    // Still set only if no context could take the upload. The painter is dropped after this, since
    // both ways of restoring call it.
    if (released_) {
        pixels_ = paint_();
        released_ = false;
    }
    repaintable_ = false;
    paint_ = nullptr;
    Repaintables().erase(this);
}

size_t Texture::ReleaseIdle() {
    size_t released = 0;
    if (GLContext::current())
        for (Texture* t : Repaintables()) {
            // Only copies whose pixels already went with the upload: what pixels() gives stays the same.
            if (!t->gl_ || t->drawnIn_ == g_round || t->glGeneration_ != GLContext::generation() ||
                !t->pixels_.empty())
                continue;
            glDeleteTextures(1, &t->gl_);
            t->gl_ = 0;
            t->uploaded_ = 0;
            t->released_ = true;
            // Counts four bytes a pixel, so a 256x256 texture adds 262144.
            released += static_cast<size_t>(t->width_) * t->height_ * 4;
        }
    ++g_round;
    return released;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path) {
    int w = 0, h = 0, n = 0;
    // This is a global stb setting; it gives rows bottom to top, the order GL expects.
    stbi_set_flip_vertically_on_load(1);
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        Log::Error("Cannot read image {}: {}", path,
                   stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        return nullptr;
    }
    std::vector<uint8_t> px(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return FromPixels(w, h, std::move(px));
}

std::vector<uint8_t> Texture::EncodeToPNG() const {
    Realize();
    std::vector<uint8_t> out;
    if (width_ <= 0 || height_ <= 0 || pixels_.size() < static_cast<size_t>(width_) * height_ * 4) return out;
    // Rows are kept bottom to top; a negative stride from the last row writes them top first.
    const int stride = width_ * 4;
    // For a 3x2 picture the stride is 12, so writing starts at byte 12 and steps back to byte 0.
    const uint8_t* last = pixels_.data() + static_cast<size_t>(height_ - 1) * stride;
    auto sink = [](void* ctx, void* data, int size) {
        auto* v = static_cast<std::vector<uint8_t>*>(ctx);
        auto* b = static_cast<uint8_t*>(data);
        v->insert(v->end(), b, b + size);
    };
    if (!stbi_write_png_to_func(sink, &out, width_, height_, 4, last, -stride)) out.clear();
    return out;
}

bool Texture::WritePNG(const std::string& path) const {
    std::vector<uint8_t> png = EncodeToPNG();
    if (png.empty()) {
        Log::Error("Cannot encode a {}x{} picture as PNG", width_, height_);
        return false;
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes the buffer, so the check after it also catches a late write error, besides a
    // file that never opened.
    f.close();
    if (!f) {
        Log::Error("Cannot write the picture {}", path);
        return false;
    }
    return true;
}

uint32_t Texture::GetGLTexture() {
    if (!GLContext::current()) return 0;
    if (adopted_) return glGeneration_ == GLContext::generation() ? gl_ : 0;
    if (gl_ && glGeneration_ != GLContext::generation()) gl_ = 0;  // its context is gone
    // Stamped before the early return, so a texture that is drawn without a new upload still
    // counts as in use.
    drawnIn_ = g_round;
    if (gl_ && uploaded_ == revision_) return gl_;
    Realize();
    if (released_) {
        pixels_ = paint_();
        released_ = false;
    }
    if (!gl_) {
        glGenTextures(1, &gl_);
        glGeneration_ = GLContext::generation();
    }
    glBindTexture(GL_TEXTURE_2D, gl_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // With no pixels, null reserves storage of undefined content, to be filled by other means.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels_.empty() ? nullptr : pixels_.data());
    // Only one level is uploaded, so the filter must be set: GL's default expects mipmaps and
    // would leave the texture incomplete.
    GLint filter = filterPoint ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    uploaded_ = revision_;
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    // keepPixels overrides the global switch but not dropPixelsOnUpload.
    if (dropPixelsOnUpload || (g_releaseUploaded && !keepPixels)) std::vector<uint8_t>().swap(pixels_);
    return gl_;
}

void Texture::SetReleaseUploadedPixels(bool release) {
    g_releaseUploaded = release;
}

bool Texture::releasesUploadedPixels() {
    return g_releaseUploaded;
}

// The name stays the caller's: it is never uploaded to or deleted here, and GetGLTexture returns 0
// once its context is gone.
void Texture::AdoptGLTexture(uint32_t name, int width, int height) {
    gl_ = name;
    glGeneration_ = GLContext::generation();
    width_ = width;
    height_ = height;
    adopted_ = true;
}

}  // namespace vantorel
