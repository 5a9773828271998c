#pragma once

#include <QPoint>
#include <QScreen>
#include <QString>
#include <QWidget>

#include <cstdlib>

// How far the centre of a window's frame, as shown, lies from the centre of
// its screen's work area.
inline QPoint offCentre(const QWidget &window)
{
    return window.frameGeometry().center() - window.screen()->availableGeometry().center();
}

// Centred, as the program centres its windows and boxes: within 2 pixels
// either way.
inline bool isCentred(QPoint offCentre)
{
    return std::abs(offCentre.x()) <= 2 && std::abs(offCentre.y()) <= 2;
}

inline QString describe(QPoint offCentre)
{
    return QStringLiteral("off the centre by %1, %2").arg(offCentre.x()).arg(offCentre.y());
}
