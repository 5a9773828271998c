#include "ReadableColour.h"

#include <algorithm>
#include <cmath>

namespace tarvel {

namespace {

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The colour of hue and saturation of `hsl` at the given lightness.
QColor atLightness(const QColor &hsl, double lightness)
{
    return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), static_cast<float>(lightness));
}

// The lightness between `from` (where the contrast falls short) and `to`
// (where it is reached) nearest to `from` that still reaches `least`; the
// contrast grows steadily from one to the other, lightness moving every
// channel the same way.
QColor nearestReaching(const QColor &hsl, const QColor &background, double least, double from, double to)
{
    for (int step = 0; step < 24; ++step) {
        const double middle = (from + to) / 2;
        if (contrastRatio(atLightness(hsl, middle).toRgb(), background) >= least)
            to = middle;
        else
            from = middle;
    }
    // Rounded to whole channels, the colour may fall just short: one more
    // step toward `to` in 8-bit terms.
    QColor found = atLightness(hsl, to).toRgb();
    for (int nudge = 1; nudge <= 4 && contrastRatio(found, background) < least; ++nudge)
        found = atLightness(hsl, std::clamp(to + (to > from ? 1 : -1) * nudge / 255.0, 0.0, 1.0)).toRgb();
    return found;
}

} // namespace

double relativeLuminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor &wanted, const QColor &background, double least)
{
    if (contrastRatio(wanted, background) >= least)
        return wanted;
    const QColor hsl = wanted.toHsl();
    const double lightness = hsl.lightnessF();
    const bool darkerFirst = relativeLuminance(background) >= relativeLuminance(wanted);
    for (const bool darker : {darkerFirst, !darkerFirst}) {
        const double end = darker ? 0.0 : 1.0;
        if (contrastRatio(atLightness(hsl, end).toRgb(), background) >= least) {
            const QColor found = nearestReaching(hsl, background, least, lightness, end);
            if (contrastRatio(found, background) >= least)
                return found;
        }
    }
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
}

} // namespace tarvel
