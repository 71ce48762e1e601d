#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vantorel {

// A local wall-clock date and time to the second, as the save record keeps it: the device's local
// time, stored as the text "dd/MM/yyyy HH:mm:ss" (two-digit day and month, four-digit year,
// 24-hour clock). Arithmetic counts wall-clock seconds and ignores daylight-saving jumps.
struct DateTime {
    int year = 1;    // 1..9999
    int month = 1;   // 1..12
    int day = 1;     // 1..31, within the month
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59

    // The device's local date and time now, or what the provider installed by a test says.
    static DateTime Now();
    // Replaces the device clock (tests, replays); an empty provider restores it.
    static void SetNowProvider(std::function<DateTime()> provider);

    // The text form "dd/MM/yyyy HH:mm:ss"; nothing else is accepted (no missing digits, no extra
    // characters, no impossible dates such as 31/04 or 29/02 of a common year).
    static std::optional<DateTime> Parse(std::string_view text);
    std::string ToText() const;
    bool IsValid() const;

    // The day counter's key: the number of the calendar day, counted from 01/01/0001, so every
    // later day has a larger key, across month and year ends alike. (The older key
    // year × 366 + month × 31 + day put 31/12 above 01/01 of the next year, since 12 × 31 + 31
    // exceeds 366, and so never counted a New Year.)
    int DayKey() const { return static_cast<int>(TotalSeconds() / 86400); }

    // Seconds since 01/01/0001 00:00:00 on this wall clock.
    int64_t TotalSeconds() const;
    static DateTime FromTotalSeconds(int64_t seconds);
    DateTime AddSeconds(int64_t seconds) const { return FromTotalSeconds(TotalSeconds() + seconds); }

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    auto operator<=>(const DateTime&) const = default;
};

}  // namespace vantorel
