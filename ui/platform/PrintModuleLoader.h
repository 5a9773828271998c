#pragma once

class QString;

namespace tarvel {

class PrintService;

// The print module, loaded the first time it is asked for and kept until the
// program ends. It is looked for where the program's installation puts it,
// relative to the program itself (beside it on Windows; ../lib/<triplet>/tarvel
// on other systems, as in the build folder's app/ and bench/), never in the
// current folder or a folder named by the environment. It is loaded with
// every symbol resolved at once. DetailedError when it cannot be found or
// loaded (a library it needs lacks a symbol, say), naming the file and the
// reason.
PrintService &printService();

// Where the module is, for programs that run from elsewhere in the build
// folder (the window tests); before the first printService().
void setPrintModuleDirectory(const QString &directory);

// Puts `service` in place of the module's, or the module's back with null:
// the window tests print to a file without the platform's dialog.
void usePrintService(PrintService *service);

} // namespace tarvel
