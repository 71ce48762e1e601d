/*
 * Checks the date type's text form, its day count and its arithmetic in seconds, mostly at the
 * edges of months, years and centuries. Parse and ToText are inverse for valid dates, while DayKey
 * and TotalSeconds turn a date into numbers that can be compared and added to.
 */
#include "game/common/date_time.h"

#include <gtest/gtest.h>

namespace vantorel {
namespace {

TEST(DateTimeTest, TextFormRoundTripsAndRejectsEverythingElse) {
    const auto t = DateTime::Parse("29/02/2024 23:59:07");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->day, 29);
    EXPECT_EQ(t->month, 2);
    EXPECT_EQ(t->year, 2024);
    EXPECT_EQ(t->hour, 23);
    EXPECT_EQ(t->minute, 59);
    EXPECT_EQ(t->second, 7);
    EXPECT_EQ(t->ToText(), "29/02/2024 23:59:07");
    // Fields are given year first but written day first, and short numbers are padded with zeros.
    EXPECT_EQ((DateTime{5, 3, 4, 0, 0, 0}.ToText()), "04/03/0005 00:00:00");

    // The first rows break the layout, later ones the calendar: 2023 has no 29 February and April
    // no 31st.
    for (const char* bad :
         {"", "1/5/2024 10:00:00", "01/05/2024 10:00", "01/05/2024T10:00:00", "2024-05-01 10:00:00",
          "01/05/2024 10:00:00 ", "29/02/2023 10:00:00", "31/04/2024 10:00:00", "00/05/2024 10:00:00",
          "01/13/2024 10:00:00", "01/05/2024 24:00:00", "01/05/2024 10:60:00", "01/05/2024 10:00:60",
          "01/05/0000 10:00:00", "+1/05/2024 10:00:00", "01/05/2024 1a:00:00"}) {
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
    }
}

TEST(DateTimeTest, DayKeyOrdersCalendarDaysAcrossMonthAndYearEnds) {
    const DateTime newYearsEve{2023, 12, 31, 23, 59, 59};
    const DateTime newYear{2024, 1, 1, 0, 0, 0};
    // One second apart, yet on neighbouring days, so the keys differ by exactly one.
    EXPECT_EQ(newYearsEve.DayKey() + 1, newYear.DayKey());
    EXPECT_EQ((DateTime{2024, 2, 29}.DayKey() + 1), (DateTime{2024, 3, 1}.DayKey()));
    EXPECT_LT((DateTime{2024, 1, 31}.DayKey()), (DateTime{2024, 2, 1}.DayKey()));
    EXPECT_EQ((DateTime{2024, 1, 1, 0, 0, 0}.DayKey()), (DateTime{2024, 1, 1, 23, 59, 59}.DayKey()));
}

TEST(DateTimeTest, SecondArithmeticCrossesDaysLeapYearsAndCenturies) {
    EXPECT_EQ((DateTime{2024, 3, 1, 1, 0, 0}.AddSeconds(-2 * 3600).ToText()), "29/02/2024 23:00:00");
    EXPECT_EQ((DateTime{2023, 12, 31, 23, 59, 59}.AddSeconds(1).ToText()), "01/01/2024 00:00:00");
    // 1900 is divisible by 100 but not by 400, so it has no leap day; 2000 has one.
    EXPECT_EQ((DateTime{1900, 2, 28, 12, 0, 0}.AddSeconds(86400).ToText()), "01/03/1900 12:00:00");
    EXPECT_EQ((DateTime{2000, 2, 28, 12, 0, 0}.AddSeconds(86400).ToText()), "29/02/2000 12:00:00");
    // Seconds count from 01/01/0001, which lies 719162 days before 1970.
    EXPECT_EQ((DateTime{1970, 1, 1}.TotalSeconds()), int64_t{719162} * 86400);
    EXPECT_EQ(DateTime::FromTotalSeconds(0).ToText(), "01/01/0001 00:00:00");
    // Out of the text form's years: held at its ends.
    EXPECT_EQ((DateTime{1, 1, 1}.AddSeconds(-1).ToText()), "01/01/0001 00:00:00");
    EXPECT_EQ((DateTime{9999, 12, 31, 23, 59, 59}.AddSeconds(10).ToText()), "31/12/9999 23:59:59");
}

TEST(DateTimeTest, NowCanBeReplacedAndRestored) {
    DateTime::SetNowProvider([] { return DateTime{2030, 6, 15, 8, 30, 0}; });
    EXPECT_EQ(DateTime::Now().ToText(), "15/06/2030 08:30:00");
    // The provider is shared by the whole process; an empty one brings the device clock back for
    // later tests.
    DateTime::SetNowProvider({});
    const DateTime device = DateTime::Now();
    EXPECT_TRUE(device.IsValid());
    EXPECT_GE(device.year, 2024);
}

}  // namespace
}  // namespace vantorel
