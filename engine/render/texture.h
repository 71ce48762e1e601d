#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vantorel {

// An RGBA8 image: pixels on the CPU (may be empty for a GPU-only render target) and, once a GL
// context exists, a GL texture made from them on first use. Rows run bottom to top, as GL wants.
class Texture {
  public:
    Texture() = default;
    Texture(int width, int height);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
    // A picture whose pixels `paint` makes (width * height * 4 bytes) when they are first wanted:
    // read, uploaded or written out. A run that never draws never pays for painting it.
    static std::shared_ptr<Texture> Painted(int width, int height,
                                            std::function<std::vector<uint8_t>()> paint);
    // The same, keeping the painter: while it is not drawn, a window may let go of its GL copy
    // (ReleaseIdle) and paint it again, the very same bytes, when it is wanted. For painters that
    // hold everything they paint from. Asking for its pixels to write them (the non-const
    // pixels()) makes it an ordinary texture, whose edits are kept.
    static std::shared_ptr<Texture> Repaintable(int width, int height,
                                                std::function<std::vector<uint8_t>()> paint);
    // Lets go of the GL copy of every repaintable texture not drawn since the last call (the
    // current GL context must be the one they were made in); returns the bytes let go.
    static size_t ReleaseIdle();
    // Loads a PNG (or any format stb_image reads); nullptr with an error in the log on failure.
    static std::shared_ptr<Texture> LoadFile(const std::string& path);

    int width() const { return width_; }
    int height() const { return height_; }
    std::vector<uint8_t>& pixels() {
        Realize();
        KeepEdits();
        return pixels_;
    }
    const std::vector<uint8_t>& pixels() const {
        Realize();
        return pixels_;
    }
    // Call after changing pixels(); the GL copy is refreshed at next use.
    void MarkChanged() { ++revision_; }
    bool filterPoint = false;  // nearest instead of linear sampling
    bool repeat = false;       // wrap instead of clamp
    // For a picture that is only drawn (the painted ground): once the GL copy exists the CPU
    // pixels are let go, and pixels() is empty from then on.
    bool dropPixelsOnUpload = false;
    // Never let go, even when the process releases uploaded pixels (a captured picture that is
    // written out later).
    bool keepPixels = false;
    // For a process that draws in one GL context from start to end (the desktop window): every
    // texture but those that keep their pixels lets them go once uploaded. Off by default, since
    // a later context (a second window, as tests make) would need them to upload again.
    static void SetReleaseUploadedPixels(bool release);
    static bool releasesUploadedPixels();

    // PNG bytes of the CPU pixels (top row first in the file, as viewers expect); empty on failure.
    std::vector<uint8_t> EncodeToPNG() const;
    // Writes EncodeToPNG() to `path`; false (logged) when it cannot.
    bool WritePNG(const std::string& path) const;

    // GL texture name, uploading the pixels when needed; 0 without a GL context.
    uint32_t GetGLTexture();
    // For render targets that own their GL texture: the texture uses it as is.
    void AdoptGLTexture(uint32_t name, int width, int height);

  private:
    void Realize() const {
        if (paint_ && !painted_) PaintNow();
    }
    void PaintNow() const;
    void KeepEdits();
    int width_ = 0;
    int height_ = 0;
    // Made on first want when the texture was given a painter (const readers included).
    mutable std::vector<uint8_t> pixels_;
    mutable std::function<std::vector<uint8_t>()> paint_;
    mutable bool painted_ = false;  // paint_ has made the pixels once
    bool repaintable_ = false;      // paint_ is kept (Repaintable)
    bool released_ = false;         // ReleaseIdle let the GL copy go: painted again for the next
    uint64_t drawnIn_ = 0;          // the ReleaseIdle round it was last drawn in
    uint64_t revision_ = 1;
    uint64_t uploaded_ = 0;
    uint32_t gl_ = 0;
    uint64_t glGeneration_ = 0;  // context the name belongs to
    bool adopted_ = false;
};

}  // namespace vantorel
