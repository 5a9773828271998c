#pragma once

#include "DecompteOutput.h"
#include "Fmere.h"
#include "PrintModuleLoader.h"
#include "TemporaryStore.h"

#include <QString>
#include <QtGlobal>

// The folder of the build's print module, which CTest names in the test's
// environment; where a test runs without it, the installed place relative
// to the test program, where there is none.
inline QString builtPrintModuleFolder()
{
    const QString folder = qEnvironmentVariable("TARVEL_TEST_PRINT_MODULE_DIR");
    return folder.isEmpty() ? tarvel::installedPrintModuleFolder() : folder;
}

// What the program gives its window, with the test's store and the build's
// print module: a test replaces what it needs before making the window.
inline TMere::Services windowServices(const TemporaryStore &store)
{
    return {store.factory(), tarvel::printModuleIn(builtPrintModuleFolder()), tarvel::askForPdfFile};
}
