#pragma once

class QDate;
class QDateTime;
class QLocale;
class QString;

namespace tarvel {

// The default text of a date and time, as the about box shows its build
// date: the locale's short date, with a two-digit year widened to four
// digits, then, unless the time is exactly midnight, a blank and the
// locale's long time without any time-zone name.
// With QLocale(French, France):
//   18 March 1998 14:05:22  -> "18/03/1998 14:05:22"
//   1 January 1980 00:00:00 -> "01/01/1980"
//   1 January 1980 00:00:02 -> "01/01/1980 00:00:02"
QString defaultDateTimeText(const QDateTime &dateTime, const QLocale &locale);

// The date part of it alone: "18/03/1998".
QString defaultDateText(const QDate &date, const QLocale &locale);

// A date format whose two-digit year ("yy") reads four digits:
// "dd.MM.yy" -> "dd.MM.yyyy"; "yyyy-MM-dd" and quoted text stay as they are.
QString withFourDigitYear(const QString &dateFormat);

// A time format without its time-zone name ("t"), nor the brackets and
// blanks that only framed it: "HH:mm:ss t" -> "HH:mm:ss",
// "H:mm:ss (t)" -> "H:mm:ss", "t HH:mm:ss" -> "HH:mm:ss". Quoted text stays.
QString withoutTimeZone(const QString &timeFormat);

} // namespace tarvel
