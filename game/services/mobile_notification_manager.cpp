/*
 * Plans a week of reminders on the first start and swaps what is left for a single later one once
 * more than a week has passed. Start reads the local clock once, and DayAt counts the fire dates
 * from that reading. The two dated helpers choose a text and a time of day, and CreateNotification
 * turns them into a request with a Unix fire time. Two stored keys keep each batch from going out
 * twice.
 */
#include "game/services/mobile_notification_manager.h"

#include <ctime>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/common/platform_access.h"
#include "game/data/data_loader.h"
#include "platform/notification_scheduler.h"
#include "platform/platform_services.h"
#include "platform/preference_store.h"

namespace vantorel {

namespace {

// Not owned: nothing here deletes it, so whoever installs it must pass null before destroying it.
NotificationScheduler* installedScheduler = nullptr;

constexpr int64_t kSecondsPerDay = 86400;

// Reads the wall-clock fields as if they were UTC, so the result is off from real Unix time by the
// zone's offset. That suits day arithmetic and the stored creation time; fire times go through
// LocalToUnixSeconds instead.
int64_t SecondsSince1970(const DateTime& t) {
    return t.TotalSeconds() - DateTime{1970, 1, 1, 0, 0, 0}.TotalSeconds();
}

}  // namespace

void MobileNotificationManager::SetScheduler(NotificationScheduler* scheduler) {
    installedScheduler = scheduler;
}

NotificationScheduler* MobileNotificationManager::Scheduler() {
    if (installedScheduler) return installedScheduler;
    PlatformServices* platform = CurrentPlatform();
    return platform ? &platform->notifications() : nullptr;
}

void MobileNotificationManager::Awake() {
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}

// The check keeps a destroyed second copy from clearing the pointer to the surviving one.
void MobileNotificationManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MobileNotificationManager::Start() {
    if (instance != this) return;
    // The clock, not the game's seeded stream, picks the texts: a replayed run meets the same
    // game whatever the reminders say.
    CurrentTimeInSecond = static_cast<int>(SecondsSince1970(DateTime::Now()));
    textPick_.Seed(static_cast<uint64_t>(CurrentTimeInSecond));
    // Leaving before any key is written lets a later start that does find a service create the
    // first week's set.
    if (!Scheduler()) {
        Log::Warning("MobileNotificationManager: no notification service; no reminder is scheduled");
        return;
    }
    if (!PlayerPrefs::HasKey(kCreateTimeKey)) {
        CancelAllScheduledNotifications();
        PlayerPrefs::SetInt(kCreateTimeKey, CurrentTimeInSecond);
        for (int dayNext = 1; dayNext <= 7; ++dayNext) {
            CreateNotifycation(1, dayNext);
            // With dayOpen_DayZ at 5, days 4 to 7 get this second reminder; at 2 or less, all
            // seven days do.
            if (dayNext >= DataLoader::dayOpen_DayZ - 1) CreateNotificationDayZ(dayNext);
        }
        PlayerPrefs::Save();
    }
    // On the first start this is 0, as the key was just written. Exactly seven days (604800) is
    // still too early, and a clock set back gives a negative value that also waits.
    const int64_t since = static_cast<int64_t>(CurrentTimeInSecond) - PlayerPrefs::GetInt(kCreateTimeKey);
    if (since >= kWeekPassed && PlayerPrefs::GetInt(kDoneKey) == 0) {
        CancelAllScheduledNotifications();
        PlayerPrefs::SetInt(kDoneKey, 1);
        CreateNotifycation(3, 3);
        PlayerPrefs::Save();
    }
}

DateTime MobileNotificationManager::DayAt(int days, int hour, int minute) const {
    // The days are added before the time of day is replaced, so month ends carry over: a start on
    // 31 January at 23:50 with 1 day and 11:30 gives 1 February 11:30.
    DateTime start = DateTime{1970, 1, 1, 0, 0, 0}.AddSeconds(static_cast<int64_t>(CurrentTimeInSecond) +
                                                              days * kSecondsPerDay);
    start.hour = hour;
    start.minute = minute;
    start.second = 0;
    return start;
}

void MobileNotificationManager::CreateNotifycation(int dayRepeatInterval, int dayNext) {
    if (contents.empty()) {
        Log::Warning("MobileNotificationManager: no reminder texts; the reminder of day {} is left out",
                     dayNext);
        return;
    }
    const std::string& text =
        contents[static_cast<size_t>(textPick_.Range(0, static_cast<int>(contents.size())))];
    CreateNotification(text, DayAt(dayNext, 11, 30), dayRepeatInterval);
}

void MobileNotificationManager::CreateNotificationDayZ(int day) {
    CreateNotification(kDayZText, DayAt(day, 17, 30), 1);
}

void MobileNotificationManager::CreateNotification(const std::string& content, const DateTime& time_fire,
                                                   int /*repeatInterval*/) {
    NotificationScheduler* scheduler = Scheduler();
    if (!scheduler) return;
    // Needed each time, because CancelAllScheduledNotifications deletes the channel.
    RegisterChannel();
    LocalNotification n;
    n.channel = kChannelId;
    n.title = kTitle;
    n.text = content;
    n.fireTime = LocalToUnixSeconds(time_fire);
    n.smallIcon = kSmallIcon;
    n.largeIcon = kLargeIcon;
    if (scheduler->Schedule(std::move(n)) == 0)
        Log::Warning("MobileNotificationManager: the reminder for {} was refused", time_fire.ToText());
}

void MobileNotificationManager::RegisterChannel() {
    if (NotificationScheduler* scheduler = Scheduler())
        scheduler->RegisterChannel({kChannelId, kChannelName, kChannelDescription, kChannelImportance});
}

void MobileNotificationManager::CancelAllScheduledNotifications() {
    NotificationScheduler* scheduler = Scheduler();
    if (!scheduler) return;
    scheduler->CancelAll();
    scheduler->DeleteChannel(kChannelId);
}

int64_t MobileNotificationManager::LocalToUnixSeconds(const DateTime& local) {
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so June 2024 becomes 124 and 5.
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    tm.tm_isdst = -1;  // the time zone's rules say whether daylight saving applies on that date
    return static_cast<int64_t>(std::mktime(&tm));
}

}  // namespace vantorel
