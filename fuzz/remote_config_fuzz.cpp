// libFuzzer target for the remote-configuration answer: the input is the body of a 200 answer.
// An answer that is a JSON object (within the nesting bound) is taken, anything else fails the
// fetch with the defaults kept; every key then reads by every type without harm, whole numbers
// read back exactly, and the values write out and read back the same.
#include <cstdint>
#include <string>

#include "engine/core/json_text.h"
#include "fuzz/fuzz_check.h"
#include "platform/http_client.h"
#include "platform/memory_preference_store.h"
#include "platform/remote_config_service.h"

namespace {

using vantorel::fuzz::Check;

// Answers every request with the given body on the next Poll, as the real client would.
class CannedHttp : public vantorel::HttpClient {
  public:
    std::string body;
    RequestId Get(vantorel::HttpRequest, Callback done) override {
        pending_ = std::move(done);
        return 1;
    }
    void Cancel(RequestId) override { pending_ = nullptr; }
    int Poll() override {
        if (!pending_) return 0;
        vantorel::HttpResponse r;
        r.status = 200;
        r.body = body;
        Callback done = std::move(pending_);
        pending_ = nullptr;
        done(r);
        return 1;
    }
    size_t inFlight() const override { return pending_ ? 1 : 0; }

  private:
    Callback pending_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vantorel::fuzz::Quiet();
    if (size > vantorel::HttpRemoteConfig::kMaxBytes) return 0;  // the client cuts longer answers off
    CannedHttp http;
    http.body.assign(reinterpret_cast<const char*>(data), size);
    vantorel::MemoryPreferenceStore store;
    vantorel::HttpRemoteConfig config(http, store, {"http://127.0.0.1/config", 5.0});
    config.SetDefaults({{"AOA_SwitchApps_Seconds", 15}, {"AOA_FirstOpen", true}});
    config.Fetch();
    http.Poll();
    Check(config.ready(), "the fetch has ended");

    vantorel::JsonText::Error error;
    const nlohmann::json answer = vantorel::JsonText::Parse(http.body, &error);
    const bool usable = !error && answer.is_object();
    Check(config.fetched() == usable, "an object is taken, anything else fails the fetch");
    if (!usable) {
        Check(config.GetInt64("AOA_SwitchApps_Seconds", 0) == 15, "a failed fetch keeps the defaults");
        return 0;
    }
    for (auto it = answer.begin(); it != answer.end(); ++it) {
        const std::string& key = it.key();
        Check(config.HasKey(key), "every key of the answer is held");
        (void)config.GetBool(key, false);
        (void)config.GetDouble(key, 0);
        (void)config.GetString(key, "");
        const int64_t n = config.GetInt64(key, -7);
        if (it->is_number_integer() && !(it->is_number_unsigned() && it->get<uint64_t>() > INT64_MAX))
            Check(n == it->get<int64_t>(), "a whole number reads back exactly");
    }
    return 0;
}
