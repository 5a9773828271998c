// The build date's source: a file's modification time, at the two-second
// resolution of the DOS date form, or the first moment of 1980 when there is
// none to read.

#include "FileDateTime.h"
#include "FileTimes.h"

#include <QTest>

using fileTimes::ProgramFile;
using fileTimes::fileModifiedAt;
using fileTimes::localTime;
using fileTimes::programFile;

// Each slot sets a real file's modification time through fileTimes and reads it back with
// tarvel::fileDateTime.
class FileDateTimeTest : public QObject {
    Q_OBJECT

private slots:
    void holdsTheEvenSecond_data();
    void holdsTheEvenSecond();
    void fallsBackTo1980_data();
    void fallsBackTo1980();
};

void FileDateTimeTest::holdsTheEvenSecond_data()
{
    QTest::addColumn<QDateTime>("modified");
    QTest::addColumn<QDateTime>("expected");

    const QDateTime afternoon = localTime(1998, 3, 18, 14, 5, 22);
    QTest::newRow("even second kept") << afternoon << afternoon;
    // Second 23 becomes 22: an odd second goes down to the even one below it.
    QTest::newRow("odd second rounded down") << localTime(1998, 3, 18, 14, 5, 23) << afternoon;
    // 22.999 gives 22, and the next row's 23.999 also gives 22.
    QTest::newRow("milliseconds dropped") << localTime(1998, 3, 18, 14, 5, 22, 999) << afternoon;
    QTest::newRow("odd second and milliseconds") << localTime(1998, 3, 18, 14, 5, 23, 999) << afternoon;
    // 59 goes to 58, so rounding never crosses into the next day.
    QTest::newRow("last second of a day") << localTime(2003, 12, 31, 23, 59, 59) << localTime(2003, 12, 31, 23, 59, 58);
    QTest::newRow("one second past midnight") << localTime(2001, 6, 30, 0, 0, 1) << localTime(2001, 6, 30, 0, 0, 0);
    QTest::newRow("first moment of 1980") << localTime(1980, 1, 1, 0, 0, 0) << localTime(1980, 1, 1, 0, 0, 0);
    // The top of the range: 2107-12-31 23:59:59 still gives a time, 23:59:58.
    QTest::newRow("last year the form holds") << localTime(2107, 12, 31, 23, 59, 59)
                                              << localTime(2107, 12, 31, 23, 59, 58);
}

void FileDateTimeTest::holdsTheEvenSecond()
{
    QFETCH(QDateTime, modified);
    QFETCH(QDateTime, expected);
    // A fresh folder for each row; fileModifiedAt stops the run with qFatal if it cannot set the
    // time.
    QTemporaryDir dir;
    QCOMPARE(tarvel::fileDateTime(fileModifiedAt(dir, modified)), expected);
}

void FileDateTimeTest::fallsBackTo1980_data()
{
    QTest::addColumn<ProgramFile>("kind");
    QTest::addColumn<QDateTime>("modified");

    // No time is set for a missing file or a directory, since programFile ignores it for these
    // kinds.
    QTest::newRow("missing file") << ProgramFile::Missing << QDateTime();
    QTest::newRow("directory") << ProgramFile::Directory << QDateTime();
    // One even second outside each end of the range, so rounding alone cannot bring either back
    // into it.
    QTest::newRow("before 1980") << ProgramFile::ModifiedAt << localTime(1979, 12, 31, 23, 59, 58);
    QTest::newRow("after 2107") << ProgramFile::ModifiedAt << localTime(2108, 1, 1, 0, 0, 2);
}

void FileDateTimeTest::fallsBackTo1980()
{
    QFETCH(ProgramFile, kind);
    QFETCH(QDateTime, modified);
    QTemporaryDir dir;
    QCOMPARE(tarvel::fileDateTime(programFile(dir, kind, modified)), localTime(1980, 1, 1, 0, 0, 0));
}

QTEST_MAIN(FileDateTimeTest)
#include "FileDateTimeTest.moc"
