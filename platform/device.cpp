/*
 * Answers questions about the installation and its network, and hands addresses to the system
 * opener. The identifier comes from the preference store, is made there on first use and then
 * stays in memory as long as the object does. Reachability comes from the setting when that names
 * a fixed answer; otherwise the network interfaces are looked at and the result is reused for a
 * short while.
 */
#include "platform/device.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cctype>
#include <random>

#include "engine/core/log.h"
#include "platform/preference_store.h"
#include "platform/system_opener.h"

namespace vantorel {

namespace {

bool IdentifierForm(const std::string& s) {
    if (s.size() != 32) return false;
    for (unsigned char c : s)
        if (!std::isdigit(c) && !(c >= 'a' && c <= 'f')) return false;
    return true;
}

// Four 32-bit words give eight digits each, 32 in all, the length IdentifierForm wants. Each word
// is read from its lowest four bits up, so 0x1234abcd becomes "dcba4321".
std::string NewIdentifier() {
    std::random_device device;  // the system's entropy source, not the game's seeded draws
    static const char* kHex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        uint32_t word = device();
        for (int n = 0; n < 8; ++n, word >>= 4) id.push_back(kHex[word & 0xf]);
    }
    return id;
}

}  // namespace

std::string DesktopDevice::StoredIdentifier(PreferenceStore& store) {
    std::string stored = store.GetString(kIdentifierKey);
    if (IdentifierForm(stored)) return stored;
    if (!stored.empty()) Log::Warning("The stored device identifier is malformed; a new one is made");
    std::string made = NewIdentifier();
    store.SetString(kIdentifierKey, made);
    store.Save();  // kept even if the game quits before its next save
    return made;
}

const std::string& DesktopDevice::deviceUniqueIdentifier() {
    if (identifier_.empty()) identifier_ = StoredIdentifier(store_);
    return identifier_;
}

bool DesktopDevice::ProbeNetwork() {
    struct ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (struct ifaddrs* i = list; i && !up; i = i->ifa_next) {
        // An interface can be listed without an address, so the null test must come before
        // sa_family is read below.
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) ||
            !(i->ifa_flags & IFF_RUNNING))
            continue;
        up = i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6;
    }
    freeifaddrs(list);
    return up;
}

std::optional<NetworkReachability> DesktopDevice::Fixed(ReachabilitySetting setting) {
    switch (setting) {
        case ReachabilitySetting::NotReachable:
            return NetworkReachability::NotReachable;
        case ReachabilitySetting::CarrierData:
            return NetworkReachability::ReachableViaCarrierDataNetwork;
        case ReachabilitySetting::LocalNetwork:
            return NetworkReachability::ReachableViaLocalAreaNetwork;
        case ReachabilitySetting::Probe:
            break;
    }
    return std::nullopt;
}

NetworkReachability DesktopDevice::internetReachability() {
    if (auto fixed = Fixed(reachability_)) return *fixed;
    auto now = std::chrono::steady_clock::now();
    // probed_ forces a look on the first call, when probedAt_ holds no real time yet. After a look
    // at 10.0 s, a call at 12.0 s still gets the old answer and one at 12.1 s looks again.
    if (!probed_ || now - probedAt_ > std::chrono::seconds(2)) {
        probeResult_ = ProbeNetwork();
        probedAt_ = now;
        probed_ = true;
    }
    return probeResult_ ? NetworkReachability::ReachableViaLocalAreaNetwork
                        : NetworkReachability::NotReachable;
}

bool DesktopDevice::OpenURL(const std::string& url) {
    return opener_.Open(url);
}

}  // namespace vantorel
