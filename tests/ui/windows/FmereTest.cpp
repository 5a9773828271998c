// The main window's recalculation, typed key by key: the figures shown, the
// VAT, the clear button, the fee notice and the error report.

#include "FmereDriver.h"
#include "MessageBoxAnswerer.h"
#include "TemporaryStore.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>

// Pairs a control's object name with the exact text the test expects it to show, padding included;
// a slot rewritten by a recalculation shows a padded figure such as "     0.00", while an
// untouched slot keeps "0.00".
struct Shown {
    // A plain C string lets the brace lists below use string literals, which outlive every Shown
    // built from them.
    const char *control;
    QString text;
};
// Registering the type lets QList<Shown> serve as a QTest data column, as errorReports_data and
// pasteIsReadWhole_data use it.
Q_DECLARE_METATYPE(Shown)

namespace {

// The title checked on the message boxes, both the fee notice and the error reports; the main
// window's own title differs (see startState).
const QString applicationTitle = QStringLiteral("Calcul de Droit proportionnel et des Emoluments");

// Appending the control's name to both sides makes a failing QCOMPARE name the control that
// differed, not just two figures. On a mismatch QCOMPARE returns from this helper only, so the
// rest of the list goes unchecked and the calling test carries on.
void compareShown(const FmereDriver &driver, const QList<Shown> &expected)
{
    for (const Shown &e : expected)
        QCOMPARE(driver.text(e.control) + QStringLiteral("  <- ") + QLatin1String(e.control),
                 e.text + QStringLiteral("  <- ") + QLatin1String(e.control));
}

// The window after typing 100000 with the built-in rates.
const QList<Shown> after100000 = {
    {"Panel1", "7000.00"},   {"Panel6", "   252.00"},  {"Panel2", "7000.00"},   {"Panel7", "   168.00"},
    {"Panel3", "12000.00"},  {"Panel8", "   144.00"},  {"Panel4", "34000.00"},  {"Panel9", "   204.00"},
    {"Panel5", " 40000.00"}, {"Panel10", "   120.00"}, {"Res1", "   888.00"},
    {"Panel15", "19800.00"}, {"Panel24", "   990.00"}, {"Panel16", "19800.00"}, {"Panel25", "   792.00"},
    {"Panel17", "19800.00"}, {"Panel26", "   594.00"}, {"Panel18", "39600.00"}, {"Panel27", "   792.00"},
    {"Panel19", "  1000.00"}, {"Panel28", "    10.00"}, {"Panel20", "0.00"},     {"Panel29", "0.00"},
    {"Panel21", "0.00"},     {"Panel30", "0.00"},      {"Panel22", "0.00"},     {"Panel31", "0.00"},
    {"Panel23", "0.00"},     {"Panel32", "0.00"},      {"Res2", "  3178.00"},
    {"Edit1", "   888.00"},  {"Panel12", "   182.93"}, {"Panel13", "  1070.93"},
};

// The window after the recalculation of an empty amount (read as 0).
const QList<Shown> afterZero = {
    {"Panel1", "     0.00"}, {"Panel6", "     0.00"}, {"Panel2", "0.00"},  {"Panel7", "0.00"},
    {"Panel3", "0.00"},      {"Panel8", "0.00"},      {"Panel4", "0.00"},  {"Panel9", "0.00"},
    {"Panel5", "0.00"},      {"Panel10", "0.00"},     {"Res1", "     0.00"},
    {"Panel15", "     0.00"}, {"Panel24", "     0.00"}, {"Panel16", "0.00"}, {"Panel25", "0.00"},
    {"Panel17", "0.00"},     {"Panel26", "0.00"},     {"Panel18", "0.00"}, {"Panel27", "0.00"},
    {"Panel19", "0.00"},     {"Panel28", "0.00"},     {"Panel20", "0.00"}, {"Panel29", "0.00"},
    {"Panel21", "0.00"},     {"Panel30", "0.00"},     {"Panel22", "0.00"}, {"Panel31", "0.00"},
    {"Panel23", "0.00"},     {"Panel32", "0.00"},     {"Res2", "     0.00"},
    {"Edit1", "     0.00"},  {"Panel12", "     0.00"}, {"Panel13", "     0.00"},
};

// What a screen reader does with an action of a control: "Press" on a
// button, a menu item or a page tab, "Toggle" on a radio item.
bool doAccessibleAction(QAccessibleInterface *face, const QString &action)
{
    // A null interface, or a control without actions, returns false before anything is done.
    QAccessibleActionInterface *actions = face ? face->actionInterface() : nullptr;
    // Only an action the control lists is run; the false result lets a test tell "could not act"
    // apart from "acted and nothing changed".
    if (!actions || !actions->actionNames().contains(action))
        return false;
    actions->doAction(action);
    return true;
}

// Returns null when Qt has no interface for the object, which doAccessibleAction accepts.
QAccessibleInterface *accessibleOf(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// The menu item of `action`, as a screen reader finds it in its menu.
QAccessibleInterface *accessibleMenuItem(QMainWindow &window, QAction *action)
{
    // findChildren is recursive, so submenus are searched as well; a match is a menu child whose
    // object is the QAction itself.
    for (QMenu *menu : window.menuBar()->findChildren<QMenu *>()) {
        QAccessibleInterface *face = accessibleOf(menu);
        for (int i = 0; face && i < face->childCount(); ++i) {
            // Children without an object are skipped; the first match found is returned.
            if (face->child(i) && face->child(i)->object() == action)
                return face->child(i);
        }
    }
    // With no match, doAccessibleAction gets null and returns false, so the test's QVERIFY(acted)
    // fails instead of passing silently.
    return nullptr;
}

// Opens the configuration dialog with Ctrl+C and, while it is open, runs
// `act`, waits long enough for what it would set off (a button pressed this
// way clicks 100 ms later), then cancels it. Returns how many dialogs
// opened; any after the first is cancelled at once (by a timer of its own:
// Qt does not fire a timer again while its handler runs).
int whileTheDialogIsOpen(FmereDriver &driver, const std::function<void()> &act)
{
    // Counts distinct dialogs; both timer handlers update it by reference.
    int dialogs = 0;
    // The "seen" dynamic property makes each dialog count once, though both timers poll every 5
    // ms. Null is returned while no modal dialog is active or it is not yet visible.
    const auto newDialog = [&]() -> QDialog * {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || dialog->property("seen").toBool())
            return nullptr;
        dialog->setProperty("seen", true);
        ++dialogs;
        return dialog;
    };
    // Two timers: the handler of `first` stays blocked inside act() and qWait, so `others` polls
    // for extra dialogs meanwhile.
    QTimer first;
    QTimer others;
    QObject::connect(&first, &QTimer::timeout, [&] {
        // Once a dialog has been handled, later ticks of `first` do nothing until the timers are
        // destroyed on return.
        if (dialogs > 0)
            return;
        if (QDialog *dialog = newDialog()) {
            // Started only after the first dialog is marked seen, so `others` never takes it for
            // an extra one.
            others.start(5);
            act();
            // 300 ms outlasts the 100 ms delay of a press made this way; qWait spins the event
            // loop, so `others` can also tick meanwhile.
            QTest::qWait(300);
            dialog->reject();
        }
    });
    QObject::connect(&others, &QTimer::timeout, [&] {
        if (QDialog *dialog = newDialog())
            dialog->reject();
    });
    // Started before the key press, so its ticks are already due when the dialog appears.
    first.start(5);
    driver.press(Qt::Key_C, Qt::ControlModifier);
    // The tests expect 1; a larger count means the action opened another dialog.
    return dialogs;
}

} // namespace

// QTest runs each private slot as a test function. Each one builds its own store and driver, so no
// window state carries from one test to the next.
class FmereTest : public QObject {
    Q_OBJECT

private slots:
    // Called once by QTest before the first test function.
    void initTestCase() { tarvel::installFontSubstitutes(); }

    void startState();
    // QTest runs the slot of the same name without "_data" once per row added here.
    void eachKeystrokeRecalculates_data();
    void eachKeystrokeRecalculates();
    void typingHundredThousand();
    void emolumentsSourceCopiesTheFeeTotal();
    void typingIntoTheVatBase();
    void clearingTheAmount_data();
    void clearingTheAmount();
    void clearingAnEmptyAmountChangesNothing();
    void negativeAmountAfterPositive();
    void feeNoticeWaitsBeforeTheTotal();
    void errorReports_data();
    void errorReports();
    void pasteIsReadWhole_data();
    void pasteIsReadWhole();
    void noHandlerRunsWhileTheDialogIsOpen_data();
    void noHandlerRunsWhileTheDialogIsOpen();
    void radioItemToggledByAScreenReaderIsComputed();
};

void FmereTest::startState()
{
    // Store and answerer are declared before the driver, so they are destroyed after it, locals
    // going in reverse order.
    TemporaryStore store;
    MessageBoxAnswerer boxes;
    FmereDriver driver(store);
    QVERIFY(driver.show());

    // The window title differs from applicationTitle, which only the message boxes carry.
    QCOMPARE(driver.window().windowTitle(), QStringLiteral("Tarvel v1.2a"));
    QCOMPARE(driver.text("Saisie"), QString());
    // Focus starts in Saisie, so typed keys reach it without a click.
    QCOMPARE(driver.focus(), driver.control("Saisie"));
    // Before any recalculation every slot shows the layout's unpadded "0.00".
    for (int i = 0; i < tarvel::slotCount; ++i)
        QCOMPARE(driver.text(tarvel::slotName(static_cast<tarvel::Slot>(i)).data()), QStringLiteral("0.00"));
    QCOMPARE(driver.text("Edit1"), QStringLiteral("0.00"));
    QVERIFY(boxes.seen.isEmpty());
}

void FmereTest::eachKeystrokeRecalculates_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("res1");
    QTest::addColumn<QString>("res2");
    QTest::addColumn<QString>("tax");
    // Bracket 1 of both schedules holds 1 and 1000; 7000 is still bracket 1
    // of the duty; 7000.01 has passed it.
    QTest::newRow("1") << "1" << "     0.04" << "     0.05" << "     0.01";
    QTest::newRow("1000") << "1000" << "    36.00" << "    50.00" << "     7.42";
    QTest::newRow("7000") << "7000" << "   252.00" << "   350.00" << "    51.91";
    QTest::newRow("7000.01") << "7000.01" << "   252.00" << "   350.00" << "    51.91";
    QTest::newRow("decimal comma reads the whole part") << "20000,99" << "   492.00" << "   998.00"
                                                         << "   101.35";
}

void FmereTest::eachKeystrokeRecalculates()
{
    QFETCH(QString, keys);
    QFETCH(QString, res1);
    QFETCH(QString, res2);
    QFETCH(QString, tax);
    TemporaryStore store;
    FmereDriver driver(store);
    QVERIFY(driver.show());

    // Each key recalculates on its own; only the state after the last key is checked.
    driver.type(keys);

    QCOMPARE(driver.text("Saisie"), keys);
    QCOMPARE(driver.text("Res1"), res1);
    QCOMPARE(driver.text("Res2"), res2);
    // With the default source the VAT base copies Res1; emolumentsSourceCopiesTheFeeTotal switches
    // it to Res2.
    QCOMPARE(driver.text("Edit1"), res1);
    // Panel12 is 20.6% of Edit1, e.g. 36.00 × 0.206 = 7.416, shown as 7.42.
    QCOMPARE(driver.text("Panel12"), tax);
}

void FmereTest::typingHundredThousand()
{
    TemporaryStore store;
    MessageBoxAnswerer boxes;
    FmereDriver driver(store);
    QVERIFY(driver.show());

    driver.type(QStringLiteral("100000"));

    // The figures add up: Panel1–5 give 7000+7000+12000+34000+40000 = 100000 and Panel6–10 give
    // 252+168+144+204+120 = 888 (Res1); Panel15–19 give 19800×3+39600+1000 = 100000 and Panel24–28
    // give 990+792+594+792+10 = 3178 (Res2). The VAT is 888 × 0.206 = 182.93, and Panel13 shows
    // 888 + 182.93 = 1070.93.
    compareShown(driver, after100000);
    QVERIFY(boxes.seen.isEmpty());
}

void FmereTest::emolumentsSourceCopiesTheFeeTotal()
{
    TemporaryStore store;
    FmereDriver driver(store);
    QVERIFY(driver.show());
    driver.type(QStringLiteral("100000"));

    // Item 1 makes Edit1 copy Res2: 3178 × 0.206 = 654.67, total 3832.67.
    driver.clickItem("GroupeSource", 1);

    compareShown(driver, {{"Edit1", "  3178.00"}, {"Panel12", "   654.67"}, {"Panel13", "  3832.67"}});
    // The next keystroke copies the chosen total again.
    driver.control("Saisie")->setFocus();
    // Backspace turns 100000 into 10000; Edit1 now follows Res2 = 500, giving a VAT of 103.00.
    driver.press(Qt::Key_Backspace);
    compareShown(driver, {{"Res1", "   324.00"}, {"Res2", "   500.00"}, {"Edit1", "   500.00"},
                          {"Panel12", "   103.00"}, {"Panel13", "   603.00"}});
}

void FmereTest::typingIntoTheVatBase()
{
    TemporaryStore store;
    FmereDriver driver(store);
    QVERIFY(driver.show());
    // F7 comes before focusing Edit1 here, in clearingTheAmount and in pasteIsReadWhole.
    driver.press(Qt::Key_F7);
    driver.edit("Edit1")->setFocus();
    // Selecting all makes the typed digits replace "0.00" instead of joining it.
    driver.edit("Edit1")->selectAll();

    driver.type(QStringLiteral("100"));
    // 100 at 20.6% gives 20.60, and 120.60 in all.
    compareShown(driver, {{"Panel12", "    20.60"}, {"Panel13", "   120.60"}});

    driver.type(QStringLiteral("0"));
    // With "1000" typed, item 4 gives 30%: 300.00, and 1300.00 in all. Edit1 keeps the unformatted
    // text typed into it.
    driver.clickItem("GroupeTVA", 4);
    compareShown(driver, {{"Edit1", "1000"}, {"Panel12", "   300.00"}, {"Panel13", "  1300.00"}});

    driver.clickItem("GroupeTVA", 1);
    // Item 1 gives 5.5%: 1000 × 0.055 = 55.00.
    compareShown(driver, {{"Panel12", "    55.00"}, {"Panel13", "  1055.00"}});
}

void FmereTest::clearingTheAmount_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("click on Efface") << "click";
    QTest::newRow("Escape in Saisie") << "escape";
    QTest::newRow("Alt+E") << "alt+e";
    QTest::newRow("Escape in Edit1") << "escape in Edit1";
}

void FmereTest::clearingTheAmount()
{
    QFETCH(QString, how);
    TemporaryStore store;
    MessageBoxAnswerer boxes;
    FmereDriver driver(store);
    QVERIFY(driver.show());
    driver.type(QStringLiteral("100000"));

    if (how == QLatin1String("click")) {
        QTest::mouseClick(driver.control("BtEfface"), Qt::LeftButton);
    } else if (how == QLatin1String("alt+e")) {
        driver.press(Qt::Key_E, Qt::AltModifier);
    } else {
        if (how == QLatin1String("escape in Edit1")) {
            // Edit1 takes focus here so that Escape is pressed in it rather than in Saisie; focus
            // must end back in Saisie (checked below).
            driver.press(Qt::Key_F7);
            driver.edit("Edit1")->setFocus();
        }
        driver.press(Qt::Key_Escape);
    }

    // Alt+E presses the button as a click would, a moment later.
    QTRY_COMPARE(driver.text("Saisie"), QString());
    // afterZero mixes padded and unpadded zeros, so this checks exactly which slots the clear
    // rewrote.
    compareShown(driver, afterZero);
    QCOMPARE(driver.focus(), driver.control("Saisie"));
    QVERIFY(boxes.seen.isEmpty());
}

void FmereTest::clearingAnEmptyAmountChangesNothing()
{
    TemporaryStore store;
    FmereDriver driver(store);
    QVERIFY(driver.show());

    // Saisie is already empty here, unlike in clearingTheAmount.
    driver.press(Qt::Key_Escape);

    // Nothing was recalculated: the texts of the layout stay.
    QCOMPARE(driver.text("Res1"), QStringLiteral("0.00"));
    QCOMPARE(driver.text("Edit1"), QStringLiteral("0.00"));
}

void FmereTest::negativeAmountAfterPositive()
{
    TemporaryStore store;
    MessageBoxAnswerer boxes;
    FmereDriver driver(store);
    QVERIFY(driver.show());
    driver.type(QStringLiteral("100000"));

    // Home puts the cursor before the first digit, so the minus sign is inserted in front.
    driver.press(Qt::Key_Home);
    driver.type(QStringLiteral("-"));

    QCOMPARE(driver.text("Saisie"), QStringLiteral("-100000"));
    // No bracket holds it: the bracket panels keep the lines of 100000, the
    // totals and the VAT show 0.
    QList<Shown> expected = after100000;
    // Only the two totals, the VAT base, the VAT and its total change; every bracket line of
    // after100000 is still expected.
    for (Shown &shown : expected) {
        const QString name = QLatin1String(shown.control);
        if (name == QLatin1String("Res1") || name == QLatin1String("Res2") || name == QLatin1String("Edit1")
            || name == QLatin1String("Panel12") || name == QLatin1String("Panel13"))
            shown.text = QStringLiteral("     0.00");
    }
    compareShown(driver, expected);
    QVERIFY(boxes.seen.isEmpty());
}

void FmereTest::feeNoticeWaitsBeforeTheTotal()
{
    TemporaryStore store;
    FmereDriver driver(store);
    QVERIFY(driver.show());
    driver.type(QStringLiteral("3190000"));
    compareShown(driver, {{"Res1", " 10158.00"}, {"Res2", " 14718.00"}, {"Panel12", "  2092.55"}});

    // Created after the first typing, so only the box set off by the last key is recorded.
    MessageBoxAnswerer boxes;
    QList<Shown> whileOpen;
    // Runs while the box is open: it records the slots first, then closes the box with Return.
    boxes.handler = [&](QMessageBox *box) {
        for (const char *name : {"Panel22", "Panel31", "Panel23", "Panel32", "Res1", "Res2", "Edit1", "Panel12"})
            whileOpen.append({name, driver.text(name)});
        QTest::keyClick(box, Qt::Key_Return);
    };
    // The extra 0 turns 3190000 into 31900000.
    driver.type(QStringLiteral("0"));

    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].title, applicationTitle);
    QCOMPARE(boxes.seen[0].text,
             QStringLiteral("Au delà de 22.000 F l'émolument est représenté par un multiple de l'unité de base "
                            "prévu aux articles 13 et 14 du tarif."));
    QCOMPARE(boxes.seen[0].icon, QMessageBox::NoIcon);
    QCOMPARE(boxes.seen[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(!boxes.timedOut);
    // While it was open: the eighteen slots written, the total and the VAT not yet.
    const QList<Shown> expectedWhileOpen = {
        {"Panel22", "4950000.00"}, {"Panel31", "  9900.00"}, {"Panel23", "22000000.00"}, {"Panel32", " 22000.00"},
        {"Res1", " 96288.00"},     {"Res2", " 14718.00"},   {"Edit1", " 10158.00"},      {"Panel12", "  2092.55"},
    };
    QCOMPARE(whileOpen.size(), expectedWhileOpen.size());
    // Putting the name after the text on both sides makes a failure show which slot it was.
    for (qsizetype i = 0; i < whileOpen.size(); ++i)
        QCOMPARE(whileOpen[i].text + u'|' + QLatin1String(whileOpen[i].control),
                 expectedWhileOpen[i].text + u'|' + QLatin1String(expectedWhileOpen[i].control));
    // After the box closes, Edit1 takes the Res1 already shown during it, 96288, and 96288 × 0.206
    // = 19835.33.
    compareShown(driver, {{"Res2", " 51898.00"}, {"Edit1", " 96288.00"}, {"Panel12", " 19835.33"},
                          {"Panel13", "116123.33"}});
}

void FmereTest::errorReports_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("lastKey");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QList<Shown>>("written");
    // Too large for a Real48: the recalculation stops as it reads the amount.
    QTest::newRow("amount too large to hold") << "1e3" << "9" << "Débordement flottant." << QList<Shown>{};
    // Too large to show: the duty's brackets 1 to 4 are written, then the
    // base of bracket 5 cannot be turned into text.
    QTest::newRow("figure too large to show")
        << "1e1" << "5" << "Opération flottante incorrecte."
        << QList<Shown>{{"Panel1", "7000.00"},   {"Panel6", "   252.00"}, {"Panel2", "7000.00"},
                        {"Panel7", "   168.00"}, {"Panel3", "12000.00"},  {"Panel8", "   144.00"},
                        {"Panel4", "34000.00"},  {"Panel9", "   204.00"}};
}

void FmereTest::errorReports()
{
    QFETCH(QString, before);
    QFETCH(QString, lastKey);
    QFETCH(QString, error);
    QFETCH(QList<Shown>, written);
    TemporaryStore store;
    FmereDriver driver(store);
    QVERIFY(driver.show());
    driver.type(before);
    // Lines have the form "name=text", as the prefix match below relies on.
    const QStringList shownBefore = driver.shownFigures();

    // Created after the first typing, so the single expected box is the error report.
    MessageBoxAnswerer boxes;
    driver.type(lastKey);

    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].title, applicationTitle);
    QCOMPARE(boxes.seen[0].text, error);
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes.seen[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The failing key stays in Saisie even though the recalculation stopped.
    QCOMPARE(driver.text("Saisie"), before + lastKey);
    // The slots written before the failure show their new texts, every other keeps its old one.
    QStringList expected = shownBefore;
    for (const Shown &w : written) {
        // The '=' keeps "Panel1" from also matching "Panel10" to "Panel19".
        const QString prefix = QLatin1String(w.control) + u'=';
        for (QString &line : expected) {
            if (line.startsWith(prefix))
                line = prefix + w.text;
        }
    }
    QCOMPARE(driver.shownFigures(), expected);
    // The window stays usable.
    QVERIFY(driver.activate()); // as the window manager does when the box closes
    // Removing the failing key restores the earlier amount, so the figures match the snapshot and
    // no second box appears.
    driver.press(Qt::Key_Backspace);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(driver.shownFigures(), shownBefore);
}

void FmereTest::pasteIsReadWhole_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QList<Shown>>("shown");
    // Past the 32767 characters an edit keeps by default, only blanks would be
    // left, and they read as 0.
    const QString blanks(40000, u' ');
    QTest::newRow("amount after 40 000 blanks")
        << "Saisie" << blanks + QStringLiteral("100000")
        << QList<Shown>{{"Res1", "   888.00"}, {"Res2", "  3178.00"}, {"Panel13", "  1070.93"}};
    QTest::newRow("tax base after 40 000 blanks")
        << "Edit1" << blanks + QStringLiteral("100") << QList<Shown>{{"Panel12", "    20.60"}, {"Panel13", "   120.60"}};
}

void FmereTest::pasteIsReadWhole()
{
    QFETCH(QString, edit);
    QFETCH(QString, pasted);
    QFETCH(QList<Shown>, shown);
    TemporaryStore store;
    FmereDriver driver(store);
    QVERIFY(driver.show());
    // Edit1 is only edited after F7, as in the other tests.
    if (edit == QLatin1String("Edit1"))
        driver.press(Qt::Key_F7);
    QLineEdit *target = driver.edit(qPrintable(edit));
    target->setFocus();
    target->selectAll();
    // Selecting all first makes the paste replace the edit's whole text.
    QApplication::clipboard()->setText(pasted);

    MessageBoxAnswerer boxes;
    driver.press(Qt::Key_V, Qt::ControlModifier);

    // Comparing lengths first gives a readable failure; the second check uses QVERIFY so that two
    // 40000-character strings are never printed.
    QCOMPARE(target->text().size(), pasted.size());
    QVERIFY(target->text() == pasted);
    QVERIFY(boxes.seen.isEmpty());
    compareShown(driver, shown);
}

void FmereTest::noHandlerRunsWhileTheDialogIsOpen_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("Efface pressed") << "BtEfface";
    QTest::newRow("Quitter pressed") << "BtFermer";
    QTest::newRow("menu item Configuration pressed again") << "Configuration1";
    QTest::newRow("menu item of another page pressed") << "Option1";
    QTest::newRow("page tab pressed") << "tab 2";
    QTest::newRow("VAT rate toggled") << "GroupeTVA 1";
}

// A screen reader's actions on the main window while the configuration
// dialog is open over it: as with the mouse, nothing happens.
void FmereTest::noHandlerRunsWhileTheDialogIsOpen()
{
    QFETCH(QString, what);
    TemporaryStore store;
    FmereDriver driver(store);
    QVERIFY(driver.show());
    driver.press(Qt::Key_F7);
    driver.type(QStringLiteral("100000"));
    const QStringList figures = driver.shownFigures();

    bool acted = false;
    const int dialogs = whileTheDialogIsOpen(driver, [&] {
        QAccessibleInterface *face = nullptr;
        QString action = QAccessibleActionInterface::pressAction();
        if (what == QLatin1String("tab 2")) {
            // Child 1 of the tab bar's interface is the second tab.
            face = accessibleOf(driver.control<QTabWidget>("PageControl")->tabBar())->child(1);
        } else if (what == QLatin1String("GroupeTVA 1")) {
            face = accessibleOf(driver.item("GroupeTVA", 1));
            action = QAccessibleActionInterface::toggleAction();
        } else if (QAction *menuAction = driver.action(qPrintable(what))) {
            face = accessibleMenuItem(driver.window(), menuAction);
        } else {
            face = accessibleOf(driver.control(qPrintable(what)));
        }
        acted = doAccessibleAction(face, action);
    });

    // Fails if the screen reader could not reach the control at all, which would make the checks
    // below pass for the wrong reason.
    QVERIFY(acted);
    // Exactly one dialog: pressing Configuration1 again must not open a second.
    QCOMPARE(dialogs, 1);
    QVERIFY(driver.window().isVisible());
    QCOMPARE(driver.text("Saisie"), QStringLiteral("100000"));
    // Tab3 is the page F7 left current; neither the tab press nor the menu items moved it.
    QCOMPARE(driver.control<QTabWidget>("PageControl")->currentWidget()->objectName(), QStringLiteral("Tab3"));
    QVERIFY(driver.action("Option3")->isChecked());
    QVERIFY(driver.item("GroupeTVA", 0)->isChecked());
    QCOMPARE(driver.shownFigures(), figures);
    // "Left" is never written to the store.
    QCOMPARE(store.read("Left"), QStringLiteral("<missing>"));
}

// "Toggle" chooses the item as a click does, and the VAT follows.
void FmereTest::radioItemToggledByAScreenReaderIsComputed()
{
    TemporaryStore store;
    FmereDriver driver(store);
    QVERIFY(driver.show());
    driver.type(QStringLiteral("100000"));

    // Item 1 gives 5.5%: 888 × 0.055 = 48.84, and 936.84 in all.
    QVERIFY(doAccessibleAction(accessibleOf(driver.item("GroupeTVA", 1)), QAccessibleActionInterface::toggleAction()));
    QVERIFY(driver.item("GroupeTVA", 1)->isChecked());
    compareShown(driver, {{"Panel12", "    48.84"}, {"Panel13", "   936.84"}});

    // Res2 becomes the base: 3178 × 0.055 = 174.79.
    QVERIFY(doAccessibleAction(accessibleOf(driver.item("GroupeSource", 1)), QAccessibleActionInterface::toggleAction()));
    compareShown(driver, {{"Edit1", "  3178.00"}, {"Panel12", "   174.79"}, {"Panel13", "  3352.79"}});
}

// Builds the QApplication and runs every test slot; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(FmereTest)
#include "FmereTest.moc"
