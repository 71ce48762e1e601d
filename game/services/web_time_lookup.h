#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/common/date_time.h"
#include "platform/http_client.h"
#include "platform/settings.h"

namespace vantorel {

// Asks the web for the current time, so the offline earning is not counted from the device's own
// clock (which the player can set). First the "date" header of a large public site's home page
// (GMT); when that site cannot be reached or answers with an HTTP error, a world-time service's
// "/api/ip" JSON and its "datetime" field (which carries its offset from UTC). Both are turned
// into the device's local wall-clock time, the time the save record keeps.
//
// Answers are checked as outside input: only http and https addresses, bodies capped, the header
// and the JSON fields read as what they must be, and dates outside 2000..2099 rejected. Every
// failure is logged with the game's texts and ends the lookup without a time.
//
// The requests run on the platform's HTTP client; the result comes from its Poll (the main
// thread, once a frame). Destroying the lookup cancels what is still in flight.
class WebTimeLookup {
  public:
    // The body caps: the home page is read only for its header, but it is fetched whole.
    static constexpr size_t kMaxPageBytes = 2u << 20;
    static constexpr size_t kMaxJsonBytes = 64u << 10;
    // Accepted years of a web time (UTC).
    static constexpr int kMinYear = 2000;
    static constexpr int kMaxYear = 2099;

    // A UTC instant (seconds since 1970-01-01 00:00 UTC) as the device's local wall-clock time;
    // nullopt when the instant cannot be shown in local time.
    using ToLocal = std::function<std::optional<DateTime>(int64_t unixSeconds)>;
    // Runs once: the local time now, or nullopt when the lookup failed (already logged).
    using Done = std::function<void(std::optional<DateTime>)>;

    WebTimeLookup(HttpClient& http, WebTimeSettings settings, ToLocal toLocal = SystemLocalTime);
    ~WebTimeLookup();
    WebTimeLookup(const WebTimeLookup&) = delete;
    WebTimeLookup& operator=(const WebTimeLookup&) = delete;

    // Starts the lookup; ignored (false) while one is under way.
    bool Start(Done done);
    bool running() const { return static_cast<bool>(done_); }

    // --- the readers, for the lookup and its tests ---
    // An HTTP date in the IMF-fixdate form ("Tue, 11 Jun 2024 10:00:00 GMT") as a UTC instant.
    // nullopt with the reason in `error` otherwise.
    static std::optional<int64_t> ParseHttpDate(std::string_view text, std::string* error);
    // An RFC 3339 date-time with its offset ("2024-06-11T12:00:00.123456+02:00", or "Z") as a UTC
    // instant; a time without an offset is refused (it would not say which time it is).
    static std::optional<int64_t> ParseOffsetDateTime(std::string_view text, std::string* error);
    // The "datetime" field of a world-time answer, as a UTC instant.
    static std::optional<int64_t> ParseWorldTimeBody(std::string_view body, std::string* error);
    // Whether a UTC instant falls in the accepted years.
    static bool IsPlausible(int64_t unixSeconds);
    // The device's time zone (the C library's local time).
    static std::optional<DateTime> SystemLocalTime(int64_t unixSeconds);
    // Seconds from the save's offline-earning time ("dd/MM/yyyy HH:mm:ss") to `now`, at least 1
    // and at most the int range; nullopt when the stored text is not a date.
    static std::optional<int> EarningSeconds(std::string_view timeOfflineEarning, const DateTime& now);

  private:
    void AskWorldTime();
    void OnDateAnswer(const HttpResponse& r);
    void OnWorldTimeAnswer(const HttpResponse& r);
    // Ends the lookup: hands `result` to the caller and forgets the request.
    void Finish(std::optional<DateTime> result);
    // The instant in local time, or nullopt with the reason.
    std::optional<DateTime> Local(int64_t unixSeconds, std::string* error) const;

    HttpClient& http_;
    WebTimeSettings settings_;
    ToLocal toLocal_;
    Done done_;
    HttpClient::RequestId request_ = 0;
};

}  // namespace vantorel
