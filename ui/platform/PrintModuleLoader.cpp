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

// The loader may go: the module stays loaded, and its service with it, until
// the program ends, since nothing unloads it.
PrintService &load(const QString &path)
{
    QPluginLoader loader(path);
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
    return *service;
}

} // namespace

PrintServiceSource printModuleIn(const QString &folder)
{
    const QString path = QDir::cleanPath(QDir(folder).filePath(QStringLiteral(TARVEL_PRINT_MODULE_FILE_NAME)));
    return [path, loaded = static_cast<PrintService *>(nullptr)]() mutable -> PrintService & {
        if (!loaded)
            loaded = &load(path);
        return *loaded;
    };
}

QString installedPrintModuleFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(TARVEL_PRINT_MODULE_RELATIVE_DIR));
}

} // namespace tarvel
