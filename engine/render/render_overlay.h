#pragma once

#include <vector>

namespace vantorel {

// Something drawn over the 3D scene each frame (the UI canvases, a full-screen ad). The renderer
// calls every registered overlay after its 3D pass, by ascending overlayOrder(), into whatever
// framebuffer the frame goes to (the window or an offscreen capture).
class RenderOverlay {
  public:
    virtual ~RenderOverlay() = default;
    virtual int overlayOrder() const { return 0; }
    // Pixels of the target; GL state: depth test off, blending on (premultiplied is up to the overlay).
    virtual void DrawOverlay(int width, int height) = 0;

    static void Register(RenderOverlay* overlay);
    static void Unregister(RenderOverlay* overlay);
    static const std::vector<RenderOverlay*>& registered();
};

}  // namespace vantorel
