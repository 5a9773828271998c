#include "PageControl.h"

#include "AccessibleWidgets.h"

#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace tarvel {

PageTabBar::PageTabBar(QWidget *parent) : QTabBar(parent)
{
    installAccessibleWidgets();
}

// Today's styles draw a tab's focus frame themselves, past the program's
// style, as a pale tint: the frame is drawn again here, through it.
void PageTabBar::paintEvent(QPaintEvent *event)
{
    QTabBar::paintEvent(event);
    if (!hasFocus() || currentIndex() < 0)
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.rect = tabRect(currentIndex()).adjusted(3, 3, -3, -3);
    if (window()->testAttribute(Qt::WA_KeyboardFocusChange))
        frame.state |= QStyle::State_KeyboardFocusChange;
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
}

PageControl::PageControl(QWidget *parent) : QTabWidget(parent)
{
    setTabBar(new PageTabBar(this));
}

} // namespace tarvel
