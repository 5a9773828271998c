#pragma once

#include <QString>
#include <QVariant>

namespace tarvel {

// What a value found in the settings file holds, as the store reads it.
struct IniValueText {
    enum class Kind {
        Text,        // a text: `text` holds it
        WrongType,   // data of another type (an "@Variant(...)" number, a rectangle...)
        Unreadable,  // present, but nothing could be decoded from it
    };
    Kind kind = Kind::Unreadable;
    QString text;
};

// Reads a value that QSettings returned for a key present in the file.
// QSettings turns a hand-written line with commas into a list; the list reads
// back as the line's text, joined with ",":
//   QString "19.6" -> Text "19.6"      QStringList {"19", "6"} -> Text "19,6"
//   QString "a\0b" -> Text "a" (a text ends at its first zero character)
//   empty QByteArray -> Text "" (no data reads as the empty text)
//   int 5, QByteArray "ab", QRect -> WrongType      invalid QVariant -> Unreadable
IniValueText iniValueText(const QVariant &value);

} // namespace tarvel
