#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "game/common/date_time.h"

namespace vantorel {

class NotificationScheduler;

// Schedules the reminders on the device's local notification service, once per start of the
// app: for the first week after the first start, one reminder a day at 11:30 and a Day Z
// reminder at 17:30 (from day dayOpen_DayZ − 1 on); the first start more than a week later
// replaces what is left with one reminder three days ahead. The bookkeeping is kept in the
// preference store ("create_time_noti", "noti_done"), so clearing the app's data starts over.
// Lives in the start-up scene and survives scene loads; a second copy destroys its own object.
class MobileNotificationManager : public Component {
  public:
    static inline MobileNotificationManager* instance = nullptr;
    static MobileNotificationManager* Instance() { return instance; }

    static constexpr const char* kChannelId = "vantorel";
    static constexpr const char* kChannelName = "someID";
    static constexpr const char* kChannelDescription = "Generic notifications";
    static constexpr int kChannelImportance = 3;  // the service's default level
    static constexpr const char* kTitle = "Vantorel";
    static constexpr const char* kSmallIcon = "small_icon";
    static constexpr const char* kLargeIcon = "large_icon";
    static constexpr const char* kDayZText =
        "A Portal to Day Z is open in a short time. Open the game and win Day Z now!";
    static constexpr const char* kCreateTimeKey = "create_time_noti";
    static constexpr const char* kDoneKey = "noti_done";
    // More than a week, in seconds: the later reminder's turn.
    static constexpr int kWeekPassed = 604801;

    // Seconds from 1970-01-01 00:00 to now on the local clock, taken at start.
    int CurrentTimeInSecond = 0;
    // The reminder texts; each daily reminder takes one at random.
    std::vector<std::string> contents = {
        "Zombies conquered your city, swipe 'em all",
        "Have you reached Day Z in Zombie mode ?",
        "New free Skins are availble, come and get 'em",
        "Few users reached Day Z today, the city need you",
    };

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // A reminder with a random text for 11:30 on the date `dayNext` days after today. The repeat
    // interval is what the reminder stands for (daily in the first week); every reminder fires
    // once, so it is not handed to the service.
    void CreateNotifycation(int dayRepeatInterval, int dayNext);
    // A Day Z reminder for 17:30 on the date `day` days after today.
    void CreateNotificationDayZ(int day);
    // One notification on the game's channel, firing at `time_fire` (local wall clock).
    void CreateNotification(const std::string& content, const DateTime& time_fire, int repeatInterval);
    void RegisterChannel();
    // Cancels everything scheduled and deletes the channel.
    void CancelAllScheduledNotifications();

    // The local wall-clock time as seconds since 1970-01-01 00:00 UTC (daylight saving as the
    // device's time zone has it).
    static int64_t LocalToUnixSeconds(const DateTime& local);
    // Where the notifications go; the platform's service unless a test installs another (null
    // restores it).
    static void SetScheduler(NotificationScheduler* scheduler);

  private:
    static NotificationScheduler* Scheduler();
    // `days` after the start's date, at the given time of day.
    DateTime DayAt(int days, int hour, int minute) const;
    Rng textPick_;
};

}  // namespace vantorel
