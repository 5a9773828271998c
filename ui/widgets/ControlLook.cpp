#include "ControlLook.h"

#include "PaletteFollower.h"
#include "ReadableColour.h"

#include <QColor>
#include <QFrame>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

namespace tarvel::look {

namespace {

// WCAG's 4.5:1 with a margin for the shade a style lays over the window (a
// group box's); 7:1 for small regular text, whose strokes, thinner than a
// pixel, are drawn blended with the background and never reach their colour.
constexpr double readableContrast = 5.0;
constexpr double thinTextContrast = 7.0;

bool thinStrokes(const QFont &font)
{
    return !font.bold() && font.pixelSize() < 16;
}

// Grey levels by which a bevel's edge stands out from what it lies on.
constexpr int edgeStep = 16;

QColor halfway(const QColor &a, const QColor &b)
{
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

// Light edges lighter than the backdrop, dark ones darker; where the
// backdrop leaves no room (white, black), that edge goes halfway to the
// text colour and the other to the far end, so both edges still differ.
void chooseEdges(QWidget &frame)
{
    const QWidget *painter = backdropOf(frame).painter;
    const QColor backdrop = backdropOf(frame).colour();
    const QColor text = painter->palette().color(QPalette::WindowText);
    const int grey = qGray(backdrop.rgb());
    QColor light = painter->palette().color(QPalette::Light);
    QColor dark = painter->palette().color(QPalette::Dark);
    if (qGray(light.rgb()) - grey < edgeStep)
        light = 255 - grey >= edgeStep ? QColor(Qt::white) : halfway(backdrop, text);
    if (grey - qGray(dark.rgb()) < edgeStep)
        dark = grey >= edgeStep ? QColor(Qt::black) : halfway(backdrop, text);
    QPalette palette = frame.palette();
    if (palette.color(QPalette::Light) == light && palette.color(QPalette::Dark) == dark)
        return;
    palette.setColor(QPalette::Light, light);
    palette.setColor(QPalette::Dark, dark);
    frame.setPalette(palette);
}

QColor hueOf(Ink ink, const QWidget &widget)
{
    switch (ink) {
    case Ink::Red:
        return {255, 0, 0};
    case Ink::Blue:
        return {0, 0, 255};
    case Ink::Link:
        break;
    }
    return backdropOf(widget).painter->palette().color(QPalette::Link);
}

// An edit draws its own base; a label lies on what its parents paint.
QColor groundOf(const QWidget &widget)
{
    if (qobject_cast<const QLineEdit *>(&widget))
        return widget.palette().color(QPalette::Base);
    return backdropOf(widget).colour();
}

} // namespace

QFont pixelFont(const QString &family, int pixelSize, FontStyle style)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(style != FontStyle::Regular);
    font.setItalic(style == FontStyle::BoldItalic);
    return font;
}

QFont windowFont()
{
    return pixelFont(fontFamily::msSansSerif, 11, FontStyle::Regular);
}

void setBevel(QFrame &frame, Bevel bevel)
{
    switch (bevel) {
    case Bevel::Line:
        frame.setFrameStyle(QFrame::HLine | QFrame::Sunken);
        break;
    case Bevel::Raised:
        frame.setFrameStyle(QFrame::Panel | QFrame::Raised);
        frame.setLineWidth(1);
        break;
    case Bevel::Lowered:
        frame.setFrameStyle(QFrame::Panel | QFrame::Sunken);
        frame.setLineWidth(1);
        break;
    case Bevel::LoweredThick:
        frame.setFrameStyle(QFrame::Panel | QFrame::Sunken);
        frame.setLineWidth(3);
        break;
    case Bevel::Grooved:
        // A sunken box of width 1 is drawn as a groove: dark line outside,
        // light line inside.
        frame.setFrameStyle(QFrame::Box | QFrame::Sunken);
        frame.setLineWidth(1);
        frame.setMidLineWidth(0);
        break;
    }
    followPalette(frame, chooseEdges);
}

void setTextColour(QWidget &widget, Ink ink)
{
    followPalette(widget, [ink](QWidget &w) {
        const double least = thinStrokes(w.font()) ? thinTextContrast : readableContrast;
        const QColor colour = readableOn(hueOf(ink, w), groundOf(w), least);
        QPalette palette = w.palette();
        if (palette.color(QPalette::WindowText) == colour && palette.color(QPalette::Text) == colour)
            return;
        palette.setColor(QPalette::WindowText, colour);
        palette.setColor(QPalette::Text, colour);
        w.setPalette(palette);
    });
}

} // namespace tarvel::look
