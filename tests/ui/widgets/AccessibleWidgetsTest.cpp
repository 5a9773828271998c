// The program's own widgets as assistive technologies see them: a
// PageControl's tab bar holds its tabs and nothing else; a ClickableLabel is
// a link that the keyboard reaches and presses.

#include "AccessibleEvents.h"
#include "ClickableLabel.h"
#include "PageControl.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using tarvel::ClickableLabel;
using tarvel::PageControl;

namespace {

// Shorthand for Qt's lookup; it gives null for an object with no accessible interface.
QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// A window with an edit, a page control of three pages and a link, shown
// with the keyboard.
struct Window {
    // The window is declared first so that it exists before the members below take it as parent.
    // Those children are destroyed with it.
    QWidget window;
    QLineEdit *edit = new QLineEdit(&window);
    PageControl *pages = new PageControl(&window);
    ClickableLabel *link = new ClickableLabel(QStringLiteral("https://example.org/"), &window);

    Window()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(pages);
        layout->addWidget(link);
        // The & in the second title marks a mnemonic, so its accessible name is expected as Deux,
        // without the &.
        for (const char *title : {"Un", "&Deux", "Trois"})
            pages->addTab(new QWidget, QString::fromLatin1(title));
        window.show();
        window.activateWindow();
        // Focus starts in the edit, so the tests can count Tab presses from a known place.
        edit->setFocus();
    }
    // This is true only once the window is active and the edit holds focus. Tests check it before
    // sending keys, because key clicks go wherever focus is.
    bool ready() { return QTest::qWaitForWindowActive(&window) && edit->hasFocus(); }
};

} // namespace

class AccessibleWidgetsTest : public QObject {
    Q_OBJECT

private slots:
    void tabBarListsItsTabsAlone();
    void scrollButtonsThatShowAreListed();
    void tabFocusAndSelectionNameTheTab();
    void pressingATabShowsItsPage();
    void linkIsALinkThatPressingClicks();
    void keyboardReachesAndClicksALink();
};

void AccessibleWidgetsTest::tabBarListsItsTabsAlone()
{
    Window w;
    QVERIFY(w.ready());
    QAccessibleInterface *bar = accessible(w.pages->tabBar());
    QVERIFY(bar);
    QCOMPARE(bar->role(), QAccessible::PageTabList);
    QCOMPARE(bar->childCount(), 3);
    QStringList tabs;
    for (int i = 0; i < bar->childCount(); ++i) {
        QAccessibleInterface *tab = bar->child(i);
        QCOMPARE(tab->role(), QAccessible::PageTab);
        QCOMPARE(tab->parent(), bar);
        QCOMPARE(bar->indexOfChild(tab), i);
        QVERIFY(!tab->state().invisible);
        // A tab's accessible rectangle must match where the bar draws it, in global coordinates.
        // Then hit testing with childAt at that centre finds the same tab.
        QCOMPARE(tab->rect().center(), w.pages->tabBar()->mapToGlobal(w.pages->tabBar()->tabRect(i).center()));
        QCOMPARE(bar->childAt(tab->rect().center().x(), tab->rect().center().y()), tab);
        tabs << tab->text(QAccessible::Name);
    }
    QCOMPARE(tabs, (QStringList{"Un", "Deux", "Trois"}));
    // With three tabs and no scroll buttons showing, index 3 is past the last child.
    QCOMPARE(bar->child(3), nullptr);
    // The bar's own child widgets, its scroll buttons, are not in the tree.
    for (QWidget *child : w.pages->tabBar()->findChildren<QWidget *>())
        QCOMPARE(bar->indexOfChild(accessible(child)), -1);
}

// Tabs too wide for their bar: its scroll buttons show, and are listed
// after the tabs.
void AccessibleWidgetsTest::scrollButtonsThatShowAreListed()
{
    // Six long titles in a control 200 pixels wide cannot all fit, so the bar shows its scroll
    // buttons.
    QWidget window;
    auto *pages = new PageControl(&window);
    for (int i = 1; i <= 6; ++i)
        pages->addTab(new QWidget, QStringLiteral("Une page assez longue %1").arg(i));
    pages->setGeometry(0, 0, 200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QAccessibleInterface *bar = accessible(pages->tabBar());
    // That makes six tabs plus two scroll buttons, the buttons at indices 6 and 7.
    QCOMPARE(bar->childCount(), 8);
    QStringList buttons;
    for (int i = 6; i < 8; ++i) {
        QCOMPARE(bar->child(i)->role(), QAccessible::Button);
        QCOMPARE(bar->indexOfChild(bar->child(i)), i);
        // The two buttons are told apart by object name, left before right.
        buttons << bar->child(i)->object()->objectName();
    }
    QCOMPARE(buttons, (QStringList{"ScrollLeftButton", "ScrollRightButton"}));
}

// Qt reports a tab's focus and selection with its index as child: the
// event reaches the tab, named.
void AccessibleWidgetsTest::tabFocusAndSelectionNameTheTab()
{
    Window w;
    QVERIFY(w.ready());
    // Events are recorded from here on. On a platform where accessibility cannot be turned on, the
    // test is skipped.
    AccessibleEvents events;
    if (!AccessibleEvents::active())
        QSKIP("this platform has no accessibility to turn on");
    QTest::keyClick(w.edit, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.pages->tabBar());
    // The Right arrow moves the current tab from the first to the second, which gives Deux both
    // focus and selection.
    QTest::keyClick(w.pages->tabBar(), Qt::Key_Right);

    QStringList said;
    // Only focus and selection events are kept, each as "focus Name" or "selection Name". Their
    // order and any other event do not matter, and the joined list is printed on failure.
    for (const AccessibleEvents::Event &e : events.events) {
        if (e.type == QAccessible::Focus || e.type == QAccessible::Selection)
            said << QStringLiteral("%1 %2").arg(e.type == QAccessible::Focus ? "focus" : "selection", e.name);
    }
    QVERIFY2(said.contains(QStringLiteral("focus Deux")), qPrintable(said.join(u'|')));
    QVERIFY2(said.contains(QStringLiteral("selection Deux")), qPrintable(said.join(u'|')));
    QAccessibleInterface *bar = accessible(w.pages->tabBar());
    // The interface tree must agree with the events: child 1 is the focus child and is selected
    // and focused, and child 0 is no longer selected.
    QCOMPARE(bar->focusChild(), bar->child(1));
    QVERIFY(bar->child(1)->state().selected && bar->child(1)->state().focused);
    QVERIFY(!bar->child(0)->state().selected);
}

void AccessibleWidgetsTest::pressingATabShowsItsPage()
{
    Window w;
    QVERIFY(w.ready());
    // The third tab, index 2, is pressed through its action interface alone, with no mouse or key,
    // and its page must become current.
    QAccessibleInterface *third = accessible(w.pages->tabBar())->child(2);
    QVERIFY(third->actionInterface());
    // A tab offers press as its only action.
    QCOMPARE(third->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    third->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(w.pages->currentIndex(), 2);
    QVERIFY(third->state().selected);
}

void AccessibleWidgetsTest::linkIsALinkThatPressingClicks()
{
    Window w;
    QVERIFY(w.ready());
    QAccessibleInterface *link = accessible(w.link);
    QCOMPARE(link->role(), QAccessible::Link);
    QCOMPARE(link->text(QAccessible::Name), QStringLiteral("https://example.org/"));
    QVERIFY(link->state().focusable);
    // The spy counts clicked signals, and the press action must emit exactly one.
    QSignalSpy clicked(w.link, &ClickableLabel::clicked);
    QVERIFY(link->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicked.size(), 1);
}

// Tab reaches the link, which then shows a focus frame; Enter and Space
// click it. A click of the mouse leaves the focus where it was.
void AccessibleWidgetsTest::keyboardReachesAndClicksALink()
{
    Window w;
    QVERIFY(w.ready());
    QSignalSpy clicked(w.link, &ClickableLabel::clicked);
    // This is a picture of the link before it has focus, compared later to prove that a focus
    // frame gets drawn.
    const QImage unfocused = w.link->grab().toImage();

    // A mouse click emits clicked but leaves focus in the edit.
    QTest::mouseClick(w.link, Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
    QVERIFY(w.edit->hasFocus());

    // From the edit, the first Tab reaches the tab bar and the second reaches the link.
    QTest::keyClick(w.edit, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.link);
    QVERIFY2(w.link->grab().toImage() != unfocused, "no focus frame");

    QTest::keyClick(w.link, Qt::Key_Return);
    QTest::keyClick(w.link, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(w.link, Qt::Key_Space);
    // Return, keypad Enter and Space each click once; added to the mouse click, that makes 4. A
    // letter key adds none.
    QCOMPARE(clicked.size(), 4);
    QTest::keyClick(w.link, Qt::Key_A);
    QCOMPARE(clicked.size(), 4);
}

QTEST_MAIN(AccessibleWidgetsTest)
#include "AccessibleWidgetsTest.moc"
