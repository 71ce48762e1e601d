#pragma once

#include <functional>

namespace vantorel {

// The page's comings and goings, as a phone's app has them: the tab hidden (another tab or app in
// front, the phone locked) and shown again, and the page being left (closed, reloaded, navigated
// away) — after which a browser may still bring it back from its page cache. A phone's browser
// may also take the canvas's WebGL context away (a GPU reset, memory pressure in the background).
class PageLifecycle {
  public:
    struct Handlers {
        std::function<void()> hidden;    // the game goes to the background
        std::function<void()> shown;     // and comes back
        std::function<void()> leaving;   // the page is being left: the last moment to save
        std::function<void()> restored;  // a page that was left is shown again from the cache
        // Every texture, mesh and program the GPU held is gone; the page reloads the game from
        // its saved state once the browser gives a context back (or the player taps).
        std::function<void()> graphicsLost;
    };
    // Installs the handlers (once); they run between frames, on the page's thread.
    static void Watch(Handlers handlers);
    static bool hidden();
};

}  // namespace vantorel
