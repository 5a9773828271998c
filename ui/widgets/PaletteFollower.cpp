/*
 * Attaches to a widget a filter object, owned by that widget, that reruns a colour-choosing
 * callback on palette, parent and font changes; backdropOf finds the widget whose palette paints
 * what a widget is drawn on.
 */
#include "PaletteFollower.h"

#include <QColor>
#include <QEvent>
#include <QPalette>
#include <QWidget>

#include <utility>

namespace tarvel {

namespace {

class PaletteFollower : public QObject {
public:
    PaletteFollower(QWidget &widget, std::function<void(QWidget &)> choose)
        : QObject(&widget), widget_(widget), choose_(std::move(choose))
    {
        widget.installEventFilter(this);
        // The callback runs once right away, before any change arrives.
        chooseColours();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::PaletteChange:
        case QEvent::ParentChange:
        case QEvent::FontChange:
            if (watched == &widget_)
                chooseColours();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void chooseColours()
    {
        if (choosing_)
            return; // the change that choose_ itself makes
        choosing_ = true;
        choose_(widget_);
        choosing_ = false;
    }

    QWidget &widget_;
    std::function<void(QWidget &)> choose_;
    bool choosing_ = false;
};

} // namespace

void followPalette(QWidget &widget, std::function<void(QWidget &)> choose)
{
    // The follower is parented to the widget, so it is deleted with it.
    new PaletteFollower(widget, std::move(choose));
}

QColor Backdrop::colour() const
{
    return painter->palette().color(painter->backgroundRole());
}

Backdrop backdropOf(const QWidget &widget)
{
    const QWidget *w = &widget;
    // A widget with no parent widget ends the walk at itself.
    while (!w->autoFillBackground() && !w->isWindow() && w->parentWidget())
        w = w->parentWidget();
    return {w};
}

} // namespace tarvel
