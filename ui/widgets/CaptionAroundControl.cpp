#include "CaptionAroundControl.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace tarvel {

namespace {

// Letter spacing is kept in 64ths of a pixel.
qreal roundedUp(qreal pixels)
{
    return std::ceil(pixels * 64) / 64;
}

} // namespace

void keepCaptionClearOf(QLabel &caption, const QRect &controlInCaption, int gap)
{
    const QString text = caption.text();
    const qsizetype run = text.indexOf(QStringLiteral("  "));
    if (run < 0)
        return;
    caption.setIndent(0); // the text ends at the label's right edge
    QFont font = caption.font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    const QFontMetricsF metrics(font);
    const QRect box = caption.contentsRect();
    const qreal prefixEnd = box.right() + 1 - metrics.horizontalAdvance(text.mid(run));
    const qreal overlap = prefixEnd + gap - controlInCaption.left();
    if (overlap <= 0)
        return;
    // Each character from the run on moves the text before it left by the
    // spacing; the whole text must still fit.
    const qreal charactersFromRun = static_cast<qreal>(text.size() - run);
    const qreal room = box.width() - metrics.horizontalAdvance(text);
    const qreal spacing =
        std::min(roundedUp(overlap / charactersFromRun), std::floor(room / static_cast<qreal>(text.size()) * 64) / 64);
    if (spacing <= 0)
        return;
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    caption.setFont(font);
}

} // namespace tarvel
