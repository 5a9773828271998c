#pragma once

class QString;
class QWidget;

namespace tarvel {

// Gives `widget` the accessible description `text` and tells the screen
// readers that it changed, with exactly one event that carries the text.
//
// Qt 6.4 sends a description set with setAccessibleDescription over the
// Linux desktop's accessibility bus (AT-SPI) with a reference to the object
// where the text belongs, and a reader that presents the data it is sent
// (as Orca does) then presents that reference; a second event with the text
// would make two announcements of one. So the text is not set as the
// widget's accessible description: it is kept in the widget's tool tip,
// which Qt's accessible interfaces answer as the description when there is
// no other and which is never shown (the widget's tool tip events are
// dropped). The change then goes over the bus with the text, where Qt's
// bridge is on the bus, and as Qt's own event elsewhere (another platform, or
// no bus).
void announceDescription(QWidget *widget, const QString &text);

// The description that announceDescription gave `widget`.
QString announcedDescription(const QWidget *widget);

} // namespace tarvel
