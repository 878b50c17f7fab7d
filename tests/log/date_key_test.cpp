// Dates: the windowed sort key, the split into numbers, the weekday and the next calendar
// date.
#include <gtest/gtest.h>

#include "log/call_record.h"

namespace koralog {
namespace {

// Two-digit years are windowed: 80 to 99 fall in the 1900s and 00 to 79 in the 2000s, so
// "06-15-79" keys as 20790615. Either separator works, and text after the date is ignored.
TEST(DateKeyTest, WindowsTwoDigitYears) {
  struct Case {
    const char* date;
    std::int32_t key;
  } cases[] = {
      {"12-31-91", 19911231},         {"12/31/91", 19911231}, {"01-01-80", 19800101},
      {"12-31-99", 19991231},         {"01-01-00", 20000101}, {"06-15-79", 20790615},
      {"02-29-00 (10:15)", 20000229},
  };
  for (const Case& c : cases) EXPECT_EQ(dateKey(c.date).value, c.key) << c.date;
  // Across the window the keys still sort by the real calendar: 1999 comes before 2000, and 2079
  // comes after 1980.
  EXPECT_LT(dateKey("12-31-99"), dateKey("01-01-00"));
  EXPECT_GT(dateKey("12-31-79"), dateKey("01-01-80"));
}

TEST(DateKeyTest, NoDateIsEarlierThanAnyDate) {
  // A header cut by a jump after its month, text, and short strings hold no date.
  const char* cases[] = {"31-91  10:22", "ab-cd-ef", "", "12-31", "1/1/91", "-9-99-99"};
  for (const char* date : cases) {
    EXPECT_LT(dateKey(date), dateKey("01-01-80")) << date;
  }
  EXPECT_EQ(dateKey("ab-cd-ef").value, 0);
  EXPECT_EQ(dateKey("").value, 0);
}

// The day names show that the window applies here too: "07-04-76" is a Saturday only in 2076, and
// "02-29-00" exists only because 2000 is a leap year.
TEST(DateKeyTest, WeekdayFollowsWindowedYear) {
  struct Case {
    const char* date;
    const char* day;
  } cases[] = {
      {"12-31-91", "Tue"}, {"01-01-00", "Sat"}, {"02-29-00", "Tue"},   {"03-01-00", "Wed"},
      {"01-01-80", "Tue"}, {"07-04-76", "Sat"}, {"12/25/2023", "Mon"},
  };
  for (const Case& c : cases) EXPECT_STREQ(weekdayName(c.date), c.day) << c.date;
}

// Out-of-range fields still come back as a three-letter day name.
TEST(DateKeyTest, WeekdayOfNonsenseIsStillAWeekday) {
  const char* cases[] = {"99-99-99", "00-00-00", "", "9999999-9999999-9999999"};
  for (const char* date : cases) EXPECT_EQ(std::string(weekdayName(date)).size(), 3u) << date;
}

// Order 0 is month/day/year, 1 is day/month/year and 2 is year/month/day. Order 3 sets all three
// to zero. Fields that are missing or empty also come back as 0, overwriting the -1 placed there
// first.
TEST(DateKeyTest, SplitDateOrders) {
  struct Case {
    const char* date;
    int order;
    int day, month, year;
  } cases[] = {
      {"12/31/91", 0, 31, 12, 91},
      {"31.12.91", 1, 31, 12, 91},
      {"91-12-31", 2, 31, 12, 91},
      {"12/31/91", 3, 0, 0, 0},
      {"1/2", 0, 2, 1, 0},
      {"/5/", 0, 5, 0, 0},
      {"123456789/1/1", 0, 1, 1234567, 1},
  };
  for (const Case& c : cases) {
    int day = -1, month = -1, year = -1;
    splitDate(c.date, &day, &month, &year, c.order);
    EXPECT_EQ(day, c.day) << c.date << " order " << c.order;
    EXPECT_EQ(month, c.month) << c.date << " order " << c.order;
    EXPECT_EQ(year, c.year) << c.date << " order " << c.order;
  }
}

// The next date is always written as "mm-dd-yy" with dashes, even from slashes. It rolls over
// months and years, and 1999 wraps to "00".
TEST(DateKeyTest, NextCalendarDate) {
  const std::pair<const char*, const char*> cases[] = {
      {"10-02-91", "10-03-91"}, {"10/31/91", "11-01-91"}, {"12-31-91", "01-01-92"},
      {"02-28-92", "02-29-92"}, {"02-28-91", "03-01-91"}, {"12-31-99", "01-01-00"},
      {"02-28-00", "02-29-00"},
  };
  for (auto [date, next] : cases) {
    char out[9] = {};
    EXPECT_TRUE(nextCalendarDate(date, out)) << date;
    EXPECT_STREQ(out, next) << date;
  }
  // An invalid month or day gives false.
  char out[9] = {};
  EXPECT_FALSE(nextCalendarDate("13-01-91", out));
  EXPECT_FALSE(nextCalendarDate("02-30-91", out));
}

}  // namespace
}  // namespace koralog
