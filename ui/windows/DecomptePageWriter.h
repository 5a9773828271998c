#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <limits>
#include <string_view>

class QPainter;

namespace tarvel {

// Writes a page from top to bottom, in millimetres from the paint area's
// top-left corner, fonts in points (the device scales them itself). Nothing
// is ever cut: a text too wide for its box is drawn in a smaller font, down
// to a smallest size, and below that wraps onto more lines, its box growing
// downwards. The same calls measure the page without drawing it.
class DecomptePageWriter {
public:
    // The smallest size a text is shrunk to before it wraps.
    static constexpr double smallestPoints = 5;

    DecomptePageWriter(QPainter &painter, const QRectF &area, double dotsPerMm);

    // Off: every call measures and moves down as it would, drawing nothing.
    void setDrawing(bool drawing) { drawing_ = drawing; }

    double widthMm() const;
    double heightMm() const;
    double topMm() const;
    void setTopMm(double mm);

    void setFont(double points, QFont::Weight weight = QFont::Normal, bool italic = false);
    void setColour(const QColor &colour);

    // One cell of the current row: the text in a box from `leftMm` to
    // `rightMm`, aligned in it; its height counts in the row's.
    void cell(const QString &text, double leftMm, double rightMm, Qt::Alignment alignment = Qt::AlignLeft);
    void cell(std::string_view utf8, double leftMm, double rightMm, Qt::Alignment alignment = Qt::AlignLeft);
    // Ends the row: moves down by its tallest cell, at least one line.
    void endRow(double extraMm = 0);

    // Free text from `leftMm` to `rightMm`, broken between words (at blanks
    // only): its font shrinks until its longest word fits a line, down to the
    // smallest size, and a word still too long breaks anywhere. A text of more
    // than three lines takes the free-text scale, on its font and on that
    // smallest size. Moves down past it.
    void paragraph(const QString &text, double leftMm, double rightMm, Qt::Alignment alignment = Qt::AlignLeft);
    // What free text is scaled by: 1, or less to bring a page within its sheet.
    void setFreeTextScale(double scale) { freeTextScale_ = scale; }

    // A thin line at the current height, from `leftMm` to `rightMm`.
    void rule(double leftMm, double rightMm);
    void skip(double mm);

    // The height that `write` moves down on this page, measured without
    // drawing; the writer is left as it was.
    double measure(const std::function<void(DecomptePageWriter &)> &write);

private:
    double x(double mm) const;
    double y() const;
    double lineHeight(const QFont &font) const;
    double advance(const QFont &font, const QString &text) const;
    QFont fontFitting(QFont font, const QString &text, double widthDots, double smallest) const;
    QStringList linesOf(const QFont &font, const QString &text, double widthDots,
                        qsizetype mostLines = std::numeric_limits<qsizetype>::max()) const;
    QFont paragraphFont(const QString &text, double widthDots, double scale) const;
    double drawWrapped(const QFont &font, const QString &text, const QRectF &box, Qt::Alignment alignment);

    QPainter &painter_;
    QRectF area_;
    double dotsPerMm_;
    double top_ = 0;           // dots from the area's top
    double rowHeight_ = 0;     // the tallest cell of the row being written
    QFont font_;
    QColor colour_;
    double freeTextScale_ = 1;
    bool drawing_ = true;
};

} // namespace tarvel
