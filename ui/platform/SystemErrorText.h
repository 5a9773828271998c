#pragma once

#include <QString>

namespace tarvel {

// The reason a failed file operation gave, as Qt reports it
// (QFileDevice::errorString()), in French: the program's boxes are French
// whatever the user's language. Qt writes the reason in English for a few
// error numbers ("No space left on device", whatever the language) and in
// the user's language for the others; either is recognised for the error
// numbers a file operation ends in, and given in the wording of the C
// library's French messages ("Aucun espace disponible sur le
// périphérique"). Any other text (one of Qt's own messages, the system's
// text on Windows) is returned as it is.
QString frenchReason(const QString &reason);

} // namespace tarvel
