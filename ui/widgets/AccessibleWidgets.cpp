#include "AccessibleWidgets.h"

#include "ClickableLabel.h"
#include "HandlerGuard.h"
#include "PageControl.h"
#include "RadioGroup.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include <vector>

namespace tarvel {

namespace {

// "&Efface" reads "Efface", "&&" reads "&".
QString withoutMnemonic(const QString &text)
{
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return plain;
}

QString tabName(const QTabBar &bar, int index)
{
    const QString name = bar.accessibleTabName(index);
    return name.isEmpty() ? withoutMnemonic(bar.tabText(index)) : name;
}

// One tab of a PageTabBar: named by its caption, selected while its page
// shows, focused while the bar has the focus and it is the current tab;
// pressing it shows its page.
class AccessibleTab : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessibleTab(QTabBar *bar, int index) : bar_(bar), index_(index) {}

    bool isValid() const override { return bar_ && index_ < bar_->count(); }
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(bar_.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return tabName(*bar_, index_);
        if (t == QAccessible::Description)
            return bar_->tabToolTip(index_);
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect tab = bar_->tabRect(index_);
        return {bar_->mapToGlobal(tab.topLeft()), tab.size()};
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        const QTabBar *bar = bar_.data();
        if (bar == nullptr || index_ >= bar->count()) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        s.selectable = true;
        s.selected = index_ == bar->currentIndex();
        s.focused = s.selected && bar->hasFocus();
        s.disabled = !bar->isTabEnabled(index_);
        s.invisible = !bar->isVisible();
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override
    {
        if (isValid() && action == pressAction() && !blockedByModalWindow(*bar_))
            bar_->setCurrentIndex(index_);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<QTabBar> bar_;
    int index_;
};

// A PageTabBar: a page tab list whose children are its tabs, in their
// order, then its scroll buttons while they show. Qt sends the bar's focus
// and selection events with the tab's index as child, which is its index
// here too.
class AccessibleTabBar : public QAccessibleWidget {
public:
    explicit AccessibleTabBar(QTabBar *bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
    ~AccessibleTabBar() override
    {
        for (const QAccessible::Id id : tabs_) {
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
        }
    }
    AccessibleTabBar(const AccessibleTabBar &) = delete;
    AccessibleTabBar &operator=(const AccessibleTabBar &) = delete;

    int childCount() const override { return bar().count() + static_cast<int>(shownButtons().size()); }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0)
            return nullptr;
        if (index >= bar().count()) {
            const QList<QWidget *> buttons = shownButtons();
            const qsizetype button = index - bar().count();
            return button < buttons.size() ? QAccessible::queryAccessibleInterface(buttons[button]) : nullptr;
        }
        if (tabs_.size() <= static_cast<std::size_t>(index))
            tabs_.resize(static_cast<std::size_t>(bar().count()), 0);
        QAccessible::Id &id = tabs_[static_cast<std::size_t>(index)];
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(new AccessibleTab(&bar(), index));
        return QAccessible::accessibleInterface(id);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (std::size_t i = 0; i < tabs_.size(); ++i) {
            if (tabs_[i] != 0 && QAccessible::accessibleInterface(tabs_[i]) == child)
                return static_cast<int>(i);
        }
        const qsizetype button = shownButtons().indexOf(child ? child->object() : nullptr);
        return button < 0 ? -1 : bar().count() + static_cast<int>(button);
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint point = bar().mapFromGlobal(QPoint(x, y));
        for (QWidget *button : shownButtons()) {
            if (button->geometry().contains(point))
                return QAccessible::queryAccessibleInterface(button);
        }
        return child(bar().tabAt(point));
    }

    QAccessibleInterface *focusChild() const override
    {
        for (QWidget *button : shownButtons()) {
            if (button->hasFocus())
                return QAccessible::queryAccessibleInterface(button);
        }
        return bar().hasFocus() ? child(bar().currentIndex()) : nullptr;
    }

    // The bar is named after its current tab, as Qt's own is.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && bar().currentIndex() >= 0)
            return tabName(bar(), bar().currentIndex());
        return QAccessibleWidget::text(t);
    }

private:
    QTabBar &bar() const { return *static_cast<QTabBar *>(widget()); }

    // The scroll buttons, the bar's only child widgets, while they show.
    QList<QWidget *> shownButtons() const
    {
        QList<QWidget *> shown;
        for (QWidget *button : bar().findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (button->isVisible())
                shown << button;
        }
        return shown;
    }

    mutable std::vector<QAccessible::Id> tabs_; // made when first asked for
};

// A ClickableLabel: a link named by its text; pressing it clicks it.
class AccessibleLink : public QAccessibleWidget {
public:
    explicit AccessibleLink(ClickableLabel *label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return label().text();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override { return QStringList(pressAction()) + QAccessibleWidget::actionNames(); }
    void doAction(const QString &action) override
    {
        if (action == pressAction())
            label().click(); // its handler runs only where no modal window blocks it
        else
            QAccessibleWidget::doAction(action);
    }

private:
    ClickableLabel &label() const { return *static_cast<ClickableLabel *>(widget()); }
};

// A RadioItem: a radio button named by its text, checked while it is the
// group's item. Qt's own interface toggles the button without a click, so
// that the item changed and no handler ran; here "Toggle" clicks it, as the
// user's click does, and does nothing while a modal window blocks it.
class AccessibleRadioItem : public QAccessibleWidget {
public:
    explicit AccessibleRadioItem(RadioItem *item) : QAccessibleWidget(item, QAccessible::RadioButton) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return withoutMnemonic(item().text());
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = item().isChecked();
        return s;
    }

    QStringList actionNames() const override
    {
        return (widget()->isEnabled() ? QStringList(toggleAction()) : QStringList()) + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        if (action != toggleAction())
            QAccessibleWidget::doAction(action);
        else if (widget()->isEnabled() && !blockedByModalWindow(item()))
            item().click();
    }

private:
    RadioItem &item() const { return *static_cast<RadioItem *>(widget()); }
};

// Qt asks each factory with the class names of an object, its own first:
// these names are the program's, which Qt's own factory does not know.
QAccessibleInterface *programWidgetFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String(PageTabBar::staticMetaObject.className()))
        return new AccessibleTabBar(static_cast<PageTabBar *>(object));
    if (className == QLatin1String(ClickableLabel::staticMetaObject.className()))
        return new AccessibleLink(static_cast<ClickableLabel *>(object));
    if (className == QLatin1String(RadioItem::staticMetaObject.className()))
        return new AccessibleRadioItem(static_cast<RadioItem *>(object));
    return nullptr;
}

} // namespace

void installAccessibleWidgets()
{
    static const bool installed = [] {
        QAccessible::installFactory(programWidgetFactory);
        return true;
    }();
    (void)installed;
}

} // namespace tarvel
