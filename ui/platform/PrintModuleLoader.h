#pragma once

#include <functional>

class QString;

namespace tarvel {

class PrintService;

// What gives the print service when the user prints: the print module's, or
// a test's own that prints to a file without the platform's dialog.
using PrintServiceSource = std::function<PrintService &()>;

// The print module in `folder`, loaded the first time it is asked for and
// kept until the program ends (a load that failed is tried again at the next
// ask). It is loaded with every symbol resolved at once. DetailedError when
// it cannot be found or loaded (a library it needs lacks a symbol, say),
// naming the file and the reason.
PrintServiceSource printModuleIn(const QString &folder);

// Where the program's installation puts the module, relative to the program
// itself: beside it on Windows; ../lib/<triplet>/tarvel on other systems, as
// in the build folder's app/ and bench/. Never the current folder or a
// folder named by the environment.
QString installedPrintModuleFolder();

} // namespace tarvel
