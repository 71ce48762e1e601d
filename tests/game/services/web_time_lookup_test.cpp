// The web time lookup against real HTTP servers on 127.0.0.1: the date header, the world-time
// JSON, and every way an answer can fail.
#include "game/services/web_time_lookup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "platform/curl_http_client.h"
#include "tests/platform/loopback_server.h"

namespace vantorel {
namespace {

using testing::LoopbackServer;
using testing::SilentServer;

// A device two hours east of UTC, whatever the machine running the test says.
std::optional<DateTime> UtcPlusTwo(int64_t unixSeconds) {
    return DateTime{1970, 1, 1, 0, 0, 0}.AddSeconds(unixSeconds + 2 * 3600);
}

// 2024-06-11 10:00:00 UTC, as the device two hours east shows it.
const DateTime kLocalNoon{2024, 6, 11, 12, 0, 0};

bool StartsALine(const LogCapture& log, std::string_view start) {
    for (const LogCapture::Line& line : log.lines())
        if (line.text.rfind(start, 0) == 0) return true;
    return false;
}

class WebTimeLookupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The public site: its answer per test, with a date header.
        site_.routes().Get("/", [this](const httplib::Request&, httplib::Response& res) {
            ++siteHits;
            res.status = siteStatus;
            if (!siteDate.empty()) res.set_header("Date", siteDate);
            res.set_content("<html>home</html>", "text/html");
        });
        world_.routes().Get("/api/ip", [this](const httplib::Request&, httplib::Response& res) {
            ++worldHits;
            res.status = worldStatus;
            res.set_content(worldBody, "application/json");
        });
        site_.Start();
        world_.Start();
        // A server stopped before its thread listens would never stop: wait for both.
        for (int i = 0; i < 60000 && !(site_.routes().is_running() && world_.routes().is_running()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(site_.routes().is_running() && world_.routes().is_running());
        settings.dateHeaderUrl = site_.Url("/");
        settings.worldTimeBaseUrl = world_.Url("/");
        // Generous: a loopback answer on a busy machine can be slow; only the silent servers time out.
        settings.timeoutSeconds = 30;
    }

    // Runs one lookup to its end, polling as the frame loop does; the time it gave.
    std::optional<DateTime> Lookup() {
        WebTimeLookup lookup(http_, settings, &UtcPlusTwo);
        bool done = false;
        std::optional<DateTime> result;
        EXPECT_TRUE(lookup.Start([&](std::optional<DateTime> now) {
            EXPECT_FALSE(done) << "the lookup ended twice";
            done = true;
            result = now;
        }));
        if (!done) {
            EXPECT_FALSE(lookup.Start([](std::optional<DateTime>) {})) << "a second start while one runs";
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!done && std::chrono::steady_clock::now() < until) {
            http_.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(done) << "the lookup never ended";
        EXPECT_FALSE(lookup.running());
        return result;
    }

    WebTimeSettings settings;
    int siteStatus = 200;
    std::string siteDate = "Tue, 11 Jun 2024 10:00:00 GMT";
    int worldStatus = 200;
    std::string worldBody = R"({"abbreviation":"IST","datetime":"2024-06-11T15:30:00.123456+05:30"})";
    std::atomic<int> siteHits{0}, worldHits{0};

    CurlHttpClient http_;
    LoopbackServer site_, world_;
};

TEST_F(WebTimeLookupTest, TheDateHeaderIsReadAsGmtAndShownInLocalTime) {
    LogCapture log;
    EXPECT_EQ(Lookup(), kLocalNoon);
    EXPECT_EQ(siteHits, 1);
    EXPECT_EQ(worldHits, 0) << "the world-time service is only the second way";
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
}

// When the site answers with an HTTP error, the world time's offset is honoured: 15:30 at +05:30 is 10:00
// UTC.
TEST_F(WebTimeLookupTest, AFailingSiteFallsBackToTheWorldTimeAndItsOffset) {
    siteStatus = 503;
    LogCapture log;
    EXPECT_EQ(Lookup(), kLocalNoon);
    EXPECT_EQ(worldHits, 1);
    EXPECT_TRUE(log.Contains("Get Time Error: HTTP 503"));
    // Offsets west of UTC and "Z" too.
    siteStatus = 500;
    for (const char* datetime :
         {"2024-06-11T03:00:00-07:00", "2024-06-11T10:00:00Z", "2024-06-11T10:00:00.5Z"}) {
        worldBody = std::string(R"({"datetime":")") + datetime + "\"}";
        EXPECT_EQ(Lookup(), kLocalNoon) << datetime;
    }
}

// A site that answers with a date the lookup cannot trust ends it; the world time is not asked.
TEST_F(WebTimeLookupTest, AnUnreadableOrAbsurdDateHeaderEndsTheLookupWithoutATime) {
    for (const char* date : {"yesterday", "2024-06-11 10:00:00", "Tue, 11 Jun 2024 10:00:00 CET",
                             "Tue, 31 Feb 2024 10:00:00 GMT", "Fri, 11 Jun 1999 10:00:00 GMT",
                             "Mon, 11 Jun 2150 10:00:00 GMT", ""}) {
        SCOPED_TRACE(date);
        siteDate = date;
        worldHits = 0;
        LogCapture log;
        EXPECT_EQ(Lookup(), std::nullopt);
        EXPECT_TRUE(log.Contains("GetTimeError: "));
        EXPECT_EQ(worldHits, 0);
    }
}

// World-time answers are outside input: JSON of the wrong shape, a date-time without an offset,
// an HTTP error page, an empty answer; all end without a time and say why.
TEST_F(WebTimeLookupTest, AWorldTimeAnswerOfTheWrongShapeEndsWithoutATime) {
    siteStatus = 500;
    struct Case {
        int status;
        std::string body;
        const char* logged;
    };
    const Case cases[] = {
        {200, "<html>maintenance</html>", "GetWorldTimeError: the answer is not valid JSON"},
        {200, R"(["2024-06-11T10:00:00Z"])", "GetWorldTimeError: the answer is not a JSON object"},
        {200, R"({"utc_datetime":"2024-06-11T10:00:00Z"})",
         "GetWorldTimeError: the answer has no \"datetime\""},
        {200, R"({"datetime":1718100000})", "GetWorldTimeError: \"datetime\" is not a text"},
        {200, R"({"datetime":"2024-06-11T10:00:00"})", "carries no offset from UTC"},
        {200, R"({"datetime":"2024-06-11T10:00:00+5:30"})", "has an offset that is not +hh:mm"},
        {200, R"({"datetime":"1970-01-01T00:00:00Z"})", "outside the years 2000 to 2099"},
        {500, R"({"error":"busy"})", "GetWorldTimeError: the answer has no \"datetime\""},
        {200, "", "Error: HTTP 200, an empty answer"},
        {200, std::string(30000, '[') + std::string(30000, ']'),
         "GetWorldTimeError: the answer is nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        worldStatus = c.status;
        worldBody = c.body;
        LogCapture log;
        EXPECT_EQ(Lookup(), std::nullopt);
        EXPECT_TRUE(log.Contains(c.logged));
    }
}

// Servers that take the connection and never answer cost one time-out each.
TEST_F(WebTimeLookupTest, SilentServersTimeOutAndEndTheLookup) {
    SilentServer silentSite, silentWorld;
    settings.timeoutSeconds = 0.25;
    settings.dateHeaderUrl = silentSite.Url("/");
    settings.worldTimeBaseUrl = silentWorld.Url("");
    LogCapture log;
    EXPECT_EQ(Lookup(), std::nullopt);
    EXPECT_TRUE(log.Contains("Get Time Error: "));
    EXPECT_TRUE(StartsALine(log, "Error: ")) << "the world time's failure";

    // A silent site alone still leaves the world time to answer.
    settings.worldTimeBaseUrl = world_.Url("");
    EXPECT_EQ(Lookup(), kLocalNoon);
}

// Only http and https are asked: another scheme is refused before any request.
TEST_F(WebTimeLookupTest, AddressesThatAreNotHttpAreNeverAsked) {
    settings.dateHeaderUrl = "file:///etc/passwd";
    LogCapture log;
    EXPECT_EQ(Lookup(), kLocalNoon);
    EXPECT_TRUE(log.Contains("Get Time Error: the address \"file:///etc/passwd\" is not http or https"));
    EXPECT_EQ(siteHits, 0);

    settings.dateHeaderUrl = "";
    settings.worldTimeBaseUrl = "ftp://127.0.0.1";
    worldHits = 0;
    EXPECT_EQ(Lookup(), std::nullopt);
    EXPECT_TRUE(log.Contains("Get Time Error: no address is set"));
    EXPECT_EQ(worldHits, 0);
}

// A lookup destroyed while its request is under way never calls back.
TEST_F(WebTimeLookupTest, DestroyingTheLookupCancelsItsRequest) {
    SilentServer silent;
    settings.dateHeaderUrl = silent.Url("/");
    bool called = false;
    {
        WebTimeLookup lookup(http_, settings, &UtcPlusTwo);
        ASSERT_TRUE(lookup.Start([&](std::optional<DateTime>) { called = true; }));
        EXPECT_EQ(http_.inFlight(), 1u);
    }
    EXPECT_EQ(http_.inFlight(), 0u);
    http_.Poll();
    EXPECT_FALSE(called);
}

// The earning counter: whole seconds from the stored time, at least one.
TEST(WebTimeLookupEarning, CountsWholeSecondsFromTheStoredTimeAndAtLeastOne) {
    const DateTime now{2024, 6, 11, 12, 0, 0};
    EXPECT_EQ(WebTimeLookup::EarningSeconds("11/06/2024 11:58:30", now), 90);
    EXPECT_EQ(WebTimeLookup::EarningSeconds("10/06/2024 12:00:00", now), 86400);
    EXPECT_EQ(WebTimeLookup::EarningSeconds("11/06/2024 12:00:00", now), 1);
    EXPECT_EQ(WebTimeLookup::EarningSeconds("12/06/2024 08:00:00", now), 1)
        << "a stored time ahead of the web's";
    EXPECT_EQ(WebTimeLookup::EarningSeconds("not a date", now), std::nullopt);
    EXPECT_EQ(WebTimeLookup::EarningSeconds("", now), std::nullopt);
}

}  // namespace
}  // namespace vantorel
