#pragma once

class QWidget;

namespace tarvel {

// Tells the screen readers of the Linux desktop (AT-SPI) that `widget`'s
// accessible description has changed, with the new text as the event's
// data: Qt 6.4 sends the change with a reference to the object where the
// text belongs, and a reader that presents the data it is sent (as Orca
// does) then says nothing. Call it after setting the description. Does
// nothing where no reader listens, or on another platform.
void sendDescriptionToScreenReaders(QWidget *widget);

} // namespace tarvel
