#pragma once

#include <QColor>
#include <QPalette>

// Desktops' palettes beside the light one the tests start with, as a platform
// hands them to the program.
namespace palettes {

// The dark colours of Qt's Fusion style: light grey text on a dark grey
// window, darker fields, a blue highlight, the link left at pure blue.
inline QPalette fusionDark()
{
    const QColor text(240, 240, 240);
    const QColor window(50, 50, 50);
    const QColor mid = window.darker(130);
    QPalette palette(text, window, window.lighter(150), window.darker(150), mid, text, window.darker(140));
    palette.setColor(QPalette::Midlight, mid.lighter(110));
    palette.setColor(QPalette::Shadow, window.darker(150).darker(135));
    palette.setColor(QPalette::Highlight, QColor(48, 140, 198));
    palette.setColor(QPalette::HighlightedText, text);
    palette.setColor(QPalette::Link, QColor(0, 0, 255));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(130, 130, 130));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(130, 130, 130));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(130, 130, 130));
    return palette;
}

// A high-contrast palette: every background and every shade of a bevel in
// one colour, every text in the other (so a bevel drawn from the palette's
// own shades vanishes); the links in the high-contrast themes' own colour.
inline QPalette highContrast(const QColor &ink, const QColor &paper, const QColor &link)
{
    QPalette palette(ink, paper, paper, paper, paper, ink, ink, paper, paper);
    palette.setColor(QPalette::Midlight, paper);
    palette.setColor(QPalette::Shadow, paper);
    palette.setColor(QPalette::Highlight, ink);
    palette.setColor(QPalette::HighlightedText, paper);
    palette.setColor(QPalette::Link, link);
    palette.setColor(QPalette::ToolTipBase, paper);
    palette.setColor(QPalette::ToolTipText, ink);
    return palette;
}

inline QPalette blackOnWhite()
{
    return highContrast(Qt::black, Qt::white, QColor(0, 0, 159));
}

inline QPalette whiteOnBlack()
{
    return highContrast(Qt::white, Qt::black, QColor(255, 255, 0));
}

} // namespace palettes
