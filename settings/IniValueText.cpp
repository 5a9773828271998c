/*
 * Turns a QVariant that QSettings gave for a key in the file into one of three outcomes: text,
 * wrong type or unreadable. Texts and joined lists stop at their first zero character.
 */
#include "IniValueText.h"

#include <QByteArray>
#include <QStringList>

namespace tarvel {

namespace {

IniValueText textUpToZero(const QString &text)
{
    const qsizetype zero = text.indexOf(QChar(u'\0'));
    return {IniValueText::Kind::Text, zero < 0 ? text : text.first(zero)};
}

} // namespace

IniValueText iniValueText(const QVariant &value)
{
    if (!value.isValid())
        return {IniValueText::Kind::Unreadable, {}};
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return textUpToZero(value.toString());
    case QMetaType::QStringList:
        return textUpToZero(value.toStringList().join(u','));
    case QMetaType::QByteArray:
        // Only an empty byte array counts as text; one holding any byte is WrongType.
        if (value.toByteArray().isEmpty())
            return {IniValueText::Kind::Text, QString()};
        break;
    default:
        break;
    }
    return {IniValueText::Kind::WrongType, {}};
}

} // namespace tarvel
