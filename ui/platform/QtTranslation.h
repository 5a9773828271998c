#pragma once

#include <QLibraryInfo>
#include <QString>

namespace tarvel {

// Qt's own texts in French: the buttons and captions of the file, print and
// message dialogs, the overwrite question, the keys in the menus' shortcut
// texts ("Ctrl+Maj+C"). Every text of the program is French, so Qt's are too,
// whatever the locale. Loads qtbase_fr.qm from `folder` (by default Qt's
// translations folder: /usr/share/qt6/translations on Debian, which
// qt6-translations-l10n fills; on Windows the folder translations beside the
// program) and installs it for the whole application. Returns whether the
// file was found; without it the program runs, with Qt's English texts.
// Cheap: the file is mapped, not read, and nothing is looked up until a
// text is shown.
bool installQtTranslation(const QString &folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

} // namespace tarvel
