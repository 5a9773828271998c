#include "DecomptePage.h"

#include "Decompte.h"
#include "DecompteLines.h"
#include "DecomptePageWriter.h"
#include "FrenchFigures.h"
#include "TextConversion.h"
#include "WindowCaptions.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tarvel {

namespace {

constexpr double marginMm = 18;
constexpr QColor ink(0, 0, 0);
constexpr QColor faintInk(90, 90, 90);

// The columns of a schedule's table, in millimetres from the left margin:
// the caption from 0, the others right-aligned at their right edges.
constexpr double captionRightMm = 62;
constexpr double baseRightMm = 104;
constexpr double rateRightMm = 128;
constexpr double chargeRightMm = 174;

// The VAT block and the summary side by side.
constexpr double vatRightMm = 84;
constexpr double summaryLeftMm = 92;

// Room kept for the signature, under "Fait le".
constexpr double signatureRoomMm = 12;

// What free text is scaled by, from the largest, until the page fits its sheet.
constexpr std::array<double, 12> freeTextScales{1, 0.85, 0.7, 0.6, 0.5, 0.42, 0.35, 0.3, 0.25, 0.2, 0.15, 0.1};

using Page = DecomptePageWriter;

QString text(std::string_view utf8) { return toQString(utf8); }

// The office's name and address on the left, the lines that reach it on the
// right, a rule under both; nothing for an empty heading.
void writeHeading(Page &page, const DecompteHeading &h)
{
    if (h.empty())
        return;
    const double top = page.topMm();
    const std::vector<std::string> office = officeLines(h);
    for (std::size_t i = 0; i < office.size(); ++i) {
        const bool name = i == 0 && !h.name.empty();
        page.setFont(name ? 12 : 9, name ? QFont::Bold : QFont::Normal);
        page.paragraph(text(office[i]), 0, 108);
    }
    const double officeBottom = page.topMm();
    page.setTopMm(top);
    page.setFont(9);
    for (const std::string &line : contactLines(h))
        page.paragraph(text(line), 112, page.widthMm(), Qt::AlignRight);
    page.setTopMm(std::max(officeBottom, page.topMm()) + 2);
    page.rule(0, page.widthMm());
    page.skip(3);
}

void writeTitle(Page &page, const Decompte &d)
{
    page.setFont(15, QFont::Bold);
    page.cell(decompte::title, 0, page.widthMm());
    page.endRow(1.5);
    page.setFont(10);
    page.cell(text(dateLine(d.stamp)), 0, page.widthMm());
    page.endRow();
    for (const std::string &line : clientLines(d.client))
        page.paragraph(text(line), 0, page.widthMm());
    page.setFont(10.5);
    page.paragraph(text(amountLine(d)), 0, page.widthMm());
    page.skip(3.5);
}

void writeSchedule(Page &page, const DecompteSchedule &s)
{
    page.setFont(11, QFont::Bold);
    page.cell(s.heading, 0, page.widthMm());
    page.endRow(0.3);

    const auto row = [&](const QString &caption, const QString &base, const QString &rate, const QString &charge) {
        page.cell(caption, 0, captionRightMm - 1);
        page.cell(base, captionRightMm, baseRightMm, Qt::AlignRight);
        page.cell(rate, baseRightMm + 2, rateRightMm, Qt::AlignRight);
        page.cell(charge, rateRightMm + 2, chargeRightMm, Qt::AlignRight);
        page.endRow();
    };
    page.setFont(8.5, QFont::Bold);
    row(text(decompte::bracket), text(decompte::base), text(decompte::rate), text(s.chargeHeading));
    page.rule(0, chargeRightMm);
    page.setFont(8.5);
    for (const DecompteLine &l : s.lines)
        row(text(frenchCaption(l.caption)), text(francs(l.base)), text(percentage(l.rate)), text(francs(l.charge)));
    page.skip(0.6);
    page.rule(0, chargeRightMm);
    page.setFont(9.5, QFont::Bold);
    page.cell(s.totalCaption, 0, rateRightMm);
    page.cell(francs(s.total), rateRightMm + 2, chargeRightMm, Qt::AlignRight);
    page.endRow();
    if (!s.totalEuros.empty()) {
        page.setFont(8.5, QFont::Normal, true);
        page.cell(decompte::euroValue, 0, rateRightMm);
        page.cell(euros(s.totalEuros), rateRightMm + 2, chargeRightMm, Qt::AlignRight);
        page.endRow();
    }
    if (s.notice) {
        page.setFont(8, QFont::Normal, true);
        page.paragraph(text(*s.notice), 0, page.widthMm());
    }
    page.skip(3);
}

// The VAT block on the left: captions, then the source and rate as text and
// the figures right-aligned.
void writeVat(Page &page, const DecompteVat &v)
{
    constexpr double valueLeftMm = 36;
    page.setFont(11, QFont::Bold);
    page.cell(caption::vatPage, 0, vatRightMm);
    page.endRow(0.3);
    const auto line = [&](const QString &caption, const QString &value, bool figure) {
        page.cell(caption, 0, valueLeftMm - 1);
        page.cell(value, valueLeftMm, vatRightMm, figure ? Qt::AlignRight : Qt::AlignLeft);
        page.endRow();
    };
    page.setFont(9);
    line(text(caption::sources) + QStringLiteral(" :"), text(v.source), false);
    line(text(caption::vatChoices) + QStringLiteral(" :"), text(vatRateText(v)), false);
    line(text(caption::vatBase), text(francs(v.base)), true);
    line(text(caption::vatTax), text(francs(v.tax)), true);
    page.setFont(9, QFont::Bold);
    line(text(caption::vatTotal), text(francs(v.total)), true);
    if (!v.totalEuros.empty()) {
        page.setFont(8.5, QFont::Normal, true);
        line(text(decompte::euroValue) + QStringLiteral(" :"), text(euros(v.totalEuros)), true);
    }
}

// The summary on the right: the three figures paid, then, in bold, the total
// to pay and its value in euros, and how that value was made.
void writeSummary(Page &page, const Decompte &d)
{
    constexpr double figureLeftMm = 138;
    page.setFont(11, QFont::Bold);
    page.cell(decompte::summary, summaryLeftMm, page.widthMm());
    page.endRow(0.3);
    const auto line = [&](std::string_view caption, const std::string &figure) {
        page.cell(caption, summaryLeftMm, figureLeftMm - 1);
        page.cell(figure, figureLeftMm, page.widthMm(), Qt::AlignRight);
        page.endRow();
    };
    page.setFont(9);
    line(decompte::dutyInSummary, francs(d.duty.total));
    line(decompte::feesInSummary, francs(d.fees.total));
    line(decompte::vatInSummary, francs(d.vat.tax));
    if (!d.toPay.total.empty()) {
        page.setColour(ink);
        page.rule(summaryLeftMm, page.widthMm());
        page.skip(0.8);
        page.setFont(11.5, QFont::Bold);
        line(decompte::toPay, francs(d.toPay.total));
        page.setFont(10, QFont::Bold);
        line(decompte::euroValue, euros(d.toPay.euros));
    }
    page.setFont(7.5, QFont::Normal, true);
    page.paragraph(text(conversionLine()), summaryLeftMm, page.widthMm());
}

void writeVatAndSummary(Page &page, const Decompte &d)
{
    const double top = page.topMm();
    writeVat(page, d.vat);
    const double vatBottom = page.topMm();
    page.setTopMm(top);
    writeSummary(page, d);
    page.setTopMm(std::max(vatBottom, page.topMm()) + 4);
}

// On the right, as a letter is signed: the date, and room to sign.
void writeSignature(Page &page, const DecompteStamp &stamp)
{
    page.setFont(10);
    page.cell(doneOnLine(stamp), summaryLeftMm, page.widthMm());
    page.endRow();
    page.setFont(8, QFont::Normal, true);
    page.cell(decompte::signature, summaryLeftMm, page.widthMm());
    page.endRow();
    page.skip(signatureRoomMm);
}

// The grey footer: the nineteen rates in four columns (VAT, proportional
// duty, fees in two) with their fingerprint, then the program's version and build,
// and the page's number.
void writeFooter(Page &page, const Decompte &d)
{
    page.setColour(faintInk);
    page.skip(1.5);
    page.rule(0, page.widthMm());
    page.skip(0.5);
    page.setFont(7.5, QFont::Bold);
    page.cell(ratesHeadingLine(d.stamp), 0, page.widthMm());
    page.endRow();
    page.setFont(7);
    constexpr double columnWidthMm = 45;
    for (const auto &row : rateGrid(d)) {
        for (std::size_t column = 0; column < row.size(); ++column) {
            if (const DecompteRate *rate = row[column]) {
                const double left = static_cast<double>(column) * columnWidthMm;
                page.cell(rate->name, left, left + 24);
                page.cell(percentage(rate->value), left + 25, left + columnWidthMm - 6, Qt::AlignRight);
            }
        }
        page.endRow(-0.4);
    }
    page.skip(1);
    page.cell(versionLine(d.stamp), 0, page.widthMm() - 22);
    page.cell(decompte::pageOfPages, page.widthMm() - 20, page.widthMm(), Qt::AlignRight);
    page.endRow();
}

// The page from top to bottom; the footer at the foot of the sheet when
// there is room for it there.
void writePage(Page &page, const Decompte &d)
{
    page.setTopMm(0);
    page.setColour(ink);
    writeHeading(page, d.heading);
    writeTitle(page, d);
    writeSchedule(page, d.duty);
    writeSchedule(page, d.fees);
    writeVatAndSummary(page, d);
    writeSignature(page, d.stamp);
    const double footer = page.measure([&](Page &p) { writeFooter(p, d); });
    page.setTopMm(std::max(page.topMm(), page.heightMm() - footer));
    writeFooter(page, d);
}

// Lays the page out without drawing it: the largest free-text scale at
// which it fits (the height falls as the scale does, so halving the list
// finds it), and, should even the smallest not do, ever smaller scales of
// the whole page.
DecompteFit fitOnSheet(QPainter &painter, const QRectF &area, double dotsPerMm, const Decompte &d)
{
    constexpr double tolerance = 1e-6; // the footer's foot is the sheet's, give or take a rounding
    DecompteFit fit;
    fit.sheetHeightMm = area.height() / dotsPerMm;
    // Each round makes the page smaller in proportion to what did not fit.
    for (int round = 0; round < 50; ++round) {
        Page page(painter, QRectF(QPointF(0, 0), area.size() / fit.pageScale), dotsPerMm);
        page.setDrawing(false);
        // Each scale laid out once: the chosen one has most often been tried.
        std::array<std::optional<double>, freeTextScales.size()> bottoms;
        const auto bottomAt = [&](std::size_t scale) {
            if (!bottoms[scale]) {
                page.setFreeTextScale(freeTextScales[scale]);
                writePage(page, d);
                bottoms[scale] = page.topMm();
            }
            return *bottoms[scale];
        };
        const auto fits = [&](std::size_t scale) { return bottomAt(scale) <= page.heightMm() + tolerance; };
        std::size_t chosen = 0;
        if (!fits(0)) {
            std::size_t fitting = freeTextScales.size() - 1, tooLarge = 0; // fitting may not fit
            while (fitting - tooLarge > 1) {
                const std::size_t middle = tooLarge + (fitting - tooLarge) / 2;
                (fits(middle) ? fitting : tooLarge) = middle;
            }
            chosen = fitting;
        }
        fit.freeTextScale = freeTextScales[chosen];
        fit.bottomMm = bottomAt(chosen) * fit.pageScale;
        if (fit.bottomMm <= fit.sheetHeightMm + tolerance)
            break;
        fit.pageScale *= 0.97 * fit.sheetHeightMm / fit.bottomMm;
    }
    return fit;
}

} // namespace

std::optional<DecompteFit> paintDecompte(QPagedPaintDevice &device, const Decompte &d, bool keepPageSize)
{
    if (!keepPageSize)
        device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageMargins(QMarginsF(marginMm, marginMm, marginMm, marginMm), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&device))
        return std::nullopt;
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    const QRectF area = device.pageLayout().paintRectPixels(device.logicalDpiX());
    DecompteFit fit = fitOnSheet(painter, area, dotsPerMm, d);
    // The painter starts at the paint area's corner on printers and PDF alike.
    painter.scale(fit.pageScale, fit.pageScale);
    Page page(painter, QRectF(QPointF(0, 0), area.size() / fit.pageScale), dotsPerMm);
    page.setFreeTextScale(fit.freeTextScale);
    writePage(page, d);
    fit.bottomMm = page.topMm() * fit.pageScale;
    if (!painter.end())
        return std::nullopt;
    return fit;
}

} // namespace tarvel
