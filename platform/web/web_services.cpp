#include "platform/web/web_services.h"

#include <emscripten/emscripten.h>

#include "engine/core/log.h"

namespace vantorel {

bool WebOpener::Open(const std::string& address) {
    // A page cannot open the player's files; everything else is as on the desktop.
    if (!IsOpenableAddress(address) || address.compare(0, 5, "file:") == 0) {
        Log::Warning("Refused to open an address that is not an http or https address");
        return false;
    }
    // With "noopener" the browser answers null even when the tab opened, so there is no answer.
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, address.c_str());
    return true;
}

bool ShowPageNotice(const LocalNotification& n) {
    return EM_ASM_INT(
               {
                   if (!Module['showNotice']) return 0;
                   Module['showNotice'](UTF8ToString($0), UTF8ToString($1));
                   return 1;
               },
               n.title.c_str(), n.text.c_str()) != 0;
}

void WebVibrator::Vibrate(int milliseconds) {
    if (milliseconds <= 0 || milliseconds > 5000) return;
    ++requests_;
    EM_ASM(
        {
            if (navigator.vibrate) navigator.vibrate($0);
        },
        milliseconds);
}

const std::string& WebDevice::deviceUniqueIdentifier() {
    if (identifier_.empty()) identifier_ = DesktopDevice::StoredIdentifier(store_);
    return identifier_;
}

NetworkReachability WebDevice::internetReachability() {
    if (auto fixed = DesktopDevice::Fixed(reachability_)) return *fixed;
    // A browser says only whether it is online, not over what: a phone's page reports its local
    // network, as most play on Wi-Fi.
    bool online = EM_ASM_INT({ return navigator.onLine == false ? 0 : 1; }) != 0;
    return online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace vantorel
