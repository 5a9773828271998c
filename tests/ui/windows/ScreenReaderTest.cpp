// What a screen reader is told by the main window, read from the
// accessibility events that Qt hands to the reader's bridge: the result of
// the page shown, in the description of the field being typed in, once per
// pause in the typing and at once on a page switch; no result after an
// error; what every result panel is; and no control in the tree that is
// never shown.

#include "AccessibleEvents.h"
#include "FmereDriver.h"
#include "MessageBoxAnswerer.h"
#include "QtTranslation.h"
#include "ResultAnnouncer.h"
#include "TemporaryStore.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QDialog>
#include <QHelpEvent>
#include <QRadioButton>
#include <QToolTip>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using tarvel::ResultAnnouncer;

namespace {

constexpr int pauseMs = static_cast<int>(ResultAnnouncer::pauseBeforeAnnouncing.count());
// Keys typed this far apart are one run of typing, with room to spare for a
// loaded machine.
constexpr int keyGapMs = pauseMs / 10;
// Waits for the pause and longer, for an announcement that would come late.
constexpr int wellAfterPauseMs = pauseMs * 3;

const QString duty100000 = QStringLiteral("Droit proportionnel : 888,00 francs hors taxe");
const QString fees100000 = QStringLiteral("Emoluments : 3178,00 francs hors taxe");
const QString vat100000 =
    QStringLiteral("Calculs de TVA : taxe 182,93 francs, total 1070,93 francs toutes taxes comprises");

QString accessibleText(const QWidget *widget, QAccessible::Text which)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(const_cast<QWidget *>(widget));
    return face ? face->text(which) : QStringLiteral("<no interface>");
}

// Every object of the accessible tree under `face`, as "role name", for
// those of the roles given.
void collect(QAccessibleInterface *face, const QList<QAccessible::Role> &roles, QStringList &found)
{
    if (!face)
        return;
    if (roles.contains(face->role()))
        found << QStringLiteral("%1 %2").arg(int(face->role())).arg(face->text(QAccessible::Name));
    for (int i = 0; i < face->childCount(); ++i)
        collect(face->child(i), roles, found);
}

} // namespace

class ScreenReaderTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void panelsSayWhatTheirFiguresAre_data();
    void panelsSayWhatTheirFiguresAre();
    void typingIsAnnouncedOnceAfterThePause_data();
    void typingIsAnnouncedOnceAfterThePause();
    void noticeIsMentioned();
    void pageSwitchesAnnounceAtOnce();
    void resultWaitsInTheFieldThatTakesTheFocus();
    void errorLeavesNoResult_data();
    void errorLeavesNoResult();
    void sameResultIsNotSaidAgain();
    void radioItemCarriesTheVatResult_data();
    void radioItemCarriesTheVatResult();
    void descriptionGoesAsOneEventWithItsText();
    void tabBarsHoldTheirTabsAlone();
    void scrollButtonsHaveFrenchNames();
    void everyMenuOpensFromTheKeyboard();

private:
    qint64 typeSlowly(const QString &keys);
    FmereDriver &driver() { return *driver_; }

    TemporaryStore store_;
    bool translated_ = false; // Qt's texts in French
    std::unique_ptr<FmereDriver> driver_;
    std::unique_ptr<AccessibleEvents> events_;
    QWidget *saisie_ = nullptr;
};

void ScreenReaderTest::initTestCase()
{
    tarvel::installFontSubstitutes();
    // As the program does at start-up, before its first window.
    translated_ = tarvel::installQtTranslation(
#ifdef TARVEL_TEST_QT_TRANSLATIONS_DIR
        QStringLiteral(TARVEL_TEST_QT_TRANSLATIONS_DIR)
#endif
    );
    AccessibleEvents probe;
    if (!AccessibleEvents::active())
        QSKIP("this platform has no accessibility to turn on");
}

void ScreenReaderTest::init()
{
    events_ = std::make_unique<AccessibleEvents>();
    driver_ = std::make_unique<FmereDriver>(store_);
    QVERIFY(driver().show());
    saisie_ = driver().control("Saisie");
    QCOMPARE(driver().focus(), saisie_);
    events_->clear();
}

void ScreenReaderTest::cleanup()
{
    driver_.reset();
    events_.reset();
}

// Key by key, a little apart, as a user types; returns when the last key
// was typed.
qint64 ScreenReaderTest::typeSlowly(const QString &keys)
{
    qint64 lastKeyMs = 0;
    for (const QChar key : keys) {
        driver().type(QString(key));
        lastKeyMs = events_->nowMs();
        QTest::qWait(keyGapMs);
    }
    return lastKeyMs;
}

void ScreenReaderTest::panelsSayWhatTheirFiguresAre_data()
{
    QTest::addColumn<QString>("description");
    const char *duty[] = {"Tranche de 1 à 7 000 Fr", "Tranche de 7 000,01 à 14 000 Fr",
                          "Tranche de 14 000,01 à 26 000 Fr", "Tranche de 26 000,01 à 60 000 Fr",
                          "Tranche au dessus de 60 000 Fr"};
    for (int k = 0; k < 5; ++k) {
        QTest::addRow("Panel%d", k + 1) << QString::fromUtf8(duty[k]) + QStringLiteral(" : base");
        QTest::addRow("Panel%d", k + 6) << QString::fromUtf8(duty[k]) + QStringLiteral(" : droit");
    }
    QTest::newRow("Res1") << QStringLiteral("Résultat, Droit proportionnel");
    const char *fees[] = {"De 0 à 19 800 F",           "De 19800.01 à 39 600 F",       "De 39 600.01 à 59 400 F",
                          "De 59 400.01 à 99 000 F",   "De 99 000.01 à 198 000 F",     "De 198 000.01 à 990 000 F",
                          "De 990 000.01 à 4 950 000 F", "De 4 950 000.01 à 9 900 000 F", "Au dessus de 9 900 000 F"};
    for (int k = 0; k < 9; ++k) {
        QTest::addRow("Panel%d", k + 15) << QString::fromUtf8(fees[k]) + QStringLiteral(" : base");
        QTest::addRow("Panel%d", k + 24) << QString::fromUtf8(fees[k]) + QStringLiteral(" : émolument");
    }
    QTest::newRow("Res2") << QStringLiteral("Résultat, Emoluments");
    QTest::newRow("Panel12") << QStringLiteral("Taxe, Calculs de TVA");
    QTest::newRow("Panel13") << QStringLiteral("Résultat (TTC), Calculs de TVA");
}

// The figure is the name, spoken first; the description says what it is.
void ScreenReaderTest::panelsSayWhatTheirFiguresAre()
{
    QFETCH(QString, description);
    const char *panel = QTest::currentDataTag();
    driver().type(QStringLiteral("100000"));

    QCOMPARE(accessibleText(driver().control(panel), QAccessible::Description), description);
    QCOMPARE(accessibleText(driver().control(panel), QAccessible::Name), driver().text(panel));
}

void ScreenReaderTest::typingIsAnnouncedOnceAfterThePause_data()
{
    QTest::addColumn<Qt::Key>("pageKey");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("said");
    QTest::newRow("Droit proportionnel") << Qt::Key_F5 << "100000" << duty100000;
    QTest::newRow("Emoluments") << Qt::Key_F6 << "100000" << fees100000;
    QTest::newRow("Calculs de TVA") << Qt::Key_F7 << "100000" << vat100000;
    QTest::newRow("corrected as typed") << Qt::Key_F5 << "7001\b0.01"
                                        << "Droit proportionnel : 252,00 francs hors taxe";
}

// Six keys, one description change, the pause after the last key, holding
// the result of the last key.
void ScreenReaderTest::typingIsAnnouncedOnceAfterThePause()
{
    QFETCH(Qt::Key, pageKey);
    QFETCH(QString, amount);
    QFETCH(QString, said);
    driver().press(pageKey);
    QTest::qWait(wellAfterPauseMs);
    events_->clear();

    const qint64 lastKeyMs = typeSlowly(amount);
    QVERIFY(events_->descriptionChanges(saisie_).isEmpty());

    QTRY_COMPARE_WITH_TIMEOUT(events_->descriptionChanges(saisie_).size(), 1, wellAfterPauseMs);
    QCOMPARE(events_->descriptionChanges(saisie_), QStringList{said});
    // Qt may fire a timer a few per cent early.
    const AccessibleEvents::Event *announced = events_->lastOf(QAccessible::DescriptionChanged, saisie_);
    QVERIFY(announced);
    QVERIFY2(announced->atMs - lastKeyMs >= pauseMs * 9 / 10,
             qPrintable(QStringLiteral("announced %1 ms after the last key").arg(announced->atMs - lastKeyMs)));
    QTest::qWait(wellAfterPauseMs);
    QCOMPARE(events_->descriptionChanges(saisie_), QStringList{said});
    QCOMPARE(accessibleText(saisie_, QAccessible::Description), said);
}

void ScreenReaderTest::noticeIsMentioned()
{
    driver().press(Qt::Key_F6);
    driver().type(QStringLiteral("3190000"));
    MessageBoxAnswerer boxes;
    driver().type(QStringLiteral("0"));
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY(driver().activate());

    QTRY_COMPARE_WITH_TIMEOUT(accessibleText(saisie_, QAccessible::Description),
                              QStringLiteral("Emoluments : 51898,00 francs hors taxe, avec avis"), wellAfterPauseMs);
    // One key less: under the notice's threshold.
    driver().press(Qt::Key_Backspace);
    QTRY_COMPARE_WITH_TIMEOUT(accessibleText(saisie_, QAccessible::Description),
                              QStringLiteral("Emoluments : 14718,00 francs hors taxe"), wellAfterPauseMs);
}

// F5-F7 and the tabs: the result of the new page, without waiting, even
// while the pause after typing is still running.
void ScreenReaderTest::pageSwitchesAnnounceAtOnce()
{
    driver().type(QStringLiteral("100000"));
    driver().press(Qt::Key_F6);
    QCOMPARE(events_->descriptionChanges(saisie_), QStringList{fees100000});
    driver().press(Qt::Key_F7);
    QCOMPARE(events_->descriptionChanges(saisie_), (QStringList{fees100000, vat100000}));

    QTabBar *tabs = driver().control<QTabWidget>("PageControl")->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QCOMPARE(driver().focus(), saisie_);
    QCOMPARE(events_->descriptionChanges(saisie_), (QStringList{fees100000, vat100000, duty100000}));

    // The pause that the typing started says nothing new.
    QTest::qWait(wellAfterPauseMs);
    QCOMPARE(events_->descriptionChanges(saisie_).size(), 3);
}

// Edit1 takes the focus holding the result already, so that a reader
// presenting the focus reads it; it is given before the focus event.
void ScreenReaderTest::resultWaitsInTheFieldThatTakesTheFocus()
{
    driver().press(Qt::Key_F7);
    driver().type(QStringLiteral("100000"));
    QWidget *edit1 = driver().control("Edit1");
    edit1->setFocus(Qt::TabFocusReason);

    const QStringList said = events_->descriptionsAndFocus();
    const qsizetype description = said.indexOf(QStringLiteral("Edit1 description: ") + vat100000);
    const qsizetype focus = said.indexOf(QStringLiteral("Edit1 focus: Source (HT) :"));
    QVERIFY2(description >= 0 && focus > description, qPrintable(said.join(u'\n')));

    // Typing a tax base: announced after the pause, in Edit1.
    events_->clear();
    driver().press(Qt::Key_End);
    for (int i = 0; i < 5; ++i) // "   888.00" becomes "   8"
        driver().press(Qt::Key_Backspace);
    QVERIFY(events_->descriptionChanges(edit1).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(
        events_->descriptionChanges(edit1),
        QStringList{QStringLiteral("Calculs de TVA : taxe 1,65 francs, total 9,65 francs toutes taxes comprises")},
        wellAfterPauseMs);
    QVERIFY(events_->descriptionChanges(saisie_).isEmpty());
}

void ScreenReaderTest::errorLeavesNoResult_data()
{
    QTest::addColumn<Qt::Key>("pageKey");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("said");
    QTest::newRow("amount too large") << Qt::Key_F5 << "Saisie" << "Droit proportionnel : aucun résultat";
    QTest::newRow("tax base too large") << Qt::Key_F7 << "Edit1" << "Calculs de TVA : aucun résultat";
}

// The error's box closes, and at once, before the window has the focus back
// (without a window manager it may never get it), the field says that there
// is no result: a reader hears it as the focus comes back.
void ScreenReaderTest::errorLeavesNoResult()
{
    QFETCH(Qt::Key, pageKey);
    QFETCH(QString, field);
    QFETCH(QString, said);
    driver().press(pageKey);
    QWidget *edit = driver().control(qPrintable(field));
    edit->setFocus();
    driver().type(QStringLiteral("100000"));
    QTRY_VERIFY_WITH_TIMEOUT(accessibleText(edit, QAccessible::Description).contains(QStringLiteral("francs")),
                             wellAfterPauseMs);

    driver().press(Qt::Key_A, Qt::ControlModifier);
    driver().type(QStringLiteral("12e3")); // figures again, the pause running
    events_->clear();
    MessageBoxAnswerer boxes;
    driver().type(QStringLiteral("9")); // "12e39": too large; returns once the box is closed
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
    QCOMPARE(accessibleText(edit, QAccessible::Description), said);
    QCOMPARE(events_->descriptionChanges(edit), QStringList{said});

    // Nothing more when the window has the focus back, or after the pause.
    QVERIFY(driver().activate());
    QTest::qWait(wellAfterPauseMs);
    QCOMPARE(events_->descriptionChanges(edit), QStringList{said});

    // An amount that can be computed again brings a result back.
    driver().press(Qt::Key_A, Qt::ControlModifier);
    driver().type(QStringLiteral("5"));
    QTRY_VERIFY_WITH_TIMEOUT(accessibleText(edit, QAccessible::Description).contains(QStringLiteral("francs")),
                             wellAfterPauseMs);
}

// A reader would speak a description set again to the same text; a change
// of the amount that leaves the result as it was says nothing.
void ScreenReaderTest::sameResultIsNotSaidAgain()
{
    driver().type(QStringLiteral("100000"));
    QTRY_COMPARE_WITH_TIMEOUT(events_->descriptionChanges(saisie_).size(), 1, wellAfterPauseMs);
    driver().type(QStringLiteral(".001"));
    QTest::qWait(wellAfterPauseMs);
    QCOMPARE(events_->descriptionChanges(saisie_), QStringList{duty100000});
}

void ScreenReaderTest::radioItemCarriesTheVatResult_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("said"); // once the second item is chosen
    QTest::newRow("GroupeTVA") << "GroupeTVA"
                               << "Calculs de TVA : taxe 48,84 francs, total 936,84 francs toutes taxes comprises";
    QTest::newRow("GroupeSource") << "GroupeSource"
                                  << "Calculs de TVA : taxe 654,67 francs, total 3832,67 francs toutes taxes comprises";
}

// Choosing with the arrow keys: the item that takes the focus (and is
// chosen) carries the VAT page's result in its description, as the fields
// do, so that the new tax is heard without going back to a field; once.
void ScreenReaderTest::radioItemCarriesTheVatResult()
{
    QFETCH(QString, group);
    QFETCH(QString, said);
    driver().press(Qt::Key_F7);
    driver().type(QStringLiteral("100000"));
    QRadioButton *first = driver().item(qPrintable(group), 0);
    QRadioButton *second = driver().item(qPrintable(group), 1);
    first->setFocus(Qt::TabFocusReason);
    QCOMPARE(accessibleText(first, QAccessible::Description), vat100000);

    events_->clear();
    QTest::keyClick(first, Qt::Key_Down);
    QVERIFY(second->isChecked());
    QCOMPARE(driver().focus(), second);
    QTRY_COMPARE_WITH_TIMEOUT(accessibleText(second, QAccessible::Description), said, wellAfterPauseMs);
    QTest::qWait(wellAfterPauseMs);
    QCOMPARE(events_->descriptionChanges(second), QStringList{said});
    QCOMPARE(accessibleText(second, QAccessible::Name), second->text());
}

// The description is not set as the widget's accessible description, which
// Qt 6.4 sends over the accessibility bus as a reference to the object (a
// reader that presents the event's data presents the reference, then the
// program's own event with the text): each announcement is one event, with
// its text; and the text never shows as a tool tip.
void ScreenReaderTest::descriptionGoesAsOneEventWithItsText()
{
    typeSlowly(QStringLiteral("100000"));
    QTRY_COMPARE_WITH_TIMEOUT(events_->descriptionChanges(saisie_), QStringList{duty100000}, wellAfterPauseMs);
    QCOMPARE(saisie_->accessibleDescription(), QString());

    QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), saisie_->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(saisie_, &hover);
    QTest::qWait(50);
    QVERIFY2(!QToolTip::isVisible(), qPrintable(QToolTip::text()));
}

// Both tab controls: the page tabs, and no button that never shows (a
// QTabBar lists its two scroll buttons).
void ScreenReaderTest::tabBarsHoldTheirTabsAlone()
{
    const QList<QAccessible::Role> roles = {QAccessible::PageTab, QAccessible::PushButton};
    QStringList found;
    collect(QAccessible::queryAccessibleInterface(&driver().window()), roles, found);
    const QString tab = QString::number(int(QAccessible::PageTab));
    const QString button = QString::number(int(QAccessible::PushButton));
    QCOMPARE(found, (QStringList{tab + " Droit proportionnel", tab + " Emoluments", tab + " Calculs de TVA",
                                 button + " Efface", button + " Quitter"}));

    // The configuration dialog, read while it is open, then closed.
    QString dialogFound;
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        QStringList inDialog;
        collect(QAccessible::queryAccessibleInterface(dialog), roles, inDialog);
        dialogFound = inDialog.join(u'|');
        dialog->reject();
    });
    reader.start(5);
    driver().press(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(dialogFound, (QStringList{tab + " Taux du droit proportionnel", tab + " Taux émoluments",
                                       tab + " Taux de TVA", button + " OK", button + " Annuler"}
                               .join(u'|')));
}

// The scroll buttons of a tab bar whose tabs do not fit (a larger font, a
// narrower window) are named in French, by Qt's French translation, which
// the program loads at start-up.
void ScreenReaderTest::scrollButtonsHaveFrenchNames()
{
    if (!translated_)
        QSKIP("Qt's French translation (qtbase_fr.qm, qt6-translations-l10n) is not installed");
    auto *pages = driver().control<QTabWidget>("PageControl");
    pages->resize(120, pages->height());
    QTRY_VERIFY(pages->tabBar()->findChild<QWidget *>(QStringLiteral("ScrollLeftButton"))->isVisible());

    QStringList buttons;
    collect(QAccessible::queryAccessibleInterface(pages->tabBar()), {QAccessible::PushButton}, buttons);
    const QString button = QString::number(int(QAccessible::PushButton));
    QCOMPARE(buttons, (QStringList{button + " Défiler vers la gauche", button + " Défiler vers la droite"}));
}

// Alt and the underlined letter open each menu; the arrows go from one to
// the next.
void ScreenReaderTest::everyMenuOpensFromTheKeyboard()
{
    const auto openMenu = [] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        return menu ? menu->title() : QString();
    };
    QStringList opened;
    for (const Qt::Key key : {Qt::Key_O, Qt::Key_C, Qt::Key_D, Qt::Key_Question}) {
        driver().press(key, Qt::AltModifier);
        QTRY_VERIFY(!openMenu().isEmpty());
        opened << openMenu();
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                          : static_cast<QWidget *>(driver().window().menuBar()),
                        Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QVERIFY(driver().activate());
    }
    QCOMPARE(opened, (QStringList{"&Options", "Onglets de &calculs", "&Décompte", "&?"}));

    driver().press(Qt::Key_O, Qt::AltModifier);
    QTRY_COMPARE(openMenu(), QStringLiteral("&Options"));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
    QTRY_COMPARE(openMenu(), QStringLiteral("Onglets de &calculs"));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
    QTRY_COMPARE(openMenu(), QStringLiteral("&Décompte"));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
    QTRY_COMPARE(openMenu(), QStringLiteral("&?"));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
}

QTEST_MAIN(ScreenReaderTest)
#include "ScreenReaderTest.moc"
