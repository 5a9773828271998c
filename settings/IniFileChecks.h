#pragma once

#include <QByteArrayView>

namespace tarvel {

// Whether QSettings can rewrite a settings file with these contents without
// dropping or altering anything that it holds. QSettings rewrites the whole
// file on every write and keeps only what it could parse, so it loses:
//   - bytes that are not UTF-8 (they become U+FFFD),
//   - comments (";" at the start of a line, or after the value outside quotes),
//   - lines that are neither "[section]" nor "key=value", and text after "]",
//   - the lines after an unclosed quote or a line-ending backslash, which it
//     reads as the continuation of one value,
//   - all but one of several lines with the same key in the same section.
// A file that QSettings wrote itself keeps everything: a UTF-8 byte order mark,
// blank lines, "\r\n" ends and blanks around "=" change nothing that is read.
bool iniRewriteKeepsAll(QByteArrayView contents);

// Whether a file that QSettings has just written holds its keyCount keys in
// full. QSettings writes one line per key and ends the file with a line end,
// so a file cut short (a full disk: Qt 6.4's QSaveFile reports no error when
// the data is only refused as the file is closed) misses a line or its end.
//   "[General]\nA=1\nB=2\n", 2 -> true      "[General]\nA=1\nB=", 2 -> false
//   "[General]\nA=1\n", 2 -> false          "", 0 -> true
bool iniHoldsAllKeys(QByteArrayView contents, qsizetype keyCount);

} // namespace tarvel
