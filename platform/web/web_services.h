#pragma once

#include <string>

#include "platform/device.h"
#include "platform/notification_scheduler.h"
#include "platform/system_opener.h"
#include "platform/vibrator.h"

namespace vantorel {

// The small services of the browser build.

// Opens http and https addresses in a new tab (the store page, a web page).
class WebOpener : public SystemOpener {
  public:
    bool Open(const std::string& address) override;
};

// The phone's motor through the page's Vibration API, where the browser has one (Android's do).
class WebVibrator : public Vibrator {
  public:
    void Vibrate(int milliseconds) override;
    int requests() const { return requests_; }

  private:
    int requests_ = 0;
};

// The device as a page sees it: the identifier kept in the store as on the desktop, and the
// network as the browser reports it (navigator.onLine) unless the settings fix an answer.
class WebDevice : public Device {
  public:
    WebDevice(PreferenceStore& store, ReachabilitySetting reachability, SystemOpener& opener)
        : store_(store), reachability_(reachability), opener_(opener) {}
    RuntimePlatform platform() const override { return RuntimePlatform::WebGLPlayer; }
    const std::string& deviceUniqueIdentifier() override;
    const std::string& appVersion() const override { return Application::version(); }
    const std::string& appIdentifier() const override { return Application::identifier(); }
    NetworkReachability internetReachability() override;
    bool OpenURL(const std::string& url) override { return opener_.Open(url); }

  private:
    PreferenceStore& store_;
    ReachabilitySetting reachability_;
    SystemOpener& opener_;
    std::string identifier_;
};

// Shows a due reminder as the page's own notice over the game (a page cannot post a phone's
// notification while closed, so reminders are kept in the store and shown on the next open).
// False when the page has no notice area.
bool ShowPageNotice(const LocalNotification& notification);

}  // namespace vantorel
