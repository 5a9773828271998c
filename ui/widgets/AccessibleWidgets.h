#pragma once

namespace tarvel {

// Has Qt describe the program's own widgets to assistive technologies
// (screen readers) as what they are: a PageTabBar as a list of its page tabs
// alone, a ClickableLabel as a link that can be pressed, a RadioItem as a
// radio button whose "Toggle" is a click. Their actions do nothing while a
// modal window blocks their window. Each of these widgets calls it when it
// is made; calling it again does nothing.
void installAccessibleWidgets();

} // namespace tarvel
