#include "DateTimeText.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <functional>

namespace tarvel {

namespace {

// Rewrites each run of one format letter outside quotes ('...'). A doubled
// quote inside quotes is a literal quote, and toggling twice handles it.
QString rewriteRuns(const QString &format, QChar letter,
                    const std::function<QString(qsizetype runLength)> &replacement)
{
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != letter) {
            result += c;
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < format.size() && format.at(end) == letter)
            ++end;
        result += replacement(end - i);
        i = end;
    }
    return result;
}

} // namespace

QString withFourDigitYear(const QString &dateFormat)
{
    return rewriteRuns(dateFormat, u'y', [](qsizetype length) {
        return length == 2 ? QStringLiteral("yyyy") : QString(length, u'y');
    });
}

QString withoutTimeZone(const QString &timeFormat)
{
    QString result = rewriteRuns(timeFormat, u't', [](qsizetype) { return QString(); });
    // Some locales put the zone in brackets: "H:mm:ss (t)".
    result.remove(QStringLiteral("()"));
    result.remove(QStringLiteral("[]"));
    return result.simplified();
}

QString defaultDateText(const QDate &date, const QLocale &locale)
{
    return locale.toString(date, withFourDigitYear(locale.dateFormat(QLocale::ShortFormat)));
}

QString defaultDateTimeText(const QDateTime &dateTime, const QLocale &locale)
{
    QString text = defaultDateText(dateTime.date(), locale);
    if (dateTime.time() != QTime(0, 0))
        text += u' ' + locale.toString(dateTime.time(), withoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
    return text;
}

} // namespace tarvel
