#pragma once

#include <QTabBar>
#include <QTabWidget>

namespace tarvel {

// The tab bar of a PageControl. A screen reader finds in it the page tabs
// and nothing else: QTabBar's own accessible interface also lists its two
// scroll buttons, hidden as long as the tabs fit, which the program's tabs
// always do.
class PageTabBar : public QTabBar {
    Q_OBJECT

public:
    explicit PageTabBar(QWidget *parent = nullptr);
};

// A tab control with a PageTabBar.
class PageControl : public QTabWidget {
    Q_OBJECT

public:
    explicit PageControl(QWidget *parent = nullptr);
};

} // namespace tarvel
