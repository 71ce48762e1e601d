/*
 * Checks how Settings::Load reads a base file, merges an optional override over it and reports
 * what it rejects. An empty second path means no override. The tests load the real shipped file,
 * alone or under a small override written to a temporary folder, and compare the outcome with a
 * plain load of the shipped file or with default-constructed settings. Problems are checked twice,
 * through problemCount() and through the captured log, which must name the file but not repeat a
 * secret value.
 */
#include "platform/settings.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/platform/temp_dir.h"

namespace vantorel {
namespace {

using testing::TempDir;
using testing::WriteFile;

// The build has to define VANTOREL_ASSETS_DIR as a string. Since this is the real file, editing
// the shipped settings can fail these tests.
const std::string kShipped = std::string(VANTOREL_ASSETS_DIR) + "/settings.json";

TEST(Settings, ShippedFileIsCompleteAndClean) {
    LogCapture log;
    Settings s = Settings::Load(kShipped, "");
    EXPECT_EQ(s.problemCount(), 0);
    EXPECT_EQ(log.lines().size(), 0u);
    // The ad values are the local stand-in network's placeholders, in the forms the checks take:
    // nothing that could pass for a real account's key, publisher number or units.
    for (const AdUnitIds* ids : {&s.ads.android, &s.ads.ios}) {
        // Fourteen of the 16 characters must be zeros, which leaves two to tell the units apart.
        for (const std::string* unit : {&ids->interstitial, &ids->rewarded, &ids->banner}) {
            EXPECT_EQ(unit->size(), 16u);
            EXPECT_EQ(unit->substr(0, 14), std::string(14, '0')) << *unit;
        }
        // The prefix takes 28 characters (11 for "ca-app-pub-", 16 zeros and the slash), leaving
        // 10 for the unit.
        EXPECT_EQ(ids->appOpen.size(), 38u);
        EXPECT_EQ(ids->appOpen.substr(0, 28), "ca-app-pub-0000000000000000/") << ids->appOpen;
    }
    EXPECT_EQ(s.ads.mediationKey.size(), 86u);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(s.ads.mediationKey.rfind("local-stand-in-ad-network-placeholder-not-a-real", 0), 0u);
    EXPECT_FALSE(s.webTime.dateHeaderUrl.empty());
    // Compares the last 7 characters, the length of "/api/ip"; the URL must be at least that long
    // for substr to accept the position.
    EXPECT_EQ(s.webTime.worldTimeUrl().substr(s.webTime.worldTimeUrl().size() - 7), "/api/ip");
    EXPECT_EQ(s.debugConsoleName, "");
    // Both halves are needed: the placeholder must be gone and the app's id must stand in the
    // link.
    EXPECT_EQ(s.storePage.For(RuntimePlatform::Android, "com.example.game").find("{appId}"),
              std::string::npos);
    EXPECT_NE(s.storePage.For(RuntimePlatform::Android, "com.example.game").find("com.example.game"),
              std::string::npos);
}

TEST(Settings, OverrideFileChangesOnlyItsKeys) {
    TempDir dir;
    WriteFile(dir / "settings.json", R"({
        // people leave comments in settings files
        "adNetwork": { "fillRate": 0.25, "revenue": { "banner": 0.5 } },
        "debugConsoleName": "tester",
        "network": { "reachability": "none" },
        "ui": { "fontPath": "/usr/share/fonts/x.ttf" }
    })");
    // Loaded without the override, so untouched keys are compared with whatever the shipped file
    // holds and not with numbers copied here.
    Settings base = Settings::Load(kShipped, "");
    Settings s = Settings::Load(kShipped, dir / "settings.json");
    EXPECT_EQ(s.problemCount(), 0);
    EXPECT_DOUBLE_EQ(s.adNetwork.fillRate, 0.25);
    EXPECT_DOUBLE_EQ(s.adNetwork.revenueBanner, 0.5);
    // The override's "revenue" object names only banner. Its sibling keeps the shipped value, so
    // nested objects are merged key by key and not replaced whole.
    EXPECT_DOUBLE_EQ(s.adNetwork.revenueRewarded, base.adNetwork.revenueRewarded);
    EXPECT_DOUBLE_EQ(s.adNetwork.loadLatencySeconds, base.adNetwork.loadLatencySeconds);
    EXPECT_EQ(s.ads.android.rewarded, base.ads.android.rewarded);
    EXPECT_EQ(s.debugConsoleName, "tester");
    EXPECT_EQ(s.reachability, ReachabilitySetting::NotReachable);
    // Sections owned elsewhere pass through, merged with the shipped ones.
    EXPECT_EQ(s.document()["ui"]["fontPath"], "/usr/share/fonts/x.ttf");
    EXPECT_EQ(s.document()["adNetwork"]["fillRate"], 0.25);
    EXPECT_EQ(s.document()["adNetwork"]["networkName"], base.adNetwork.networkName);
}

// Each override holds a single fault: a wrong form, range or type, or, in the last case, a key
// whose case differs from fillRate and is therefore unknown.
TEST(Settings, BadValuesAreReportedByFileAndKeyWithoutTheirValue) {
    struct Case {
        const char* key;
        const char* json;
    } cases[] = {
        {"ads.mediationKey", R"({"ads": {"mediationKey": "SECRET-but-too-short"}})"},
        {"ads.android.rewarded", R"({"ads": {"android": {"rewarded": "SECRETnothex0000"}}})"},
        {"ads.ios.appOpen", R"({"ads": {"ios": {"appOpen": "ca-app-pub-SECRET/123"}}})"},
        {"adNetwork.fillRate", R"({"adNetwork": {"fillRate": 1.5}})"},
        {"adNetwork.loadLatencySeconds", R"({"adNetwork": {"loadLatencySeconds": "SECRET"}})"},
        {"adNetwork.seed", R"({"adNetwork": {"seed": -3}})"},
        {"remoteConfig.url", R"({"remoteConfig": {"url": "file:///etc/SECRET"}})"},
        {"webTime.dateHeaderUrl", R"({"webTime": {"dateHeaderUrl": "https://a b/SECRET"}})"},
        {"desktop.opener", R"({"desktop": {"opener": "--SECRET"}})"},
        {"notifications.notifier", R"({"notifications": {"notifier": "bin/SECRET"}})"},
        {"network.reachability", R"({"network": {"reachability": "SECRET"}})"},
        {"ads.android", R"({"ads": {"android": "SECRET"}})"},
        {"adNetwork.fillrate", R"({"adNetwork": {"fillrate": 0.5}})"},
    };
    Settings base = Settings::Load(kShipped, "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        TempDir dir;
        WriteFile(dir / "settings.json", c.json);
        // Opened after the base load, so the one expected line belongs to the override.
        LogCapture log;
        Settings s = Settings::Load(kShipped, dir / "settings.json");
        EXPECT_EQ(s.problemCount(), 1);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.Contains(dir / "settings.json"));
        // The quotes make the match exact: "ads.android" would not be satisfied by a line about
        // "ads.android.rewarded".
        EXPECT_TRUE(log.Contains(std::string("\"") + c.key + "\""));
        EXPECT_FALSE(log.Contains("SECRET"));
        // The shipped value stays.
        EXPECT_EQ(s.ads.mediationKey, base.ads.mediationKey);
        // Also covers the case where all of ads.android is a string: the shipped section survives
        // beneath it.
        EXPECT_EQ(s.ads.android.rewarded, base.ads.android.rewarded);
        EXPECT_DOUBLE_EQ(s.adNetwork.fillRate, base.adNetwork.fillRate);
        EXPECT_EQ(s.remoteConfig.url, base.remoteConfig.url);
        EXPECT_EQ(s.opener, base.opener);
        EXPECT_EQ(s.reachability, base.reachability);
    }
}

TEST(Settings, UnreadableFilesFallBackToDefaults) {
    TempDir dir;
    // Only the trailing comma is wrong here. Comments are accepted in settings files, but this is
    // not.
    WriteFile(dir / "broken.json", R"({"adNetwork": {"fillRate": 0.5,}})");
    WriteFile(dir / "array.json", R"([1, 2])");
    WriteFile(dir / "cut.json", "{\n\"ads\": {\"mediationKey\": \"SECRET");
    // Nested far beyond any settings file: refused before anything merges (copies) it.
    WriteFile(dir / "deep.json", "{\"ui\": " + std::string(150000, '[') + std::string(150000, ']') + "}");
    for (const char* name : {"broken.json", "array.json", "cut.json", "deep.json"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        // The bad file is the base this time, so there are no shipped values to fall back on, only
        // those built into the structs.
        Settings s = Settings::Load(dir / name, "");
        EXPECT_EQ(s.problemCount(), 1);
        EXPECT_TRUE(log.Contains(dir / name));
        EXPECT_FALSE(log.Contains("SECRET"));
        EXPECT_DOUBLE_EQ(s.adNetwork.fillRate, AdNetworkSettings{}.fillRate);
    }
    LogCapture log;
    // A missing override is normal and counts as no problem, while a missing base counts as one
    // and leaves fields such as the mediation key empty.
    Settings missingOverride = Settings::Load(kShipped, dir / "not-there.json");
    EXPECT_EQ(missingOverride.problemCount(), 0);
    Settings missingBase = Settings::Load(dir / "not-there.json", "");
    EXPECT_EQ(missingBase.problemCount(), 1);
    EXPECT_TRUE(missingBase.ads.mediationKey.empty());
}

}  // namespace
}  // namespace vantorel
