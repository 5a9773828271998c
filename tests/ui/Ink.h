#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <functional>

// What a widget's own drawing shows: where it puts ink (its grab, without
// whatever lies over it, read column by column), and how its frame's edges
// stand out from the page around it.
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

// Grey levels between each edge of a frame and what is drawn just outside it,
// in the middle of the edge, as `container` draws itself and its children;
// the least of the two edges on each side.
struct EdgeContrast {
    int topLeft = 0;
    int bottomRight = 0;
};

inline EdgeContrast edgeContrast(QWidget &container, const QWidget &frame)
{
    const QImage image = container.grab().toImage();
    const QRect r(frame.mapTo(&container, QPoint()), frame.size());
    const auto grey = [&image](int x, int y) { return qGray(image.pixel(x, y)); };
    const auto step = [&grey](int edgeX, int edgeY, int outsideX, int outsideY) {
        return std::abs(grey(edgeX, edgeY) - grey(outsideX, outsideY));
    };
    const QPoint mid = r.center();
    return {std::min(step(r.left(), mid.y(), r.left() - 1, mid.y()), step(mid.x(), r.top(), mid.x(), r.top() - 1)),
            std::min(step(r.right(), mid.y(), r.right() + 1, mid.y()),
                     step(mid.x(), r.bottom(), mid.x(), r.bottom() + 1))};
}

// Empty when both edges of a frame stand out from what is drawn around it by
// at least 12 grey levels; else which do not, and by how much they do.
inline QString faintEdges(QWidget &container, const QWidget &frame)
{
    const EdgeContrast contrast = edgeContrast(container, frame);
    QStringList faint;
    if (contrast.topLeft < 12)
        faint << QStringLiteral("top and left by %1").arg(contrast.topLeft);
    if (contrast.bottomRight < 12)
        faint << QStringLiteral("bottom and right by %1").arg(contrast.bottomRight);
    return faint.join(QStringLiteral(", "));
}

} // namespace ink
