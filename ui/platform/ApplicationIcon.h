#pragma once

#include <QIcon>

namespace tarvel {

// The program's icon: the about box's calculator picture on a square, at 36
// and 72 pixels (the window system scales it for other sizes). Set it once at
// start-up with QApplication::setWindowIcon.
QIcon applicationIcon();

} // namespace tarvel
