#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/settings.h"

namespace vantorel {

class PreferenceStore;
class ProcessLauncher;

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // the phone's levels: 3 = default
};

struct LocalNotification {
    int id = 0;  // given by Schedule
    std::string channel;
    std::string title;
    std::string text;
    int64_t fireTime = 0;  // seconds since 1970-01-01 00:00 UTC
    std::string smallIcon;
    std::string largeIcon;
};

// The local notification service: channels, and notifications scheduled to fire once.
class NotificationScheduler {
  public:
    virtual ~NotificationScheduler() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void DeleteChannel(const std::string& id) = 0;
    // The notification's id; 0 when refused (its channel is not registered).
    virtual int Schedule(LocalNotification notification) = 0;
    virtual void CancelAll() = 0;
    // Scheduled and not yet fired, earliest first.
    virtual std::vector<LocalNotification> scheduled() const = 0;
};

// The desktop's scheduler. Channels and notifications are kept in the preference store (saved at
// every change) so they outlive the game. Due notifications are shown through the desktop's
// notification program (notify-send unless the settings say otherwise) when there is one, else
// written to the log. A desktop game cannot fire while it is closed: what came due meanwhile is
// listed in the log and shown at the next start. A notification whose channel was deleted is
// dropped when it comes due, as on the phone.
class DesktopNotifications : public NotificationScheduler {
  public:
    static constexpr const char* kStoreKey = "ScheduledNotifications";

    DesktopNotifications(PreferenceStore& store, ProcessLauncher& launcher, NotificationSettings settings);

    void RegisterChannel(const NotificationChannel& channel) override;
    void DeleteChannel(const std::string& id) override;
    int Schedule(LocalNotification notification) override;
    void CancelAll() override;
    std::vector<LocalNotification> scheduled() const override { return notifications_; }
    const std::vector<NotificationChannel>& channels() const { return channels_; }

    // At start: lists what came due while the game was closed and shows the newest of it.
    void Start(int64_t nowUnixSeconds);
    // Each frame: shows what is due.
    void Update(int64_t nowUnixSeconds);
    // Whether due notifications go to a desktop notification program.
    bool hasDesktopService() const { return !notifier_.empty(); }
    // Shows a due notification another way than the desktop's program (the browser build's page);
    // true when it was shown. Set, it is asked first.
    using Presenter = std::function<bool(const LocalNotification&)>;
    void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    // The last 32 notifications shown or listed, oldest first.
    const std::vector<LocalNotification>& delivered() const { return delivered_; }

  private:
    void Load();
    void Persist();
    // Shown through the desktop program when `toDesktop` (and there is one), else logged.
    void Deliver(const LocalNotification& n, bool toDesktop = true);
    // Removes and returns the notifications due at `now`.
    std::vector<LocalNotification> TakeDue(int64_t now);

    PreferenceStore& store_;
    ProcessLauncher& launcher_;
    NotificationSettings settings_;
    std::string notifier_;  // the program, or empty when due notifications go to the log
    Presenter presenter_;
    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> notifications_;  // earliest first
    std::vector<LocalNotification> delivered_;
    int nextId_ = 1;
};

}  // namespace vantorel
