#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace tarvel {

// The engine and the store speak UTF-8; the widgets speak QString.
inline QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string toUtf8(const QString &text)
{
    return text.toStdString();
}

} // namespace tarvel
