#pragma once

#include <cstdint>
#include <string>

namespace vantorel {

// Wall-clock time for the records the platform writes (analytics, attribution, notifications).
class UtcTime {
  public:
    // Seconds since 1970-01-01 00:00 UTC.
    static int64_t NowUnixSeconds();
    // "2024-06-11T10:00:00.123Z".
    static std::string NowIso8601();
};

}  // namespace vantorel
