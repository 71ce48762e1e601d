/*
 * Fetches one JSON object over HTTP and answers typed lookups from it, falling back to the
 * defaults given to SetDefaults and then to the caller's own value. Fetch starts the request,
 * OnAnswer checks the reply and swaps it in whole, and the getters go through Find. Each getter
 * converts leniently where the meaning is clear; otherwise it logs a warning and returns the
 * caller's default.
 */
#include "platform/remote_config_service.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "platform/preference_store.h"

namespace vantorel {

namespace {

using nlohmann::json;

// The object in `text`, or a discarded value (with `why`) when it is not one. The depth is bounded:
// the answer is written out again and walked by the readers below.
json ParseObject(const std::string& text, std::string& why) {
    JsonText::Error error;
    json doc = JsonText::Parse(text, &error);
    if (error) {
        why = "the answer is " + error.what;
        // A discarded value marks failure and can't be confused with a parsed one, not even null
        // or {}; OnAnswer tests for it.
        return json(json::value_t::discarded);
    }
    if (!doc.is_object()) {
        why = "the answer is not a JSON object";
        return json(json::value_t::discarded);
    }
    return doc;
}

void WrongType(const std::string& key, const char* wanted) {
    Log::Warning("Remote configuration value {} is not {}; the default is used", key, wanted);
}

}  // namespace

HttpRemoteConfig::HttpRemoteConfig(HttpClient& http, PreferenceStore& store, RemoteConfigSettings settings)
    : http_(http), settings_(std::move(settings)) {
    // An answer an earlier build kept is never read: it goes, so the device holds nothing of it.
    if (store.HasKey(kLegacyCacheKey)) {
        // DeleteKey changes only the values in memory; Save makes the removal last. The HasKey
        // test spares the write at other starts.
        store.DeleteKey(kLegacyCacheKey);
        store.Save();
    }
}

// The answer callback holds `this`, so a request still out must be cancelled. The HTTP client has
// to outlive this object.
HttpRemoteConfig::~HttpRemoteConfig() {
    if (request_) http_.Cancel(request_);
}

void HttpRemoteConfig::SetDefaults(json defaults) {
    if (!defaults.is_object()) {
        Log::Warning("Remote configuration defaults must be a JSON object; they are ignored");
        return;
    }
    defaults_ = std::move(defaults);
}

// One request at a time: a call while one is out does nothing. After a success or a failure it may
// be called again.
void HttpRemoteConfig::Fetch() {
    if (status() == RemoteConfigStatus::Fetching) return;
    if (settings_.url.empty()) {
        Fail("no remote configuration address is set");
        return;
    }
    // Marked before the request goes out, so Fetching can't overwrite the outcome that OnAnswer
    // stores.
    status_.store(RemoteConfigStatus::Fetching, std::memory_order_release);
    HttpRequest request(settings_.url, settings_.timeoutSeconds);
    request.maxBodyBytes = kMaxBytes;
    request.headers.emplace_back("Accept", "application/json");
    request.headers.emplace_back("Cache-Control", "no-cache");  // every start asks the server again
    request_ = http_.Get(std::move(request), [this](const HttpResponse& r) { OnAnswer(r); });
}

// Changes the status alone: values_ and source_ stay as an earlier successful fetch left them.
void HttpRemoteConfig::Fail(const std::string& why) {
    Log::Warning("Remote configuration not fetched ({}); the defaults are used", why);
    status_.store(RemoteConfigStatus::Failed, std::memory_order_release);
}

void HttpRemoteConfig::OnAnswer(const HttpResponse& response) {
    request_ = 0;
    if (!response.error.empty()) return Fail(response.error);
    if (!response.ok()) return Fail("the server answered " + std::to_string(response.status));
    std::string why;
    json doc = ParseObject(response.body, why);
    if (doc.is_discarded()) return Fail(why);
    values_ = std::move(doc);
    source_ = RemoteConfigSource::Fetched;
    // Stored last, with release order: a thread that sees Fetched through an acquire load also
    // sees the new values_ and source_.
    status_.store(RemoteConfigStatus::Fetched, std::memory_order_release);
}

// A fetched key hides the default of the same name even when its type is wrong. With "x" fetched
// and 3 in defaults_, GetInt64(key, 5) returns 5, not 3. The pointer is good only until OnAnswer
// or SetDefaults replaces the object it points into.
const json* HttpRemoteConfig::Find(const std::string& key) const {
    if (auto it = values_.find(key); it != values_.end()) return &*it;
    if (auto it = defaults_.find(key); it != defaults_.end()) return &*it;
    return nullptr;
}

bool HttpRemoteConfig::GetBool(const std::string& key, bool defaultValue) const {
    const json* v = Find(key);
    if (!v) return defaultValue;
    if (v->is_boolean()) return v->get<bool>();
    // Any number but 0 is true, 0.5 included. Texts must match exactly, so "True" ends in the
    // warning.
    if (v->is_number()) return v->get<double>() != 0;
    if (v->is_string()) {
        const std::string& s = v->get_ref<const std::string&>();
        if (s == "true" || s == "1") return true;
        if (s == "false" || s == "0") return false;
    }
    WrongType(key, "true or false");
    return defaultValue;
}

int64_t HttpRemoteConfig::GetInt64(const std::string& key, int64_t defaultValue) const {
    const json* v = Find(key);
    if (!v) return defaultValue;
    if (v->is_number_integer()) {
        // Values above the int64_t maximum are held as unsigned and would turn negative in the
        // conversion: 9223372036854775808 is refused.
        if (v->is_number_unsigned() && v->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())) {
            WrongType(key, "a 64-bit whole number");
            return defaultValue;
        }
        return v->get<int64_t>();
    }
    if (v->is_number_float()) {
        double d = v->get<double>();
        // 3.0 gives 3, while 3.5 falls through to the warning. The bound stays below 2^63 (about
        // 9.22e18), beyond which the cast is undefined.
        if (std::trunc(d) == d && std::abs(d) < 9.0e18) return static_cast<int64_t>(d);
    }
    if (v->is_string()) {
        const std::string& s = v->get_ref<const std::string&>();
        int64_t n = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
        // The whole text must be the number: "12" gives 12, but "12px" stops early and " 12"
        // doesn't parse. Too many digits set ec.
        if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) return n;
    }
    WrongType(key, "a whole number");
    return defaultValue;
}

double HttpRemoteConfig::GetDouble(const std::string& key, double defaultValue) const {
    const json* v = Find(key);
    if (!v) return defaultValue;
    if (v->is_number()) return v->get<double>();
    if (v->is_string()) {
        const std::string& s = v->get_ref<const std::string&>();
        double d = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
        // from_chars also accepts "inf" and "nan", hence the isfinite test. "1e3" gives 1000.
        if (ec == std::errc() && end == s.data() + s.size() && !s.empty() && std::isfinite(d)) return d;
    }
    WrongType(key, "a number");
    return defaultValue;
}

std::string HttpRemoteConfig::GetString(const std::string& key, const std::string& defaultValue) const {
    const json* v = Find(key);
    if (!v) return defaultValue;
    if (v->is_string()) return v->get<std::string>();
    // dump writes the JSON form, so 5 becomes "5" and true becomes "true". Texts are returned
    // above because dump would put quotes round them.
    if (v->is_number() || v->is_boolean()) return v->dump();
    WrongType(key, "a text");
    return defaultValue;
}

}  // namespace vantorel
