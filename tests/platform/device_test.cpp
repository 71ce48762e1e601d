/*
 * Covers the desktop side of the device layer: opening addresses, starting programs, the stored
 * device identifier, the reachability setting and vibration requests. An address passes from the
 * device to the opener, which checks it and hands it to the process launcher as an argument list.
 * The launcher keeps a history of what it was asked to start, and one built with `false` records
 * without starting anything, so most checks read that history instead of launching a real browser.
 * Identifiers live in a preference store, which the tests reopen or fill with a bad value.
 */
#include "platform/device.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/core/log.h"
#include "platform/memory_preference_store.h"
#include "platform/process_launcher.h"
#include "platform/sqlite_preference_store.h"
#include "platform/system_opener.h"
#include "platform/vibrator.h"
#include "tests/platform/temp_dir.h"

namespace vantorel {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// A stand-in opener program that writes each argument it gets on its own line.
std::string RecordingProgram(const TempDir& dir, const std::string& out) {
    std::string path = dir / "record-args";
    // The output path is placed between single quotes in the script, so it must not contain one
    // itself. Quoting "$@" keeps each argument whole, and one containing spaces still makes a
    // single line.
    WriteFile(path, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + out + "'\n");
    // The launcher runs the script as a program, which needs the execute permission that a newly
    // written file lacks.
    chmod(path.c_str(), 0755);
    return path;
}

TEST(SystemOpener, AcceptsOnlyWebAndFileAddresses) {
    // The scheme is matched without regard to case and something must follow the slashes. Spaces
    // and line breaks are refused, and so is "--help", which an opener program could take for an
    // option.
    struct Case {
        const char* address;
        bool ok;
    } cases[] = {
        {"https://play.google.com/store/apps/details?id=com.vantorel.arena", true},
        {"HTTP://example.com/", true},
        {"file:///home/p/.cache/vantorel/shared_img.png", true},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"--help", false},
        {"https://", false},
        {"https://a b", false},
        {"https://a\nb", false},
        {"/etc/passwd", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(SystemOpener::IsOpenableAddress(c.address), c.ok) << c.address;
}

TEST(SystemOpener, HandsTheAddressOverAsOneArgumentNeverThroughAShell) {
    TempDir dir;
    const std::string out = dir / "args.txt";
    ProcessLauncher launcher;
    DesktopOpener opener(launcher, RecordingProgram(dir, out));
    // A shell would act on nearly every part of this address: the & and ; would split it, $(...)
    // and the backquotes would run commands, and the first of those would create the "pwned" file
    // looked for below.
    const std::string address =
        "https://example.com/a?b=1&c=$(touch${IFS}" + (dir / "pwned") + ");d='x'|y`z`";
    ASSERT_TRUE(opener.Open(address));
    // The program runs on its own after Open returns, so its output is complete only once it has
    // been waited for.
    launcher.WaitAll();
    EXPECT_EQ(ReadFile(out), address + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    EXPECT_EQ(launcher.running(), 0u);

    EXPECT_FALSE(opener.Open("javascript:alert(1)"));
    // The refused address never reaches the launcher, so the history still holds just the first
    // call.
    EXPECT_EQ(launcher.history().size(), 1u);
}

TEST(ProcessLauncher, RecordsOnlyWhenNotAllowedToStartAndReportsMissingPrograms) {
    TempDir dir;
    const std::string out = dir / "args.txt";
    ProcessLauncher quiet(false);
    // Spawn reports success even though nothing is started, so callers behave as they would with a
    // real launch. The missing output file shows that the script did not run.
    ASSERT_TRUE(quiet.Spawn({RecordingProgram(dir, out), "https://example.com/"}));
    quiet.WaitAll();
    EXPECT_FALSE(std::filesystem::exists(out));
    ASSERT_EQ(quiet.history().size(), 1u);
    // A history entry is the whole argument list: index 0 is the program and index 1 the address.
    EXPECT_EQ(quiet.history()[0][1], "https://example.com/");

    ProcessLauncher launcher;
    LogCapture log;
    EXPECT_FALSE(launcher.Spawn({"vantorel-no-such-program", "x"}));
    EXPECT_TRUE(log.Contains("vantorel-no-such-program"));
    EXPECT_EQ(ProcessLauncher::FindProgram("sh").empty(), false);
    // A bare name is searched for, but a relative path containing a slash is not resolved and
    // gives an empty result.
    EXPECT_EQ(ProcessLauncher::FindProgram("relative/sh"), "");
}

TEST(DesktopDevice, IdentifierIsMadeOnceAndKept) {
    TempDir dir;
    ProcessLauncher launcher(false);
    DesktopOpener opener(launcher, "xdg-open");
    std::string first;
    {
        // The inner block closes this store before the file is opened again below, so the second
        // device can learn the identifier only from what was saved on disk.
        auto store = SqlitePreferenceStore::Open(dir / "prefs.sqlite3");
        ASSERT_TRUE(store);
        DesktopDevice device(*store, ReachabilitySetting::Probe, opener);
        first = device.deviceUniqueIdentifier();
        EXPECT_EQ(first.size(), 32u);
        // npos means that no character outside the set was found: all 32 are lowercase hexadecimal
        // digits, 128 bits in total.
        EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
        EXPECT_EQ(device.deviceUniqueIdentifier(), first);
    }
    auto store = SqlitePreferenceStore::Open(dir / "prefs.sqlite3");
    ASSERT_TRUE(store);
    EXPECT_EQ(DesktopDevice(*store, ReachabilitySetting::Probe, opener).deviceUniqueIdentifier(), first);

    MemoryPreferenceStore other;
    // A stored value of the wrong form is not returned as it stands. A new identifier is made and
    // written over it, so later runs agree on the new one.
    other.SetString(DesktopDevice::kIdentifierKey, "not an id");
    std::string fresh = DesktopDevice(other, ReachabilitySetting::Probe, opener).deviceUniqueIdentifier();
    EXPECT_EQ(fresh.size(), 32u);
    EXPECT_NE(fresh, first);
    EXPECT_EQ(other.GetString(DesktopDevice::kIdentifierKey), fresh);
}

TEST(DesktopDevice, ReachabilityFollowsTheSettingAndOpensThroughTheOpener) {
    MemoryPreferenceStore store;
    ProcessLauncher launcher(false);
    DesktopOpener opener(launcher, "xdg-open");
    // The three fixed settings map straight to a result, so these checks give the same answer
    // whatever network the machine has.
    EXPECT_EQ(DesktopDevice(store, ReachabilitySetting::NotReachable, opener).internetReachability(),
              NetworkReachability::NotReachable);
    EXPECT_EQ(DesktopDevice(store, ReachabilitySetting::CarrierData, opener).internetReachability(),
              NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(DesktopDevice(store, ReachabilitySetting::LocalNetwork, opener).internetReachability(),
              NetworkReachability::ReachableViaLocalAreaNetwork);
    DesktopDevice probing(store, ReachabilitySetting::Probe, opener);
    // Compared with the probe's own answer rather than a constant, so the test holds on machines
    // with and without a network.
    EXPECT_EQ(probing.internetReachability() != NetworkReachability::NotReachable,
              DesktopDevice::ProbeNetwork());

    EXPECT_TRUE(probing.OpenURL("https://apps.apple.com/app/id1"));
    // OpenURL applies the opener's rule on schemes, so this store address is refused and leaves no
    // entry in the history.
    EXPECT_FALSE(probing.OpenURL("itms-apps://x"));
    ASSERT_EQ(launcher.history().size(), 1u);
    EXPECT_EQ(launcher.history()[0],
              (std::vector<std::string>{"xdg-open", "https://apps.apple.com/app/id1"}));
}

TEST(DesktopVibrator, RecordsValidRequests) {
    DesktopVibrator v;
    // Zero, negative and overlong durations are dropped, not clamped. Of these six, 25, 50 and 6
    // are recorded, in the order they were asked for, while 0, -5 and 6000 leave no trace.
    for (int ms : {25, 0, -5, 50, 6000, 6}) v.Vibrate(ms);
    ASSERT_EQ(v.requests().size(), 3u);
    EXPECT_EQ(v.requests()[0].milliseconds, 25);
    EXPECT_EQ(v.requests()[1].milliseconds, 50);
    EXPECT_EQ(v.requests()[2].milliseconds, 6);
    EXPECT_FALSE(v.requests()[0].rumbled);  // no SDL, no gamepad
}

}  // namespace
}  // namespace vantorel
