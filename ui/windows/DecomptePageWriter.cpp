#include "DecomptePageWriter.h"

#include "TextConversion.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <limits>

namespace tarvel {

namespace {

constexpr double lineSpacing = 1.18; // of the font's height
// Free text longer than this many lines takes the free-text scale.
constexpr qsizetype longParagraphLines = 3;

// No line of any paper holds this many characters at the smallest size
// (even "i" is a fifth of a point size wide: 5000 of them at 5 points make
// 1.7 m); Qt's widths, in 26.6 fixed point, overflow on texts of some
// million characters.
constexpr qsizetype mostCharactersMeasured = 5000;

double widthOf(const QFontMetricsF &metrics, const QString &text)
{
    return text.size() > mostCharactersMeasured ? std::numeric_limits<double>::infinity()
                                                : metrics.horizontalAdvance(text);
}

// Where a line may break: at blanks only, never inside a figure (whose
// spaces are no-break ones) nor after a hyphen, so that the words of the
// page are the words of the text form.
bool breaksLine(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

QStringList wordsOf(const QString &text)
{
    QStringList words;
    QString word;
    for (const QChar c : text) {
        if (!breaksLine(c)) {
            word += c;
        } else if (!word.isEmpty()) {
            words << word;
            word.clear();
        }
    }
    if (!word.isEmpty())
        words << word;
    return words;
}

} // namespace

DecomptePageWriter::DecomptePageWriter(QPainter &painter, const QRectF &area, double dotsPerMm)
    : painter_(painter), area_(area), dotsPerMm_(dotsPerMm)
{
    setFont(10);
}

double DecomptePageWriter::widthMm() const { return area_.width() / dotsPerMm_; }
double DecomptePageWriter::heightMm() const { return area_.height() / dotsPerMm_; }
double DecomptePageWriter::topMm() const { return top_ / dotsPerMm_; }
void DecomptePageWriter::setTopMm(double mm) { top_ = mm * dotsPerMm_; }

void DecomptePageWriter::setFont(double points, QFont::Weight weight, bool italic)
{
    font_ = QFont(QStringLiteral("Arial"));
    font_.setPointSizeF(points);
    font_.setWeight(weight);
    font_.setItalic(italic);
    // Widths in proportion to the size, so that a shrunk text fits as measured.
    font_.setHintingPreference(QFont::PreferNoHinting);
}

void DecomptePageWriter::setColour(const QColor &colour)
{
    colour_ = colour;
    painter_.setPen(QPen(colour, dotsPerMm_ * 0.25));
}

void DecomptePageWriter::cell(const QString &text, double leftMm, double rightMm, Qt::Alignment alignment)
{
    const double width = (rightMm - leftMm) * dotsPerMm_;
    const QFont font = fontFitting(font_, text, width, smallestPoints);
    const double line = lineHeight(font_);
    if (advance(font, text) <= width) {
        if (drawing_) {
            painter_.setFont(font);
            painter_.drawText(QRectF(x(leftMm), y(), width, line),
                              alignment | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, text);
        }
        rowHeight_ = std::max(rowHeight_, line);
        return;
    }
    const QRectF box(x(leftMm), y() + (line - lineHeight(font)) / 2, width, area_.height());
    rowHeight_ = std::max(rowHeight_, drawWrapped(font, text, box, alignment) + (line - lineHeight(font)));
}

void DecomptePageWriter::cell(std::string_view utf8, double leftMm, double rightMm, Qt::Alignment alignment)
{
    cell(toQString(utf8), leftMm, rightMm, alignment);
}

void DecomptePageWriter::endRow(double extraMm)
{
    top_ += std::max(rowHeight_, lineHeight(font_)) + extraMm * dotsPerMm_;
    rowHeight_ = 0;
}

void DecomptePageWriter::paragraph(const QString &text, double leftMm, double rightMm, Qt::Alignment alignment)
{
    const double width = (rightMm - leftMm) * dotsPerMm_;
    QFont font = paragraphFont(text, width, 1);
    // Only long texts give way, so that a long amount leaves the rest as it was.
    if (freeTextScale_ < 1 && linesOf(font, text, width, longParagraphLines + 1).size() > longParagraphLines)
        font = paragraphFont(text, width, freeTextScale_);
    top_ += drawWrapped(font, text, QRectF(x(leftMm), y(), width, area_.height()), alignment);
}

// The current font times the scale, made smaller, down to the smallest size
// times the scale, until the text's longest word fits the width.
QFont DecomptePageWriter::paragraphFont(const QString &text, double widthDots, double scale) const
{
    QFont font = font_;
    font.setPointSizeF(font_.pointSizeF() * scale);
    const QStringList words = wordsOf(text);
    const auto longest = std::max_element(words.begin(), words.end(), [&](const QString &a, const QString &b) {
        return advance(font, a) < advance(font, b);
    });
    return longest == words.end() ? font : fontFitting(font, *longest, widthDots, smallestPoints * scale);
}

void DecomptePageWriter::rule(double leftMm, double rightMm)
{
    if (!drawing_)
        return;
    const double at = y() - 0.6 * dotsPerMm_;
    painter_.drawLine(QPointF(x(leftMm), at), QPointF(x(rightMm), at));
}

void DecomptePageWriter::skip(double mm)
{
    top_ += mm * dotsPerMm_;
}

double DecomptePageWriter::measure(const std::function<void(DecomptePageWriter &)> &write)
{
    const double top = top_;
    const bool drawing = drawing_;
    const QFont font = font_;
    const QColor colour = colour_;
    drawing_ = false;
    write(*this);
    const double height = top_ - top;
    top_ = top;
    drawing_ = drawing;
    font_ = font;
    setColour(colour);
    return height / dotsPerMm_;
}

double DecomptePageWriter::x(double mm) const { return area_.left() + mm * dotsPerMm_; }
double DecomptePageWriter::y() const { return area_.top() + top_; }

double DecomptePageWriter::lineHeight(const QFont &font) const
{
    return QFontMetricsF(font, painter_.device()).height() * lineSpacing;
}

double DecomptePageWriter::advance(const QFont &font, const QString &text) const
{
    return widthOf(QFontMetricsF(font, painter_.device()), text);
}

// The font at the largest size, down to `smallest`, at which the text takes
// no more than the width.
QFont DecomptePageWriter::fontFitting(QFont font, const QString &text, double widthDots, double smallest) const
{
    double points = font.pointSizeF();
    const double wide = advance(font, text);
    if (wide <= widthDots)
        return font;
    points = std::max(smallest, points * widthDots / wide);
    font.setPointSizeF(points);
    // Widths are nearly, not exactly, in proportion to the size.
    while (points > smallest && advance(font, text) > widthDots) {
        points = std::max(smallest, points * 0.98);
        font.setPointSizeF(points);
    }
    return font;
}

// The text in lines no wider than the width: words joined by single blanks
// as long as they fit, a word wider than a line cut where the line ends; at
// most `mostLines` of them. Widths are added word by word (a blank between
// two words kerns with neither), so that a long text costs one measure of
// each word.
QStringList DecomptePageWriter::linesOf(const QFont &font, const QString &text, double widthDots,
                                        qsizetype mostLines) const
{
    const QFontMetricsF metrics(font, painter_.device());
    const double blank = metrics.horizontalAdvance(u' ');
    QStringList lines;
    QString line;
    double lineWidth = 0;
    const auto endLine = [&] {
        lines << line;
        line.clear();
        lineWidth = 0;
    };
    for (const QString &word : wordsOf(text)) {
        if (lines.size() >= mostLines)
            return lines;
        const double wordWidth = widthOf(metrics, word);
        if (!line.isEmpty() && lineWidth + blank + wordWidth <= widthDots) {
            line += u' ' + word;
            lineWidth += blank + wordWidth;
            continue;
        }
        if (!line.isEmpty())
            endLine();
        if (wordWidth <= widthDots) {
            line = word;
            lineWidth = wordWidth;
            continue;
        }
        // A word too long for any line: as many characters as fit, at least
        // one, never half of a surrogate pair.
        for (qsizetype at = 0; at < word.size();) {
            const qsizetype size = word.at(at).isHighSurrogate() && at + 1 < word.size() ? 2 : 1;
            const double width =
                size == 1 ? metrics.horizontalAdvance(word.at(at)) : metrics.horizontalAdvance(word.mid(at, size));
            if (!line.isEmpty() && lineWidth + width > widthDots) {
                endLine();
                if (lines.size() >= mostLines)
                    return lines;
            }
            line += word.mid(at, size);
            lineWidth += width;
            at += size;
        }
    }
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

// Lines broken between words where they can be, anywhere where a word is
// wider than the box; returns their height.
double DecomptePageWriter::drawWrapped(const QFont &font, const QString &text, const QRectF &box,
                                        Qt::Alignment alignment)
{
    const QStringList lines = linesOf(font, text, box.width());
    const double line = lineHeight(font);
    if (drawing_) {
        painter_.setFont(font);
        for (qsizetype i = 0; i < lines.size(); ++i)
            painter_.drawText(QRectF(box.left(), box.top() + static_cast<double>(i) * line, box.width(), line),
                              alignment | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, lines[i]);
    }
    return static_cast<double>(lines.size()) * line;
}

} // namespace tarvel
