#include "IniFileWrite.h"

#include "FileWriteLock.h"
#include "IniFileChecks.h"
#include "IniValueText.h"
#include "SettingsError.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>
#include <QTemporaryFile>

#include <cstdio>

namespace tarvel {

namespace {

QDateTime modificationTime(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() ? info.lastModified() : QDateTime();
}

// QSettings re-reads a file only when its size or its modification time (to the
// millisecond) differs from what it last read: two versions of the same size
// written within one millisecond would look alike. Every version is therefore
// given a later time than the one it replaced, in a step that the file system
// keeps (a millisecond, or one or two seconds where times are coarse).
void stampLaterThan(const QString &path, const QDateTime &previous)
{
    if (!previous.isValid())
        return;
    for (const qint64 stepMs : {1, 1000, 2000}) {
        if (modificationTime(path) > previous)
            return;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)
            || !file.setFileTime(previous.addMSecs(stepMs), QFileDevice::FileModificationTime))
            return;
    }
}

// A hand-written line "=1" has an empty key ("" at the top level,
// "Section/" in a section): QSettings writes it back as it was, but no
// value() or setValue() can name it. A key under a section with an empty name
// ("/Left" under "[]") is another matter: the rewrite would move it to the top
// level, so it stays among the keys, where it reads as undecodable.
bool isEmptyKey(const QString &key)
{
    if (key.isEmpty())
        return true;
    if (!key.endsWith(u'/'))
        return false;
    const QStringView section = QStringView(key).chopped(1);
    return !section.isEmpty() && !section.startsWith(u'/') && !section.contains(u"//");
}

QStringList namedKeys(const QSettings &parsed)
{
    QStringList keys = parsed.allKeys();
    keys.removeIf(isEmptyKey);
    return keys;
}

// A value that Qt cannot decode (a damaged "@Variant(...)") is written back as
// "@Invalid()", its data gone; values already written so are no loss.
bool hasUndecodableValue(const QSettings &parsed, const QStringList &keys,
                         const QByteArray &contents)
{
    qsizetype undecodable = 0;
    for (const QString &key : keys)
        if (!parsed.value(key).isValid())
            ++undecodable;
    return undecodable > contents.count("@Invalid()");
}

// Qt writes some values that the store reads as texts back in a form that
// reads otherwise: an empty list as "@Invalid()" (the fetch error), a list
// with a zero character in an item as "@String(...)" items (a list of
// variants, the type error). Every value that is not a plain text but reads
// as one is therefore written back as the text it reads as.
void keepTextsAsRead(const QSettings &parsed, const QStringList &keys, QSettings &writer)
{
    for (const QString &key : keys) {
        const QVariant value = parsed.value(key);
        if (value.metaType().id() == QMetaType::QString)
            continue;
        const IniValueText read = iniValueText(value);
        if (read.kind == IniValueText::Kind::Text)
            writer.setValue(key, read.text);
    }
}

// Writes contents beside the file under a name not yet taken.
bool saveCopy(const QString &filePath, const QByteArray &contents)
{
    const QString stamp = QDateTime::currentDateTime().toString(u"yyyyMMdd-hhmmss");
    const QString stem = filePath + u'.' + stamp;
    for (int n = 1; n <= 100; ++n) {
        const QString suffix = n == 1 ? QStringLiteral(".bak")
                                      : u'-' + QString::number(n) + QStringLiteral(".bak");
        QFile copy(stem + suffix);
        if (copy.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return copy.write(contents) == contents.size() && copy.flush();
        if (!copy.exists())
            return false;
    }
    return false;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One write of one value, from the lock to the new file in place.
class IniWrite {
public:
    IniWrite(const QString &filePath, std::string_view name) : filePath_(filePath), name_(name) {}

    void run(const QString &key, const QString &text)
    {
        makeFolder();
        const FileWriteLock lock(writeLockPath());
        checkLock(lock);
        checkFileAccess();
        target_ = replacedFile();
        removeStagingLeftovers();
        const QDateTime previousTime = modificationTime(target_);
        stageCurrentFile();
        setValueInStaging(key, text);
        replaceFileWithStaging();
        stampLaterThan(target_, previousTime);
    }

private:
    void makeFolder() const
    {
        if (!QDir().mkpath(QFileInfo(filePath_).absolutePath()))
            throw keyCreationError();
    }

    // Hidden beside the file: ".Tarvel.conf.lock".
    QString writeLockPath() const
    {
        const QFileInfo file(filePath_);
        return file.absolutePath() + QStringLiteral("/.") + file.fileName()
            + QStringLiteral(".lock");
    }

    void checkLock(const FileWriteLock &lock) const
    {
        switch (lock.outcome()) {
        case FileWriteLock::Outcome::Locked:
            return;
        case FileWriteLock::Outcome::CannotCreate:
            throw keyCreationError(); // the folder takes no new file
        case FileWriteLock::Outcome::CannotLock:
            break;
        }
        throw valueWriteError(name_);
    }

    // A folder in place of the file, or a file that cannot be both read and
    // written, cannot be opened for a write.
    void checkFileAccess() const
    {
        const QFileInfo info(filePath_);
        if (info.exists() && !(info.isFile() && info.isReadable() && info.isWritable()))
            throw keyCreationError();
    }

    // The file that a symbolic link leads to is the one replaced: the link stays.
    QString replacedFile() const
    {
        const QString target = QFileInfo(filePath_).canonicalFilePath();
        return target.isEmpty() ? filePath_ : target;
    }

    // Hidden beside the file replaced, so that the rename stays in one folder:
    // ".Tarvel.conf.staging.XXXXXX" (with the ".lock" and the ".XXXXXX" save
    // file that QSettings adds while it writes it).
    QString stagingPrefix() const
    {
        const QFileInfo target(target_);
        return QStringLiteral(".") + target.fileName() + QStringLiteral(".staging.");
    }

    // Every write stages under the lock that this one holds: a staging file
    // seen now is what a writer killed or cut off by a power loss left. Those
    // that cannot be removed are only clutter, not a reason to refuse the write.
    void removeStagingLeftovers() const
    {
        const QFileInfo target(target_);
        QDir folder = target.absoluteDir();
        const QRegularExpression leftover(
            QStringLiteral("\\A") + QRegularExpression::escape(stagingPrefix())
            + QStringLiteral("[A-Za-z0-9]{6}(\\.lock|\\.[A-Za-z0-9]{6})?\\z"));
        const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString &entry : entries)
            if (leftover.match(entry).hasMatch())
                folder.remove(entry);
    }

    // A copy of the file as it is now, in a new file of the same folder.
    void stageCurrentFile()
    {
        QFile current(target_);
        if (current.exists()) {
            if (!current.open(QIODevice::ReadOnly))
                throw keyCreationError();
            original_ = current.readAll();
            if (current.error() != QFileDevice::NoError)
                throw valueWriteError(name_);
        }
        staging_.setFileTemplate(QFileInfo(target_).absolutePath() + u'/' + stagingPrefix()
                                 + QStringLiteral("XXXXXX"));
        if (!staging_.open())
            throw keyCreationError();
        if (current.exists())
            staging_.setPermissions(current.permissions());
        if (staging_.write(original_) != original_.size() || !staging_.flush())
            throw valueWriteError(name_);
        staging_.close();
    }

    void setValueInStaging(const QString &key, const QString &text)
    {
        const QSettings parsed(staging_.fileName(), QSettings::IniFormat);
        // allKeys() parses every section now: a format error is told to `parsed`.
        const QStringList keys = namedKeys(parsed);
        keepCopyIfRewriteLoses(parsed, keys);
        // While `parsed` lives, `writer` shares its reading of the file, so its
        // status tells of this write alone, not of a format error already seen.
        QSettings writer(staging_.fileName(), QSettings::IniFormat);
        keepTextsAsRead(parsed, keys, writer);
        writer.setValue(key, text);
        writer.sync();
        if (writer.status() != QSettings::NoError
            || !iniHoldsAllKeys(readAll(staging_.fileName()), writer.allKeys().size()))
            throw valueWriteError(name_);
    }

    void keepCopyIfRewriteLoses(const QSettings &parsed, const QStringList &keys) const
    {
        if (iniRewriteKeepsAll(original_) && !hasUndecodableValue(parsed, keys, original_))
            return;
        if (!saveCopy(target_, original_))
            throw valueWriteError(name_);
    }

    void replaceFileWithStaging()
    {
        if (std::rename(QFile::encodeName(staging_.fileName()).constData(),
                        QFile::encodeName(target_).constData())
            != 0)
            throw valueWriteError(name_);
        staging_.setAutoRemove(false);
    }

    const QString &filePath_;
    std::string_view name_;
    QString target_;
    QByteArray original_;
    QTemporaryFile staging_; // removed unless it has become the file
};

} // namespace

void writeIniValue(const QString &filePath, std::string_view name, const QString &key,
                   const QString &text)
{
    IniWrite(filePath, name).run(key, text);
}

} // namespace tarvel
