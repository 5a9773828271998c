#pragma once

#include <QDateTime>
#include <QFile>
#include <QMetaType>
#include <QString>
#include <QTemporaryDir>

// Files with a chosen modification time, for the build date of the about box.
namespace fileTimes {

inline QDateTime localTime(int year, int month, int day, int hour, int minute, int second, int msec = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec));
}

// A file in `dir` whose last modification is `modified`.
inline QString fileModifiedAt(const QTemporaryDir &dir, const QDateTime &modified)
{
    const QString path = dir.filePath(QStringLiteral("program"));
    QFile file(path);
    // Written out before the time is set, or closing would touch it again.
    if (!file.open(QIODevice::WriteOnly) || file.write("x") != 1 || !file.flush()
        || !file.setFileTime(modified, QFileDevice::FileModificationTime))
        qFatal("cannot prepare %s", qPrintable(path));
    return path;
}

// Where each case takes its program file from.
enum class ProgramFile { ModifiedAt, Missing, Directory };

inline QString programFile(const QTemporaryDir &dir, ProgramFile kind, const QDateTime &modified)
{
    switch (kind) {
    case ProgramFile::ModifiedAt:
        return fileModifiedAt(dir, modified);
    case ProgramFile::Missing:
        return dir.filePath(QStringLiteral("no such program"));
    case ProgramFile::Directory:
        return dir.path();
    }
    return {};
}

} // namespace fileTimes

Q_DECLARE_METATYPE(fileTimes::ProgramFile)
