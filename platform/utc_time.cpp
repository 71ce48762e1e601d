/*
 * Reads the system clock and gives it as whole Unix seconds or as UTC text with milliseconds.
 */
#include "platform/utc_time.h"

#include <chrono>
#include <ctime>

namespace vantorel {

int64_t UtcTime::NowUnixSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::string UtcTime::NowIso8601() {
    using namespace std::chrono;
    auto now = system_clock::now();
    // The part below one second: 1718100000123 % 1000 is 123.
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::time_t t = system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buf[40];
    size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &utc);
    // Continues at the end of the seconds; 7 ms becomes ".007Z".
    std::snprintf(buf + n, sizeof buf - n, ".%03dZ", static_cast<int>(ms));
    return buf;
}

}  // namespace vantorel
