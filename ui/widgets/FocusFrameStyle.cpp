/*
 * Replaces the proxied style's focus rectangle with a dotted outline in the text colour, shown
 * only after keyboard navigation, and adds that outline inside a push button once the base style
 * has painted it.
 */
#include "FocusFrameStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPen>
#include <QStyleOption>

namespace tarvel {

void FocusFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const
{
    if (element != PE_FrameFocusRect) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Focus gained by a mouse click leaves no frame.
    if (!(option->state & State_KeyboardFocusChange))
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(option->palette.color(QPalette::WindowText), 0, Qt::DotLine));
    painter->setBrush(Qt::NoBrush);
    // Shrinking the rect by one keeps the right and bottom lines of the cosmetic pen inside the
    // option's rectangle.
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

// On a button the frame is drawn in the button's text colour, inside its face.
void FocusFrameStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element != CE_PushButton || !(option->state & State_HasFocus))
        return;
    QStyleOptionFocusRect frame;
    // Copying the base option carries over its state, so the keyboard-focus flag still decides
    // whether the frame shows.
    frame.QStyleOption::operator=(*option);
    frame.rect = subElementRect(SE_PushButtonFocusRect, option, widget);
    frame.palette.setColor(QPalette::WindowText, option->palette.color(QPalette::ButtonText));
    drawPrimitive(PE_FrameFocusRect, &frame, painter, widget);
}

void installFocusFrameStyle()
{
    // The check keeps a second call from stacking another proxy over this one.
    if (!dynamic_cast<FocusFrameStyle *>(QApplication::style()))
        QApplication::setStyle(new FocusFrameStyle);
}

} // namespace tarvel
