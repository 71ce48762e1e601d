/*
 * Converts between calendar dates, their text form and a running count of seconds. TotalSeconds
 * and FromTotalSeconds are inverses for valid dates and rest on the two day-count helpers, while
 * Parse accepts a text only after IsValid has agreed. Now asks the installed provider first and
 * falls back to the system clock; a mutex guards the provider.
 */
#include "game/common/date_time.h"

#include <cstdio>
#include <ctime>
#include <mutex>

namespace vantorel {

namespace {

// A function-local static is built on first use, so the clock also works when called during
// another unit's static initialisation.
std::mutex& ProviderMutex() {
    static std::mutex m;
    return m;
}
std::function<DateTime()>& Provider() {
    static std::function<DateTime()> p;
    return p;
}

// Days since 01/01/1970 of a civil date and back (proleptic Gregorian calendar; H. Hinnant's
// algorithms), shifted so that day 0 is 01/01/0001.
constexpr int64_t kDays0001To1970 = 719162;

int64_t DaysFromCivil(int y, int m, int d) {
    // The year is counted from March, so January and February belong to the year before and the
    // leap day falls at its end.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 01/01/0001 the shifted year is 0 and doy is 306, so the result is 306 − 719468 + 719162
    // = 0.
    return era * 146097 + doe - 719468 + kDays0001To1970;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468 - kDays0001To1970;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Removes the leap days gathered so far before dividing, so the last day of a leap year does
    // not spill into the next year.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February move back to the following calendar year, undoing the shift in
    // DaysFromCivil.
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// The caller must make sure pos + count lies within the text; on a non-digit `out` keeps its old
// value.
bool ReadDigits(std::string_view text, size_t pos, size_t count, int& out) {
    int v = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

}  // namespace

DateTime DateTime::Now() {
    {
        std::lock_guard lock(ProviderMutex());
        // The provider runs with the lock held, so it must not call Now or SetNowProvider itself.
        if (Provider()) return Provider()();
    }
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    DateTime now;
    now.year = local.tm_year + 1900;
    now.month = local.tm_mon + 1;
    now.day = local.tm_mday;
    now.hour = local.tm_hour;
    now.minute = local.tm_min;
    now.second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second reads as :59
    return now;
}

void DateTime::SetNowProvider(std::function<DateTime()> provider) {
    std::lock_guard lock(ProviderMutex());
    Provider() = std::move(provider);
}

bool DateTime::IsLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DateTime::DaysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

bool DateTime::IsValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
           second >= 0 && second <= 59;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // dd/MM/yyyy HH:mm:ss
    if (text.size() != 19) return std::nullopt;
    // The length check before this keeps the fixed positions here and in ReadDigits within the
    // text.
    if (text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    DateTime t;
    if (!ReadDigits(text, 0, 2, t.day) || !ReadDigits(text, 3, 2, t.month) ||
        !ReadDigits(text, 6, 4, t.year) || !ReadDigits(text, 11, 2, t.hour) ||
        !ReadDigits(text, 14, 2, t.minute) || !ReadDigits(text, 17, 2, t.second)) {
        return std::nullopt;
    }
    // Digits alone can still form 31/04 or hour 24, which are turned away here.
    if (!t.IsValid()) return std::nullopt;
    return t;
}

std::string DateTime::ToText() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", day, month, year, hour, minute, second);
    return buf;
}

int64_t DateTime::TotalSeconds() const {
    return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromTotalSeconds(int64_t seconds) {
    constexpr int64_t kMax = int64_t{3652059} * 86400 - 1;  // 31/12/9999 23:59:59
    if (seconds < 0) seconds = 0;
    // Clamping keeps the year within 1..9999, so AddSeconds stops at either end of the calendar
    // instead of leaving it.
    if (seconds > kMax) seconds = kMax;
    DateTime t;
    // 90061 seconds give day 1 and a rest of 3661, which reads 02/01/0001 01:01:01.
    const int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    rest %= 3600;
    t.minute = static_cast<int>(rest / 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

}  // namespace vantorel
