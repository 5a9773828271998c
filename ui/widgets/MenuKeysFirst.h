#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class QWidget;

namespace tarvel {

// Gives a window's menu shortcuts the keys that its edits would otherwise
// take for themselves: a line edit accepts the shortcut override for Ctrl+C
// (to copy), so the menu command on that key never fires while an edit has
// the focus. Installed on the application, because the override is sent to
// the focus widget and never reaches the window; it acts only on widgets of
// that one window, so dialogs keep their own Ctrl+C.
class MenuKeysFirst : public QObject {
public:
    MenuKeysFirst(QWidget *window, QList<QKeySequence> keys, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *window_;
    QList<QKeySequence> keys_;
};

} // namespace tarvel
