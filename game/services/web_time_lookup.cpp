/*
 * Gets the current time through up to two web requests in turn, and reads the answers with static
 * parsers that need no request. Start sends the first; its callback either ends the chain or goes
 * on to AskWorldTime, after which the chain ends whatever the answer. Both routes lead to Finish,
 * the one place that hands the caller a result. The parsers return UTC seconds, which Local checks
 * and converts. done_ is set exactly while a lookup runs, and request_ holds the id of the request
 * still to answer.
 */
#include "game/services/web_time_lookup.h"

#include <nlohmann/json.hpp>

#include <array>
#include <ctime>
#include <limits>
#include <utility>

#include "engine/core/json_text.h"
#include "engine/core/log.h"

namespace vantorel {

namespace {

constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 7> kWeekdays = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

int64_t EpochSeconds() {
    static const int64_t epoch = DateTime{1970, 1, 1, 0, 0, 0}.TotalSeconds();
    return epoch;
}

// A UTC wall-clock time as an instant; nullopt for an impossible date.
std::optional<int64_t> UtcInstant(const DateTime& utc) {
    if (!utc.IsValid()) return std::nullopt;
    return utc.TotalSeconds() - EpochSeconds();
}

// Exactly `count` digits, with no sign or space allowed; `out` is left alone on failure. "2024"
// builds up as 2, 20, 202, 2024.
bool Digits(std::string_view text, size_t pos, size_t count, int& out) {
    if (pos + count > text.size()) return false;
    int v = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

// False past the end, so the parsers can probe any position without checking the length first.
bool At(std::string_view text, size_t pos, char c) {
    return pos < text.size() && text[pos] == c;
}

// Outside text quoted in a message, cut short and without control characters.
std::string Quote(std::string_view text) {
    std::string out = "\"";
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative, count as
    // below 0x20 and turn into '?'.
    for (char c : text.substr(0, 64)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
    if (text.size() > 64) out += "...";
    return out + "\"";
}

void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

}  // namespace

WebTimeLookup::WebTimeLookup(HttpClient& http, WebTimeSettings settings, ToLocal toLocal)
    : http_(http), settings_(std::move(settings)), toLocal_(std::move(toLocal)) {}

// The callbacks capture `this`, so none may arrive after destruction. A lookup cut off here never
// calls its Done.
WebTimeLookup::~WebTimeLookup() {
    if (request_) http_.Cancel(request_);
}

std::optional<int64_t> WebTimeLookup::ParseHttpDate(std::string_view text, std::string* error) {
    // "Tue, 11 Jun 2024 10:00:00 GMT": exactly 29 characters.
    auto bad = [&] {
        SetError(error, "the date " + Quote(text) + " is not an HTTP date");
        return std::nullopt;
    };
    // The fixed length also keeps the substr calls below in range, since substr throws when its
    // start lies past the end.
    if (text.size() != 29) return bad();
    bool weekday = false;
    // The weekday only has to be a known name; it is not compared with the date.
    for (std::string_view w : kWeekdays) weekday |= text.substr(0, 3) == w;
    int month = 0;
    for (size_t i = 0; i < kMonths.size(); ++i)
        if (text.substr(8, 3) == kMonths[i]) month = static_cast<int>(i) + 1;
    DateTime utc;
    utc.month = month;
    // Fixed columns: day at 5, month name at 8, year at 12, hour at 17, minute at 20, second at 23
    // and " GMT" from 25. Letter case must match.
    if (!weekday || month == 0 || !At(text, 3, ',') || !At(text, 4, ' ') || !Digits(text, 5, 2, utc.day) ||
        !At(text, 7, ' ') || !At(text, 11, ' ') || !Digits(text, 12, 4, utc.year) || !At(text, 16, ' ') ||
        !Digits(text, 17, 2, utc.hour) || !At(text, 19, ':') || !Digits(text, 20, 2, utc.minute) ||
        !At(text, 22, ':') || !Digits(text, 23, 2, utc.second) || text.substr(25) != " GMT")
        return bad();
    std::optional<int64_t> instant = UtcInstant(utc);
    // "30 Feb" has the right shape, so only this step can refuse it.
    if (!instant) return bad();
    return instant;
}

std::optional<int64_t> WebTimeLookup::ParseOffsetDateTime(std::string_view text, std::string* error) {
    // "2024-06-11T12:00:00[.fraction](Z|+hh:mm|-hh:mm)"
    auto bad = [&](const char* why) {
        SetError(error, "the date-time " + Quote(text) + " " + why);
        return std::nullopt;
    };
    DateTime local;
    if (!Digits(text, 0, 4, local.year) || !At(text, 4, '-') || !Digits(text, 5, 2, local.month) ||
        !At(text, 7, '-') || !Digits(text, 8, 2, local.day) || !(At(text, 10, 'T') || At(text, 10, 't')) ||
        !Digits(text, 11, 2, local.hour) || !At(text, 13, ':') || !Digits(text, 14, 2, local.minute) ||
        !At(text, 16, ':') || !Digits(text, 17, 2, local.second))
        return bad("is not an RFC 3339 date-time");
    size_t pos = 19;
    // The fraction is skipped, not rounded: 12:00:00.9 counts as 12:00:00.
    if (At(text, pos, '.')) {
        const size_t start = ++pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
        if (pos == start) return bad("has an empty fraction of a second");
    }
    int offsetMinutes = 0;
    if (At(text, pos, 'Z') || At(text, pos, 'z')) {
        ++pos;
    } else if (At(text, pos, '+') || At(text, pos, '-')) {
        // The sign covers hours and minutes together: -05:30 becomes -330 minutes, not -270.
        const int sign = text[pos] == '-' ? -1 : 1;
        int hh = 0, mm = 0;
        if (!Digits(text, pos + 1, 2, hh) || !At(text, pos + 3, ':') || !Digits(text, pos + 4, 2, mm) ||
            hh > 23 || mm > 59)
            return bad("has an offset that is not +hh:mm");
        offsetMinutes = sign * (hh * 60 + mm);
        pos += 6;
    } else {
        return bad("carries no offset from UTC");
    }
    if (pos != text.size()) return bad("has text after its offset");
    std::optional<int64_t> instant = UtcInstant(local);
    if (!instant) return bad("is not a real date");
    // Local time runs ahead of UTC by the offset, so it is subtracted: 12:00:00+02:00 loses 7200 s
    // and gives 10:00:00 UTC.
    return *instant - static_cast<int64_t>(offsetMinutes) * 60;
}

std::optional<int64_t> WebTimeLookup::ParseWorldTimeBody(std::string_view body, std::string* error) {
    JsonText::Error fault;
    const nlohmann::json doc = JsonText::Parse(body, &fault);
    if (fault) {
        SetError(error, "the answer is " + fault.what);
        return std::nullopt;
    }
    if (!doc.is_object()) {
        SetError(error, "the answer is not a JSON object");
        return std::nullopt;
    }
    const auto it = doc.find("datetime");
    if (it == doc.end()) {
        SetError(error, "the answer has no \"datetime\"");
        return std::nullopt;
    }
    // get_ref below throws on any other JSON type, so the type is settled first.
    if (!it->is_string()) {
        SetError(error, "\"datetime\" is not a text");
        return std::nullopt;
    }
    return ParseOffsetDateTime(it->get_ref<const std::string&>(), error);
}

bool WebTimeLookup::IsPlausible(int64_t unixSeconds) {
    static const int64_t lo = *UtcInstant(DateTime{kMinYear, 1, 1, 0, 0, 0});
    // The upper bound is exclusive: the last second of kMaxYear passes, the next one does not.
    // Both dereferences rely on 1 January being a real date.
    static const int64_t hi = *UtcInstant(DateTime{kMaxYear + 1, 1, 1, 0, 0, 0});
    return unixSeconds >= lo && unixSeconds < hi;
}

std::optional<DateTime> WebTimeLookup::SystemLocalTime(int64_t unixSeconds) {
    // Where time_t is narrower than 64 bits, the cast below would otherwise change the value.
    if (unixSeconds < std::numeric_limits<std::time_t>::min() ||
        unixSeconds > std::numeric_limits<std::time_t>::max())
        return std::nullopt;
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return std::nullopt;
    // std::tm counts years from 1900 and months from 0, so 124 and 5 mean June 2024. A leap
    // second, 60, is held at 59.
    DateTime d{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
               local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
    if (!d.IsValid()) return std::nullopt;
    return d;
}

std::optional<int> WebTimeLookup::EarningSeconds(std::string_view timeOfflineEarning, const DateTime& now) {
    const std::optional<DateTime> since = DateTime::Parse(timeOfflineEarning);
    if (!since) return std::nullopt;
    const int64_t seconds = now.TotalSeconds() - since->TotalSeconds();
    // A stored time equal to or later than `now` gives 1, never zero or a negative count. 10:00:00
    // to 12:00:00 on one day gives 7200.
    if (seconds < 1) return 1;
    if (seconds > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(seconds);
}

std::optional<DateTime> WebTimeLookup::Local(int64_t unixSeconds, std::string* error) const {
    // Checked before the conversion, so toLocal_ is only given instants within the accepted years.
    if (!IsPlausible(unixSeconds)) {
        SetError(error, "the time is outside the years " + std::to_string(kMinYear) + " to " +
                            std::to_string(kMaxYear));
        return std::nullopt;
    }
    // An empty toLocal_ counts as a failed conversion; calling it would throw.
    std::optional<DateTime> local = toLocal_ ? toLocal_(unixSeconds) : std::nullopt;
    if (!local) SetError(error, "the time cannot be shown in local time");
    return local;
}

bool WebTimeLookup::Start(Done done) {
    // A refused `done` is dropped without being called, and the lookup under way keeps its own.
    if (running() || !done) return false;
    done_ = std::move(done);
    const std::string& url = settings_.dateHeaderUrl;
    // An unusable first address is treated like an unreachable site. If the second is unusable
    // too, `done` has already run with nullopt by the time Start returns true.
    if (!HttpClient::IsAllowedUrl(url)) {
        Log::Warning("Get Time Error: {}", url.empty()
                                               ? std::string("no address is set")
                                               : "the address " + Quote(url) + " is not http or https");
        AskWorldTime();
        return true;
    }
    HttpRequest request(url, settings_.timeoutSeconds);
    request.maxBodyBytes = kMaxPageBytes;
    request_ = http_.Get(std::move(request), [this](const HttpResponse& r) {
        // Cleared before the answer is handled, because OnDateAnswer may send the second request
        // and store its id here. Clearing afterwards would lose that id, and the destructor could
        // not cancel it.
        request_ = 0;
        OnDateAnswer(r);
    });
    return true;
}

void WebTimeLookup::OnDateAnswer(const HttpResponse& r) {
    if (!r.error.empty() || r.isHttpError()) {
        Log::Warning("Get Time Error: {}", r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error);
        AskWorldTime();
        return;
    }
    std::string error;
    const std::string* header = r.Header("date");
    // Once the site has answered without an error, a missing or unreadable date ends the lookup;
    // the second service is not asked.
    std::optional<int64_t> instant = header ? ParseHttpDate(*header, &error) : std::nullopt;
    if (!header) error = "the answer has no date header";
    std::optional<DateTime> local = instant ? Local(*instant, &error) : std::nullopt;
    if (!local) Log::Error("GetTimeError: {}", error);
    Finish(local);
}

void WebTimeLookup::AskWorldTime() {
    const std::string url = settings_.worldTimeUrl();
    if (!HttpClient::IsAllowedUrl(url)) {
        Log::Warning("Error: {}", url.empty() ? std::string("no world-time address is set")
                                              : "the address " + Quote(url) + " is not http or https");
        Finish(std::nullopt);
        return;
    }
    HttpRequest request(url, settings_.timeoutSeconds);
    request.maxBodyBytes = kMaxJsonBytes;
    request_ = http_.Get(std::move(request), [this](const HttpResponse& r) {
        request_ = 0;
        OnWorldTimeAnswer(r);
    });
}

void WebTimeLookup::OnWorldTimeAnswer(const HttpResponse& r) {
    if (!r.error.empty() || r.body.empty()) {
        Log::Warning("Error: {}",
                     r.error.empty() ? "HTTP " + std::to_string(r.status) + ", an empty answer" : r.error);
        Finish(std::nullopt);
        return;
    }
    std::string error;
    std::optional<int64_t> instant = ParseWorldTimeBody(r.body, &error);
    std::optional<DateTime> local = instant ? Local(*instant, &error) : std::nullopt;
    if (!local) Log::Error("GetWorldTimeError: {}", error);
    Finish(local);
}

void WebTimeLookup::Finish(std::optional<DateTime> result) {
    // Moved out before the call, so running() is already false and the callback may call Start
    // again. The explicit null is needed because a moved-from std::function has no guaranteed
    // state. No member is touched after the call.
    Done done = std::move(done_);
    done_ = nullptr;
    if (done) done(result);
}

}  // namespace vantorel
