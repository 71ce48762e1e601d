/*
 * Checks how DesktopNotifications keeps reminders in a preference store and hands them out once
 * they are due. A channel is registered first, Schedule files reminders under it, and Update or
 * Start receives the current time as an argument, so the tests move through days without waiting.
 * What comes due leaves the scheduled list, joins the delivered one and is seen in the log, in a
 * notifier program's arguments or in a presenter callback. Opening the same store again stands for
 * restarting the game.
 */
#include "platform/notification_scheduler.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/log.h"
#include "platform/process_launcher.h"
#include "platform/sqlite_preference_store.h"
#include "tests/platform/temp_dir.h"

namespace vantorel {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

constexpr int64_t kMonday20h = 1718049600;  // some start time, seconds since 1970

// The first field is the id that reminders name in their channel field; Schedule refuses a
// reminder whose id is not registered.
NotificationChannel Channel() {
    return {"vantorel", "someID", "Generic notifications", 3};
}

LocalNotification Reminder(const std::string& text, int64_t at) {
    LocalNotification n;
    n.channel = "vantorel";
    n.title = "Vantorel";
    n.text = text;
    n.fireTime = at;
    n.smallIcon = "small_icon";
    n.largeIcon = "large_icon";
    return n;
}

// With the desktop switched off, deliveries can be checked through the log and the delivered list
// without starting a program.
NotificationSettings LogOnly() {
    NotificationSettings s;
    s.desktop = false;
    return s;
}

TEST(DesktopNotifications, ScheduledNotificationsOutliveTheGameAndComeDueAtNextStart) {
    TempDir dir;
    ProcessLauncher launcher;
    {
        auto store = SqlitePreferenceStore::Open(dir / "prefs.sqlite3");
        DesktopNotifications n(*store, launcher, LogOnly());
        n.RegisterChannel(Channel());
        // Ids follow the order of scheduling, not of firing: the reminder that fires last gets 1.
        EXPECT_EQ(n.Schedule(Reminder("later", kMonday20h + 86400 * 3)), 1);
        EXPECT_EQ(n.Schedule(Reminder("sooner", kMonday20h + 3600)), 2);
        EXPECT_EQ(n.Schedule(Reminder("soonest", kMonday20h + 60)), 3);
        LocalNotification stray = Reminder("x", kMonday20h);
        stray.channel = "unknown";
        LogCapture log;
        // A refused reminder gets 0 and uses up no id, which is why the next accepted one below is
        // 4.
        EXPECT_EQ(n.Schedule(stray), 0);
        EXPECT_TRUE(log.Contains("unknown"));
        ASSERT_EQ(n.scheduled().size(), 3u);
        EXPECT_EQ(n.scheduled()[0].text, "soonest");  // earliest first
        // One second early delivers nothing; a reminder is due from the very second of its fire
        // time.
        n.Update(kMonday20h + 59);
        EXPECT_TRUE(n.delivered().empty());
        n.Update(kMonday20h + 60);
        ASSERT_EQ(n.delivered().size(), 1u);
        EXPECT_EQ(n.delivered()[0].text, "soonest");
    }
    // The game was closed for two days.
    auto store = SqlitePreferenceStore::Open(dir / "prefs.sqlite3");
    // A new object on the reopened file must find the channel and the two undelivered reminders
    // there, as nothing is left in memory from the first one.
    DesktopNotifications n(*store, launcher, LogOnly());
    ASSERT_EQ(n.scheduled().size(), 2u);
    EXPECT_EQ(n.channels().size(), 1u);
    EXPECT_EQ(n.scheduled()[1].largeIcon, "large_icon");
    LogCapture log;
    // Two days are 172800 seconds, so the reminder at 3600 is overdue and the one at 259200 stays
    // scheduled.
    n.Start(kMonday20h + 86400 * 2);
    EXPECT_TRUE(log.Contains("1 notifications came due while the game was closed"));
    EXPECT_TRUE(log.Contains("Vantorel - sooner"));
    ASSERT_EQ(n.scheduled().size(), 1u);
    EXPECT_EQ(n.Schedule(Reminder("new", kMonday20h + 86400 * 5)), 4);  // ids never repeat

    n.CancelAll();
    EXPECT_TRUE(n.scheduled().empty());
    // A further object on the same store finds nothing either, so the cancellation reached the
    // store and not just the list in memory.
    EXPECT_TRUE(DesktopNotifications(*store, launcher, LogOnly()).scheduled().empty());
}

TEST(DesktopNotifications, DeletedChannelDropsItsNotifications) {
    TempDir dir;
    auto store = SqlitePreferenceStore::Open(dir / "prefs.sqlite3");
    ProcessLauncher launcher;
    DesktopNotifications n(*store, launcher, LogOnly());
    n.RegisterChannel(Channel());
    n.Schedule(Reminder("a", 100));
    n.DeleteChannel("vantorel");
    EXPECT_EQ(n.Schedule(Reminder("b", 100)), 0);
    // The time is past the fire time of 100, so the reminder would have been delivered had it
    // survived its channel.
    n.Update(200);
    EXPECT_TRUE(n.delivered().empty());
    EXPECT_TRUE(n.scheduled().empty());
}

TEST(DesktopNotifications, DueNotificationsGoToTheDesktopProgramAsPlainArguments) {
    TempDir dir;
    const std::string out = dir / "args.txt";
    const std::string program = dir / "notifier";
    WriteFile(program, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + out + "'\n");
    // The script has to be executable before the launcher can run it as a program.
    chmod(program.c_str(), 0755);
    auto store = SqlitePreferenceStore::Open(dir / "prefs.sqlite3");
    ProcessLauncher launcher;
    NotificationSettings settings;
    settings.notifier = program;
    DesktopNotifications n(*store, launcher, settings);
    ASSERT_TRUE(n.hasDesktopService());
    n.RegisterChannel(Channel());
    // The text looks like an option and holds shell syntax; it must arrive unchanged as a single
    // argument after the -- that ends the options.
    n.Schedule(Reminder("--help; $(rm -rf ~)", 10));
    n.Update(10);
    // The notifier runs as a separate process, so its output is complete only after this wait.
    launcher.WaitAll();
    EXPECT_EQ(ReadFile(out), "--app-name=Vantorel\n--\nVantorel\n--help; $(rm -rf ~)\n");

    // Back after days away: of what came due meanwhile only the newest pops up, the rest is listed.
    std::filesystem::remove(out);
    for (const char* text : {"monday", "tuesday", "wednesday"}) n.Schedule(Reminder(text, 100));
    n.Schedule(Reminder("thursday", 200));
    LogCapture log;
    n.Start(300);
    launcher.WaitAll();
    EXPECT_EQ(ReadFile(out), "--app-name=Vantorel\n--\nVantorel\nthursday\n");
    EXPECT_TRUE(log.Contains("Vantorel - monday"));
    EXPECT_TRUE(log.Contains("Vantorel - wednesday"));
    // The one delivered earlier plus these four: reminders that were only listed count as
    // delivered too.
    EXPECT_EQ(n.delivered().size(), 5u);

    NotificationSettings missing;
    missing.notifier = "vantorel-no-such-notifier";
    EXPECT_FALSE(DesktopNotifications(*store, launcher, missing).hasDesktopService());
}

// The browser build shows due reminders in its page; the desktop program is only the fallback.
TEST(DesktopNotifications, APresenterShowsDueNotificationsBeforeTheProgram) {
    TempDir dir;
    auto store = SqlitePreferenceStore::Open(dir / "prefs.sqlite3");
    ProcessLauncher recorder(false);
    DesktopNotifications n(*store, recorder, NotificationSettings{});
    std::vector<std::string> shown;
    bool pageUp = true;
    // The return value says whether the reminder was shown; false passes it on to the desktop
    // program.
    n.SetPresenter([&](const LocalNotification& x) {
        if (pageUp) shown.push_back(x.text);
        return pageUp;
    });
    n.RegisterChannel(Channel());
    n.Schedule(Reminder("monday", 100));
    n.Schedule(Reminder("tuesday", 100));
    n.Start(150);  // back after both came due: only the newest is shown
    // Both have the fire time 100, and the one scheduled later counts as the newest.
    EXPECT_EQ(shown, std::vector<std::string>{"tuesday"});
    EXPECT_TRUE(recorder.history().empty());
    // The presenter captured this flag by reference, so from here on it declines and the
    // launcher's history must show the program being used.
    pageUp = false;
    n.Schedule(Reminder("wednesday", 200));
    n.Update(200);
    ASSERT_EQ(recorder.history().size(), 1u);
    // The text is the last argument of the command, as in the script's output above.
    EXPECT_EQ(recorder.history()[0].back(), "wednesday");
    EXPECT_EQ(n.delivered().size(), 3u);
}

}  // namespace
}  // namespace vantorel
