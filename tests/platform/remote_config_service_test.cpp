/*
 * Runs HttpRemoteConfig against a real curl client and a loopback server, then checks its typed
 * getters, its status and what it logs. The fixture's route reads status_ and body_ when a request
 * arrives, so a test sets both before it calls Fetch. Fetch only starts the request, and WaitReady
 * polls the client until the service reports an end, good or bad. Defaults set beforehand answer
 * for keys the server leaves out and for fetches that fail.
 */
#include "platform/remote_config_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "platform/curl_http_client.h"
#include "platform/memory_preference_store.h"
#include "platform/sqlite_preference_store.h"
#include "tests/platform/loopback_server.h"
#include "tests/platform/temp_dir.h"

namespace vantorel {
namespace {

using testing::LoopbackServer;
using testing::TempDir;

// The frame loop's part: poll the client until the fetch has ended (real network, bounded).
bool WaitReady(HttpClient& http, const RemoteConfigService& config) {
    // The steady clock keeps a change of the system time from stretching or cutting the wait.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!config.ready() && std::chrono::steady_clock::now() < until) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asks again instead of reporting a timeout, so a fetch that ends in the last poll still
    // counts. A failed fetch is ready too, so callers check status() afterwards.
    return config.ready();
}

// A store that counts what is written into it: the service must write nothing.
struct WatchedStore : MemoryPreferenceStore {
    // Only the three setters raise this; a deletion or a Save is not counted in itself.
    int writes = 0;
    void SetInt(const std::string& key, int value) override {
        ++writes;
        MemoryPreferenceStore::SetInt(key, value);
    }
    void SetFloat(const std::string& key, float value) override {
        ++writes;
        MemoryPreferenceStore::SetFloat(key, value);
    }
    void SetString(const std::string& key, const std::string& value) override {
        ++writes;
        MemoryPreferenceStore::SetString(key, value);
    }
};

// Members are destroyed in reverse order, so the store and the client go before the server, and
// dir_ goes last, after the database in it is closed.
class HttpRemoteConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        server_.routes().Get("/config", [this](const httplib::Request&, httplib::Response& res) {
            res.status = status_;
            res.set_content(body_, "application/json");
        });
        server_.Start();
        store_ = SqlitePreferenceStore::Open(dir_ / "prefs.sqlite3");
        // A fatal failure in SetUp makes gtest skip the test body, so tests may use store_ without
        // checking it.
        ASSERT_TRUE(store_);
    }
    RemoteConfigSettings Settings() const { return {server_.Url("/config"), 30.0}; }

    TempDir dir_;
    LoopbackServer server_;
    CurlHttpClient http_;
    std::unique_ptr<SqlitePreferenceStore> store_;
    // Mixes kinds on purpose: a real boolean and one sent as text, a whole number, a fraction, a
    // number as text, one too large for an integer, and an object.
    std::string body_ = R"({"AOA_FirstOpen": false, "AOA_SwitchApps": "true", "AOA_SwitchApps_Seconds": 20,
                            "ratio": 0.5, "count_text": "42", "big": 1e30, "name": "x", "nested": {"a": 1}})";
    int status_ = 200;
};

TEST_F(HttpRemoteConfigTest, FetchedValuesAreReadByTypeAndNothingOfThemIsKept) {
    // Lives outside the block below because the second service reuses it, as a next start would
    // find the same store.
    WatchedStore watched;
    {
        HttpRemoteConfig config(http_, watched, Settings());
        config.SetDefaults({{"AOA_SessionStart", true}, {"AOA_SwitchApps_Seconds", 15}});
        EXPECT_EQ(config.status(), RemoteConfigStatus::NotStarted);
        config.Fetch();
        // Nothing has polled the client yet, so the fetch is still under way however fast the
        // server answers.
        EXPECT_EQ(config.status(), RemoteConfigStatus::Fetching);
        EXPECT_FALSE(config.ready());
        ASSERT_TRUE(WaitReady(http_, config));
        EXPECT_TRUE(config.fetched());
        EXPECT_EQ(config.source(), RemoteConfigSource::Fetched);
        // The fallback is the opposite of the fetched value, so false can only come from the
        // answer.
        EXPECT_FALSE(config.GetBool("AOA_FirstOpen", true));
        EXPECT_TRUE(config.GetBool("AOA_SwitchApps"));
        EXPECT_TRUE(config.GetBool("AOA_SessionStart"));  // the default: the server does not send it
        EXPECT_FALSE(config.HasKey("AOA_SessionStart"));
        EXPECT_EQ(config.GetInt64("AOA_SwitchApps_Seconds", 15), 20);
        EXPECT_EQ(config.GetInt64("count_text"), 42);
        EXPECT_DOUBLE_EQ(config.GetDouble("ratio"), 0.5);
        EXPECT_EQ(config.GetString("AOA_SwitchApps_Seconds"), "20");
        // Opened after the reads that succeed, so the count covers only the four mismatches that
        // follow: ratio, big, name and nested.
        LogCapture log;
        EXPECT_EQ(config.GetInt64("ratio", 7), 7);  // not whole
        EXPECT_EQ(config.GetInt64("big", 7), 7);    // beyond 64 bits
        EXPECT_FALSE(config.GetBool("name", false));
        EXPECT_EQ(config.GetString("nested", "d"), "d");
        EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
        EXPECT_EQ(config.GetInt64("absent", -1), -1);
        EXPECT_EQ(log.Count(LogLevel::Warning), 4u);  // a missing key is no fault
    }
    // The store holds nothing of the answer, so the next start, offline, reads the defaults.
    EXPECT_EQ(watched.writes, 0);
    server_.Stop();
    HttpRemoteConfig offline(http_, watched, Settings());
    offline.SetDefaults({{"AOA_SwitchApps_Seconds", 15}});
    offline.Fetch();
    ASSERT_TRUE(WaitReady(http_, offline));
    EXPECT_EQ(offline.status(), RemoteConfigStatus::Failed);
    EXPECT_EQ(offline.source(), RemoteConfigSource::Defaults);
    // Three values compete here: the earlier fetch's 20, the argument 7 and the set default 15.
    // The set default wins over the argument.
    EXPECT_EQ(offline.GetInt64("AOA_SwitchApps_Seconds", 7), 15);
    EXPECT_FALSE(offline.HasKey("AOA_FirstOpen"));
}

// Builds before this one kept the last answer in the store; it is never read, and it goes.
TEST_F(HttpRemoteConfigTest, AnAnswerKeptByAnEarlierBuildIsRemovedUnread) {
    store_->SetString(HttpRemoteConfig::kLegacyCacheKey, R"({"AOA_SwitchApps_Seconds": 30})");
    store_->Save();
    // Constructing the service is enough to drop the key; Fetch is never called. Reading 15 and
    // not the stored 30 shows the old answer was not used.
    HttpRemoteConfig config(http_, *store_, RemoteConfigSettings{});
    EXPECT_FALSE(store_->HasKey(HttpRemoteConfig::kLegacyCacheKey));
    EXPECT_EQ(config.GetInt64("AOA_SwitchApps_Seconds", 15), 15);
    // The test does not save after the removal, and closing a store does not save either, so the
    // key is gone from disk only if the service saved.
    store_.reset();
    store_ = SqlitePreferenceStore::Open(dir_ / "prefs.sqlite3");
    EXPECT_FALSE(store_->HasKey(HttpRemoteConfig::kLegacyCacheKey));
}

TEST_F(HttpRemoteConfigTest, BadAnswersFailWithOneLineAndLeaveTheDefaults) {
    // The 500 case carries valid JSON, so its status alone must reject it. The last case wraps
    // kMaxBytes characters in 11 more, which puts it just over the cap.
    struct Case {
        const char* name;
        int status;
        std::string body;
    } cases[] = {
        {"server error", 500, R"({"AOA_SwitchApps_Seconds": 1})"},
        {"not JSON", 200, "<html>captive portal</html>"},
        {"not an object", 200, "[1, 2, 3]"},
        {"too large", 200, R"({"pad": ")" + std::string(HttpRemoteConfig::kMaxBytes, 'x') + R"("})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        status_ = c.status;
        body_ = c.body;
        WatchedStore watched;
        HttpRemoteConfig config(http_, watched, Settings());
        config.SetDefaults({{"AOA_SwitchApps_Seconds", 30}});
        // A new capture for each case starts the count at zero, so one warning means one for this
        // answer.
        LogCapture log;
        config.Fetch();
        ASSERT_TRUE(WaitReady(http_, config));
        EXPECT_EQ(config.status(), RemoteConfigStatus::Failed);
        EXPECT_EQ(config.GetInt64("AOA_SwitchApps_Seconds"), 30);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains("; the defaults are used"));
        EXPECT_EQ(watched.writes, 0);
    }
}

// An answer nested far beyond any configuration (80,000 arrays, well under the size cap) is refused
// with its reason; nothing walks it (writing it out once overflowed the stack at every start).
TEST_F(HttpRemoteConfigTest, ADeeplyNestedAnswerIsRefused) {
    status_ = 200;
    body_ =
        R"({"AOA_SwitchApps_Seconds": 30, "x": )" + std::string(80000, '[') + std::string(80000, ']') + "}";
    // Keeps the size cap from being the cause: the body is a little over 160,000 bytes, so the
    // refusal must come from its depth.
    ASSERT_LT(body_.size(), HttpRemoteConfig::kMaxBytes);
    HttpRemoteConfig config(http_, *store_, Settings());
    LogCapture log;
    config.Fetch();
    ASSERT_TRUE(WaitReady(http_, config));
    EXPECT_EQ(config.status(), RemoteConfigStatus::Failed);
    EXPECT_TRUE(log.Contains("the answer is nested deeper than 64 levels"));
    // The key is well formed in the answer with 30, yet the argument 15 comes back: a refused
    // answer is dropped whole.
    EXPECT_EQ(config.GetInt64("AOA_SwitchApps_Seconds", 15), 15);
}

TEST_F(HttpRemoteConfigTest, NoAddressFailsAtOnceWithDefaults) {
    HttpRemoteConfig config(http_, *store_, RemoteConfigSettings{});
    config.SetDefaults({{"AOA_FirstOpen", true}});
    config.Fetch();
    // No WaitReady here: without a URL, Fetch must finish by itself and leave no request in the
    // client.
    EXPECT_TRUE(config.ready());
    EXPECT_FALSE(config.fetched());
    EXPECT_EQ(config.source(), RemoteConfigSource::Defaults);
    EXPECT_TRUE(config.GetBool("AOA_FirstOpen"));
    EXPECT_EQ(http_.inFlight(), 0u);
}

}  // namespace
}  // namespace vantorel
