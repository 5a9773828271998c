#include "Fmere.h"

#include "ControlFactory.h"
#include "Decompte.h"
#include "DecompteClipboard.h"
#include "DecompteOutput.h"
#include "DecompteStamp.h"
#include "FConfig.h"
#include "FixedWindow.h"
#include "HandlerGuard.h"
#include "HelpCommand.h"
#include "LinkLauncher.h"
#include "MenuKeysFirst.h"
#include "MessageBoxes.h"
#include "OfficeHeadingDialog.h"
#include "ProgramAddresses.h"
#include "ProgramConstants.h"
#include "RadioGroup.h"
#include "ResultAnnouncer.h"
#include "SettingsStore.h"
#include "StoredHeading.h"
#include "StoredRates.h"
#include "TextConversion.h"
#include "WindowPlacement.h"
#include "fabout.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>

#include <utility>

using namespace tarvel;

TMere::TMere(Services services, QWidget *parent)
    : QMainWindow(parent), services_(std::move(services))
{
    setUpWindow();
    createControls();
    createMenu();
    createKeys();
    connectHandlers();
    runGuarded(this, [this] { FormCreate(); });
    // Its own guard: a position that cannot be read must not leave the user
    // computing with the built-in rates instead of the saved ones.
    runGuarded(this, [this] { loadRatesAtStart(); });
}

TMere::~TMere() = default;

void TMere::setVatLabel(int item, const QString &label)
{
    c_.GroupeTVA->setItemText(item, label);
}

// ---- Construction ----

// Minimise and close, centred on the screen unless FormCreate puts it where
// it was left. The caption carries the version from the start, so that a
// position that cannot be read, which ends FormCreate, does not take it away.
void TMere::setUpWindow()
{
    setUpFixedWindow(*this, TitleButtons::MinimiseAndClose);
    setWindowTitle(toQString(program::productName) + toQString(program::versionText));
    centreWhenShown(*this);
}

void TMere::createControls()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    c_ = buildMainWindowControls(client);
    setCentralWidget(client);
    c_.Saisie->setFocus();
    announcer_ = std::make_unique<ResultAnnouncer>(c_);
}

void TMere::createMenu()
{
    menu_ = buildMainMenu(menuBar());
    // The client area keeps its 430 x 317 pixels below the menu bar.
    setFixedSize(centralWidget()->width(), centralWidget()->height() + menuBar()->sizeHint().height());
}

void TMere::createKeys()
{
    // Ctrl+C opens the configuration even while an edit has the focus; so do
    // the décompte's keys, whatever an edit would make of them.
    QCoreApplication::instance()->installEventFilter(
        new MenuKeysFirst(this,
                          {menu_.Configuration1->shortcut(), menu_.CopierTotal1->shortcut(),
                           menu_.CopierDetail1->shortcut(), menu_.Imprimer1->shortcut(),
                           menu_.EnregistrerPDF1->shortcut()},
                          this));
    controls::makeCancelButton(c_.BtEfface); // it keeps its own Alt+E
}

void TMere::connectHandlers()
{
    connect(c_.Saisie, &QLineEdit::textChanged, this, guardedSlot(this, &TMere::SaisieChange));
    connect(c_.Edit1, &QLineEdit::textChanged, this, guardedSlot(this, &TMere::Edit1Change));
    connect(c_.BtEfface, &QPushButton::clicked, this, guardedSlot(this, &TMere::BtEffaceClick));
    connect(c_.BtFermer, &QPushButton::clicked, this, guardedSlot(this, &TMere::BtFermerClick));
    connect(&c_.GroupeTVA->buttons(), &QButtonGroup::idClicked, this, guardedSlot(this, &TMere::GroupeTVAClick));
    connect(&c_.GroupeSource->buttons(), &QButtonGroup::idClicked, this, guardedSlot(this, &TMere::GroupeSourceClick));
    connect(c_.PageControl, &QTabWidget::currentChanged, this, [this] {
        if (!switchingPage_)
            guardedSlot(this, &TMere::PageControlChange)();
    });
    connect(menu_.Quitter1, &QAction::triggered, this, guardedSlot(this, &TMere::Quitter1Click));
    connect(menu_.Option1, &QAction::triggered, this, guardedSlot(this, &TMere::Option1Click));
    connect(menu_.Option2, &QAction::triggered, this, guardedSlot(this, &TMere::Option2Click));
    connect(menu_.Option3, &QAction::triggered, this, guardedSlot(this, &TMere::Option3Click));
    connect(menu_.Configuration1, &QAction::triggered, this, guardedSlot(this, &TMere::Configuration1Click));
    connect(menu_.Aide1, &QAction::triggered, this, guardedSlot(this, &TMere::Aide1Click));
    connect(menu_.url1, &QAction::triggered, this, guardedSlot(this, &TMere::url1Click));
    connect(menu_.VisiterlesitedelAFAS1, &QAction::triggered, this, guardedSlot(this, &TMere::VisiterlesitedelAFAS1Click));
    connect(menu_.Apropos1, &QAction::triggered, this, guardedSlot(this, &TMere::Apropos1Click));
    connect(menu_.CopierTotal1, &QAction::triggered, this, guardedSlot(this, &TMere::CopierTotal1Click));
    connect(menu_.CopierDetail1, &QAction::triggered, this, guardedSlot(this, &TMere::CopierDetail1Click));
    connect(menu_.Imprimer1, &QAction::triggered, this, guardedSlot(this, &TMere::Imprimer1Click));
    connect(menu_.EnregistrerPDF1, &QAction::triggered, this, guardedSlot(this, &TMere::EnregistrerPDF1Click));
    connect(menu_.EnteteEtude1, &QAction::triggered, this, guardedSlot(this, &TMere::EnteteEtude1Click));
    // A page's item pressed by a screen reader while a modal window blocks
    // the window has moved the check mark before its handler was refused: the
    // mark goes back to the page shown.
    for (QAction *option : {menu_.Option1, menu_.Option2, menu_.Option3}) {
        connect(option, &QAction::triggered, this, [this] {
            if (blockedByModalWindow(*this))
                checkOptionOfPageShown();
        });
    }
}

// ---- The recalculation and the VAT ----

void TMere::SaisieChange()
{
    const ResultAnnouncer::Change change = announcer_->recalculation();
    recalculate(*this, rateTexts_.rates());
}

void TMere::Edit1Change()
{
    const ResultAnnouncer::Change change = announcer_->vatChange();
    runVat(*this, rateTexts_.rates());
}

void TMere::GroupeTVAClick()
{
    const ResultAnnouncer::Change change = announcer_->vatChange();
    runVat(*this, rateTexts_.rates());
}

void TMere::GroupeSourceClick()
{
    const ResultAnnouncer::Change change = announcer_->vatChange();
    copyVatBase(*this, rateTexts_.rates());
}

void TMere::BtEffaceClick()
{
    setSaisieText(QString());
    c_.Saisie->setFocus();
}

// Sets the amount as a change of the edit would, but runs SaisieChange in
// this handler's frame, so that an error ends this handler too and is
// reported once.
void TMere::setSaisieText(const QString &text)
{
    if (c_.Saisie->text() == text)
        return;
    {
        const QSignalBlocker noSignal(c_.Saisie);
        c_.Saisie->setText(text);
    }
    SaisieChange();
}

// ---- Pages and their menu items ----

void TMere::PageControlChange()
{
    checkOptionOfPageShown();
}

void TMere::checkOptionOfPageShown()
{
    QWidget *page = c_.PageControl->currentWidget();
    if (page == c_.Tab1)
        menu_.Option1->setChecked(true);
    else if (page == c_.Tab2)
        menu_.Option2->setChecked(true);
    else if (page == c_.Tab3)
        menu_.Option3->setChecked(true);
}

void TMere::Option1Click()
{
    showPage(menu_.Option1, c_.Tab1);
}

void TMere::Option2Click()
{
    showPage(menu_.Option2, c_.Tab2);
}

void TMere::Option3Click()
{
    showPage(menu_.Option3, c_.Tab3);
}

void TMere::showPage(QAction *option, QWidget *page)
{
    option->setChecked(true); // the item group unchecks the other two
    selectPage(page);
}

// The only way the program switches pages: PageControlChange is for the user's switches.
void TMere::selectPage(QWidget *page)
{
    const QScopedValueRollback programSwitch(switchingPage_, true);
    c_.PageControl->setCurrentWidget(page);
}

// ---- Dialogs and links ----

void TMere::Configuration1Click()
{
    {
        TConfig dialog(rateTexts_, store(), [this](int item, const QString &label) { setVatLabel(item, label); },
                       this);
        dialog.exec();
    } // destroyed when it closes, whichever button closed it
    SaisieChange(); // changed rates show at once in every panel
}

void TMere::Apropos1Click()
{
    Tabout box(this);
    box.exec();
}

void TMere::Aide1Click()
{
    showHelp(this);
}

void TMere::url1Click()
{
    openLink(toQString(program::supportPageAddress));
}

void TMere::VisiterlesitedelAFAS1Click()
{
    openLink(toQString(program::associationPageAddress));
}

// ---- The décompte ----
// Each command makes the décompte afresh; when the last recalculation ended
// in an error, making it fails with the same error, which the guard reports
// as the recalculation's was, and nothing is copied, printed or written.

void TMere::CopierTotal1Click()
{
    QWidget *page = c_.PageControl->currentWidget();
    copyTotal(makeDecompte(), page == c_.Tab1 ? TotalOf::Duty : page == c_.Tab2 ? TotalOf::Fees : TotalOf::Vat,
              QLocale());
}

void TMere::CopierDetail1Click()
{
    copyDetail(makeDecompte(), QLocale());
}

void TMere::Imprimer1Click()
{
    printDecompte(this, headedDecompte(), client_, services_.printService);
}

void TMere::EnregistrerPDF1Click()
{
    saveDecompteAsPdf(this, headedDecompte(), client_, services_.choosePdfFile);
}

void TMere::EnteteEtude1Click()
{
    editOfficeHeading(this, store());
}

// The page's décompte: with the office's heading as stored now.
Decompte TMere::headedDecompte()
{
    Decompte d = makeDecompte();
    d.heading = readStoredHeading(store());
    return d;
}

// What the window shows, read back as the recalculation reads it.
Decompte TMere::makeDecompte() const
{
    DecompteWindow shown{amountText(), sourceIndex(), vatChoiceIndex(), {}, vatBaseText()};
    for (int item = 0; item < RateSet::vatCount; ++item)
        shown.vatLabels[static_cast<std::size_t>(item)] = toUtf8(c_.GroupeTVA->itemText(item));
    const DecompteDateTexts date = decompteDateTexts(QLocale());
    const RateSet &rates = rateTexts_.rates();
    return buildDecompte(shown, rates, decompteStamp(rates, date.dateTime, date.date));
}

// ---- Start-up and quit ----

void TMere::FormCreate()
{
    selectPage(c_.Tab1);
    for (int item = 0; item < RateSet::vatCount; ++item)
        setVatLabel(item, toQString(rateTexts_.vatLabel(item)));
    store_ = services_.makeStore();
    const std::int32_t left = store_->readInteger(leftValueName, 0);
    const std::int32_t top = store_->readInteger(topValueName, 0);
    if (left != 0 && top != 0) // 0 in either means no position is saved
        restorePosition(left, top);
}

// A saved position is taken as it is, negative coordinates included, unless
// no part of the window would be on any screen: then it stays centred.
void TMere::restorePosition(std::int32_t left, std::int32_t top)
{
    if (reachesAnyScreen(left, top, frameGeometry().size()))
        move(left, top);
}

// The stored rates replace the built-in ones as the configuration dialog's
// loading does, and a stored VAT rate relabels its choice with its own text.
void TMere::loadRatesAtStart()
{
    if (!store_)
        return; // FormCreate could not create the store, and has said so
    loadStoredRates(*store_, rateTexts_, [this](const RateSlot &slot, const std::optional<std::string> &text) {
        if (slot.kind == RateKind::Vat && text)
            setVatLabel(slot.number - 1, toQString(rateTexts_.vatLabel(slot.number - 1)));
    });
}

void TMere::BtFermerClick()
{
    // x() and y() are the frame's top-left corner, where move() puts it back.
    store().writeInteger(leftValueName, x());
    store().writeInteger(topValueName, y());
    store_.reset();
    close();
}

void TMere::Quitter1Click()
{
    BtFermerClick();
}

// The store of FormCreate; made again if FormCreate could not make it.
SettingsStore &TMere::store()
{
    if (!store_)
        store_ = services_.makeStore();
    return *store_;
}

// ---- MainView ----

std::string TMere::amountText() const
{
    return toUtf8(c_.Saisie->text());
}

int TMere::sourceIndex() const
{
    return c_.GroupeSource->itemIndex();
}

int TMere::vatChoiceIndex() const
{
    return c_.GroupeTVA->itemIndex();
}

std::string TMere::vatBaseText() const
{
    return toUtf8(c_.Edit1->text());
}

std::string TMere::slotText(Slot slot) const
{
    return toUtf8(c_.panel(slot)->text());
}

void TMere::setVatBaseText(const std::string &text)
{
    const QSignalBlocker noSignal(c_.Edit1); // the engine runs the VAT itself
    c_.Edit1->setText(toQString(text));
}

void TMere::writeSlot(Slot slot, std::string_view text)
{
    c_.panel(slot)->setText(toQString(text));
}

void TMere::showNotice(std::string_view text)
{
    announcer_->noticeShown();
    showPlainMessage(this, toQString(text));
}
