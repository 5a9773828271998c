#include "MenuKeysFirst.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include <utility>

namespace tarvel {

MenuKeysFirst::MenuKeysFirst(QWidget *window, QList<QKeySequence> keys, QObject *parent)
    : QObject(parent), window_(window), keys_(std::move(keys))
{
}

bool MenuKeysFirst::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
        return false;
    const auto *widget = static_cast<QWidget *>(watched);
    if (widget->window() != window_)
        return false;
    const QKeySequence key(static_cast<QKeyEvent *>(event)->keyCombination());
    if (!keys_.contains(key))
        return false;
    event->ignore(); // no override: the shortcut map fires the menu command
    return true;     // and the edit never sees the key
}

} // namespace tarvel
