#include "ControlLook.h"

#include <QFrame>
#include <QPalette>
#include <QWidget>

namespace tarvel::look {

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
}

void setTextColour(QWidget &widget, const QColor &colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget.setPalette(palette);
}

} // namespace tarvel::look
