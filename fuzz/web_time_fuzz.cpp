// libFuzzer target for the web-time answers: the input is tried as an HTTP "date" header, as an
// RFC 3339 date-time and as the world-time service's JSON. An accepted time must be a real
// instant that, written back in the same form, reads as the same instant.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "fuzz/fuzz_check.h"
#include "game/common/date_time.h"
#include "game/services/web_time_lookup.h"

namespace {

using vantorel::DateTime;
using vantorel::WebTimeLookup;
using vantorel::fuzz::Check;

int64_t Epoch() {
    static const int64_t e = DateTime{1970, 1, 1, 0, 0, 0}.TotalSeconds();
    return e;
}

// The UTC wall-clock time of an instant.
DateTime Utc(int64_t unixSeconds) {
    int64_t days = unixSeconds / 86400, rest = unixSeconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Civil date from days since 1970-01-01 (Howard Hinnant's algorithm).
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(yoe + era * 400 + (m <= 2));
    return DateTime{y,
                    m,
                    d,
                    static_cast<int>(rest / 3600),
                    static_cast<int>(rest / 60 % 60),
                    static_cast<int>(rest % 60)};
}

std::string HttpDate(int64_t t) {
    static const char* kDays[] = {"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};
    static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const DateTime u = Utc(t);
    int64_t days = t / 86400 - (t % 86400 < 0 ? 1 : 0);
    const int weekday = static_cast<int>(((days % 7) + 7) % 7);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[weekday], u.day,
                  kMonths[u.month - 1], u.year, u.hour, u.minute, u.second);
    return buf;
}

std::string Rfc3339(int64_t t) {
    const DateTime u = Utc(t);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", u.year, u.month, u.day, u.hour, u.minute,
                  u.second);
    return buf;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vantorel::fuzz::Quiet();
    const std::string_view text = vantorel::fuzz::Text(data, size);
    std::string error;

    if (std::optional<int64_t> t = WebTimeLookup::ParseHttpDate(text, &error)) {
        Check(Utc(*t).TotalSeconds() - Epoch() == *t, "an HTTP date is a real instant");
        const std::string again = HttpDate(*t);
        Check(WebTimeLookup::ParseHttpDate(again, nullptr) == t, "an HTTP date round trip");
        // Only the weekday, which the reader does not check, may differ.
        Check(again.substr(3) == text.substr(3), "an HTTP date is written back as it was read");
    } else {
        Check(!error.empty(), "a refused HTTP date says why");
    }

    error.clear();
    if (std::optional<int64_t> t = WebTimeLookup::ParseOffsetDateTime(text, &error)) {
        if (*t >= -62135596800 && *t < 253402300800)  // years 1 to 9999 in UTC
            Check(WebTimeLookup::ParseOffsetDateTime(Rfc3339(*t), nullptr) == t, "a date-time round trip");
    } else {
        Check(!error.empty(), "a refused date-time says why");
    }

    error.clear();
    if (std::optional<int64_t> t = WebTimeLookup::ParseWorldTimeBody(text, &error)) {
        const std::string body = R"({"datetime":")" + Rfc3339(*t) + "\"}";
        if (*t >= -62135596800 && *t < 253402300800)
            Check(WebTimeLookup::ParseWorldTimeBody(body, nullptr) == t, "a world-time answer round trip");
    } else {
        Check(!error.empty(), "a refused world-time answer says why");
    }
    return 0;
}
