#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "engine/core/application.h"
#include "platform/settings.h"

namespace vantorel {

class PreferenceStore;
class SystemOpener;

// How the device reaches the internet, as the phone reports it.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Facts about the device and the app, and opening an address in the browser or store.
class Device {
  public:
    virtual ~Device() = default;
    virtual RuntimePlatform platform() const = 0;
    // Generated once per installation and kept; 32 lowercase hexadecimal digits.
    virtual const std::string& deviceUniqueIdentifier() = 0;
    virtual const std::string& appVersion() const = 0;
    virtual const std::string& appIdentifier() const = 0;
    virtual NetworkReachability internetReachability() = 0;
    // False when the address was refused or nothing could open it.
    virtual bool OpenURL(const std::string& url) = 0;
};

class DesktopDevice : public Device {
  public:
    // The preference key of the identifier.
    static constexpr const char* kIdentifierKey = "DeviceUniqueIdentifier";

    DesktopDevice(PreferenceStore& store, ReachabilitySetting reachability, SystemOpener& opener)
        : store_(store), reachability_(reachability), opener_(opener) {}

    RuntimePlatform platform() const override { return Application::platform(); }
    const std::string& deviceUniqueIdentifier() override;
    const std::string& appVersion() const override { return Application::version(); }
    const std::string& appIdentifier() const override { return Application::identifier(); }
    // The setting, or with "probe" whether any network interface other than loopback is up
    // (looked at most every 2 s).
    NetworkReachability internetReachability() override;
    bool OpenURL(const std::string& url) override;

    // Whether an interface other than loopback is up and has an address.
    static bool ProbeNetwork();
    // The identifier kept under kIdentifierKey, made (and saved) when there is none or it is
    // malformed.
    static std::string StoredIdentifier(PreferenceStore& store);
    // What a fixed reachability setting reports; nothing for "probe", which each device answers
    // its own way.
    static std::optional<NetworkReachability> Fixed(ReachabilitySetting setting);

  private:
    PreferenceStore& store_;
    ReachabilitySetting reachability_;
    SystemOpener& opener_;
    std::string identifier_;
    std::chrono::steady_clock::time_point probedAt_{};
    bool probed_ = false;
    bool probeResult_ = false;
};

}  // namespace vantorel
