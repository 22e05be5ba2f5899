#include "thinking/known_info.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "xml/prompt_param.h"

namespace tamb::test {
namespace {

int64_t Utc(int year, int month, int day, int hour = 12, int minute = 0) {
  std::tm time{};
  time.tm_year = year - 1900;
  time.tm_mon = month - 1;
  time.tm_mday = day;
  time.tm_hour = hour;
  time.tm_min = minute;
  return timegm(&time);
}

QSystemRawInput Place(double latitude = 30) {
  QSystemRawInput place{};
  place.latitude = latitude;
  place.sunrise = "2025-03-21 06:00:00";
  place.sunset = "18:00";
  return place;
}

std::string Facts(const KnownInfo& info) {
  return info.festival + " " + info.season + " " + info.timePeriod + " " + info.city;
}

TEST(KnownInfo, SeasonFollowsTheDayOfTheYearInTheTemperateBands) {
  const struct {
    double latitude;
    int year, month, day;
    const char* season;
  } cases[] = {{30, 2025, 3, 20, "冬"},   {30, 2025, 3, 21, "春"},    {30, 2024, 3, 20, "春"},
               {30, 2025, 6, 20, "春"},   {30, 2025, 6, 21, "夏"},    {30, 2025, 9, 22, "夏"},
               {30, 2025, 9, 23, "秋"},   {30, 2025, 12, 22, "秋"},   {30, 2025, 12, 23, "冬"},
               {-30, 2025, 3, 21, "秋"},  {-30, 2025, 12, 23, "夏"},  {23.5, 2025, 7, 1, "夏"},
               {-66.5, 2025, 7, 1, "冬"}, {23.4, 2025, 7, 1, "未知"}, {66.6, 2025, 7, 1, "未知"},
               {999, 2025, 7, 1, "未知"}, {NAN, 2025, 7, 1, "未知"}};
  for (const auto& c : cases) {
    const QSystemRawInput place = Place(c.latitude);
    EXPECT_EQ(vSystemInfoParse(&place, Utc(c.year, c.month, c.day)).season, c.season)
        << c.latitude << " on " << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(KnownInfo, TimeOfDayFollowsTheSunInTheLocalZone) {
  const struct {
    const char* zone;
    int hour, minute;
    const char* period;
  } cases[] = {{nullptr, 5, 20, "夜晚"},    {"GMT", 5, 30, "早晨"},    {"", 8, 23, "早晨"},
               {"", 8, 25, "上午"},         {"", 10, 47, "上午"},      {"", 10, 49, "中午"},
               {"", 13, 11, "中午"},        {"", 13, 13, "下午"},      {"", 15, 35, "下午"},
               {"", 15, 37, "傍晚"},        {"", 18, 29, "傍晚"},      {"", 18, 30, "夜晚"},
               {"GMT+08:00", 4, 0, "中午"}, {"UTC-5", 10, 20, "夜晚"}, {"5:30", 0, 0, "早晨"},
               {"-05:30", 10, 59, "夜晚"}};
  for (const auto& c : cases) {
    QSystemRawInput place = Place();
    place.timezone = c.zone;
    EXPECT_EQ(vSystemInfoParse(&place, Utc(2025, 3, 21, c.hour, c.minute)).timePeriod, c.period)
        << c.hour << ":" << c.minute;
  }
}

TEST(KnownInfo, TimeOfDayIsUnknownWithoutAUsableSunrise) {
  for (const char* sunrise : {static_cast<const char*>(nullptr), "", "未知", "6", "6:", "24:00",
                              "6:60", "18:00", "%s%n", "4294967302:00", "99999999999999999999:0"}) {
    QSystemRawInput place = Place();
    place.sunrise = sunrise;
    EXPECT_EQ(vSystemInfoParse(&place, 0).timePeriod, "未知") << (sunrise ? sunrise : "null");
  }
  const QSystemRawInput tropics = Place(10);
  EXPECT_EQ(vSystemInfoParse(&tropics, 0).timePeriod, "未知");
}

TEST(KnownInfo, ReadsAStampInAnyUnitAndSurvivesAbsurdOnes) {
  QSystemRawInput place = Place();
  for (const int64_t unit : {1, 1'000, 1'000'000, 1'000'000'000})
    EXPECT_EQ(Facts(vSystemInfoParse(&place, Utc(2025, 6, 18) * unit)), "618购物节 春 中午 未知")
        << "unit " << unit;

  place.timezone = "-99999999999999999999999:99999999999999999999999";
  for (const int64_t stamp : {INT64_MIN, INT64_MAX})
    EXPECT_NE(vSystemInfoParse(&place, stamp).season, "未知") << stamp;
  EXPECT_EQ(Facts(vSystemInfoParse(nullptr, 0)), "未知 未知 未知 未知");
}

TEST(KnownInfo, FestivalIsLunarThenSolarThenByDate) {
  const struct {
    const char *lunar, *solar;
    int month, day;
    const char* festival;
  } cases[] = {{"端午节", "父亲节", 6, 18, "端午节"},
               {"未知", "父亲节", 6, 18, "父亲节"},
               {"腊八节", nullptr, 5, 20, "520"},
               {"", "", 11, 11, "双11购物节"},
               {"春", "", 1, 1, "未知"}};
  for (size_t row = 0; row < std::size(cases); ++row) {
    SCOPED_TRACE(testing::Message() << "row " << row);
    const auto& c = cases[row];
    QSystemRawInput place = Place();
    place.lunarFestival = c.lunar;
    place.solarFestival = c.solar;
    EXPECT_EQ(vSystemInfoParse(&place, Utc(2025, c.month, c.day)).festival, c.festival);
  }
}

TEST(KnownInfo, ADistrictGivesWayToItsCity) {
  const struct {
    const char *city, *parent, *expected;
  } cases[] = {{"西湖区", "杭州市", "杭州市"}, {"桐庐县", "杭州市", "杭州市"},
               {"西湖区", "未知", "西湖区"},   {"西湖区", nullptr, "西湖区"},
               {"建德市", "杭州市", "建德市"}, {"", "杭州市", "未知"}};
  for (size_t row = 0; row < std::size(cases); ++row) {
    SCOPED_TRACE(testing::Message() << "row " << row);
    const auto& c = cases[row];
    QSystemRawInput place = Place();
    place.cityName = c.city;
    place.parentCityName = c.parent;
    EXPECT_EQ(vSystemInfoParse(&place, 0).city, c.expected);
  }
}

TEST(KnownInfo, EachRatioGovernsItsOwnFact) {
  const struct {
    float info, festival, season, period, city;
    const char* expected;
  } cases[] = {{1, 1, 1, 1, 1, "a b c d"},
               {0, 1, 1, 1, 1, "未知 未知 未知 未知"},
               {1, 0, 0, 1, 1, "未知 未知 c d"},
               {1, 1, 0, 1, 0, "a 未知 c 未知"}};
  for (size_t row = 0; row < std::size(cases); ++row) {
    SCOPED_TRACE(testing::Message() << "row " << row);
    const auto& c = cases[row];
    _QDynamicPromptParam_ ratios;
    ratios.infoRatio = c.info;
    ratios.festivalRatio = c.festival;
    ratios.seasonRatio = c.season;
    ratios.timePeriodRatio = c.period;
    ratios.cityRatio = c.city;
    EXPECT_EQ(Facts(SampleKnownInfo({"a", "b", "c", "d"}, ratios)), c.expected);
  }
}

}  // namespace
}  // namespace tamb::test
