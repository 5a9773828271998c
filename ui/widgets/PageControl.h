#pragma once

#include <QTabBar>
#include <QTabWidget>

namespace tarvel {

// The tab bar of a PageControl. A screen reader finds in it the page tabs
// and, only while they show, its scroll buttons: QTabBar's own accessible
// interface lists them always, though they are hidden as long as the tabs
// fit, as the program's always do. The current tab shows the program's focus
// frame (FocusFrameStyle) while the bar has the keyboard's focus.
class PageTabBar : public QTabBar {
    Q_OBJECT

public:
    explicit PageTabBar(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A tab control with a PageTabBar.
class PageControl : public QTabWidget {
    Q_OBJECT

public:
    explicit PageControl(QWidget *parent = nullptr);
};

} // namespace tarvel
