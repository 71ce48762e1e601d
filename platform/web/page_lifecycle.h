#pragma once

#include <functional>

namespace vantorel {

// The page's comings and goings, as a phone's app has them: the tab hidden (another tab or app in
// front, the phone locked) and shown again, and the page being left (closed, reloaded, navigated
// away) — after which a browser may still bring it back from its page cache.
class PageLifecycle {
  public:
    struct Handlers {
        std::function<void()> hidden;    // the game goes to the background
        std::function<void()> shown;     // and comes back
        std::function<void()> leaving;   // the page is being left: the last moment to save
        std::function<void()> restored;  // a page that was left is shown again from the cache
    };
    // Installs the handlers (once); they run between frames, on the page's thread.
    static void Watch(Handlers handlers);
    static bool hidden();
};

}  // namespace vantorel
