/*
 * Tests an address by its scheme, form and characters, and starts the opener program with it once
 * it has passed.
 */
#include "platform/system_opener.h"

#include <cctype>

#include "engine/core/log.h"
#include "platform/process_launcher.h"

namespace vantorel {

bool SystemOpener::IsOpenableAddress(const std::string& address) {
    size_t colon = address.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme;
    for (char c : address.substr(0, colon))
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https" && scheme != "file") return false;
    if (address.compare(colon, 3, "://") != 0 || address.size() <= colon + 3) return false;
    // Bytes above 0x7f pass, so unencoded UTF-8 is accepted.
    for (unsigned char c : address)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

bool DesktopOpener::Open(const std::string& address) {
    if (!IsOpenableAddress(address)) {
        Log::Warning("Refused to open an address that is not an http, https or file address");
        return false;
    }
    return launcher_.Spawn({program_, address});
}

}  // namespace vantorel
