/*
 * Carries browser page events to C++ callbacks. Watch stores the handlers in a function-local
 * static, then adds listeners that call the exported vantorel_page_event with a number from 0 to
 * 4, which picks the handler. Every call to Watch adds another set of listeners, so a second one
 * would run a handler twice per event.
 */
#include "platform/web/page_lifecycle.h"

#include <emscripten/emscripten.h>

#include <utility>

namespace vantorel {

namespace {

PageLifecycle::Handlers& Current() {
    static PageLifecycle::Handlers handlers;
    return handlers;
}

EM_JS(void, vantorel_watch_page, (), {
    document.addEventListener(
        'visibilitychange',
        function() { _vantorel_page_event(document.visibilityState == 'hidden' ? 0 : 1); });
    window.addEventListener(
        'pagehide', function() { _vantorel_page_event(2); });
    window.addEventListener(
        'pageshow', function(e) {
            // An ordinary load fires pageshow too, with persisted false, so only a return from the
            // page cache counts as restored.
            if (e.persisted) _vantorel_page_event(3);
        });
    // Without preventDefault the browser never gives the context back.
    Module['canvas'].addEventListener(
        'webglcontextlost', function(e) {
            e.preventDefault();
            _vantorel_page_event(4);
        });
});

}  // namespace

void PageLifecycle::Watch(Handlers handlers) {
    Current() = std::move(handlers);
    vantorel_watch_page();
}

bool PageLifecycle::hidden() {
    return EM_ASM_INT({ return document.visibilityState == 'hidden' ? 1 : 0; }) != 0;
}

}  // namespace vantorel

extern "C" EMSCRIPTEN_KEEPALIVE void vantorel_page_event(int what) {
    const vantorel::PageLifecycle::Handlers& h = vantorel::Current();
    const std::function<void()>* f = what == 0   ? &h.hidden
                                     : what == 1 ? &h.shown
                                     : what == 2 ? &h.leaving
                                     : what == 3 ? &h.restored
                                                 : &h.graphicsLost;
    // A handler left empty is skipped, as calling an empty std::function would throw.
    if (*f) (*f)();
}
