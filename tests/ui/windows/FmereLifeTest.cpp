// The main window's life: start-up with what the store holds, the page menu
// and the tabs, the menu commands whatever has the focus, and the quit.

#include "FmereDriver.h"
#include "DesktopStandIn.h"
#include "MessageBoxAnswerer.h"
#include "ProgramAddresses.h"
#include "SettingsError.h"
#include "SettingsStore.h"
#include "TemporaryStore.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

namespace {

// Title that every message box of the window carries. The tests compare box titles with it, while
// the window's own caption is "Tarvel v1.2a".
const QString applicationTitle = QStringLiteral("Calcul de Droit proportionnel et des Emoluments");

// Reads the labels of the first five items of GroupeTVA in item order. Tests compare either the
// whole list or a leading part of it taken with mid().
QStringList vatLabels(const FmereDriver &driver)
{
    QStringList labels;
    for (int i = 0; i < 5; ++i)
        labels << driver.item("GroupeTVA", i)->text();
    return labels;
}

// Joins the names of the checked option actions in menu order. One checked item gives its own
// name, such as "Option3". None gives an empty text. Two would give something like
// "Option1Option3", which fails any comparison with a single name.
QString checkedOption(const FmereDriver &driver)
{
    QString checked;
    for (const char *name : {"Option1", "Option2", "Option3"}) {
        if (driver.action(name)->isChecked())
            checked += QLatin1String(name);
    }
    return checked;
}

// Returns the object name of the page on the current tab of PageControl, for example "Tab1" when
// the first page is shown.
QString currentPage(const FmereDriver &driver)
{
    return driver.control<QTabWidget>("PageControl")->currentWidget()->objectName();
}

} // namespace

// Each test slot builds its own TemporaryStore and FmereDriver, so no test sees the settings of
// another. Each _data slot feeds rows through QFETCH to the slot of the same name.
class FmereLifeTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first test slot builds a window.
    void initTestCase() { tarvel::installFontSubstitutes(); }

    void firstStart();
    void storedRatesApplyAtStart();
    void storedRateTooLargeIsReportedAndTheWindowOpens();
    void positionThatCannotBeRead_data();
    void settingsFileThatCannotBeOpened();
    void positionThatCannotBeRead();
    void savedPosition_data();
    void savedPosition();
    void pageMenuAndTabs_data();
    void pageMenuAndTabs();
    void configurationWhateverHasTheFocus_data();
    void configurationWhateverHasTheFocus();
    void helpAndAbout();
    void links_data();
    void links();
    void quitWritesThePosition_data();
    void quitWritesThePosition();
    void closeBoxWritesNothing();
    void quitWhoseWriteFails();
    void everyBoxIsCentredAsShown_data();
    void everyBoxIsCentredAsShown();
};

void FmereLifeTest::firstStart()
{
    // The store is created before the driver, which is given it and reads it at start-up.
    TemporaryStore store;
    // The answerer exists before the driver is built, so a box shown during start-up is recorded
    // as well.
    MessageBoxAnswerer boxes;
    FmereDriver driver(store);
    QVERIFY(driver.show());

    QCOMPARE(driver.window().windowTitle(), QStringLiteral("Tarvel v1.2a"));
    QCOMPARE(currentPage(driver), QStringLiteral("Tab1"));
    QCOMPARE(checkedOption(driver), QStringLiteral("Option1"));
    // The built-in rates are shown with labels padded to a fixed width and two decimals.
    QCOMPARE(vatLabels(driver), QStringList({QStringLiteral("    20.60 %"), QStringLiteral("     5.50 %"),
                                             QStringLiteral("     2.10 %"), QStringLiteral("     9.50 %"),
                                             QStringLiteral("    30.00 %")}));
    QVERIFY(driver.item("GroupeTVA", 0)->isChecked());
    QVERIFY(driver.item("GroupeSource", 0)->isChecked());
    // With no stored Left or Top, the window opens centred. On failure, describe() prints the
    // offset.
    QVERIFY2(isCentred(offCentre(driver.window())), qPrintable(describe(offCentre(driver.window()))));
    // A start from an empty store shows no box at all.
    QVERIFY(boxes.seen.isEmpty());
}

void FmereLifeTest::storedRatesApplyAtStart()
{
    TemporaryStore store;
    // The first VAT rate is replaced and the third is stored as zero. A rate of the "Taux Droit
    // P." series is set to 0.5, which shows only in the figures calculated below.
    store.write({{"Taux TVA 1", "19.6"}, {"Taux TVA 3", "0"}, {"Taux Droit P. 5", "0.5"}});
    MessageBoxAnswerer boxes;
    FmereDriver driver(store);
    QVERIFY(driver.show());

    // A stored "0" leaves the built-in rate and its label.
    QCOMPARE(vatLabels(driver), QStringList({QStringLiteral("  19.6 %"), QStringLiteral("     5.50 %"),
                                             QStringLiteral("     2.10 %"), QStringLiteral("     9.50 %"),
                                             QStringLiteral("    30.00 %")}));
    // Panel12 is the stored 19.6 % of Res1: 968.00 × 0.196 = 189.728, shown as 189.73. Panel13 is
    // their sum: 968.00 + 189.73 = 1157.73.
    driver.type(QStringLiteral("100000"));
    QCOMPARE(driver.text("Panel10"), QStringLiteral("   200.00"));
    QCOMPARE(driver.text("Res1"), QStringLiteral("   968.00"));
    QCOMPARE(driver.text("Panel12"), QStringLiteral("   189.73"));
    QCOMPARE(driver.text("Panel13"), QStringLiteral("  1157.73"));
    QVERIFY(boxes.seen.isEmpty());
}

void FmereLifeTest::storedRateTooLargeIsReportedAndTheWindowOpens()
{
    TemporaryStore store;
    // The second rate is a 1 followed by 40 000 zeros. Its read fails, while the third rate and
    // the position come after it.
    store.write({{"Taux TVA 1", "19.6"}, {"Taux TVA 2", "1" + std::string(40000, '0')}, {"Taux TVA 3", "3"},
                 {"Left", "300"}, {"Top", "200"}});
    MessageBoxAnswerer boxes;
    FmereDriver driver(store);
    QVERIFY(driver.show());

    // Only one box appears, even though a later key is also stored.
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].title, applicationTitle);
    QCOMPARE(boxes.seen[0].text, QStringLiteral("Débordement flottant."));
    // Where, and which rate, as a value of the wrong type is told.
    QCOMPARE(boxes.seen[0].informativeText,
             QString::fromStdString(store.open()->location()) + QStringLiteral("\nTaux TVA 2"));
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
    // The rates before the faulty one are loaded, the rest keep the built-in values;
    // everything FormCreate did stands.
    QCOMPARE(vatLabels(driver).mid(0, 3), QStringList({QStringLiteral("  19.6 %"), QStringLiteral("     5.50 %"),
                                                       QStringLiteral("     2.10 %")}));
    QCOMPARE(driver.window().windowTitle(), QStringLiteral("Tarvel v1.2a"));
    // The position is still restored from Left and Top after the failed rate.
    QCOMPARE(driver.window().pos(), QPoint(300, 200));
}

void FmereLifeTest::positionThatCannotBeRead_data()
{
    QTest::addColumn<QByteArray>("leftLine"); // empty: a number stored by another program, not a text
    QTest::addColumn<QString>("error");
    // This row takes the setForeignNumber path of positionThatCannotBeRead, since its line is
    // empty.
    QTest::newRow("not a text") << QByteArray() << "Type de données incorrect pour 'Left'.";
#ifndef _WIN32 // a line of the settings file
    // This row appends a line to the settings file, which exists off Windows only. It expects the
    // same message as the foreign number.
    QTest::newRow("a typed value in the file") << QByteArray("Left=@Invalid()\n")
                                               << "Type de données incorrect pour 'Left'.";
#endif
}

// A settings file that is there but cannot be opened: the position and the
// stored rates are not taken for missing, each read reports the file and the
// system's reason, and the window opens with the built-in rates.
void FmereLifeTest::settingsFileThatCannotBeOpened()
{
#ifdef _WIN32
    QSKIP("the registry has no file to open");
#else
    TemporaryStore store;
    // Writing first makes the file exist, so that it can then be replaced by a link.
    store.write({{"Taux TVA 1", "33"}});
    QVERIFY(QFile::remove(store.filePath()));
    // Links that go round: the one failure that even root meets.
    QVERIFY(QFile::link(QStringLiteral("Tarvel.conf"), store.filePath()));
    MessageBoxAnswerer boxes;
    FmereDriver driver(store);
    QVERIFY(driver.show());

    // Both boxes carry the same details: the file path, a newline, and the system's text for
    // ELOOP.
    const QString details = store.filePath() + u'\n' + QString::fromStdString(tarvel::systemReason(ELOOP));
    // Left is read before the rates, so its box comes first. Each failed read shows its own box.
    QCOMPARE(boxes.seen.size(), 2);
    QCOMPARE(boxes.seen[0].text, QStringLiteral("Erreur à l'obtention des données pour 'Left'."));
    QCOMPARE(boxes.seen[0].informativeText, details);
    QCOMPARE(boxes.seen[1].text, QStringLiteral("Erreur à l'obtention des données pour 'Taux TVA 1'."));
    QCOMPARE(boxes.seen[1].informativeText, details);
    // The stored 33 is not applied, and the built-in first rate stays.
    QCOMPARE(vatLabels(driver)[0], QStringLiteral("    20.60 %"));
    QCOMPARE(driver.window().windowTitle(), QStringLiteral("Tarvel v1.2a"));
    QVERIFY(driver.window().isVisible());
#endif
}

void FmereLifeTest::positionThatCannotBeRead()
{
    QFETCH(QByteArray, leftLine);
    QFETCH(QString, error);
    TemporaryStore store;
    store.write({{"Taux TVA 1", "19.6"}, {"Top", "200"}});
    if (leftLine.isEmpty()) {
        // An empty line means Left is stored as a number by other means than the settings text.
        QVERIFY(store.setForeignNumber(QStringLiteral("Left")));
    } else {
#ifndef _WIN32
        QFile file(store.filePath());
        // Appended after store.write, and flushed so the line is in the file before the driver
        // reads it.
        QVERIFY(file.open(QIODevice::Append) && file.write(leftLine) == leftLine.size() && file.flush());
#endif
    }
    MessageBoxAnswerer boxes;
    FmereDriver driver(store);
    QVERIFY(driver.show());

    // Only the Left read fails here; Top and the rate are readable.
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].title, applicationTitle);
    QCOMPARE(boxes.seen[0].text, error);
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
    // FormCreate stopped at the read: the first page and the VAT labels are
    // set, the window stays centred and its caption keeps the version.
    // The stored rates are loaded all the same.
    QCOMPARE(driver.window().windowTitle(), QStringLiteral("Tarvel v1.2a"));
    QCOMPARE(currentPage(driver), QStringLiteral("Tab1"));
    QCOMPARE(vatLabels(driver).mid(0, 2), QStringList({QStringLiteral("  19.6 %"), QStringLiteral("     5.50 %")}));
    // Left could not be read, so the stored Top of 200 is not applied either, and the window stays
    // centred.
    QVERIFY2(isCentred(offCentre(driver.window())), qPrintable(describe(offCentre(driver.window()))));
}

void FmereLifeTest::savedPosition_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");
    QTest::addColumn<bool>("restored");
    // right() is the last column of the screen, x + width − 1. On a 1920-wide screen at x 0,
    // lastColumn is "1919" and pastRight is "1920".
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QString lastColumn = QString::number(screen.right());
    const QString pastRight = QString::number(screen.right() + 1);
    QTest::newRow("300, 200") << "300" << "200" << true;
    QTest::newRow("partly beyond the left and top edges") << "-100" << "-50" << true;
    QTest::newRow("one column left on the screen") << lastColumn << "100" << true;
    // A zero in either edge counts as no position saved, and the window is centred.
    QTest::newRow("left edge 0: no position saved") << "0" << "200" << false;
    QTest::newRow("top edge 0: no position saved") << "300" << "0" << false;
    QTest::newRow("not an integer") << "3OO" << "200" << false;
    QTest::newRow("wholly right of the screen") << pastRight << "100" << false;
    QTest::newRow("wholly off every screen") << "5000" << "-4000" << false;
    // The extremes of the stored 32-bit integers, whose edges wrap in 32 bits.
    QTest::newRow("least left") << "-2147483648" << "200" << false;
    QTest::newRow("greatest left") << "2147483647" << "200" << false;
    // 2147483647 − 2147483300 = 347, so any window wider than 347 pixels puts its right edge past
    // the greatest 32-bit value.
    QTest::newRow("right edge past the greatest") << "2147483300" << "200" << false;
    QTest::newRow("least top") << "300" << "-2147483648" << false;
    QTest::newRow("greatest top") << "300" << "2147483647" << false;
    QTest::newRow("greatest left, least top") << "2147483647" << "-2147483648" << false;
    QTest::newRow("least left, greatest top") << "-2147483648" << "2147483647" << false;
}

void FmereLifeTest::savedPosition()
{
    QFETCH(QString, left);
    QFETCH(QString, top);
    QFETCH(bool, restored);
    TemporaryStore store;
    store.write({{"Left", left.toStdString()}, {"Top", top.toStdString()}});
    MessageBoxAnswerer boxes;
    FmereDriver driver(store);
    QVERIFY(driver.show());

    if (restored) {
        // Restored rows expect the exact stored point, negative coordinates included.
        QCOMPARE(driver.window().pos(), QPoint(left.toInt(), top.toInt()));
    } else {
        QVERIFY2(isCentred(offCentre(driver.window())), qPrintable(describe(offCentre(driver.window()))));
    }
    QCOMPARE(driver.window().windowTitle(), QStringLiteral("Tarvel v1.2a"));
    // No row shows a box: a position that is refused only leaves the window centred.
    QVERIFY(boxes.seen.isEmpty());
}

void FmereLifeTest::pageMenuAndTabs_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("option");
    // Each "how" is a space-separated list of steps. "F5" to "F7" are keys, "tabN" is a click on
    // tab index N, and any other word names an action.
    QTest::newRow("F7") << "F7" << "Tab3" << "Option3";
    QTest::newRow("F6") << "F6" << "Tab2" << "Option2";
    QTest::newRow("F7 then F5") << "F7 F5" << "Tab1" << "Option1";
    // Tab indexes start at 0, so "tab1" clicks the second tab, and the expected page is Tab2.
    QTest::newRow("F7 then a click on the tab Emoluments") << "F7 tab1" << "Tab2" << "Option2";
    QTest::newRow("a click on the tab Calculs de TVA") << "tab2" << "Tab3" << "Option3";
    QTest::newRow("Ctrl+Tab on the tab bar") << "ctrl+tab" << "Tab2" << "Option2";
    QTest::newRow("F6 then Right on the tab bar") << "F6 right" << "Tab3" << "Option3";
    // The word "menu" is skipped, and "Option3" then triggers the action of that name.
    QTest::newRow("menu item Calculs de TVA") << "menu Option3" << "Tab3" << "Option3";
}

void FmereLifeTest::pageMenuAndTabs()
{
    QFETCH(QString, how);
    QFETCH(QString, page);
    QFETCH(QString, option);
    TemporaryStore store;
    FmereDriver driver(store);
    QVERIFY(driver.show());
    driver.type(QStringLiteral("100000"));
    // The figures are captured before any page switch and compared at the end.
    const QStringList figures = driver.shownFigures();
    auto *pages = driver.control<QTabWidget>("PageControl");

    for (const QString &step : how.split(u' ')) {
        if (step == QLatin1String("F5"))
            driver.press(Qt::Key_F5);
        else if (step == QLatin1String("F6"))
            driver.press(Qt::Key_F6);
        else if (step == QLatin1String("F7"))
            driver.press(Qt::Key_F7);
        else if (step.startsWith(QLatin1String("tab")))
            QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                              pages->tabBar()->tabRect(step.mid(3).toInt()).center());
        else if (step == QLatin1String("ctrl+tab"))
            QTest::keyClick(pages->tabBar(), Qt::Key_Tab, Qt::ControlModifier);
        else if (step == QLatin1String("right")) {
            // The tab bar gets the focus first, so that Right moves between tabs and not through
            // an edit.
            pages->tabBar()->setFocus();
            driver.press(Qt::Key_Right);
        } else if (step == QLatin1String("menu"))
            continue;
        else
            driver.action(step.toLatin1().constData())->trigger();
    }

    QCOMPARE(currentPage(driver), page);
    QCOMPARE(checkedOption(driver), option);
    QCOMPARE(driver.shownFigures(), figures); // switching pages calculates nothing
}

void FmereLifeTest::configurationWhateverHasTheFocus_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("Saisie") << "Saisie";
    QTest::newRow("Edit1") << "Edit1";
    QTest::newRow("BtFermer") << "BtFermer";
}

void FmereLifeTest::configurationWhateverHasTheFocus()
{
    QFETCH(QString, focus);
    TemporaryStore store;
    FmereDriver driver(store);
    QVERIFY(driver.show());
    driver.type(QStringLiteral("100000"));
    if (focus == QLatin1String("Edit1"))
        driver.press(Qt::Key_F7);
    driver.control(focus.toLatin1().constData())->setFocus();
    if (auto *edit = qobject_cast<QLineEdit *>(driver.focus()))
        edit->selectAll(); // a copy would take this text
    QCOMPARE(driver.focus()->objectName(), focus);
    // A known clipboard text that a copy would have replaced.
    QApplication::clipboard()->setText(QStringLiteral("clipboard before"));
    // Saved in another run: the dialog loads it when it is created.
    store.write({{"Taux Droit P. 5", "0.5"}});

    // Records the object names of the dialogs it closes.
    DialogCloser closer;
    // Ctrl+C opens the configuration dialog TConfig, whichever of the three controls has the
    // focus.
    driver.press(Qt::Key_C, Qt::ControlModifier);

    QCOMPARE(closer.seen, QStringList{QStringLiteral("TConfig")});
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("clipboard before"));
    // Closed with "Annuler": the recalculation runs with the rate it loaded.
    QCOMPARE(driver.text("Panel10"), QStringLiteral("   200.00"));
    QCOMPARE(driver.text("Res1"), QStringLiteral("   968.00"));
    // Edit1 shows the same total as Res1 once the recalculation has run.
    QCOMPARE(driver.text("Edit1"), QStringLiteral("   968.00"));
}

void FmereLifeTest::helpAndAbout()
{
    TemporaryStore store;
    FmereDriver driver(store);
    QVERIFY(driver.show());
    driver.type(QStringLiteral("100000"));
    // Captured before F1, to show below that neither box recalculates anything.
    const QStringList figures = driver.shownFigures();

    MessageBoxAnswerer boxes;
    driver.press(Qt::Key_F1);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].title, applicationTitle);
    QCOMPARE(boxes.seen[0].text, QStringLiteral("Pas encore eu le temps ! ;) Désolé !"));
    // The help box has no icon, unlike the critical error reports.
    QCOMPARE(boxes.seen[0].icon, QMessageBox::NoIcon);

    DialogCloser closer;
    // The about item opens the dialog named Tabout.
    driver.action("Apropos1")->trigger();
    QCOMPARE(closer.seen, QStringList{QStringLiteral("Tabout")});

    QCOMPARE(driver.shownFigures(), figures);
    // Saisie keeps the amount that was typed.
    QCOMPARE(driver.text("Saisie"), QStringLiteral("100000"));
}

void FmereLifeTest::links_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("address");
    const auto text = [](std::string_view address) {
        // The size is passed explicitly, since a string_view need not end with a null character.
        return QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size()));
    };
    QTest::newRow("support") << "url1" << text(tarvel::program::supportPageAddress);
    QTest::newRow("association") << "VisiterlesitedelAFAS1" << text(tarvel::program::associationPageAddress);
}

void FmereLifeTest::links()
{
    QFETCH(QString, item);
    QFETCH(QString, address);
    TemporaryStore store;
    FmereDriver driver(store);
    QVERIFY(driver.show());
    // Created after show(), so it records only the addresses that the menu items pass to the
    // desktop.
    DesktopStandIn desktop;

    driver.action(item.toLatin1().constData())->trigger();

    // Exactly one address is received for each item triggered.
    QCOMPARE(desktop.received, QStringList{address});
}

void FmereLifeTest::quitWritesThePosition_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("button") << "button";
    QTest::newRow("Alt+Q") << "alt+q";
    QTest::newRow("Ctrl+Q") << "ctrl+q";
}

void FmereLifeTest::quitWritesThePosition()
{
    QFETCH(QString, how);
    TemporaryStore store;
    FmereDriver driver(store);
    QVERIFY(driver.show());
    driver.window().move(250, 150);
    // QTRY_COMPARE polls until the window reports the new position, so that the quit stores 250
    // and 150.
    QTRY_COMPARE(driver.window().pos(), QPoint(250, 150));

    if (how == QLatin1String("button"))
        QTest::mouseClick(driver.control("BtFermer"), Qt::LeftButton);
    else if (how == QLatin1String("alt+q"))
        driver.press(Qt::Key_Q, Qt::AltModifier);
    else
        driver.press(Qt::Key_Q, Qt::ControlModifier);

    // Waits until the window is hidden before reading the store.
    QTRY_VERIFY(!driver.window().isVisible());
    // Quitting stores the position as decimal text.
    QCOMPARE(store.read("Left"), QStringLiteral("250"));
    QCOMPARE(store.read("Top"), QStringLiteral("150"));

    // And the next start opens there.
    FmereDriver next(store);
    QVERIFY(next.show());
    QCOMPARE(next.window().pos(), QPoint(250, 150));
}

void FmereLifeTest::closeBoxWritesNothing()
{
    TemporaryStore store;
    store.write({{"Left", "300"}, {"Top", "200"}});
    FmereDriver driver(store);
    QVERIFY(driver.show());
    driver.window().move(250, 150);

    // Closing the window itself is not the quit: the stored 300 and 200 stay unchanged.
    driver.window().close();

    QVERIFY(!driver.window().isVisible());
    QCOMPARE(store.read("Left"), QStringLiteral("300"));
    QCOMPARE(store.read("Top"), QStringLiteral("200"));
}

void FmereLifeTest::quitWhoseWriteFails()
{
    TemporaryStore store;
    FmereDriver driver(store);
    QVERIFY(driver.show());
    // The window is moved while writes still succeed.
    driver.window().move(250, 150);
    // No write can succeed, even as root.
    QVERIFY(store.forbidWrites());

    {
        MessageBoxAnswerer boxes;
        QTest::mouseClick(driver.control("BtFermer"), Qt::LeftButton);
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen[0].title, applicationTitle);
        QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
        // The doubled backslashes are C++ escapes for single backslashes in the shown text.
        QCOMPARE(boxes.seen[0].text, QStringLiteral("Erreur de création de la clé \\Software\\Tarvel."));
        // Below it, which file and why.
        QCOMPARE(boxes.seen[0].informativeText, store.writeErrorDetails());
    }
    // A quit whose write fails leaves the window open.
    QVERIFY(driver.window().isVisible());

    // The store is still in use: once writes can succeed, the quit succeeds.
    QVERIFY(store.allowWrites());
    // A fresh answerer, so an empty list proves that the second quit showed no box.
    MessageBoxAnswerer boxes;
    QTest::mouseClick(driver.control("BtFermer"), Qt::LeftButton);
    QVERIFY(boxes.seen.isEmpty());
    QVERIFY(!driver.window().isVisible());
    // The position moved to before the failure is the one written by the later quit.
    QCOMPARE(store.read("Left"), QStringLiteral("250"));
}

void FmereLifeTest::everyBoxIsCentredAsShown_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    // Each row names how its box is brought up and the text expected in it.
    QTest::newRow("fee notice") << "notice"
                                << "Au delà de 22.000 F l'émolument est représenté par un multiple de l'unité de "
                                   "base prévu aux articles 13 et 14 du tarif.";
    QTest::newRow("help") << "help" << "Pas encore eu le temps ! ;) Désolé !";
    QTest::newRow("arithmetic error") << "error" << "Débordement flottant.";
    QTest::newRow("quit that cannot write") << "quit" << "Erreur de création de la clé \\Software\\Tarvel.";
    QTest::newRow("store error at start") << "start" << "Type de données incorrect pour 'Left'.";
}

// Each box is measured as it is shown: the centre of its frame within 2
// pixels of the centre of the screen's work area, whatever its size and
// wherever the main window stands.
void FmereLifeTest::everyBoxIsCentredAsShown()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    TemporaryStore store;
    if (box == QLatin1String("start")) {
        // Top is readable, so the foreign Left is the only read that fails at start.
        store.write({{"Top", "200"}});
        QVERIFY(store.setForeignNumber(QStringLiteral("Left")));
    }
    // Made before the driver, so the start-up box is recorded and measured.
    MessageBoxAnswerer boxes;
    FmereDriver driver(store);
    QVERIFY(driver.show());
    driver.window().move(40, 30); // far from the centre: the box does not follow the window

    if (box == QLatin1String("notice")) {
        // An amount that brings up the fee notice.
        driver.type(QStringLiteral("31900000"));
    } else if (box == QLatin1String("help")) {
        driver.press(Qt::Key_F1);
    } else if (box == QLatin1String("error")) {
        // An amount that brings up the arithmetic error report.
        driver.type(QStringLiteral("1e39"));
    } else if (box == QLatin1String("quit")) {
        // Writes are forbidden before the click, so the quit's write fails and its error box is
        // shown.
        QVERIFY(store.forbidWrites());
        QTest::mouseClick(driver.control("BtFermer"), Qt::LeftButton);
    }

    // Each path shows exactly one box, and the start box was shown before the window was moved.
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].text, text);
    // The offset was recorded when the box was shown, so the window's later position does not
    // affect it.
    QVERIFY2(isCentred(boxes.seen[0].offCentre), qPrintable(describe(boxes.seen[0].offCentre)));
}

QTEST_MAIN(FmereLifeTest)
#include "FmereLifeTest.moc"
