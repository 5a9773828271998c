#include "PrintModuleLoader.h"

#include "DetailedError.h"
#include "PrintService.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QPluginLoader>
#include <QString>

#ifndef TARVEL_PRINT_MODULE_FILE_NAME
#error "TARVEL_PRINT_MODULE_FILE_NAME and TARVEL_PRINT_MODULE_RELATIVE_DIR come from the build"
#endif

namespace tarvel {

namespace {

QString &chosenDirectory()
{
    static QString directory;
    return directory;
}

QString modulePath()
{
    const QString directory = chosenDirectory().isEmpty()
                                  ? QDir(QCoreApplication::applicationDirPath())
                                        .filePath(QStringLiteral(TARVEL_PRINT_MODULE_RELATIVE_DIR))
                                  : chosenDirectory();
    return QDir::cleanPath(QDir(directory).filePath(QStringLiteral(TARVEL_PRINT_MODULE_FILE_NAME)));
}

PrintService *load()
{
    static QPluginLoader loader; // never unloaded: the service lives as long as the program
    const QString path = modulePath();
    loader.setFileName(path);
    // Every symbol resolved as it loads: a Qt Print Support that lacks one (a
    // broken or foreign library of that name first on the library path) then
    // fails the load here, with the symbol named, instead of ending the
    // program at the module's first call into it.
    loader.setLoadHints(loader.loadHints() | QLibrary::ResolveAllSymbolsHint);
    QObject *instance = loader.instance();
    auto *service = qobject_cast<PrintService *>(instance);
    if (!service) {
        // The path asked for: the loader forgets a file that does not exist.
        const QString reason = instance ? QStringLiteral("module d'une autre version") : loader.errorString();
        throw DetailedError("Impossible de charger le module d'impression",
                            QDir::toNativeSeparators(path).toStdString() + '\n' + reason.toStdString());
    }
    return service;
}

PrintService *&replacement()
{
    static PrintService *service = nullptr;
    return service;
}

} // namespace

PrintService &printService()
{
    if (replacement())
        return *replacement();
    static PrintService *service = nullptr;
    if (!service)
        service = load(); // a failed load is tried again at the next print
    return *service;
}

void setPrintModuleDirectory(const QString &directory)
{
    chosenDirectory() = directory;
}

void usePrintService(PrintService *service)
{
    replacement() = service;
}

} // namespace tarvel
