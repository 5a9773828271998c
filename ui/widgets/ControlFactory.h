#pragma once

#include "ControlLook.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <Qt>

class QFont;
class QFrame;
class QIcon;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

// How every window lays out its controls: each one made on its parent, named
// after the control it stands for (its objectName) and put at its fixed place.
namespace tarvel::controls {

// Names a control made on its parent and puts it at `geometry` there.
template <typename Control>
Control *place(Control *control, const QString &name, const QRect &geometry)
{
    control->setObjectName(name);
    control->setGeometry(geometry);
    return control;
}

// A label of fixed size, its plain text aligned in its box as given.
QLabel *addLabel(QWidget *parent, const QString &name, const QRect &geometry, const QString &text,
                 Qt::Alignment alignment = Qt::AlignRight | Qt::AlignTop);

// Names a label made on its parent, puts it at `topLeft` and gives it the
// size of its text, in the style given whatever its parent's (a bold group
// box must not make every label in it bold). Call again after changing the
// text.
void fitLabel(QLabel &label, const QString &name, QPoint topLeft, look::FontStyle style);

// A new label, fitted to its text.
QLabel *addFittedLabel(QWidget *parent, const QString &name, QPoint topLeft, const QString &text,
                       look::FontStyle style = look::FontStyle::Regular);

// An empty frame with a bevel, to hold other controls.
QFrame *addFrame(QWidget *parent, const QString &name, const QRect &geometry, look::Bevel bevel);

// An edit in the given font and colour of text. It holds a text of any length:
// no edit of the program cuts what it is given or what the user pastes.
QLineEdit *addEdit(QWidget *parent, const QString &name, const QRect &geometry, const QFont &font,
                   look::Ink ink);

// A button with a caption and a glyph (16 x 16 pixels).
QPushButton *addButton(QWidget *parent, const QString &name, const QRect &geometry, const QString &caption,
                       const QIcon &glyph);

// Makes `button` its window's cancel button: Escape pressed anywhere in the
// window presses it. The button keeps its own Alt shortcut.
void makeCancelButton(QPushButton *button);

// A page of a tab control, in the window's own colour, so that the light
// edges of the bevels on it show.
QWidget *addPage(QTabWidget *pages, const QString &name, const QString &title);

} // namespace tarvel::controls
