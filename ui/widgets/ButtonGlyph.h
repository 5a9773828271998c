#pragma once

#include <QIcon>

class QString;

namespace tarvel {

// A button glyph drawn as two square images side by side, the normal one on
// the left and the disabled one on the right, made into an icon that shows
// each in its mode. `fileName` is usually a resource (":/tarvel/...").
QIcon buttonGlyph(const QString &fileName);

} // namespace tarvel
