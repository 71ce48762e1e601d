/*
 * Checks which reminders an app start schedules, depending on how long ago the first start was. A
 * recording scheduler takes the place of the system's, and every simulated start runs the manager
 * in a fresh engine. What carries over between starts is the preferences, the scheduler's list and
 * the static game data, so a test moves the clock, starts the app again and compares the list.
 */
#include "game/services/mobile_notification_manager.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/data/data_loader.h"
#include "platform/memory_preference_store.h"
#include "platform/notification_scheduler.h"
#include "platform/preference_store.h"

namespace vantorel {
namespace {

class RecordingScheduler : public NotificationScheduler {
  public:
    void RegisterChannel(const NotificationChannel& c) override { channel = c; }
    void DeleteChannel(const std::string&) override { channel.id.clear(); }
    int Schedule(LocalNotification n) override {
        // A notification for a channel that is not registered is refused with 0, so the expected
        // counts also prove that the channel is registered first. Accepted ones get ids from 1 up.
        if (n.channel != channel.id) return 0;
        n.id = ++ids;
        list.push_back(n);
        return n.id;
    }
    void CancelAll() override {
        list.clear();
        ++cancels;
    }
    std::vector<LocalNotification> scheduled() const override { return list; }
    NotificationChannel channel;
    std::vector<LocalNotification> list;
    int ids = 0, cancels = 0;
};

// A notification's fire time back on the local wall clock.
DateTime Local(int64_t unix) {
    std::time_t t = static_cast<std::time_t>(unix);
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so March 2026 arrives as 126 and 2.
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

class MobileNotificationManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PlayerPrefs::SetStore(std::make_shared<MemoryPreferenceStore>());
        MobileNotificationManager::SetScheduler(&scheduler);
        DateTime::SetNowProvider([this] { return now; });
    }
    void TearDown() override {
        MobileNotificationManager::SetScheduler(nullptr);
        DateTime::SetNowProvider({});
        PlayerPrefs::SetStore(nullptr);
        // One test changes this static value; the others rely on 2.
        DataLoader::dayOpen_DayZ = 2;
    }
    // One start of the app at `now`.
    void StartApp() {
        // The engine dies at the end of the call, so the next call is a new launch.
        Engine engine;
        CreateGameObject("Notifications")->AddComponent<MobileNotificationManager>();
        engine.RunFrames(2);
    }
    // The Day Z reminders, or the daily ones, in the order scheduled.
    std::vector<LocalNotification> Reminders(bool dayZ) const {
        std::vector<LocalNotification> out;
        for (const LocalNotification& n : scheduler.list)
            if ((n.text == MobileNotificationManager::kDayZText) == dayZ) out.push_back(n);
        return out;
    }
    RecordingScheduler scheduler;
    DateTime now{2026, 3, 2, 20, 0, 0};  // a Monday evening
};

TEST_F(MobileNotificationManagerTest, TheFirstStartSchedulesAWeekOfRemindersAndDayZReminders) {
    StartApp();
    ASSERT_EQ(scheduler.list.size(), 14u);
    std::vector<LocalNotification> dayZ = Reminders(true);
    std::vector<LocalNotification> daily = Reminders(false);
    ASSERT_EQ(dayZ.size(), 7u);
    ASSERT_EQ(daily.size(), 7u);
    // A manager built outside an engine serves just to read its texts. Which text falls on which
    // day is left open.
    const std::vector<std::string> texts = MobileNotificationManager().contents;
    for (int d = 0; d < 7; ++d) {
        // d = 0 is 3 March and d = 6 is 9 March; nothing is scheduled for the day of the start
        // itself.
        DateTime day = DateTime{2026, 3, 3, 0, 0, 0}.AddSeconds(d * 86400);  // Tuesday on
        EXPECT_EQ(Local(daily[static_cast<size_t>(d)].fireTime),
                  (DateTime{day.year, day.month, day.day, 11, 30, 0}));
        EXPECT_EQ(Local(dayZ[static_cast<size_t>(d)].fireTime),
                  (DateTime{day.year, day.month, day.day, 17, 30, 0}));
        EXPECT_NE(std::find(texts.begin(), texts.end(), daily[static_cast<size_t>(d)].text), texts.end());
        EXPECT_EQ(daily[static_cast<size_t>(d)].title, "Vantorel");
    }
    EXPECT_EQ(scheduler.channel.id, "vantorel");
    EXPECT_EQ(scheduler.channel.description, "Generic notifications");
    // The first start is stored as wall-clock seconds since 1970, here 1772481600, which fits a
    // 32-bit int.
    EXPECT_EQ(PlayerPrefs::GetInt("create_time_noti"),
              static_cast<int>(now.TotalSeconds() - DateTime{1970, 1, 1, 0, 0, 0}.TotalSeconds()));

    // A later start within the week schedules nothing more.
    now = now.AddSeconds(86400);
    StartApp();
    EXPECT_EQ(scheduler.list.size(), 14u);
}

TEST_F(MobileNotificationManagerTest, DayZRemindersStartTheDayBeforeTheirOpening) {
    DataLoader::dayOpen_DayZ = 5;
    StartApp();
    std::vector<LocalNotification> dayZ = Reminders(true);
    // Opening on day 5 means reminders from day 4 to day 7 of the week, four in all; the usual 2
    // gives days 1 to 7.
    ASSERT_EQ(dayZ.size(), 4u);
    EXPECT_EQ(Local(dayZ[0].fireTime).day, 6);  // day 4 after Monday the 2nd
}

// More than a week after the first start, what is left is replaced by one reminder three days
// ahead, once.
TEST_F(MobileNotificationManagerTest, AfterTheFirstWeekOneReminderComesThreeDaysLaterOnce) {
    // Kept apart because `now` moves while the offsets below count from the first start.
    const DateTime first = now;
    StartApp();
    struct Case {
        int64_t after;
        size_t scheduled;
    };
    // 604800 is exactly 7 × 86400 and still belongs to the week, so the 14 stay. One second more
    // replaces them with one.
    for (Case c : {Case{604800, 14u}, Case{604801, 1u}, Case{604801 + 86400, 1u}}) {
        now = first.AddSeconds(c.after);
        StartApp();
        EXPECT_EQ(scheduler.list.size(), c.scheduled) << c.after;
    }
    EXPECT_EQ(PlayerPrefs::GetInt("noti_done"), 1);
    DateTime fire = Local(scheduler.list[0].fireTime);
    // The last start was on the 10th; replacing the reminder again would have moved it to the
    // 13th, so the 12th proves it was left alone.
    EXPECT_EQ(fire, (DateTime{2026, 3, 12, 11, 30, 0}));  // three days after the 9th
}

}  // namespace
}  // namespace vantorel
