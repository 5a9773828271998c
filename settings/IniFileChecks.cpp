/*
 * Checks raw settings-file bytes before and after a QSettings rewrite. iniRewriteKeepsAll rejects
 * contents that are not UTF-8. It then walks the trimmed lines, keeping the current section and
 * the section-and-key pairs already seen, and fails at the first line that readSectionLine or
 * readValueLine refuses, or at a repeated pair. iniHoldsAllKeys counts the non-empty lines that do
 * not start with "[" in contents ending with "\n", and compares that count with the expected key
 * count.
 */
#include "IniFileChecks.h"

#include <QByteArray>
#include <QSet>
#include <QStringDecoder>

namespace tarvel {

namespace {

bool isUtf8(QByteArrayView contents)
{
    // The decoder is stateless and decodes the whole buffer in one call, so hasError covers every
    // byte; the decoded text itself is never used.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString decoded = decoder.decode(contents);
    return !decoder.hasError();
}

// "[name]" with nothing after the bracket (the line comes trimmed); the name
// goes to section.
bool readSectionLine(QByteArrayView line, QByteArray &section)
{
    // The first "]" must be the last byte: "[a]b" fails, and so does "[a", where indexOf gives -1.
    const qsizetype close = line.indexOf(']');
    if (close != line.size() - 1)
        return false;
    section = line.sliced(1, close - 1).trimmed().toByteArray();
    return true;
}

// "key=value" read as QSettings reads it; the key goes to key. Fails on a
// comment, an unclosed quote, a line-ending backslash or a missing "=". An
// empty key ("=1") is written back as it was.
bool readValueLine(QByteArrayView line, QByteArray &key)
{
    bool inQuotes = false;
    qsizetype equals = -1;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line.at(i);
        // A backslash hides the next byte from the quote, ";" and "=" tests, so "a\;b=1" is no
        // comment; a backslash with nothing after it fails.
        if (c == '\\') {
            ++i;
            if (i >= line.size() || line.at(i) == '\r')
                return false;
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == ';' && !inQuotes) {
            return false;
        } else if (c == '=' && !inQuotes && equals < 0) {
            // Only the first "=" outside quotes ends the key: "a=b=c" gives key "a".
            equals = i;
        }
    }
    if (inQuotes || equals < 0)
        return false;
    key = line.first(equals).trimmed().toByteArray();
    return true;
}

} // namespace

bool iniRewriteKeepsAll(QByteArrayView contents)
{
    if (!isUtf8(contents))
        return false;
    if (contents.startsWith("\xEF\xBB\xBF"))
        contents = contents.sliced(3);

    QByteArray section;
    QSet<QByteArray> keysSeen;
    qsizetype start = 0;
    while (start < contents.size()) {
        qsizetype end = contents.indexOf('\n', start);
        if (end < 0)
            end = contents.size();
        const QByteArrayView line = contents.sliced(start, end - start).trimmed();
        // Past the "\n"; for a last line without one, end is the size, so start passes it and the
        // loop stops.
        start = end + 1;
        if (line.isEmpty())
            continue;
        if (line.startsWith('[')) {
            if (!readSectionLine(line, section))
                return false;
            continue;
        }
        QByteArray key;
        if (!readValueLine(line, key))
            return false;
        // A line cannot hold the joining "\n", so two different section and key pairs never give
        // the same string.
        const QByteArray sectionKey = section + '\n' + key;
        if (keysSeen.contains(sectionKey))
            return false;
        keysSeen.insert(sectionKey);
    }
    return true;
}

bool iniHoldsAllKeys(QByteArrayView contents, qsizetype keyCount)
{
    if (contents.isEmpty())
        return keyCount == 0;
    // Non-empty contents must end with "\n". From here on indexOf always finds one, so end is
    // never -1.
    if (!contents.endsWith('\n'))
        return false;
    qsizetype keyLines = 0;
    qsizetype start = 0;
    while (start < contents.size()) {
        const qsizetype end = contents.indexOf('\n', start);
        const QByteArrayView line = contents.sliced(start, end - start);
        start = end + 1;
        if (!line.isEmpty() && !line.startsWith('['))
            ++keyLines;
    }
    return keyLines == keyCount;
}

} // namespace tarvel
