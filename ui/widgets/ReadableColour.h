#pragma once

#include <QColor>

namespace tarvel {

// Contrast as WCAG 2 measures it: the relative luminance of a colour (0 for
// black, 1 for white), and the ratio of two, from 1:1 (the same) to 21:1
// (black and white).
double relativeLuminance(const QColor &colour);
double contrastRatio(const QColor &a, const QColor &b);

// The shade of `wanted` that reads on `background` at a contrast of at least
// `least`: `wanted` itself when it does, else the nearest colour of the same
// hue and saturation, darker on a light background, lighter on a dark one.
// Where no shade of the hue reaches `least`, black or white, whichever
// stands out more.
//   pure blue on the light grey #efefef: kept (7.47:1)
//   pure red on #efefef (3.48:1): a deeper red at 4.5:1 or more
//   pure blue on the dark grey #323232 (1.49:1): a light blue
QColor readableOn(const QColor &wanted, const QColor &background, double least);

} // namespace tarvel
