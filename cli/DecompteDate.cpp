/*
 * Turns a moment into the French date texts of a décompte. Seconds since 1970 are read in UTC
 * through the chrono calendar, and no seconds means the C library's local time now.
 * decompteDateTexts formats both of its texts from one civil time, so the date and the date-time
 * always agree.
 */
#include "DecompteDate.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace tarvel {

namespace {

struct CivilTime {
    int year, month, day, hour, minute, second;
};

CivilTime utcOf(std::int64_t secondsSinceEpoch)
{
    using namespace std::chrono;
    const sys_seconds moment{seconds(secondsSinceEpoch)};
    // floor rather than a cast, so a moment before 1970 falls on the day before: -1 gives
    // 31/12/1969 23:59:59.
    const sys_days day = floor<days>(moment);
    const year_month_day date(day);
    const hh_mm_ss time(moment - day);
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count())};
}

// std::localtime: the C library's own reading of the system's time zone, on
// every system; tarvel-calc has one thread.
CivilTime localNow()
{
    const std::time_t now = std::time(nullptr);
    const std::tm *local = std::localtime(&now);
    // When the local reading fails, the same moment is read in UTC instead.
    if (!local)
        return utcOf(static_cast<std::int64_t>(now));
    return {local->tm_year + 1900, local->tm_mon + 1, local->tm_mday, local->tm_hour, local->tm_min, local->tm_sec};
}

} // namespace

std::string decompteDateText(std::optional<std::int64_t> secondsSinceEpoch)
{
    return decompteDateTexts(secondsSinceEpoch).dateTime;
}

DecompteDateTexts decompteDateTexts(std::optional<std::int64_t> secondsSinceEpoch)
{
    const CivilTime t = secondsSinceEpoch ? utcOf(*secondsSinceEpoch) : localNow();
    char date[16];
    std::snprintf(date, sizeof date, "%02d/%02d/%04d", t.day, t.month, t.year);
    // Exactly midnight gives the date alone in both texts: 946684800 gives "01/01/2000" twice.
    if (t.hour == 0 && t.minute == 0 && t.second == 0)
        return {date, date};
    char time[16];
    std::snprintf(time, sizeof time, " %02d:%02d:%02d", t.hour, t.minute, t.second);
    return {std::string(date) + time, date};
}

} // namespace tarvel
