// The default text of a date and time, as the about box shows its build
// date, in the user's regional formats.

#include "DateTimeText.h"
#include "FileTimes.h"

#include <QLocale>
#include <QTest>

using fileTimes::localTime;

// Each slot is data-driven: the rows of its _data function run through it one at a time.
class DateTimeTextTest : public QObject {
    Q_OBJECT

private slots:
    void followsTheLocale_data();
    void followsTheLocale();
    void dateFormatsGetFourDigitYears_data();
    void dateFormatsGetFourDigitYears();
    void timeFormatsLoseTheirZone_data();
    void timeFormatsLoseTheirZone();
};

void DateTimeTextTest::followsTheLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<QString>("expected");

    const QLocale french(QLocale::French, QLocale::France);
    QTest::newRow("French afternoon") << french << localTime(1998, 3, 18, 14, 5, 22) << "18/03/1998 14:05:22";
    // At exactly midnight only the date is shown; two seconds later, and at noon, the time comes
    // back, so only 00:00:00 drops it.
    QTest::newRow("French midnight: date alone") << french << localTime(1980, 1, 1, 0, 0, 0) << "01/01/1980";
    QTest::newRow("French two seconds past midnight") << french << localTime(1980, 1, 1, 0, 0, 2)
                                                      << "01/01/1980 00:00:02";
    QTest::newRow("French noon") << french << localTime(2000, 12, 5, 12, 0, 0) << "05/12/2000 12:00:00";
    // 1998 rather than 98: the year is widened while the locale's order and separators stay.
    QTest::newRow("German: yy widened") << QLocale(QLocale::German, QLocale::Germany)
                                        << localTime(1998, 3, 18, 14, 5, 22) << "18.03.1998 14:05:22";
    // The twelve-hour form stays: 14:05 becomes 2:05 with PM, and the month comes first without a
    // leading zero.
    QTest::newRow("US English: yy widened, AM/PM kept")
        << QLocale(QLocale::English, QLocale::UnitedStates) << localTime(1998, 3, 18, 14, 5, 22)
        << "3/18/1998 2:05:22 PM";
    // The zone part goes, and the hour 9 stays unpadded.
    QTest::newRow("Spanish: bracketed zone dropped") << QLocale(QLocale::Spanish, QLocale::Spain)
                                                     << localTime(1998, 3, 18, 9, 5, 22) << "18/3/1998 9:05:22";
    QTest::newRow("Chinese: leading zone dropped") << QLocale(QLocale::Chinese, QLocale::China)
                                                   << localTime(1998, 3, 18, 14, 5, 22) << "1998/3/18 14:05:22";
    // The quoted units h, min and s stay as text inside the time.
    QTest::newRow("Canadian French: quoted units kept") << QLocale(QLocale::French, QLocale::Canada)
                                                        << localTime(1998, 3, 18, 14, 5, 22)
                                                        << "1998-03-18 14 h 05 min 22 s";
}

void DateTimeTextTest::followsTheLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QDateTime, dateTime);
    QFETCH(QString, expected);
    // The locale is passed in, so no row depends on the machine's own locale.
    QCOMPARE(tarvel::defaultDateTimeText(dateTime, locale), expected);
}

void DateTimeTextTest::dateFormatsGetFourDigitYears_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    QTest::newRow("two digits") << "dd.MM.yy" << "dd.MM.yyyy";
    QTest::newRow("two digits first") << "yy/M/d" << "yyyy/M/d";
    // yyyy is left alone, not widened again.
    QTest::newRow("four digits kept") << "dd/MM/yyyy" << "dd/MM/yyyy";
    // Text inside quotes is copied as is; only the bare yy is widened.
    QTest::newRow("quoted text kept") << "d.MM.yy 'yy'" << "d.MM.yyyy 'yy'";
    // A doubled quote inside quotes is a literal quote, not an end: 'o''yy' stays one quoted run,
    // and only the last yy becomes yyyy.
    QTest::newRow("quoted quote") << "d 'o''yy' yy" << "d 'o''yy' yyyy";
}

void DateTimeTextTest::dateFormatsGetFourDigitYears()
{
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(tarvel::withFourDigitYear(format), expected);
}

void DateTimeTextTest::timeFormatsLoseTheirZone_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    // The zone letter goes with the space beside it, wherever it stands.
    QTest::newRow("zone last") << "HH:mm:ss t" << "HH:mm:ss";
    QTest::newRow("zone first") << "t HH:mm:ss" << "HH:mm:ss";
    QTest::newRow("zone in brackets") << "H:mm:ss (t)" << "H:mm:ss";
    // Square brackets around the zone go too, while AP, the AM/PM marker, is kept.
    QTest::newRow("zone in square brackets") << "APh:mm:ss [t]" << "APh:mm:ss";
    QTest::newRow("no zone") << "HH:mm:ss" << "HH:mm:ss";
    // A t inside quotes is text, not a zone: 'at' stays, and only the bare t at the end goes.
    QTest::newRow("quoted t kept") << "HH 'at' mm t" << "HH 'at' mm";
}

void DateTimeTextTest::timeFormatsLoseTheirZone()
{
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(tarvel::withoutTimeZone(format), expected);
}

QTEST_MAIN(DateTimeTextTest)
#include "DateTimeTextTest.moc"
