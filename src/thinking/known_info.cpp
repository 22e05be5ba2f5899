/*
 * Derives four facts about a shot, its festival, season, time of day and city, from the host's
 * system data, and can then withhold some of them. vSystemInfoParse shifts the stamp into the
 * place's calendar and hands the parts to one picker per fact; a picker without usable input
 * answers kUnknownFact, so one bad field does not spoil the others. SampleKnownInfo takes such a
 * result and overwrites facts with kUnknownFact. Its random generator is state that calls share.
 */
#include "thinking/known_info.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <optional>
#include <string_view>

#include "platform/log.h"
#include "thinking/shared_twister.h"
#include "utils/text.h"
#include "xml/prompt_param.h"

namespace tamb {
namespace {

constexpr std::string_view kDigits = "0123456789";

bool IsKnown(std::string_view fact) { return !fact.empty() && fact != kUnknownFact; }

bool TakeChar(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

// Consumes the leading digits, if there are any. Saturates far beyond any time of day.
std::optional<int64_t> TakeNumber(std::string_view& text) {
  const std::string_view digits = text.substr(0, text.find_first_not_of(kDigits));
  if (digits.empty()) return std::nullopt;
  text.remove_prefix(digits.size());
  int64_t number = 0;
  for (const char digit : digits)
    number = std::min<int64_t>(number * 10 + (digit - '0'), INT32_MAX);
  return number;
}

// "GMT+08:00", "UTC-5" or "5:30", in minutes.
int64_t ParseTimeZone(std::string_view text) {
  // Drops a prefix such as GMT. A text with neither sign nor digit is used up entirely, which ends
  // as an offset of 0.
  text.remove_prefix(std::min(text.find_first_of("+-0123456789"), text.size()));
  const bool west = TakeChar(text, '-');
  if (!west) TakeChar(text, '+');
  int64_t minutes = TakeNumber(text).value_or(0) * 60;
  if (TakeChar(text, ':')) minutes += TakeNumber(text).value_or(0);
  // The sign goes on last so that it covers the minutes too: "-03:30" is -(3 * 60 + 30) = -210.
  return west ? -minutes : minutes;
}

// "06:30" or "2025-03-21 06:30:00", in hours.
std::optional<double> ParseClockTime(std::string_view text) {
  if (const size_t space = text.find(' '); space != text.npos) text.remove_prefix(space + 1);
  // An absent hour counts as 0, but the colon and the minutes must be there. Seconds are not read:
  // "06:30:00" gives 6.5.
  const int64_t hours = TakeNumber(text).value_or(0);
  if (!TakeChar(text, ':')) return std::nullopt;
  const std::optional<int64_t> minutes = TakeNumber(text);
  if (!minutes || hours > 23 || *minutes > 59) return std::nullopt;
  return hours + *minutes / 60.0;
}

// Tries units from coarse to fine and takes the first in which the stamp is at most 10^12 seconds.
// 1,700,000,000,000 is over that as seconds but within it as milliseconds, so it becomes
// 1,700,000,000.
int64_t ToSeconds(int64_t timeStamp) {
  constexpr int64_t kMostSeconds = 1'000'000'000'000;
  for (const int64_t perSecond : {1, 1'000, 1'000'000})
    if (timeStamp <= kMostSeconds * perSecond) return timeStamp / perSecond;
  return timeStamp / 1'000'000'000;
}

std::tm LocalCalendar(int64_t timeStamp, std::string_view timeZone) {
  constexpr int64_t kEarliest = -1'000'000'000'000'000;  // Its year still fits an int.
  const time_t seconds = std::max(ToSeconds(timeStamp), kEarliest) + ParseTimeZone(timeZone) * 60;
  std::tm calendar{};
  // The offset is already added, so a UTC conversion yields the place's own clock, whatever zone
  // the device is set to.
  gmtime_r(&seconds, &calendar);
  return calendar;
}

// Neither the tropics nor the polar regions have our seasons and days. 999, "no latitude", is
// outside too.
bool IsTemperate(double latitude) {
  return std::abs(latitude) >= 23.5 && std::abs(latitude) <= 66.5;
}

const char* PickSeason(double latitude, int dayOfYear) {
  constexpr const char* kSeasons[] = {"冬", "春", "夏", "秋"};
  constexpr int kFirstDays[] = {80, 172, 266, 357};
  if (!IsTemperate(latitude)) return kUnknownFact;
  // Counts the first days reached, with the south half a year ahead. Day 100 gives 1, spring, in
  // the north and 2 + 1 = 3, autumn, in the south; day 360 gives 4 in the north, which wraps to
  // winter.
  int season = latitude >= 0 ? 0 : 2;
  for (const int firstDay : kFirstDays) season += dayOfYear >= firstDay;
  return kSeasons[season % 4];
}

const char* PickTimePeriod(const QSystemRawInput& system, double hour) {
  const std::optional<double> sunrise = ParseClockTime(OrEmpty(system.sunrise));
  const std::optional<double> sunset = ParseClockTime(OrEmpty(system.sunset));
  if (!sunrise || !sunset || *sunrise >= *sunset || !IsTemperate(system.latitude))
    return kUnknownFact;

  // Sunrise at 6 and sunset at 18 put the limits at 5.5, 8.4, 10.8, 13.2, 15.6 and 18.5. The tests
  // rely on this order, since each checks just an upper limit.
  const double dayLength = *sunset - *sunrise;
  const double midday = (*sunrise + *sunset) / 2;
  if (hour < *sunrise - 0.5) return "夜晚";
  if (hour < *sunrise + 0.2 * dayLength) return "早晨";
  if (hour < midday - 0.1 * dayLength) return "上午";
  if (hour <= midday + 0.1 * dayLength) return "中午";
  if (hour < *sunset - 0.2 * dayLength) return "下午";
  return hour < *sunset + 0.5 ? "傍晚" : "夜晚";
}

// Null for a festival that the model does not know.
const char* FindFestivalName(std::string_view name) {
  static constexpr const char* kFestivals[] = {
      "春节",   "元宵节",     "情人节", "妇女节", "劳动节", "520",
      "母亲节", "618购物节",  "端午节", "七夕节", "父亲节", "中秋节",
      "国庆节", "双11购物节", "万圣节", "冬至",   "圣诞节", "元旦节"};
  for (const char* festival : kFestivals)
    if (name == festival) return festival;
  return nullptr;
}

// The lunar name wins if both are known, and the fixed dates come last: on an 18 June that is also
// 端午节, the result is 端午节.
const char* PickFestival(const char* lunar, const char* solar, int month, int day) {
  for (const char* name : {lunar, solar})
    if (const char* festival = FindFestivalName(OrEmpty(name))) return festival;
  // No calendar lists these.
  if (month == 5 && day == 20) return "520";
  if (month == 6 && day == 18) return "618购物节";
  if (month == 11 && day == 11) return "双11购物节";
  return kUnknownFact;
}

// A banner, county or district gives way to the city that it belongs to.
std::string_view PickCityName(std::string_view city, std::string_view parent) {
  if (!IsKnown(city)) return kUnknownFact;
  const bool isDistrict = EndsWith(city, "旗") || EndsWith(city, "县") || EndsWith(city, "区");
  return isDistrict && IsKnown(parent) ? parent : city;
}

}  // namespace

KnownInfo vSystemInfoParse(const QSystemRawInput* system, int64_t timeStamp) {
  KnownInfo info;
  if (!system) {
    LOGD("pSystemRawInput is none ....");
    return info;
  }
  const std::tm now = LocalCalendar(timeStamp, OrEmpty(system->timezone));
  // tm_yday counts from 0, but the first days of the seasons count from 1.
  info.season = PickSeason(system->latitude, now.tm_yday + 1);
  LOGD("season is %s", info.season.c_str());
  info.timePeriod = PickTimePeriod(*system, now.tm_hour + now.tm_min / 60.0 + now.tm_sec / 3600.0);
  info.festival =
      PickFestival(system->lunarFestival, system->solarFestival, now.tm_mon + 1, now.tm_mday);
  LOGD("festival is %s", info.festival.c_str());
  info.city = PickCityName(OrEmpty(system->cityName), OrEmpty(system->parentCityName));
  LOGD("vSystemInfoParse: season=%s, timeOfDay=%s, festival=%s, city=%s", info.season.c_str(),
       info.timePeriod.c_str(), info.festival.c_str(), info.city.c_str());
  return info;
}

// A ratio is the chance to keep a fact: draws lie in [0, 1), so 1 keeps it and 0 withholds it.
KnownInfo SampleKnownInfo(KnownInfo info, const _QDynamicPromptParam_& ratios) {
  static SharedTwister twister;
  const auto sample = [](std::string& fact, float ratio) {
    if (IsKnown(fact) && twister.Draw() >= ratio) fact = kUnknownFact;
  };
  // This draw decides over the four facts together, before their own draws: with infoRatio and
  // cityRatio both 0.5, a known city survives a quarter of the time. After a reset the samples
  // below find nothing known and draw nothing.
  if (twister.Draw() >= ratios.infoRatio) info = {};
  sample(info.festival, ratios.festivalRatio);
  sample(info.season, ratios.seasonRatio);
  sample(info.timePeriod, ratios.timePeriodRatio);
  sample(info.city, ratios.cityRatio);
  LOGD("_SampleKnownInfo: festival=%s season=%s timePeriod=%s city=%s", info.festival.c_str(),
       info.season.c_str(), info.timePeriod.c_str(), info.city.c_str());
  return info;
}

}  // namespace tamb
