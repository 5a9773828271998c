#pragma once

#include <QProxyStyle>

namespace tarvel {

// The program's style: the platform's, with a focus frame that a keyboard
// user sees at a glance, a dotted rectangle in the text colour around the
// focused tab, radio item, button or link, where today's styles draw a pale
// tint (Fusion's is a light blue at a third of its strength, and around a
// button only that tint, never asking for the frame). As the platform's, it
// shows once the keyboard has moved the focus.
class FocusFrameStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
};

// Makes a FocusFrameStyle over the platform's style the application's style.
void installFocusFrameStyle();

} // namespace tarvel
