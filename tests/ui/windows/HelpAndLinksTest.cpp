// The help command, the web links of the "&?" menu, and the about box
// opened from that menu.

#include "DesktopStandIn.h"
#include "FmereDriver.h"
#include "HelpCommand.h"
#include "MessageBoxAnswerer.h"
#include "ProgramAddresses.h"
#include "TemporaryStore.h"
#include "TextConversion.h"
#include "fabout.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <optional>

namespace {

// The title and text that both the help command and F1 must show, compared word for word with what
// the box displays.
const QString applicationTitle = QStringLiteral("Calcul de Droit proportionnel et des Emoluments");
const QString helpText = QStringLiteral("Pas encore eu le temps ! ;) Désolé !");

// The leading space lets the mark be appended straight after an object name, as in "BtEfface
// checked".
QString checkMark(bool checked)
{
    return checked ? QStringLiteral(" checked") : QStringLiteral(" unchecked");
}

// Everything the window shows: each label's and edit's text, each button's and
// menu item's check mark, the page on top. A box opened over the window is a
// window of its own and is left out.
QStringList everyDisplay(const QWidget &window)
{
    // A widget's window() is its top-level window, so a dialog or box parented to the main window
    // fails this test and is left out, as the comment above says.
    const auto inWindow = [&window](const QWidget *w) { return w->window() == &window; };
    QStringList shown;
    for (const QLabel *label : window.findChildren<QLabel *>())
        if (inWindow(label))
            shown << label->objectName() + QStringLiteral(" shows ") + label->text();
    for (const QLineEdit *edit : window.findChildren<QLineEdit *>())
        if (inWindow(edit))
            shown << edit->objectName() + QStringLiteral(" holds ") + edit->text();
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>())
        if (inWindow(button) && button->isCheckable())
            shown << button->objectName() + checkMark(button->isChecked());
    // QAction is not a widget and has no window(), so every checkable action found under the
    // window is listed without the filter.
    for (const QAction *action : window.findChildren<QAction *>())
        if (action->isCheckable())
            shown << action->objectName() + checkMark(action->isChecked());
    // Each tab control is recorded by the object name of its visible page, so a page switch
    // changes the snapshot.
    for (const QTabWidget *pages : window.findChildren<QTabWidget *>())
        shown << pages->objectName() + QStringLiteral(" on ") + pages->currentWidget()->objectName();
    return shown;
}

} // namespace

// Each test builds its own window on a fresh store; desktop_ gathers the addresses the program
// hands to the desktop and is emptied after every test.
class HelpAndLinksTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void helpShowsItsMessageInThePlainBox();

    void f1ShowsHelpWhereverTheFocusIs_data();
    void f1ShowsHelpWhereverTheFocusIs();
    void menuEntriesOpenTheirPages_data();
    void menuEntriesOpenTheirPages();
    void aboutEntryOpensAFreshBoxEachTime();

private:
    DesktopStandIn desktop_;
    // Kept optional so that init can build a new store before each test and cleanup can destroy it
    // after.
    std::optional<TemporaryStore> store_;
};

void HelpAndLinksTest::initTestCase()
{
    tarvel::installFontSubstitutes();
    // Sets the default QLocale to French (France) once, before the first test.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

void HelpAndLinksTest::init()
{
    store_.emplace();
}

void HelpAndLinksTest::cleanup()
{
    // Emptied before the next test, which may check that nothing was sent, as F1 does.
    desktop_.received.clear();
    store_.reset();
}

void HelpAndLinksTest::helpShowsItsMessageInThePlainBox()
{
    MessageBoxAnswerer answerer;
    // With no parent window; the answerer reads the box from inside its event loop and closes it,
    // so this call returns.
    tarvel::showHelp(nullptr);

    QVERIFY(!answerer.timedOut);
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].title, applicationTitle);
    QCOMPARE(answerer.seen[0].text, helpText);
    QCOMPARE(answerer.seen[0].icon, QMessageBox::NoIcon);
    QCOMPARE(answerer.seen[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void HelpAndLinksTest::f1ShowsHelpWhereverTheFocusIs_data()
{
    // onVatPage marks the controls that only exist on the VAT page, which F7 brings up before the
    // focus is moved.
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("onVatPage");

    QTest::newRow("amount") << "Saisie" << false;
    QTest::newRow("clear button") << "BtEfface" << false;
    QTest::newRow("quit button") << "BtFermer" << false;
    QTest::newRow("pages") << "PageControl" << false;
    QTest::newRow("tax base") << "Edit1" << true;
    QTest::newRow("VAT choice") << "GroupeTVA" << true;
    QTest::newRow("source choice") << "GroupeSource" << true;
}

void HelpAndLinksTest::f1ShowsHelpWhereverTheFocusIs()
{
    QFETCH(QString, focus);
    QFETCH(bool, onVatPage);
    FmereDriver driver(*store_);
    QVERIFY(driver.show());
    driver.type(QStringLiteral("100000"));
    if (onVatPage)
        driver.press(Qt::Key_F7);
    QWidget *target = driver.control(qPrintable(focus));
    QVERIFY(target);
    // In a radio group, the focus goes to an item.
    QWidget *focusTaker = target;
    if (auto *group = qobject_cast<QGroupBox *>(target))
        focusTaker = group->findChildren<QAbstractButton *>().value(0);
    QVERIFY(focusTaker);
    focusTaker->setFocus();
    // The focus may rest on a child of the target, such as the item of a radio group, so either
    // case passes.
    QVERIFY(target->isAncestorOf(driver.focus()) || driver.focus() == target);
    const QStringList before = everyDisplay(driver.window());

    MessageBoxAnswerer answerer;
    QStringList whileOpen;
    // Runs while the box is open: the window is read then, and Return closes the box with its OK
    // button.
    answerer.handler = [&](QMessageBox *box) {
        whileOpen = everyDisplay(driver.window());
        QTest::keyClick(box, Qt::Key_Return);
    };
    driver.press(Qt::Key_F1);

    QVERIFY(!answerer.timedOut);
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].title, applicationTitle);
    QCOMPARE(answerer.seen[0].text, helpText);
    QCOMPARE(answerer.seen[0].icon, QMessageBox::NoIcon);
    QCOMPARE(answerer.seen[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The window must look the same before, during and after the box, and the amount typed must
    // stay.
    QCOMPARE(whileOpen, before);
    QCOMPARE(everyDisplay(driver.window()), before);
    QCOMPARE(driver.text("Saisie"), QStringLiteral("100000"));
    QVERIFY(desktop_.received.isEmpty());
}

void HelpAndLinksTest::menuEntriesOpenTheirPages_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("address");

    // Each row gives the action's object name, its caption with the & of its shortcut letter, and
    // the address the program defines.
    QTest::newRow("support") << "url1" << "Visiter le site &support Quilbix"
                             << tarvel::toQString(tarvel::program::supportPageAddress);
    QTest::newRow("association") << "VisiterlesitedelAFAS1" << "Visiter le site de l'&AFAS"
                                 << tarvel::toQString(tarvel::program::associationPageAddress);
}

void HelpAndLinksTest::menuEntriesOpenTheirPages()
{
    QFETCH(QString, entry);
    QFETCH(QString, caption);
    QFETCH(QString, address);
    FmereDriver driver(*store_);
    QVERIFY(driver.show());
    driver.type(QStringLiteral("100000"));
    const QStringList before = everyDisplay(driver.window());
    QAction *action = driver.action(qPrintable(entry));
    QVERIFY(action);
    QCOMPARE(action->text(), caption);

    MessageBoxAnswerer answerer;
    action->trigger();

    // Exactly one address reaches the desktop, and no box is shown on the way.
    QCOMPARE(desktop_.received, QStringList{address});
    QVERIFY(answerer.seen.isEmpty());
    QCOMPARE(everyDisplay(driver.window()), before);
}

void HelpAndLinksTest::aboutEntryOpensAFreshBoxEachTime()
{
    FmereDriver driver(*store_);
    QVERIFY(driver.show());
    MessageBoxAnswerer watchdog; // closes a box left open, so that the test fails instead of hanging
    QStringList shown;
    QTimer reader;
    // Polls every 5 ms for the about box as the active modal widget, records its title and
    // Label10's text, then closes it with BitBtn1.
    connect(&reader, &QTimer::timeout, this, [&shown] {
        auto *box = qobject_cast<Tabout *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        shown << box->windowTitle() << box->findChild<QLabel *>(QStringLiteral("Label10"))->text();
        box->findChild<QAbstractButton *>(QStringLiteral("BitBtn1"))->click();
    });
    reader.start(5);

    for (int opening = 0; opening < 2; ++opening) {
        driver.action("Apropos1")->trigger(); // returns once the box is closed
        // No Tabout is left under the window once it is closed, so the second opening must build a
        // new box.
        QVERIFY(driver.window().findChildren<Tabout *>().isEmpty());
    }

    QVERIFY(!watchdog.timedOut);
    const QStringList once{QStringLiteral("A propos de Tarvel..."), QStringLiteral("Construction interne v1.2.1.3")};
    // Two openings give the same two texts in the same order, four entries in all.
    QCOMPARE(shown, once + once);
}

QTEST_MAIN(HelpAndLinksTest)
#include "HelpAndLinksTest.moc"
