#pragma once

#include <QImage>
#include <QList>
#include <QWidget>

#include <cstdlib>
#include <functional>

// Where a widget's own drawing puts ink: its grab, without whatever lies over
// it, read column by column.
namespace ink {

// Whether a pixel is ink; by default, anything unlike the grab's top-left
// pixel, which the widget's background fills.
using IsInk = std::function<bool(QRgb pixel)>;

inline IsInk unlike(QRgb background)
{
    return [background](QRgb pixel) {
        return std::abs(qRed(pixel) - qRed(background)) + std::abs(qGreen(pixel) - qGreen(background))
                   + std::abs(qBlue(pixel) - qBlue(background)) + std::abs(qAlpha(pixel) - qAlpha(background))
               > 96;
    };
}

// The columns, in the widget's own coordinates, that hold ink in any row.
inline QList<int> columns(QWidget &widget, IsInk isInk = {})
{
    const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    if (!isInk)
        isInk = unlike(image.pixel(0, 0));
    QList<int> found;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (isInk(image.pixel(x, y))) {
                found << x;
                break;
            }
        }
    }
    return found;
}

} // namespace ink
