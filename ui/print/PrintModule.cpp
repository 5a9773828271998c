// The print module: a Qt plug-in of Tarvel's own, the one part of the program
// that links Qt Print Support (QPrinter, QPrintDialog). Loaded by
// PrintModuleLoader the first time the user prints.

#include "PrintService.h"

#include <QObject>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

namespace tarvel {

class PrintModule : public QObject, public PrintService {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarvelPrintService_iid)
    Q_INTERFACES(tarvel::PrintService)

public:
    bool print(QWidget *parent, const QString &documentName,
               const std::function<void(QPagedPaintDevice &printer)> &paint) override
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(documentName);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        QPrintDialog dialog(&printer, parent);
        // One page: nothing to choose among pages.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        paint(printer);
        return true;
    }
};

} // namespace tarvel

#include "PrintModule.moc"
