/*
 * Puts a décompte's figures on the clipboard, with the decimal separator of the given locale.
 * copyTotal replaces the clipboard with one total as plain text; copyDetail offers the whole
 * breakdown as tab-separated text and as HTML in a single mime object.
 */
#include "DecompteClipboard.h"

#include "Decompte.h"
#include "DecompteTable.h"
#include "TextConversion.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QMimeData>

namespace tarvel {

namespace {

std::string separatorOf(const QLocale &locale)
{
    return toUtf8(locale.decimalPoint());
}

const std::string &totalText(const Decompte &d, TotalOf total)
{
    switch (total) {
    case TotalOf::Duty: return d.duty.total;
    case TotalOf::Fees: return d.fees.total;
    case TotalOf::Vat: break;
    }
    // Vat falls through to here, as would any value outside the enum, so every path returns a
    // reference.
    return d.vat.total;
}

} // namespace

void copyTotal(const Decompte &d, TotalOf total, const QLocale &locale)
{
    QGuiApplication::clipboard()->setText(toQString(plainNumber(totalText(d, total), separatorOf(locale))));
}

void copyDetail(const Decompte &d, const QLocale &locale)
{
    const std::string separator = separatorOf(locale);
    auto *data = new QMimeData;
    data->setText(toQString(decompteTsv(d, separator)));
    data->setHtml(toQString(decompteHtml(d, separator)));
    QGuiApplication::clipboard()->setMimeData(data); // the clipboard owns it
}

} // namespace tarvel
