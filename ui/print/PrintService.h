#pragma once

#include <QtPlugin>

#include <functional>

class QPagedPaintDevice;
class QString;
class QWidget;

namespace tarvel {

// What the print module offers the program: printing on the platform's
// printers through its print dialog. The module alone links Qt Print
// Support, which the program loads only when the user prints.
class PrintService {
public:
    virtual ~PrintService() = default;

    // Shows the platform's print dialog over `parent` for one A4 page, named
    // `documentName` in the print queue. Once the user has accepted it, hands
    // the printer, set up as chosen, to `paint`, and returns true; returns
    // false, painting nothing, when the user cancels.
    virtual bool print(QWidget *parent, const QString &documentName,
                       const std::function<void(QPagedPaintDevice &printer)> &paint) = 0;
};

} // namespace tarvel

// The version ends the interface's name: a module built for another
// interface does not load.
#define TarvelPrintService_iid "Tarvel.PrintService/1"
Q_DECLARE_INTERFACE(tarvel::PrintService, TarvelPrintService_iid)
