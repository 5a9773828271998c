/*
 * Loads Qt's French catalogue from a folder and installs it for the whole application, keeping the
 * translator only when the load succeeded.
 */
#include "QtTranslation.h"

#include <QCoreApplication>
#include <QTranslator>

namespace tarvel {

bool installQtTranslation(const QString &folder)
{
    // The translator is parented to the application, so it lives as long as it stays installed.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_fr"), folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace tarvel
