// The configuration dialog, driven as a user drives it: typing into its
// fields, pressing its buttons and keys, reading the texts it shows, the rate
// set, the VAT labels it sets and the texts it leaves in the settings store.

#include "FConfig.h"
#include "Fmere.h"
#include "FontSubstitutes.h"
#include "Ink.h"
#include "MessageBoxAnswerer.h"
#include "TemporaryStore.h"
#include "WindowServices.h"

#include "MoneyText.h"
#include "ProgramConstants.h"
#include "RadioGroup.h"
#include "RateSet.h"
#include "RateTexts.h"
#include "SettingsStore.h"
#include "TextConversion.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QMap>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <optional>
#include <string>

using tarvel::RateKind;
using tarvel::RateSet;
using tarvel::RateTexts;
using tarvel::RateSlot;
using tarvel::SettingsStore;
using tarvel::rateOrder;
using tarvel::toQString;
using tarvel::toUtf8;

namespace {

// Default passed to every read below, so a name the store holds nothing under reads back as this
// text; comparing against it proves that nothing was written for that rate.
const QString absent = QStringLiteral("(absent)");

// Reads a rate's text exactly as the store keeps it and converts it for QCOMPARE; an unwritten
// name yields absent.
QString storedText(const SettingsStore &store, std::string_view name)
{
    return toQString(store.readString(name, absent.toStdString()));
}

// Lets data rows name rates as QString; toStdString gives UTF-8, so names such as "Taux Emolument
// n°9" match what writeString stored.
QString storedText(const SettingsStore &store, const QString &name)
{
    return storedText(store, name.toStdString());
}

// The rate as the user would see it figured.
QString shownRate(const RateSet &rates, const RateSlot &slot)
{
    // Looks up the applied rate by kind and number and formats it as a money text, so expectations
    // read like the fields: a rate of 7 gives "     7.00", nine characters with two decimals.
    return toQString(tarvel::MoneyText(rates.rate(slot.kind, slot.number).toExtended()));
}

bool holdsDefault(const RateSet &rates, const RateSlot &slot)
{
    // A fresh RateSet holds the built-in rates, so this is true only while the slot still holds
    // its default, for instance 20.60 for VAT 1.
    return rates.rate(slot.kind, slot.number) == RateSet().rate(slot.kind, slot.number);
}

// Returns a reference into the rate table found by stored name, so it can be compared with
// rateOrder entries and its kind and number read.
const RateSlot &slotNamed(const QString &storedName)
{
    const RateSlot *slot = tarvel::findRateByStoredName(storedName.toStdString());
    // A misspelt name in a data row aborts the whole run here, before any reference to a missing
    // slot is used.
    if (!slot)
        qFatal("no rate is stored as %s", qPrintable(storedName));
    return *slot;
}

// Maps a zero-based index in rateOrder to a field name: 0 gives "Edit1" and 18 gives "Edit19". The
// data rows rely on VAT 1–5 being Edit1–5, proportional duties Edit6–10 and fees Edit11–19, in
// that order.
QString fieldName(std::size_t index)
{
    return QStringLiteral("Edit%1").arg(index + 1);
}

// The title every error box is expected to carry.
const QString applicationTitle = toQString(tarvel::program::applicationTitle);

// The money-text labels of the five VAT choices after a first OK.
const QStringList firstOkLabels{
    QStringLiteral("0:      20.60 %"), QStringLiteral("1:       5.50 %"), QStringLiteral("2:       2.10 %"),
    QStringLiteral("3:       9.50 %"), QStringLiteral("4:      30.00 %"),
};

} // namespace

// Each private slot is one QTest case; init and cleanup give every case, and every data row of it,
// a new temporary store and default rates.
class FConfigTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before each test function and before each of its data rows.
    void init();
    void cleanup();

    // Each *_data slot fills QTest's table; the slot of the same name then runs once per row and
    // reads the row with QFETCH.
    void freshInstallShowsMoneyTexts_data();
    void freshInstallShowsMoneyTexts();
    void cancellingAppliesNothing_data();
    void cancellingAppliesNothing();
    void okStoresTheShownTexts_data();
    void okStoresTheShownTexts();

    void storedTextOnOpening_data();
    void storedTextOnOpening();
    void typedTextOnOk_data();
    void typedTextOnOk();
    void longStoredTextRoundTrips_data();
    void longStoredTextRoundTrips();
    void untouchedFieldWritesBackTheBytesItWasReadFrom_data();
    void untouchedFieldWritesBackTheBytesItWasReadFrom();

    void overflowOnOkStopsThere_data();
    void overflowOnOkStopsThere();
    void buttonsPressedWhileTheErrorShowsDoNothing_data();
    void buttonsPressedWhileTheErrorShowsDoNothing();
    void loadStoppingPartWay_data();
    void loadStoppingPartWay();
    void heldRateTooLargeToShow();
    void storeThatCannotWrite();

    void pageAndFocusOnEachOpening();
    void comingBackKeepsThePage();

    void windowFrame();
    void pages();
    void controlPlaces_data();
    void controlPlaces();
    void captionsShowBesideTheirFields_data();
    void captionsShowBesideTheirFields();
    void fieldsAreBlueAndNamed_data();
    void fieldsAreBlueAndNamed();
    void loweredBevelsShowBothEdges_data();
    void loweredBevelsShowBothEdges();
    void buttons();
    void focusOrder_data();
    void focusOrder();

    void roundTripThroughRestart();

private:
    // Builds a dialog on this test's rates and store, with a label callback that records into
    // labels_.
    std::unique_ptr<TConfig> createDialog();
    // Marked nodiscard because a dialog that never becomes active would make every later key and
    // focus check meaningless; callers wrap it in QVERIFY.
    [[nodiscard]] static bool open(TConfig &dialog);
    static QLineEdit *field(const TConfig &dialog, const QString &name);
    // Drives a field through real key events, so the dialog sees the same edits as when a user
    // types.
    static void typeInto(QLineEdit *edit, const QString &text);
    static void click(const TConfig &dialog, const char *buttonName);
    // Returns only the label calls for one zero-based VAT item, in the order they were made.
    QStringList labelsOf(int item) const;

    // Held in an optional so init can build a new temporary store for each case and cleanup can
    // destroy it.
    std::optional<TemporaryStore> folder_;
    // Opened from folder_ in init; it must go before folder_ does.
    std::unique_ptr<SettingsStore> store_;
    // The rates and texts the dialog reads, applies and writes; tests inspect rates() after the
    // dialog closes, since opening alone can change them.
    RateTexts rateTexts_;
    QStringList labels_; // "item:label", in the order the dialog set them
};

// The fonts the program itself maps at start-up.
void FConfigTest::initTestCase()
{
    // Done once, before any dialog is built, so the font checks in the layout cases see the same
    // mapping the program sets up.
    tarvel::installFontSubstitutes();
}

void FConfigTest::init()
{
    // Emplacing gives a new empty folder, so texts stored by an earlier row are never seen by the
    // next one.
    folder_.emplace();
    store_ = folder_->open();
    // Opening a dialog applies stored texts to these rates for the rest of the run, so they are
    // put back to the defaults here.
    rateTexts_ = RateTexts();
    // Every case compares the full list of label calls, so it starts empty.
    labels_.clear();
}

void FConfigTest::cleanup()
{
    // The store is closed first, while the folder it was opened from still exists.
    store_.reset();
    folder_.reset();
}

std::unique_ptr<TConfig> FConfigTest::createDialog()
{
    // The callback is how the dialog sets a VAT choice's label; each call is kept as "item:label"
    // with a zero-based item, e.g. "1:  7 %" for VAT 2.
    return std::make_unique<TConfig>(rateTexts_, *store_, [this](int item, const QString &label) {
        labels_.append(QStringLiteral("%1:%2").arg(item).arg(label));
    });
}

bool FConfigTest::open(TConfig &dialog)
{
    // Shows and activates the dialog; focus and key checks need it to be the active window.
    dialog.show();
    dialog.activateWindow();
    // False when the window never became active within QTest's wait.
    return QTest::qWaitForWindowActive(&dialog);
}

QLineEdit *FConfigTest::field(const TConfig &dialog, const QString &name)
{
    // Looks the field up by object name among all descendants, across the three pages.
    auto *edit = dialog.findChild<QLineEdit *>(name);
    // A wrong name aborts the run instead of handing a null pointer to a key event.
    if (!edit)
        qFatal("no field %s", qPrintable(name));
    return edit;
}

// As a user would: bring up the field's page, select the field's text and type
// over it; an empty text deletes it.
void FConfigTest::typeInto(QLineEdit *edit, const QString &text)
{
    // Walks up from the field: a QTabWidget keeps its pages inside an inner stacked widget, so an
    // ancestor whose grandparent is a QTabWidget and which that widget lists as a page is made
    // current, as the user would click its tab.
    for (QWidget *w = edit; w->parentWidget(); w = w->parentWidget()) {
        auto *pages = qobject_cast<QTabWidget *>(w->parentWidget()->parentWidget());
        if (pages && pages->indexOf(w) >= 0)
            pages->setCurrentWidget(w);
    }
    // Focus is given as by the Tab key, so the dialog sees the field entered the way a user would
    // enter it.
    edit->setFocus(Qt::TabFocusReason);
    // With all of the text selected, the first typed character replaces the old text instead of
    // adding to it.
    edit->selectAll();
    // An empty text deletes the selection; a non-empty one is replaced by its first key.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar c : text) {
        // Characters below 0x80 have a key of their own; others such as é go through the two key
        // events below.
        if (c.unicode() < 0x80) {
            QTest::keyClick(edit, c.toLatin1());
            continue;
        }
        // A letter without a key of its own, as an input method sends it.
        QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void FConfigTest::click(const TConfig &dialog, const char *buttonName)
{
    // Finds the button by object name; BitBtn1 is OK and BitBtn2 is Annuler in these cases.
    auto *button = dialog.findChild<QPushButton *>(QLatin1String(buttonName));
    if (!button)
        qFatal("no button %s", buttonName);
    // Clicks at the button's centre with the left button, as a user would.
    QTest::mouseClick(button, Qt::LeftButton);
}

QStringList FConfigTest::labelsOf(int item) const
{
    // The colon keeps the match to the whole item number, so item 1 selects "1:  7 %" and nothing
    // else.
    const QString prefix = QStringLiteral("%1:").arg(item);
    QStringList found;
    // For labels_ {"0:  8 %", "2:  4 %", "2:  4.5 %"} and item 2 this keeps the last two, in the
    // same order.
    for (const QString &call : labels_) {
        if (call.startsWith(prefix))
            found.append(call);
    }
    return found;
}

// ---- fresh install, cancel, OK ----------------------------------------------

void FConfigTest::freshInstallShowsMoneyTexts_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("shown");
    // Defaults on a fresh install show right-aligned in nine characters with two decimals.
    QTest::newRow("VAT 1") << "Edit1" << "    20.60";
    QTest::newRow("VAT 2") << "Edit2" << "     5.50";
    QTest::newRow("VAT 3") << "Edit3" << "     2.10";
    QTest::newRow("VAT 4") << "Edit4" << "     9.50";
    QTest::newRow("VAT 5") << "Edit5" << "    30.00";
    QTest::newRow("duty 1") << "Edit6" << "     3.60";
    QTest::newRow("duty 2") << "Edit7" << "     2.40";
    QTest::newRow("duty 3") << "Edit8" << "     1.20";
    QTest::newRow("duty 4") << "Edit9" << "     0.60";
    QTest::newRow("duty 5") << "Edit10" << "     0.30";
    QTest::newRow("fee 1") << "Edit11" << "     5.00";
    QTest::newRow("fee 2") << "Edit12" << "     4.00";
    QTest::newRow("fee 3") << "Edit13" << "     3.00";
    QTest::newRow("fee 4") << "Edit14" << "     2.00";
    QTest::newRow("fee 5") << "Edit15" << "     1.00";
    QTest::newRow("fee 6") << "Edit16" << "     0.50";
    QTest::newRow("fee 7") << "Edit17" << "     0.30";
    QTest::newRow("fee 8") << "Edit18" << "     0.20";
    QTest::newRow("fee 9") << "Edit19" << "     0.10";
}

void FConfigTest::freshInstallShowsMoneyTexts()
{
    QFETCH(QString, field);
    QFETCH(QString, shown);
    // Records each message box shown while it is in scope; boxes.seen counts them for the checks
    // at the end.
    MessageBoxAnswerer boxes;
    const auto dialog = createDialog();
    QVERIFY(open(*dialog));

    QCOMPARE(this->field(*dialog, field)->text(), shown);
    // Opening with nothing stored sets no VAT label.
    QCOMPARE(labels_, QStringList());
    QCOMPARE(boxes.seen.size(), 0);
}

void FConfigTest::cancellingAppliesNothing_data()
{
    // Three ways of leaving without OK, each expected to reject.
    QTest::addColumn<QString>("how");
    QTest::newRow("Annuler clicked") << "Annuler";
    QTest::newRow("Escape in a field") << "Escape";
    QTest::newRow("close button") << "close";
}

void FConfigTest::cancellingAppliesNothing()
{
    QFETCH(QString, how);
    MessageBoxAnswerer boxes;
    const auto dialog = createDialog();
    QVERIFY(open(*dialog));
    // Two fields on different pages are changed, so cancelling must drop edits from more than the
    // current page.
    typeInto(field(*dialog, QStringLiteral("Edit1")), QStringLiteral("8"));
    typeInto(field(*dialog, QStringLiteral("Edit13")), QStringLiteral("9"));

    if (how == QLatin1String("Annuler"))
        click(*dialog, "BitBtn2");
    else if (how == QLatin1String("Escape"))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else
        dialog->close();

    // QTRY_VERIFY keeps processing events up to its timeout, so a close posted by the key or the
    // button has time to take place.
    QTRY_VERIFY(!dialog->isVisible());
    // Rejected for all three ways, the window's own close button included.
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    // No slot's rate moved and no stored name was written.
    for (const RateSlot &slot : rateOrder) {
        QVERIFY2(holdsDefault(rateTexts_.rates(), slot), slot.storedName.data());
        QCOMPARE(storedText(*store_, slot.storedName), absent);
    }
    QCOMPARE(labels_, QStringList());
    QCOMPARE(boxes.seen.size(), 0);
}

// OK by its button and by Return; Return reaches OK because OK is the default button, as the
// buttons case checks.
void FConfigTest::okStoresTheShownTexts_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("OK clicked") << "OK";
    QTest::newRow("Enter in a field") << "Enter";
}

void FConfigTest::okStoresTheShownTexts()
{
    QFETCH(QString, how);
    MessageBoxAnswerer boxes;
    const auto dialog = createDialog();
    QVERIFY(open(*dialog));
    // The texts shown before OK; on a fresh install these are the default money texts.
    QStringList shown;
    for (std::size_t i = 0; i < rateOrder.size(); ++i)
        shown.append(field(*dialog, fieldName(i))->text());

    if (how == QLatin1String("OK"))
        click(*dialog, "BitBtn1");
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // OK writes each field's shown text verbatim under its rate's stored name; the rates stay at
    // their defaults because those texts read back as the defaults.
    for (std::size_t i = 0; i < rateOrder.size(); ++i) {
        QCOMPARE(storedText(*store_, rateOrder[i].storedName), shown[qsizetype(i)]);
        QVERIFY2(holdsDefault(rateTexts_.rates(), rateOrder[i]), rateOrder[i].storedName.data());
    }
    // Spot checks by literal name, covering one rate of each kind, the "n°" fee name among them.
    QCOMPARE(storedText(*store_, QStringLiteral("Taux TVA 1")), QStringLiteral("    20.60"));
    QCOMPARE(storedText(*store_, QStringLiteral("Taux Droit P. 1")), QStringLiteral("     3.60"));
    QCOMPARE(storedText(*store_, QStringLiteral("Taux Emolument n°9")), QStringLiteral("     0.10"));
    // The first OK labels all five VAT choices, in item order.
    QCOMPARE(labels_, firstOkLabels);
    QCOMPARE(boxes.seen.size(), 0);
}

// ---- texts loaded and texts typed --------------------------------------------

void FConfigTest::storedTextOnOpening_data()
{
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QStringList>("labels");

    // Rules these rows fix: a stored text shows in its field as stored; it is read as a number up
    // to the first character that cannot continue one, so "12,5" applies as 12 and "abc" as 0; a
    // VAT text also becomes that choice's label, two blanks plus the text plus " %".
    QTest::newRow("VAT 2 stored as 7") << "Taux TVA 2" << "7" << "Edit2" << "7" << "     7.00"
                                       << QStringList{"1:  7 %"};
    QTest::newRow("stored money text") << "Taux TVA 1" << "    19.60" << "Edit1" << "    19.60"
                                       << "    19.60" << QStringList{"0:      19.60 %"};
    // The text "0" alone counts as nothing stored: the field shows the default money text and no
    // label is set, even for VAT.
    QTest::newRow("stored 0 counts as not stored") << "Taux Droit P. 1" << "0" << "Edit6" << "     3.60"
                                                   << "     3.60" << QStringList();
    QTest::newRow("VAT stored 0 keeps its label") << "Taux TVA 3" << "0" << "Edit3" << "     2.10"
                                                  << "     2.10" << QStringList();
    // Unlike "0", "0.0" and " 0" apply as zero and show as stored; " 0" on VAT 3 also labels it.
    QTest::newRow("stored 0.0 applies") << "Taux Droit P. 1" << "0.0" << "Edit6" << "0.0" << "     0.00"
                                        << QStringList();
    QTest::newRow("stored blank and 0 applies") << "Taux TVA 3" << " 0" << "Edit3" << " 0" << "     0.00"
                                                << QStringList{"2:   0 %"};
    // The comma stops the reading, so "0,5" applies as 0.
    QTest::newRow("stored 0,5 reads as 0") << "Taux Emolument n°2" << "0,5" << "Edit12" << "0,5"
                                           << "     0.00" << QStringList();
    QTest::newRow("stored 12,5 reads as 12") << "Taux Emolument n°3" << "12,5" << "Edit13" << "12,5"
                                             << "    12.00" << QStringList();
    QTest::newRow("stored -5") << "Taux Droit P. 5" << "-5" << "Edit10" << "-5" << "    -5.00" << QStringList();
    QTest::newRow("stored abc reads as 0") << "Taux TVA 4" << "abc" << "Edit4" << "abc" << "     0.00"
                                           << QStringList{"3:  abc %"};
    // An empty stored text applies as 0 and still labels VAT 5, giving "4:   %".
    QTest::newRow("stored empty text reads as 0") << "Taux TVA 5" << "" << "Edit5" << "" << "     0.00"
                                                  << QStringList{"4:   %"};
    QTest::newRow("last fee") << "Taux Emolument n°9" << "0.15" << "Edit19" << "0.15" << "     0.15"
                              << QStringList();
}

// Opening alone applies the stored text, for the rest of the run, even when
// the dialog is then cancelled; the store keeps it as it was.
void FConfigTest::storedTextOnOpening()
{
    QFETCH(QString, storedName);
    QFETCH(QString, stored);
    QFETCH(QString, field);
    QFETCH(QString, shown);
    QFETCH(QString, rate);
    QFETCH(QStringList, labels);
    // Written before the dialog is built, since the stored texts are read while it is being
    // constructed.
    store_->writeString(storedName.toStdString(), stored.toStdString());
    MessageBoxAnswerer boxes;
    const auto dialog = createDialog();
    QVERIFY(open(*dialog));

    QCOMPARE(this->field(*dialog, field)->text(), shown);
    // Cancelled at once: what the checks below see comes from opening alone.
    click(*dialog, "BitBtn2");

    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    // The rate was applied even though the dialog was rejected.
    QCOMPARE(shownRate(rateTexts_.rates(), slotNamed(storedName)), rate);
    QCOMPARE(labels_, labels);
    // Opening never rewrites the store: the text stays byte for byte as written.
    QCOMPARE(storedText(*store_, storedName), stored);
    QCOMPARE(boxes.seen.size(), 0);
}

void FConfigTest::typedTextOnOk_data()
{
    QTest::addColumn<QString>("preStored"); // empty: nothing stored before
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");     // empty: the field is emptied
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QStringList>("labels"); // of the field's VAT choice

    // In these rows "stored" is the exact typed text after OK and "rate" its reading; an emptied
    // field writes nothing, keeps the rate it had, and leaves any text already stored.
    QTest::newRow("12,5 applied as 12, stored verbatim")
        << "" << "Edit13" << "12,5" << "Taux Emolument n°3" << "12,5" << "    12.00" << QStringList();
    QTest::newRow("-5 accepted") << "" << "Edit6" << "-5" << "Taux Droit P. 1" << "-5" << "    -5.00"
                                 << QStringList();
    QTest::newRow("typed 0 applies this run") << "" << "Edit7" << "0" << "Taux Droit P. 2" << "0"
                                              << "     0.00" << QStringList();
    QTest::newRow("5,5 labelled as typed") << "" << "Edit2" << "5,5" << "Taux TVA 2" << "5,5" << "     5.00"
                                           << QStringList{"1:  5,5 %"};
    QTest::newRow("exponent") << "" << "Edit16" << "1.5e2" << "Taux Emolument n°6" << "1.5e2" << "   150.00"
                              << QStringList();
    QTest::newRow("abc reads as 0") << "" << "Edit19" << "abc" << "Taux Emolument n°9" << "abc" << "     0.00"
                                    << QStringList();
    QTest::newRow("accents stored as typed") << "" << "Edit5" << "19,6 é" << "Taux TVA 5" << "19,6 é"
                                             << "    19.00" << QStringList{"4:  19,6 é %"};
    QTest::newRow("emptied field left alone")
        << "" << "Edit9" << "" << "Taux Droit P. 4" << absent << "     0.60" << QStringList();
    QTest::newRow("emptied VAT field left alone")
        << "" << "Edit3" << "" << "Taux TVA 3" << absent << "     2.10" << QStringList();
    // The stored "4" was applied and labelled on opening; emptying the field keeps both.
    QTest::newRow("emptied field keeps its stored text")
        << "4" << "Edit3" << "" << "Taux TVA 3" << "4" << "     4.00" << QStringList{"2:  4 %"};
    // Two label calls for item 2: "4" from opening, then "4.5" from the OK.
    QTest::newRow("retyped field replaces its stored text")
        << "4" << "Edit3" << "4.5" << "Taux TVA 3" << "4.5" << "     4.50" << QStringList{"2:  4 %", "2:  4.5 %"};
}

void FConfigTest::typedTextOnOk()
{
    QFETCH(QString, preStored);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, storedName);
    QFETCH(QString, stored);
    QFETCH(QString, rate);
    QFETCH(QStringList, labels);
    // An empty column means nothing is written, so the name reads as absent until the dialog
    // writes it.
    if (!preStored.isEmpty())
        store_->writeString(storedName.toStdString(), preStored.toStdString());
    MessageBoxAnswerer boxes;
    const auto dialog = createDialog();
    QVERIFY(open(*dialog));

    typeInto(this->field(*dialog, field), typed);
    // Confirms the key events produced the text, including é sent through the unknown-key path.
    QCOMPARE(this->field(*dialog, field)->text(), typed);
    click(*dialog, "BitBtn1");

    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(storedText(*store_, storedName), stored);
    QCOMPARE(shownRate(rateTexts_.rates(), slotNamed(storedName)), rate);
    // Labels are checked only for VAT slots; slot.number counts from 1 and label items from 0, so
    // VAT 3 is item 2.
    const RateSlot &slot = slotNamed(storedName);
    if (slot.kind == RateKind::Vat)
        QCOMPARE(labelsOf(slot.number - 1), labels);
    QCOMPARE(boxes.seen.size(), 0);
}

void FConfigTest::longStoredTextRoundTrips_data()
{
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QString>("field");
    // One rate from each of the three pages.
    QTest::newRow("proportional duty 1") << "Taux Droit P. 1" << "Edit6";
    QTest::newRow("VAT 1") << "Taux TVA 1" << "Edit1";
    QTest::newRow("fee 9") << "Taux Emolument n°9" << "Edit19";
}

// A stored text longer than an edit keeps by default (32767 characters) is
// shown whole, applied as a whole, and written back exactly as it was read.
void FConfigTest::longStoredTextRoundTrips()
{
    QFETCH(QString, storedName);
    QFETCH(QString, field);
    // 40 000 blanks and "6.5", 40 003 characters in all, more than the 32 767 an edit keeps by
    // default; the blanks are skipped when read, so the rate applies as 6.50.
    const QString stored = QString(40000, u' ') + QStringLiteral("6.5");
    store_->writeString(storedName.toStdString(), stored.toStdString());
    MessageBoxAnswerer boxes;
    const auto dialog = createDialog();
    QVERIFY(open(*dialog));

    // The field holds all 40 003 characters, not a cut text.
    QCOMPARE(this->field(*dialog, field)->text().size(), stored.size());
    QCOMPARE(shownRate(rateTexts_.rates(), slotNamed(storedName)), QStringLiteral("     6.50"));
    click(*dialog, "BitBtn1");

    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // QVERIFY reports only the failed expression, not two 40 003-character texts.
    QVERIFY(storedText(*store_, storedName) == stored);
    QCOMPARE(shownRate(rateTexts_.rates(), slotNamed(storedName)), QStringLiteral("     6.50"));
    QCOMPARE(boxes.seen.size(), 0);
}

void FConfigTest::untouchedFieldWritesBackTheBytesItWasReadFrom_data()
{
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QByteArray>("stored");
    // Bytes that are not valid UTF-8: a lone Latin-1 é, a byte that starts no sequence, and a lead
    // byte with no byte after it.
    QTest::newRow("VAT 2, a Latin-1 letter") << "Taux TVA 2" << "Edit2" << QByteArray("5\xE9");
    QTest::newRow("fee 3, a byte of no character") << "Taux Emolument n°3" << "Edit13" << QByteArray("19.6\xFF");
    QTest::newRow("proportional duty 1, a cut sequence") << "Taux Droit P. 1" << "Edit6" << QByteArray("3\xC3");
}

// A stored text that is not UTF-8 shows with a replacement character; OK
// writes back the bytes that were read, not those of the character shown.
// A field typed over writes what was typed.
void FConfigTest::untouchedFieldWritesBackTheBytesItWasReadFrom()
{
#ifdef _WIN32
    // With every byte a character in code page 1252, no stored byte turns into a replacement
    // character, so there is nothing to check here.
    QSKIP("the registry's texts are code page 1252: every byte is a character");
#else
    QFETCH(QString, storedName);
    QFETCH(QString, field);
    QFETCH(QByteArray, stored);
    // Kept as a std::string so the raw bytes reach the store unconverted.
    const std::string bytes = stored.toStdString();
    store_->writeString(storedName.toStdString(), bytes);
    // A second non-UTF-8 text, in VAT 5, which is then typed over, for contrast with the untouched
    // field.
    store_->writeString("Taux TVA 5", "8\xE9");
    MessageBoxAnswerer boxes;
    const auto dialog = createDialog();
    QVERIFY(open(*dialog));
    // The field shows the bytes as decoded, with a replacement character where a byte is not
    // valid.
    QCOMPARE(this->field(*dialog, field)->text(), toQString(bytes));
    QVERIFY(this->field(*dialog, field)->text().contains(QChar::ReplacementCharacter));
    typeInto(this->field(*dialog, "Edit5"), QStringLiteral("8é"));

    click(*dialog, "BitBtn1");

    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // The untouched field wrote back the bytes it was read from, not the UTF-8 of the replacement
    // character it showed.
    QCOMPARE(QByteArray::fromStdString(store_->readString(storedName.toStdString(), "(absent)")), stored);
    // The typed-over field wrote its text as UTF-8: é is the two bytes C3 A9.
    QCOMPARE(QByteArray::fromStdString(store_->readString("Taux TVA 5", "(absent)")), QByteArray("8\xC3\xA9"));
    QCOMPARE(boxes.seen.size(), 0);
#endif
}

// ---- errors -----------------------------------------------------------------

void FConfigTest::overflowOnOkStopsThere_data()
{
    QTest::addColumn<int>("bad"); // index in the fixed order of the field holding "1e39"
    QTest::newRow("first field, VAT 1") << 0;
    QTest::newRow("VAT 3") << 2;
    QTest::newRow("proportional duty 3") << 7;
    QTest::newRow("last field, fee 9") << 18;
}

// Every field typed "7" but one typed "1e39": the fields before it are applied
// and stored, it and the later ones are not, the error shows once, and the
// dialog closes with OK all the same.
void FConfigTest::overflowOnOkStopsThere()
{
    QFETCH(int, bad);
    MessageBoxAnswerer boxes;
    const auto dialog = createDialog();
    QVERIFY(open(*dialog));
    // Each field gets "7", except the one at index bad, which gets "1e39".
    for (std::size_t i = 0; i < rateOrder.size(); ++i)
        typeInto(field(*dialog, fieldName(i)), int(i) == bad ? "1e39" : "7");

    click(*dialog, "BitBtn1");

    // Exactly one box: the overflow stops OK at the bad field, so no later field can raise
    // another.
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].text, QStringLiteral("Débordement flottant."));
    QCOMPARE(boxes.seen[0].title, applicationTitle);
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
    // The dialog is already hidden once the click returns.
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // Fields before the bad one were applied and stored as "7"; the bad one and every one after it
    // were neither.
    for (std::size_t i = 0; i < rateOrder.size(); ++i) {
        const RateSlot &slot = rateOrder[i];
        if (int(i) < bad) {
            QCOMPARE(storedText(*store_, slot.storedName), QStringLiteral("7"));
            QCOMPARE(shownRate(rateTexts_.rates(), slot), QStringLiteral("     7.00"));
        } else {
            QCOMPARE(storedText(*store_, slot.storedName), absent);
            QVERIFY2(holdsDefault(rateTexts_.rates(), slot), slot.storedName.data());
        }
    }
    // Only VAT fields before the bad one were labelled: bad 0 gives none, bad 2 gives items 0 and
    // 1, bad 7 or 18 gives all RateSet::vatCount choices.
    QStringList labels;
    for (int item = 0; item < std::min(bad, RateSet::vatCount); ++item)
        labels.append(QStringLiteral("%1:  7 %").arg(item));
    QCOMPARE(labels_, labels);
}

void FConfigTest::buttonsPressedWhileTheErrorShowsDoNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("OK") << "BitBtn1";
    QTest::newRow("Annuler") << "BitBtn2";
}

// A screen reader's "Press" on a button of the dialog while the error box of
// its OK is open over it: as with the mouse, nothing happens (no second
// confirmation, no second box, no cancelling under the box); the dialog then
// closes with OK, once.
void FConfigTest::buttonsPressedWhileTheErrorShowsDoNothing()
{
    QFETCH(QString, button);
    const auto dialog = createDialog();
    QVERIFY(open(*dialog));
    // Edit2 is VAT 2, so only VAT 1 comes before the overflow and is applied.
    typeInto(field(*dialog, QStringLiteral("Edit2")), QStringLiteral("1e39"));
    int accepted = 0;
    int rejected = 0;
    // Counts the dialog's own outcomes, to show that the press under the box neither accepts a
    // second time nor rejects.
    connect(dialog.get(), &QDialog::accepted, this, [&] { ++accepted; });
    connect(dialog.get(), &QDialog::rejected, this, [&] { ++rejected; });

    MessageBoxAnswerer boxes;
    bool pressed = false;
    // Runs while the error box is open: on the first box only, it presses the chosen button
    // through its accessibility interface, waits for the delayed click to come due while the box
    // is still up, and then closes the box.
    boxes.handler = [&](QMessageBox *box) {
        if (boxes.seen.size() == 1) {
            auto *pushButton = dialog->findChild<QPushButton *>(button);
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(pushButton);
            if (QAccessibleActionInterface *actions = face ? face->actionInterface() : nullptr) {
                // Same path a screen reader takes; the button's click follows later, hence the
                // wait below.
                actions->doAction(QAccessibleActionInterface::pressAction());
                pressed = true;
            }
            QTest::qWait(300); // the press clicks 100 ms later
        }
        box->done(QMessageBox::Ok);
    };
    click(*dialog, "BitBtn1");

    // Shows that the button had an action interface and the press was really made.
    QVERIFY(pressed);
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY(!boxes.timedOut); // no second box left open behind the first
    QCOMPARE(accepted, 1);
    QCOMPARE(rejected, 0);
    // Only VAT 1, before the overflowing VAT 2, got its label.
    QCOMPARE(labels_, QStringList{QStringLiteral("0:      20.60 %")});
}

void FConfigTest::loadStoppingPartWay_data()
{
    QTest::addColumn<int>("bad");        // index in the fixed order of the bad value
    QTest::addColumn<QVariant>("value"); // as the settings file holds it
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("namesTheRate"); // below the place of the store
    // Too large for the rate's type when loaded.
    const QVariant overflow = QStringLiteral("1e39");
#ifdef _WIN32
    // A value the store cannot read as text.
    const QVariant wrongType = QVariant::fromValue(1u); // a REG_DWORD, written by another program
#else
    const QVariant wrongType = QRect(0, 0, 1, 1); // written by another program
#endif
    QTest::newRow("1e39 in VAT 1") << 0 << overflow << "Débordement flottant." << true;
    QTest::newRow("1e39 in proportional duty 3") << 7 << overflow << "Débordement flottant." << true;
    QTest::newRow("1e39 in fee 9") << 18 << overflow << "Débordement flottant." << true;
    // "1" followed by 40 000 zeros overflows too, and is longer than an edit keeps by default.
    QTest::newRow("40 000 digits in VAT 3")
        << 2 << QVariant(QStringLiteral("1") + QString(40000, u'0')) << "Débordement flottant." << true;
    // A wrong-typed value names its rate in the main text itself, so the informative text gives
    // only the place.
    QTest::newRow("not a text in proportional duty 3")
        << 7 << wrongType << "Type de données incorrect pour 'Taux Droit P. 3'." << false;
}

// A stored value that stops the loading: the fields before it are filled, it
// and the later ones stay empty, the dialog opens all the same, and OK then
// stores nothing for the empty fields (what the store holds for them stays).
void FConfigTest::loadStoppingPartWay()
{
    QFETCH(int, bad);
    QFETCH(QVariant, value);
    QFETCH(QString, error);
    QFETCH(bool, namesTheRate);
    const auto badIndex = static_cast<std::size_t>(bad);
    const QString badName = toQString(rateOrder[badIndex].storedName);
    // Besides the bad value, one text that comes before it or after it.
    const QMap<QString, QString> preStored{{QStringLiteral("Taux TVA 2"), QStringLiteral("7")},
                                           {QStringLiteral("Taux Emolument n°1"), QStringLiteral("9")}};
    for (auto it = preStored.begin(); it != preStored.end(); ++it)
        store_->writeString(toUtf8(it.key()), toUtf8(it.value()));
    // Puts the bad value straight into the settings file under the rate's name, as another program
    // would write it.
    QVERIFY(folder_->setForeignValue(badName, value));
    MessageBoxAnswerer boxes;
    // The load, and its box, take place while the dialog is built, before it is shown.
    const auto dialog = createDialog();

    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].text, error);
#ifdef _WIN32
    // On Windows the place is given only when the rate is named as well.
    const QString place = namesTheRate ? toQString(store_->location()) : QString();
#else
    const QString place = toQString(store_->location());
#endif
    // The place and, when the rate is named, a new line and the rate's stored name, e.g. place +
    // "\nTaux TVA 1".
    QCOMPARE(boxes.seen[0].informativeText, namesTheRate ? place + u'\n' + badName : place);
    QVERIFY(open(*dialog));
    QStringList shown;
    for (std::size_t i = 0; i < rateOrder.size(); ++i) {
        shown.append(field(*dialog, fieldName(i))->text());
        // Fields before the stop are filled; the bad one and all later ones are empty.
        QCOMPARE(shown.back().isEmpty(), i >= badIndex);
    }
    QVERIFY(holdsDefault(rateTexts_.rates(), rateOrder[badIndex]));
    // The stored "7" of VAT 2 applies only when VAT 2 loads before the stop; with bad 0 it keeps
    // its default 5.50.
    QCOMPARE(shownRate(rateTexts_.rates(), slotNamed("Taux TVA 2")), QString(badIndex > 1 ? "     7.00" : "     5.50"));
    // Fee 1 is index 10, so its stored "9" applies only when bad is 18.
    QCOMPARE(shownRate(rateTexts_.rates(), slotNamed("Taux Emolument n°1")), QString(badIndex > 10 ? "     9.00" : "     5.00"));
    // Only a loaded VAT 2 text sets a label.
    QCOMPARE(labels_, badIndex > 1 ? QStringList{"1:  7 %"} : QStringList());

    click(*dialog, "BitBtn1");

    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // OK raises no further box.
    QCOMPARE(boxes.seen.size(), 1);
    // OK left the bad value in the file exactly as it was.
    QCOMPARE(folder_->foreignValue(badName), value);
    for (std::size_t i = 0; i < rateOrder.size(); ++i) {
        if (i == badIndex)
            continue;
        const QString name = toQString(rateOrder[i].storedName);
        // Fields loaded before the stop write back what they showed; empty ones write nothing, so
        // their names keep the pre-stored text or stay absent.
        QCOMPARE(storedText(*store_, name), i < badIndex ? shown[qsizetype(i)] : preStored.value(name, absent));
    }
    QVERIFY(holdsDefault(rateTexts_.rates(), rateOrder[badIndex]));
}

// A rate held from an earlier opening whose text never reached the store, too
// large for a money text: the loading stops at its field and reports it.
void FConfigTest::heldRateTooLargeToShow()
{
    MessageBoxAnswerer boxes;
    const RateSlot &duty1 = slotNamed("Taux Droit P. 1");
    {
        const auto first = createDialog();
        QVERIFY(open(*first));
        // All VAT fields emptied, so OK writes and labels nothing for them and the first write it
        // attempts is proportional duty 1.
        for (const char *vat : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"})
            typeInto(field(*first, vat), QString());
        // 1e20 loads and applies as a rate but is too large to show as a money text.
        typeInto(field(*first, "Edit6"), "1e20");
        // The store now fails on its first write: duty 1's rate is applied, its text never stored.
        QVERIFY(folder_->forbidWrites());
        click(*first, "BitBtn1");
        // The one box is the write error.
        QCOMPARE(boxes.seen.size(), 1);
    }
    QVERIFY(folder_->allowWrites());
    // VAT 1 still holds its default, since its field was emptied.
    QCOMPARE(shownRate(rateTexts_.rates(), slotNamed("Taux TVA 1")), QStringLiteral("    20.60"));

    // A second dialog shows the held rates: it stops at duty 1, whose held rate cannot be shown as
    // a money text.
    const auto second = createDialog();

    QCOMPARE(boxes.seen.size(), 2);
    QCOMPARE(boxes.seen[1].text, QStringLiteral("Opération flottante incorrecte."));
    QVERIFY(open(*second));
    // VAT 5, before the stop, was filled.
    QCOMPARE(field(*second, "Edit5")->text(), QStringLiteral("    30.00"));
    // Duty 1 and every later field, up to fee 9, stay empty.
    for (const char *name : {"Edit6", "Edit7", "Edit19"})
        QCOMPARE(field(*second, name)->text(), QString());
    // Duty 1 still holds 1e20.
    QVERIFY(!holdsDefault(rateTexts_.rates(), duty1));
    // Neither dialog set a VAT label.
    QCOMPARE(labels_, QStringList());
}

// A folder where the settings file should be: reading finds nothing, and the
// first write fails after its rate and label have been applied; nothing after
// it is applied.
void FConfigTest::storeThatCannotWrite()
{
    QVERIFY(folder_->forbidWrites());
    MessageBoxAnswerer boxes;
    const auto dialog = createDialog();
    // No box on loading: a store that cannot be written reads as holding nothing.
    QCOMPARE(boxes.seen.size(), 0);
    QVERIFY(open(*dialog));
    typeInto(field(*dialog, "Edit1"), "8");
    typeInto(field(*dialog, "Edit2"), "9");

    click(*dialog, "BitBtn1");

    // One box only: the first failing write stops OK.
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes.seen[0].text, QStringLiteral("Erreur de création de la clé \\Software\\Tarvel."));
    // The dialog still closes accepted.
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // VAT 1 was applied before its write failed; VAT 2, after the failure, was not.
    QCOMPARE(shownRate(rateTexts_.rates(), slotNamed("Taux TVA 1")), QStringLiteral("     8.00"));
    QVERIFY(holdsDefault(rateTexts_.rates(), slotNamed("Taux TVA 2")));
    QCOMPARE(labels_, QStringList{"0:  8 %"});
    // Writes are still refused when the case ends.
    QVERIFY(folder_->writesForbidden());
}

// ---- page and focus -----------------------------------------------------------

void FConfigTest::pageAndFocusOnEachOpening()
{
    MessageBoxAnswerer boxes;
    const auto dialog = createDialog();
    // The same dialog is opened twice, to show that each opening resets page and focus.
    auto *pages = dialog->findChild<QTabWidget *>("PageControl1");
    for (int opening = 1; opening <= 2; ++opening) {
        QVERIFY(open(*dialog));
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("Tab1"));
        QCOMPARE(QApplication::focusWidget(), field(*dialog, "Edit6"));
        // On opening, Edit6's whole text is selected, so typing replaces it.
        QCOMPARE(field(*dialog, "Edit6")->selectedText(), QStringLiteral("     3.60"));
        // typeInto brings up Edit2's page, Tab3; the next opening must still come back to Tab1.
        typeInto(field(*dialog, "Edit2"), "6");
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("Tab3"));
        click(*dialog, "BitBtn2");
    }

    // A newly built dialog also opens on Tab1 with Edit6 focused.
    const auto another = createDialog();
    QVERIFY(open(*another));
    QCOMPARE(another->findChild<QTabWidget *>("PageControl1")->currentWidget()->objectName(),
             QStringLiteral("Tab1"));
    QCOMPARE(QApplication::focusWidget(), field(*another, "Edit6"));
    QCOMPARE(boxes.seen.size(), 0);
}

// Coming back from another window does not move the user back to Tab1.
void FConfigTest::comingBackKeepsThePage()
{
    MessageBoxAnswerer boxes;
    const auto dialog = createDialog();
    QVERIFY(open(*dialog));
    // Edit14 is on Tab2; typing there makes it the current page.
    typeInto(field(*dialog, "Edit14"), "2.5");

    // Another window takes activation, then the dialog is activated again.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    QVERIFY(!dialog->isActiveWindow());
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));

    // Reactivation keeps Tab2, the focus and the edit, unlike a new opening.
    QCOMPARE(dialog->findChild<QTabWidget *>("PageControl1")->currentWidget()->objectName(),
             QStringLiteral("Tab2"));
    QCOMPARE(QApplication::focusWidget(), field(*dialog, "Edit14"));
    QCOMPARE(field(*dialog, "Edit14")->text(), QStringLiteral("2.5"));
}

// ---- layout -------------------------------------------------------------------

void FConfigTest::windowFrame()
{
    MessageBoxAnswerer boxes;
    const auto dialog = createDialog();
    QVERIFY(open(*dialog));

    QCOMPARE(dialog->windowTitle(), QStringLiteral("Configuration"));
    // Size, minimum and maximum all 408 by 214: the dialog cannot be resized.
    QCOMPARE(dialog->size(), QSize(408, 214));
    QCOMPARE(dialog->minimumSize(), QSize(408, 214));
    QCOMPARE(dialog->maximumSize(), QSize(408, 214));
    const Qt::WindowFlags flags = dialog->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    // Minimise and close are offered, maximise is not.
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(dialog->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(dialog->font().pixelSize(), 11);
    QVERIFY2(isCentred(offCentre(*dialog)), qPrintable(describe(offCentre(*dialog))));
}

void FConfigTest::pages()
{
    MessageBoxAnswerer boxes;
    const auto dialog = createDialog();
    QVERIFY(open(*dialog));
    auto *pages = dialog->findChild<QTabWidget *>("PageControl1");
    QVERIFY(pages);

    // The page control fills the left of the dialog; the buttons stand to its right.
    QCOMPARE(pages->geometry(), QRect(8, 8, 313, 201));
    QCOMPARE(pages->tabPosition(), QTabWidget::North);
    QCOMPARE(pages->count(), 3);
    // Pages in tab order: proportional duties, fees, then VAT.
    const QStringList names{"Tab1", "Tab2", "Tab3"};
    const QStringList captions{"Taux du droit proportionnel", "Taux émoluments", "Taux de TVA"};
    for (int i = 0; i < pages->count(); ++i) {
        QCOMPARE(pages->widget(i)->objectName(), names[i]);
        QCOMPARE(pages->tabText(i), captions[i]);
        // side by side in full, with no scroll arrows
        QVERIFY(pages->tabBar()->tabRect(i).right() < pages->tabBar()->width());
    }
}

void FConfigTest::controlPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("text"); // of panels, labels and buttons

    // Panel captions put 31 blanks between "Taux n°k :" and "%"; the field covers the blanks. Fee
    // labels use 21.
    const QString blanks31(31, u' ');
    const QString blanks21(21, u' ');
    // Adds a row for Panel n on page, row k: rows are 32 pixels apart from y 8, so row 3 sits at y
    // 72.
    const auto panelRow = [&](int panel, const char *page, int row) {
        QTest::addRow("Panel%d", panel) << QStringLiteral("Panel%1").arg(panel) << QString::fromLatin1(page)
                                        << QRect(40, 8 + 32 * (row - 1), 225, 26) << 13 << true
                                        << QStringLiteral("Taux n°%1 :").arg(row) + blanks31 + u'%';
    };
    // Adds a row for Edit n placed inside Panel n, bold at 13 pixels like its panel, with no text
    // of its own to check.
    const auto panelFieldRow = [&](int number, QRect geometry) {
        QTest::addRow("Edit%d", number) << QStringLiteral("Edit%1").arg(number)
                                        << QStringLiteral("Panel%1").arg(number) << geometry << 13 << true
                                        << QString();
    };
    // Panels 6–10 with their fields on Tab1 (duties), Panels 1–5 on Tab3 (VAT).
    for (int k = 1; k <= 5; ++k) {
        panelRow(5 + k, "Tab1", k);
        panelFieldRow(5 + k, {96, 2, 105, 22});
        panelRow(k, "Tab3", k);
    }
    // Edit1 sits like the duty fields; Edit2–5 are one pixel higher and two taller.
    panelFieldRow(1, {96, 2, 105, 22});
    for (int number = 2; number <= 5; ++number)
        panelFieldRow(number, {96, 1, 105, 24});

    // Tab2 holds a single sunken Panel11 with all nine fee labels and fields, in the plain
    // 11-pixel font.
    QTest::newRow("Panel11") << "Panel11" << "Tab2" << QRect(16, 12, 273, 145) << 11 << false << QString();
    // Labels 1–5 in a left column at x 8, labels 6–9 in a right column at x 136.
    const QList<QRect> labelBoxes{{8, 16, 121, 13},   {8, 43, 121, 13},   {8, 66, 121, 13},
                                  {8, 90, 121, 13},   {8, 112, 121, 13},  {136, 16, 129, 13},
                                  {136, 43, 129, 13}, {136, 66, 129, 13}, {136, 90, 129, 13}};
    // Top-left corners of fields Edit11–19, each 49 by 21, matching the label columns.
    const QList<QPoint> feeFields{{72, 13}, {72, 40}, {72, 64}, {72, 88}, {72, 112},
                                  {208, 13}, {208, 40}, {208, 64}, {208, 88}};
    for (int k = 1; k <= 9; ++k) {
        QTest::addRow("Label%d", k) << QStringLiteral("Label%1").arg(k) << "Panel11" << labelBoxes[k - 1] << 11
                                    << false << QStringLiteral("Taux n°%1 :").arg(k) + blanks21 + u'%';
        QTest::addRow("Edit%d", 10 + k) << QStringLiteral("Edit%1").arg(10 + k) << "Panel11"
                                        << QRect(feeFields[k - 1], QSize(49, 21)) << 11 << false << QString();
    }
    // The buttons belong to the dialog itself, named "Config", outside the pages.
    QTest::newRow("BitBtn1") << "BitBtn1" << "Config" << QRect(328, 8, 75, 25) << 11 << false << "OK";
    QTest::newRow("BitBtn2") << "BitBtn2" << "Config" << QRect(328, 40, 75, 25) << 11 << false << "Annuler";
}

void FConfigTest::controlPlaces()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(QString, text);
    MessageBoxAnswerer boxes;
    const auto dialog = createDialog();
    QVERIFY(open(*dialog));

    auto *control = dialog->findChild<QWidget *>(name);
    QVERIFY(control);
    // Each control must sit in its named parent, so geometries are in that parent's coordinates.
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(control->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(control->font().pixelSize(), pixelSize);
    QCOMPARE(control->font().bold(), bold);
    if (auto *label = qobject_cast<QLabel *>(control)) {
        QCOMPARE(label->text(), text);
        // Right-aligned, so "%" ends at the label's right edge.
        QVERIFY(label->alignment().testFlag(Qt::AlignRight));
    }
    if (auto *button = qobject_cast<QPushButton *>(control))
        QCOMPARE(button->text(), text);
    // Every control named Panel is drawn as a sunken panel.
    if (auto *frame = qobject_cast<QFrame *>(control); frame && name.startsWith(QLatin1String("Panel"))) {
        QCOMPARE(frame->frameShape(), QFrame::Panel);
        QCOMPARE(frame->frameShadow(), QFrame::Sunken);
    }
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        // The field lies over the caption beside it, not under it.
        const QObjectList &siblings = edit->parentWidget()->children();
        // Children later in the list are drawn over earlier ones, so every label must come before
        // the field in the list.
        for (const QObject *sibling : siblings) {
            if (qobject_cast<const QLabel *>(sibling))
                QVERIFY(siblings.indexOf(sibling) < siblings.indexOf(edit));
        }
    }
}

void FConfigTest::captionsShowBesideTheirFields_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("roomForPercent"); // Tab2's "%" is wider in today's fonts than its place
    // Panel rows for Tab3 and Tab1, each with its field.
    for (int k = 1; k <= 5; ++k) {
        QTest::addRow("Panel%d", k) << QStringLiteral("Panel%1").arg(k) << QStringLiteral("Edit%1").arg(k) << true;
        QTest::addRow("Panel%d", 5 + k) << QStringLiteral("Panel%1").arg(5 + k) << QStringLiteral("Edit%1").arg(5 + k)
                                        << true;
    }
    // Fee labels come with fields Edit11–19.
    for (int k = 1; k <= 9; ++k)
        QTest::addRow("Label%d", k) << QStringLiteral("Label%1").arg(k) << QStringLiteral("Edit%1").arg(10 + k) << false;
}

// "Taux n°k :" ends left of the field that covers the blanks, and "%" starts
// right of it, in the font that stands in for the original one.
void FConfigTest::captionsShowBesideTheirFields()
{
    QFETCH(QString, caption);
    QFETCH(QString, field);
    QFETCH(bool, roomForPercent);
    MessageBoxAnswerer boxes;
    const auto dialog = createDialog();
    auto *label = dialog->findChild<QLabel *>(caption);
    QVERIFY(label);
    QLineEdit *edit = this->field(*dialog, field);
    // The field's box in the label's own coordinates, from the two widgets' offsets within the
    // dialog.
    const QRect fieldBox(edit->mapTo(dialog.get(), QPoint()) - label->mapTo(dialog.get(), QPoint()), edit->size());

    const QFontMetrics metrics(label->font());
    const QString text = label->text();
    // The caption's prefix ends where the first pair of blanks begins.
    const qsizetype blanks = text.indexOf(QStringLiteral("  "));
    // Right edge of the right-aligned text: one past the contents' right edge, less any indent.
    const int textRight = label->contentsRect().right() + 1 - std::max(label->indent(), 0);
    // The prefix ends where the blanks, the "%" and all, begin: the right edge less their width.
    const int prefixEnd = textRight - metrics.horizontalAdvance(text.mid(blanks));
    QVERIFY2(prefixEnd <= fieldBox.left(), qPrintable(QStringLiteral("%1 > %2").arg(prefixEnd).arg(fieldBox.left())));
    // Only panel captions are checked for "%".
    if (roomForPercent) {
        const int percentStart = textRight - metrics.horizontalAdvance(u'%');
        QVERIFY2(percentStart > fieldBox.right(),
                 qPrintable(QStringLiteral("%1 <= %2").arg(percentStart).arg(fieldBox.right())));
    }
}

void FConfigTest::fieldsAreBlueAndNamed_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("accessibleName");
    for (int k = 1; k <= 5; ++k)
        QTest::addRow("Edit%d", k) << QStringLiteral("Edit%1").arg(k) << QStringLiteral("Taux de TVA n°%1").arg(k);
    for (int k = 1; k <= 5; ++k)
        QTest::addRow("Edit%d", 5 + k) << QStringLiteral("Edit%1").arg(5 + k)
                                       << QStringLiteral("Taux du droit proportionnel n°%1").arg(k);
    for (int k = 1; k <= 9; ++k)
        QTest::addRow("Edit%d", 10 + k) << QStringLiteral("Edit%1").arg(10 + k)
                                        << QStringLiteral("Taux émoluments n°%1").arg(k);
}

void FConfigTest::fieldsAreBlueAndNamed()
{
    QFETCH(QString, field);
    QFETCH(QString, accessibleName);
    MessageBoxAnswerer boxes;
    const auto dialog = createDialog();
    QLineEdit *edit = this->field(*dialog, field);

    QCOMPARE(edit->accessibleName(), accessibleName);
    // Blue whether the dialog is active or not.
    QCOMPARE(edit->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::blue));
    QCOMPARE(edit->palette().color(QPalette::Inactive, QPalette::Text), QColor(Qt::blue));
}

void FConfigTest::loweredBevelsShowBothEdges_data()
{
    QTest::addColumn<QString>("page");
    // Row tags are the panels' object names; the case finds its panel through currentDataTag.
    for (const char *panel : {"Panel6", "Panel10"})
        QTest::newRow(panel) << "Tab1";
    QTest::newRow("Panel11") << "Tab2";
    for (const char *panel : {"Panel1", "Panel5"})
        QTest::newRow(panel) << "Tab3";
}

// Each edge of a lowered bevel stands out from the page around it, as the
// page control draws it, by at least 12 grey levels.
void FConfigTest::loweredBevelsShowBothEdges()
{
    QFETCH(QString, page);
    MessageBoxAnswerer boxes;
    const auto dialog = createDialog();
    QVERIFY(open(*dialog));
    auto *pages = dialog->findChild<QTabWidget *>("PageControl1");
    // The panel's page is made current so it is drawn when the edges are measured.
    pages->setCurrentWidget(dialog->findChild<QWidget *>(page));
    const auto *panel = dialog->findChild<QWidget *>(QTest::currentDataTag());
    QVERIFY(panel);

    // An empty text is the expected result: faintEdges found no edge too faint.
    QCOMPARE(ink::faintEdges(*pages, *panel), QString());
}

void FConfigTest::buttons()
{
    MessageBoxAnswerer boxes;
    const auto dialog = createDialog();
    auto *ok = dialog->findChild<QPushButton *>("BitBtn1");
    auto *cancel = dialog->findChild<QPushButton *>("BitBtn2");
    QVERIFY(ok && cancel);

    // OK is the default, so Return in a field confirms.
    QVERIFY(ok->isDefault());
    QVERIFY(!cancel->isDefault());
    for (QPushButton *button : {ok, cancel}) {
        const QIcon glyph = button->icon();
        QVERIFY2(!glyph.isNull(), qPrintable(button->objectName()));
        const QImage normal = glyph.pixmap(16, QIcon::Normal).toImage();
        const QImage disabled = glyph.pixmap(16, QIcon::Disabled).toImage();
        QCOMPARE(normal.size(), QSize(16, 16));
        // The disabled rendering must differ from the normal one, so a disabled button looks
        // different.
        QVERIFY2(normal != disabled, qPrintable(button->objectName()));
    }
}

void FConfigTest::focusOrder_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QStringList>("next"); // after each Tab key
    // After a page's fields the Tab key goes to OK, Annuler, the page control, and back to that
    // page's first field.
    QTest::newRow("Tab1") << "Edit6"
                          << QStringList{"Edit7", "Edit8", "Edit9", "Edit10", "BitBtn1", "BitBtn2", "PageControl1",
                                         "Edit6"};
    // On Tab2 Edit15 comes before Edit14, and the right column runs upward from Edit19 to Edit16.
    QTest::newRow("Tab2") << "Edit11"
                          << QStringList{"Edit12", "Edit13", "Edit15", "Edit14", "Edit19", "Edit18", "Edit17",
                                         "Edit16", "BitBtn1", "BitBtn2", "PageControl1", "Edit11"};
    QTest::newRow("Tab3") << "Edit1"
                          << QStringList{"Edit2", "Edit3", "Edit4", "Edit5", "BitBtn1", "BitBtn2", "PageControl1",
                                         "Edit1"};
}

void FConfigTest::focusOrder()
{
    QFETCH(QString, first);
    QFETCH(QStringList, next);
    MessageBoxAnswerer boxes;
    const auto dialog = createDialog();
    QVERIFY(open(*dialog));
    // Retyping the field's own text brings its page up and focuses it without changing its value.
    typeInto(field(*dialog, first), field(*dialog, first)->text());

    QStringList visited;
    for (qsizetype i = 0; i < next.size(); ++i) {
        // The key goes to whatever widget holds the focus now, as a real Tab press would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        // The page control takes the focus on its tab bar.
        if (qobject_cast<QTabBar *>(focus))
            focus = focus->parentWidget();
        // A widget with no name records an empty string, so the comparison shows where the order
        // went astray.
        visited.append(focus ? focus->objectName() : QString());
    }
    QCOMPARE(visited, next);
}

// ---- with the main window ------------------------------------------------------

// Rates confirmed in one run are in force after a restart: the VAT choices
// read as they were typed and the VAT figures use them.
void FConfigTest::roundTripThroughRestart()
{
    MessageBoxAnswerer boxes;
    // The main window's VAT choices, the GroupeTVA box seen as a RadioGroup.
    const auto vatChoices = [](const TMere &window) {
        return dynamic_cast<tarvel::RadioGroup *>(window.findChild<QGroupBox *>("GroupeTVA"));
    };
    {
        // Main window on the same temporary folder, so both windows share one settings store.
        TMere first(windowServices(*folder_));
        first.show();
        QVERIFY(QTest::qWaitForWindowActive(&first));
        bool confirmed = false;
        QTimer poll; // the dialog runs its own loop: act from inside it
        connect(&poll, &QTimer::timeout, this, [&confirmed] {
            auto *dialog = qobject_cast<TConfig *>(QApplication::activeModalWidget());
            // Acts once, only when the configuration dialog is the active modal window.
            if (confirmed || !dialog || !dialog->isActiveWindow())
                return;
            confirmed = true;
            typeInto(field(*dialog, "Edit2"), "7");
            click(*dialog, "BitBtn1");
        });
        // Checked every 5 ms while the modal loop runs.
        poll.start(5);
        // Opens the dialog modally and returns only after it has closed.
        first.Configuration1Click();
        QVERIFY(confirmed);
        // The choice's label changed at once to the text as typed.
        QCOMPARE(vatChoices(first)->itemText(1), QStringLiteral("  7 %"));
    }

    // A new window on the same store stands for a restart and reads what the first one left.
    TMere second(windowServices(*folder_));
    second.show();
    QVERIFY(QTest::qWaitForWindowActive(&second));
    tarvel::RadioGroup *choices = vatChoices(second);
    // The untouched VAT 1 keeps its default money text label.
    QCOMPARE(choices->itemText(0), QStringLiteral("      20.60 %"));
    QCOMPARE(choices->itemText(1), QStringLiteral("  7 %"));
    // An amount of 100 in the main window.
    typeInto(second.findChild<QLineEdit *>("Edit1"), "100");
    QRadioButton *vat2 = choices->findChildren<QRadioButton *>().at(1);
    // Clicked on the circle at x 6, so the click selects the choice.
    QTest::mouseClick(vat2, Qt::LeftButton, {}, QPoint(6, vat2->height() / 2)); // on its circle

    QCOMPARE(choices->itemIndex(), 1);
    // VAT at 7 % of 100 is 7.00, and the total with VAT 107.00.
    QCOMPARE(second.findChild<QLabel *>("Panel12")->text(), QStringLiteral("     7.00"));
    QCOMPARE(second.findChild<QLabel *>("Panel13")->text(), QStringLiteral("   107.00"));
    QCOMPARE(boxes.seen.size(), 0);
}

// Creates the application object and runs every private slot of FConfigTest.
QTEST_MAIN(FConfigTest)
#include "FConfigTest.moc"
