#include "DecomptePage.h"

#include "Decompte.h"
#include "TextConversion.h"
#include "WindowCaptions.h"

#include <QFont>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include <array>

namespace tarvel {

namespace {

constexpr double marginMm = 18;
constexpr QColor ink(0, 0, 0);
constexpr QColor faintInk(90, 90, 90);

// The columns of a schedule's table, in millimetres from the left margin:
// the caption from 0, the others right-aligned at their right edges.
constexpr double baseRightMm = 118;
constexpr double rateRightMm = 144;
constexpr double chargeRightMm = 174;

// Writes the page from top to bottom, in millimetres from the paint area's
// top-left corner; fonts in points, which the device scales itself.
class PageWriter {
public:
    PageWriter(QPainter &painter, const QRectF &area, double dotsPerMm)
        : painter_(painter), area_(area), dotsPerMm_(dotsPerMm)
    {
    }

    double widthMm() const { return area_.width() / dotsPerMm_; }

    void setFont(double points, QFont::Weight weight = QFont::Normal, bool italic = false)
    {
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(points);
        font.setWeight(weight);
        font.setItalic(italic);
        font.setHintingPreference(QFont::PreferNoHinting);
        painter_.setFont(font);
    }

    void setColour(const QColor &colour) { painter_.setPen(QPen(colour, dotsPerMm_ * 0.25)); }

    // One line of text, its top at the current height, in a box from `leftMm`
    // to `rightMm`; too long a text ends with an ellipsis.
    void text(const QString &text, double leftMm, double rightMm, Qt::Alignment alignment = Qt::AlignLeft)
    {
        const QRectF box(x(leftMm), y(), (rightMm - leftMm) * dotsPerMm_, lineHeight());
        const QString shown = painter_.fontMetrics().elidedText(text, Qt::ElideRight, static_cast<int>(box.width()));
        painter_.drawText(box, alignment | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    }
    void text(std::string_view utf8, double leftMm, double rightMm, Qt::Alignment alignment = Qt::AlignLeft)
    {
        text(toQString(utf8), leftMm, rightMm, alignment);
    }

    // A paragraph across the width, broken between words.
    void paragraph(const QString &text)
    {
        const QRectF box(x(0), y(), area_.width(), area_.height());
        const QRectF used = painter_.boundingRect(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        painter_.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        top_ += used.height();
    }

    void rule(double leftMm, double rightMm)
    {
        const double at = y() - 0.6 * dotsPerMm_;
        painter_.drawLine(QPointF(x(leftMm), at), QPointF(x(rightMm), at));
    }

    void newLine(double extraMm = 0) { top_ += lineHeight() + extraMm * dotsPerMm_; }
    void skip(double mm) { top_ += mm * dotsPerMm_; }

private:
    double x(double mm) const { return area_.left() + mm * dotsPerMm_; }
    double y() const { return area_.top() + top_; }
    double lineHeight() const { return painter_.fontMetrics().height() * 1.25; }

    QPainter &painter_;
    QRectF area_;
    double dotsPerMm_;
    double top_ = 0;
};

QString percent(std::string_view rate) { return toQString(rate) + QStringLiteral(" %"); }

void writeHead(PageWriter &page, const Decompte &d)
{
    page.setFont(17, QFont::Bold);
    page.text(decompte::title, 0, page.widthMm());
    page.newLine(2);
    page.setFont(10);
    page.text(toQString(decompte::date) + u' ' + toQString(d.stamp.dateTime), 0, page.widthMm());
    page.newLine();
    page.setFont(11);
    page.text(toQString(decompte::amount) + u' ' + toQString(d.amountTyped) + QStringLiteral(" — ")
                  + toQString(decompte::read) + u' ' + toQString(d.amountRead),
              0, page.widthMm());
    page.newLine(4);
}

void writeSchedule(PageWriter &page, const DecompteSchedule &s)
{
    page.setFont(12.5, QFont::Bold);
    page.text(s.heading, 0, page.widthMm());
    page.newLine(0.5);

    const auto row = [&](const QString &caption, const QString &base, const QString &rate, const QString &charge) {
        page.text(caption, 0, baseRightMm - 30);
        page.text(base, baseRightMm - 30, baseRightMm, Qt::AlignRight);
        page.text(rate, rateRightMm - 24, rateRightMm, Qt::AlignRight);
        page.text(charge, chargeRightMm - 28, chargeRightMm, Qt::AlignRight);
        page.newLine();
    };
    page.setFont(9.5, QFont::Bold);
    row(toQString(decompte::bracket), toQString(decompte::base), toQString(decompte::rate), toQString(s.chargeHeading));
    page.rule(0, chargeRightMm);
    page.setFont(9.5);
    for (const DecompteLine &l : s.lines)
        row(toQString(l.caption), toQString(l.base), percent(l.rate), toQString(l.charge));
    page.skip(0.8);
    page.rule(0, chargeRightMm);
    page.setFont(10, QFont::Bold);
    page.text(s.totalCaption, 0, chargeRightMm - 28);
    page.text(s.total, chargeRightMm - 28, chargeRightMm, Qt::AlignRight);
    page.newLine();
    if (s.notice) {
        page.setFont(9, QFont::Normal, true);
        page.paragraph(toQString(*s.notice));
    }
    page.skip(4);
}

void writeVat(PageWriter &page, const DecompteVat &v)
{
    page.setFont(12.5, QFont::Bold);
    page.text(caption::vatPage, 0, page.widthMm());
    page.newLine(0.5);
    constexpr double valueLeftMm = 44;
    constexpr double figureRightMm = 84;
    const auto line = [&](std::string_view caption, const std::string &value, bool figure) {
        page.text(caption, 0, valueLeftMm - 2);
        if (figure)
            page.text(value, valueLeftMm, figureRightMm, Qt::AlignRight);
        else
            page.text(value, valueLeftMm, page.widthMm());
        page.newLine();
    };
    page.setFont(10);
    line(toUtf8(toQString(caption::sources) + QStringLiteral(" :")), v.source, false);
    line(toUtf8(toQString(caption::vatChoices) + QStringLiteral(" :")), v.rateLabel, false);
    line(caption::vatBase, v.base, true);
    line(caption::vatTax, v.tax, true);
    page.setFont(10, QFont::Bold);
    line(caption::vatTotal, v.total, true);
    page.skip(5);
}

// The nineteen rates in three columns: VAT, proportional duty, fees.
void writeRates(PageWriter &page, const Decompte &d)
{
    page.setColour(faintInk);
    page.rule(0, page.widthMm());
    page.skip(1.5);
    page.setFont(8.5, QFont::Bold);
    page.text(toQString(decompte::ratesInForce) + QStringLiteral(" (") + toQString(decompte::fingerprint) + u' '
                  + toQString(d.stamp.fingerprint) + u')',
              0, page.widthMm());
    page.newLine();
    page.setFont(8);
    constexpr std::array<double, 3> columnLeftMm{0, 58, 116};
    for (const auto &row : rateGrid(d)) {
        for (std::size_t column = 0; column < row.size(); ++column) {
            if (const DecompteRate *rate = row[column]) {
                const double left = columnLeftMm[column];
                page.text(rate->name, left, left + 34);
                page.text(percent(rate->value), left + 34, left + 52, Qt::AlignRight);
            }
        }
        page.newLine(-0.6);
    }
    page.skip(2);
    page.text(toQString(d.stamp.version) + QStringLiteral(", ") + toQString(decompte::build) + u' '
                  + toQString(d.stamp.build),
              0, page.widthMm());
}

} // namespace

bool paintDecompte(QPagedPaintDevice &device, const Decompte &d, bool keepPageSize)
{
    if (!keepPageSize)
        device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageMargins(QMarginsF(marginMm, marginMm, marginMm, marginMm), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    const QRectF area = device.pageLayout().paintRectPixels(device.logicalDpiX());
    // The painter starts at the paint area's corner on printers and PDF alike.
    PageWriter page(painter, QRectF(QPointF(0, 0), area.size()), dotsPerMm);
    page.setColour(ink);
    writeHead(page, d);
    writeSchedule(page, d.duty);
    writeSchedule(page, d.fees);
    writeVat(page, d.vat);
    writeRates(page, d);
    return painter.end();
}

} // namespace tarvel
