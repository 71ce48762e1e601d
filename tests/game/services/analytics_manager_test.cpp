/*
 * Launches the app through BootFixture and checks what the analytics manager leaves behind, both
 * in the analytics file and in DataLoader's settings. Events and user properties are read back
 * from the JSON-lines file, so a check covers the whole way from a post call to the written line.
 * The remote configuration tests put an HTTP server on the loopback address, run frames until the
 * fetch has ended, then look at the manager's flags and the app-open ad values. The settings are
 * written to disk by Start(), so each test changes them before it launches.
 */
#include "game/services/analytics_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/remote_config_service.h"
#include "tests/game/services/boot_fixture.h"
#include "tests/platform/loopback_server.h"

namespace vantorel {
namespace {

using testing::BootFixture;
using ::testing::ElementsAre;
using json = nlohmann::ordered_json;

class AnalyticsManagerTest : public BootFixture {
  protected:
    // Looked up on every call rather than kept, because a test may launch the app more than once.
    AnalyticsManager& A() { return *AnalyticsManager::me; }
    // The events after the start-up's own, as {name, params} (params null when there are none).
    std::vector<json> Posted() {
        std::vector<json> out;
        for (json& e : Events()) {
            // Dropped by name wherever it stands, so a second launch's start-up event is left out
            // too. Events() has already removed the ad revenue events.
            if (e["name"] == "start_session") continue;
            // An event without parameters gets an explicit null, which is what Event(name) builds,
            // so the two compare equal.
            out.push_back({{"name", e["name"]}, {"params", e.contains("params") ? e["params"] : json()}});
        }
        return out;
    }
    // Covers all launches on this data folder, oldest first, since the file is read from its
    // beginning each time.
    std::vector<std::pair<std::string, std::string>> UserProperties() {
        std::vector<std::pair<std::string, std::string>> out;
        for (json& line : Lines(JsonLinesAnalytics::kFileName))
            if (line["kind"] == "user_property") out.emplace_back(line["name"], line["value"]);
        return out;
    }
};

// Builds the shape Posted() returns. The JSON type keeps insertion order and compares by it, so
// parameters listed in another order than the manager writes them fail the test.
json Event(const std::string& name, json params = json()) {
    return {{"name", name}, {"params", params}};
}

TEST_F(AnalyticsManagerTest, EventsAreWrittenInOrderWithTheirParameters) {
    Start();
    A().post_event_level_start("Survival");
    A().post_event_level_end(5, "Survival", "Axe", 2, 7, 1);
    A().post_event_play_zombie_end("win", 1, 14, "Axe", "GoldMiner");
    A().post_event_play_survival_end(1, 0, 7, "Axe", 2);
    // The enumerator reaches the file as its name, "MoveSpeed", not as a number.
    A().post_event_zombie_upgrade(Property::MoveSpeed, 3);
    A().post_event_skin_weapon_unlock("Axe", 2);
    A().post_event_skin_char_unlock("Viking Hat", "Offer");
    A().post_event_ad_inters_fail("Interstitial failed to display with error code: x");
    A().post_event_ads_reward_complete("Revive_Survival");
    A().post_event_first_play_zombie(42);
    A().post_event_show_x3_zombie_click();
    EXPECT_THAT(
        Posted(),
        ElementsAre(
            Event("level_start", {{"mode", "Survival"}}),
            Event("level_end", {{"play_time", 5},
                                {"mode", "Survival"},
                                {"weapon", "Axe"},
                                {"top", 2},
                                {"amount_kill", 7},
                                {"rank_user", 1}}),
            Event(
                "play_zombie_end",
                {{"result", "win"}, {"revive", 1}, {"day", 14}, {"weapon", "Axe"}, {"ability", "GoldMiner"}}),
            Event("play_survival_end",
                  {{"result", 1}, {"revive", 0}, {"amount_kill", 7}, {"weapon", "Axe"}, {"map", 2}}),
            Event("zombie_upgrade", {{"ability", "MoveSpeed"}, {"level", 3}}),
            Event("skin_weapon_unlock", {{"weapon", "Axe"}, {"skin", 2}}),
            Event("skin_char_unlock", {{"skin", "Viking Hat"}, {"type", "Offer"}}),
            Event("ad_inter_fail", {{"errormsg", "Interstitial failed to display with error code: x"}}),
            Event("ads_reward_complete", {{"type", "Revive_Survival"}}),
            Event("first_play_zombie", {{"time", 42}}), Event("show_x3_zombie_click")));
}

TEST_F(AnalyticsManagerTest, CheckPointsCoverTheSecondToTheSixteenthMatch) {
    Start();
    // Only 1 to 15 give an event, with the number padded to two digits: 1 becomes check_point_01,
    // while 0, 16 and -1 write nothing. The second argument is 100 plus the first, so each
    // time_stamp shows which call it came from.
    for (int playtime : {0, 1, 9, 10, 15, 16, -1}) A().post_event_check_point(playtime, 100 + playtime);
    EXPECT_THAT(Posted(), ElementsAre(Event("check_point_01", {{"time_stamp", 101}}),
                                      Event("check_point_09", {{"time_stamp", 109}}),
                                      Event("check_point_10", {{"time_stamp", 110}}),
                                      Event("check_point_15", {{"time_stamp", 115}})));
}

TEST_F(AnalyticsManagerTest, TheStartUpSetsTheFourUserProperties) {
    Start();
    using P = std::pair<std::string, std::string>;
    EXPECT_THAT(UserProperties(), ElementsAre(P{"retent_type", "0"}, P{"days_played", "1"},
                                              P{"session_count", "0"}, P{"check_point", "0"}));
    save().playTime = 6;
    // The next Start() resets DataLoader, so playTime has to be in the store to reach the second
    // launch as check_point 6.
    DataLoader::SaveGame();
    // Start() would stop the app as well, but only after the clock had moved; quitting here lets
    // the quit callbacks run at the first day's time.
    Stop();
    // From 11 June 10:00 to 14 June 09:00 is 71 hours, or two full days, hence retent_type 2
    // although the calendar date is three days on. days_played also becomes 2, this being the
    // second day with a launch.
    SetNow({2024, 6, 14, 9, 0, 0});  // three days after the install, less one hour
    Start();
    auto props = UserProperties();
    // Four properties from each launch. The assertion ends the test on a shorter list, before
    // begin() + 4 could run past its end.
    ASSERT_EQ(props.size(), 8u);
    EXPECT_THAT(std::vector<P>(props.begin() + 4, props.end()),
                ElementsAre(P{"retent_type", "2"}, P{"days_played", "2"}, P{"session_count", "1"},
                            P{"check_point", "6"}));
}

TEST_F(AnalyticsManagerTest, NothingIsSentWhenSendingIsOff) {
    settings["analytics"]["sendInDebugBuilds"] = false;
    Start();
#ifdef NDEBUG
    EXPECT_TRUE(A().sendEvents);  // a release build sends
#else
    EXPECT_FALSE(A().sendEvents);  // a debug build sends only when its setting says so
#endif
    // Forces the switch off in both kinds of build, so the checks below hold for a release build,
    // where it was on until now.
    A().sendEvents = false;
    A().post_event_click_share();
    A().post_event_level_start("Survival");
    A().OnSetProperty("days_played", 4);
    EXPECT_TRUE(A().OnSetUserProperty());  // skipped, not failed
    EXPECT_TRUE(Posted().empty());
#ifndef NDEBUG
    // Stronger than the check above, which ignores start_session and user properties; it holds
    // only where sending was off from the launch on.
    EXPECT_TRUE(Lines(JsonLinesAnalytics::kFileName).empty());  // not even the start-up's
#endif
}

// The remote values of the app-open ads, read one frame after start into DataLoader's settings.
class RemoteConfigTest : public AnalyticsManagerTest {
  protected:
    // Call before Start(), which writes the address into the settings file. The handler reads the
    // status and body when the request arrives, not when it is registered.
    void Serve(int status, std::string body) {
        status_ = status;
        body_ = std::move(body);
        server_.routes().Get("/config", [this](const httplib::Request&, httplib::Response& res) {
            res.status = status_;
            res.set_content(body_, "application/json");
        });
        server_.Start();
        settings["remoteConfig"] = {{"url", server_.Url("/config")}, {"timeoutSeconds", 60}};
    }
    // Runs frames (with real time for the HTTP worker) until the fetch has ended and been read.
    void RunUntilFetched() {
        // The manager starts the fetch at the end of its first frame.
        for (int i = 0; i < 10 && platform().remoteConfig().status() == RemoteConfigStatus::NotStarted; ++i)
            engine().RunFrame();
        // Real time for the HTTP worker, generously capped, with the game's clock standing.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!platform().remoteConfig().ready() && std::chrono::steady_clock::now() < until) {
            platform().http().Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        engine().RunFrame();  // the manager polls the ended fetch
        // ready() means the fetch has ended, whether it succeeded or not; a 500 answer passes here
        // too. A failed assertion leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(platform().remoteConfig().ready());
    }

    // TearDown() quits the app before these members are destroyed, so no launch outlives the
    // server it asks.
    testing::LoopbackServer server_;
    int status_ = 200;
    std::string body_;
};

TEST_F(RemoteConfigTest, FetchedValuesReplaceTheDefaultsAndRaiseTheFlag) {
    // The false and the 40 differ from the defaults of true and 15, so they prove the replacement.
    // The last two keys are served only to show that they are ignored.
    Serve(200, R"({"AOA_FirstOpen": true, "AOA_SessionStart": false, "AOA_SwitchApps": true,
                  "AOA_SwitchApps_Seconds": 40, "dayOpen_DayZ": 9, "min_value_revenue": 7})");
    Start();
    // Start() builds the scene but runs no frame, so nothing has been asked yet.
    EXPECT_EQ(platform().remoteConfig().status(), RemoteConfigStatus::NotStarted);
    engine().RunFrame();  // asked for at the end of the first frame
    EXPECT_EQ(platform().remoteConfig().status(), RemoteConfigStatus::Fetching);
    EXPECT_FALSE(A().is_fetch_with_remote);
    EXPECT_FALSE(A().isRemoteConfigSettled());  // an answer is on its way
    RunUntilFetched();
    EXPECT_TRUE(A().is_fetch_with_remote);
    EXPECT_TRUE(DataLoader::AOA_FirstOpen);
    EXPECT_FALSE(DataLoader::AOA_SessionStart);
    EXPECT_TRUE(DataLoader::AOA_SwitchApps);
    EXPECT_EQ(DataLoader::AOA_SwitchApps_Seconds, 40);
    // No remote key reaches these.
    EXPECT_EQ(DataLoader::dayOpen_DayZ, 2);
    EXPECT_EQ(DataLoader::min_value_revenue, 1);
    EXPECT_EQ(DataLoader::config_max_day_send_revenue, 1);
}

// A successful answer replaces all four values even when it lacks the keys: they read as false and
// 0 instead of keeping true and 15.
TEST_F(RemoteConfigTest, AServerWithoutTheKeysSwitchesTheAppOpenAdsOff) {
    Serve(200, "{}");
    Start();
    RunUntilFetched();
    EXPECT_TRUE(A().is_fetch_with_remote);
    EXPECT_FALSE(DataLoader::AOA_FirstOpen);
    EXPECT_FALSE(DataLoader::AOA_SessionStart);
    EXPECT_FALSE(DataLoader::AOA_SwitchApps);
    EXPECT_EQ(DataLoader::AOA_SwitchApps_Seconds, 0);
}

// Either way nothing more can come, which the start-up gate reads, and one line says what happened.
TEST_F(RemoteConfigTest, AFailedFetchKeepsTheDefaultsAndTheFlagDown) {
    for (bool configured : {true, false}) {
        SCOPED_TRACE(configured ? "server error" : "no address set");
        if (configured) Serve(500, "oops");
        // Created before the launch so that lines logged during start-up are counted too.
        LogCapture log;
        Start();
        if (configured) {
            RunUntilFetched();
        } else {
            // Many frames at 60 a second, though a fetch would have begun in the first, so
            // NotStarted here means none is coming.
            engine().RunFor(1);
            EXPECT_EQ(platform().remoteConfig().status(), RemoteConfigStatus::NotStarted);  // nothing to ask
        }
        EXPECT_FALSE(A().is_fetch_with_remote);
        // Tells a failed or absent fetch from a pending one: is_fetch_with_remote is false in both
        // cases, but this is false while an answer is awaited.
        EXPECT_TRUE(A().isRemoteConfigSettled());
        std::vector<std::string> told;
        for (const LogCapture::Line& line : log.lines())
            if (line.text.find("Remote configuration") != std::string::npos) told.push_back(line.text);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(
            told[0].find(configured ? "not fetched (the server answered 500); the defaults are used"
                                    : "no address is set; the app-open ad settings keep their defaults"),
            std::string::npos)
            << told[0];
        EXPECT_TRUE(DataLoader::AOA_FirstOpen);
        EXPECT_TRUE(DataLoader::AOA_SessionStart);
        EXPECT_TRUE(DataLoader::AOA_SwitchApps);
        EXPECT_EQ(DataLoader::AOA_SwitchApps_Seconds, 15);
        // Leaves the second pass without an address, as the fixture's own settings have none.
        settings.erase("remoteConfig");
    }
}

}  // namespace
}  // namespace vantorel
