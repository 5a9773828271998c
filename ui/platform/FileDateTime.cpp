#include "FileDateTime.h"

#include <QFile>
#include <QString>

namespace tarvel {

namespace {

// The DOS date form counts years from 1980 in seven bits.
constexpr int firstDosYear = 1980;
constexpr int lastDosYear = firstDosYear + 127;

QDateTime firstDosDateTime()
{
    return QDateTime(QDate(firstDosYear, 1, 1), QTime(0, 0));
}

bool fitsDosForm(const QDateTime &localTime)
{
    const int year = localTime.date().year();
    return localTime.isValid() && year >= firstDosYear && year <= lastDosYear;
}

// Drops what the DOS form cannot hold: the milliseconds and an odd second.
// Done as arithmetic on the moment, so the local offset in force is kept.
QDateTime atDosResolution(const QDateTime &localTime)
{
    const QTime time = localTime.time();
    const int dropped = time.msec() + (time.second() % 2) * 1000;
    return localTime.addMSecs(-dropped);
}

} // namespace

QDateTime fileDateTime(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return firstDosDateTime();
    const QDateTime modified = file.fileTime(QFileDevice::FileModificationTime).toLocalTime();
    if (!fitsDosForm(modified))
        return firstDosDateTime();
    return atDosResolution(modified);
}

} // namespace tarvel
