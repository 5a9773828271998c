#include "PageControl.h"

#include "AccessibleWidgets.h"

namespace tarvel {

PageTabBar::PageTabBar(QWidget *parent) : QTabBar(parent)
{
    installAccessibleWidgets();
}

PageControl::PageControl(QWidget *parent) : QTabWidget(parent)
{
    setTabBar(new PageTabBar(this));
}

} // namespace tarvel
