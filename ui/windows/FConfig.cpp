#include "FConfig.h"

#include "ButtonGlyph.h"
#include "HandlerGuard.h"
#include "MoneyText.h"
#include "ParseAmount.h"
#include "RateSet.h"
#include "SettingsStore.h"
#include "StoredRates.h"
#include "TextConversion.h"
#include "WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>

#include <algorithm>
#include <iterator>
#include <utility>

using tarvel::RateKind;
using tarvel::RateSlot;
using tarvel::rateOrder;
using tarvel::toQString;

// The glyphs are compiled into a static library, where nothing else would
// pull their registration into the program. Registering twice is harmless.
static void registerConfigGlyphs()
{
    Q_INIT_RESOURCE(config_glyphs);
}

namespace {

constexpr QSize clientSize{408, 214};
constexpr std::size_t edit6 = 5; // the first field of Tab1

QPushButton *addButton(QWidget *parent, const QString &name, const QString &caption,
                       const QString &glyph, const QRect &geometry)
{
    auto *button = new QPushButton(tarvel::buttonGlyph(glyph), caption, parent);
    button->setObjectName(name);
    button->setIconSize({16, 16});
    button->setGeometry(geometry);
    return button;
}

} // namespace

TConfig::TConfig(tarvel::RateSet &rates, tarvel::SettingsStore &store, VatLabelSetter setVatLabel,
                 QWidget *parent)
    : QDialog(parent), rates_(rates), store_(store), setVatLabel_(std::move(setVatLabel))
{
    setUpWindow();
    createPages();
    createButtons();
    tarvel::setConfigFocusOrder(PageControl1, fields_, BitBtn1, BitBtn2);
    connectHandlers();
    // Not shown yet: the report goes over the window that opens the dialog.
    tarvel::runGuarded(parentWidget(), [this] { FormCreate(); });
}

// Fixed size, no maximise button, centred on the screen of the window that
// opens it (the primary screen without one).
void TConfig::setUpWindow()
{
    setObjectName(QStringLiteral("Config"));
    setWindowTitle(QStringLiteral("Configuration"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(tarvel::configDialogFont());
    setFixedSize(clientSize);
    // Before the first show, so that Qt does not centre it on its parent.
    tarvel::centreOnScreen(*this, parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen());
}

void TConfig::createPages()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setTabPosition(QTabWidget::North);
    PageControl1->setGeometry(8, 8, 313, 201);
    const tarvel::ConfigPages pages = tarvel::addConfigPages(PageControl1);
    Tab1 = pages.Tab1;
    Tab2 = pages.Tab2;
    Tab3 = pages.Tab3;
    fields_ = pages.fields;
}

void TConfig::createButtons()
{
    registerConfigGlyphs();
    BitBtn1 = addButton(this, QStringLiteral("BitBtn1"), QStringLiteral("OK"),
                        QStringLiteral(":/config/ok.xpm"), {328, 8, 75, 25});
    BitBtn1->setDefault(true);
    BitBtn2 = addButton(this, QStringLiteral("BitBtn2"), QStringLiteral("Annuler"),
                        QStringLiteral(":/config/annuler.xpm"), {328, 40, 75, 25});
}

// OK closes with the result OK even when its handler stopped on an error,
// once the error has been reported. Escape and the close button reject the
// dialog as "Annuler" does.
void TConfig::connectHandlers()
{
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        tarvel::runGuarded(this, [this] { BitBtn1Click(); });
        accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// A user who comes back from another application activates the dialog again:
// only the first activation after each show counts as the form's activation,
// so the page the user chose stays.
bool TConfig::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate && !activatedSinceShown_) {
        activatedSinceShown_ = true;
        tarvel::runGuarded(this, [this] { FormActivate(); });
    }
    return handled;
}

// A new opening. The show that the window system sends when the minimised
// dialog is restored is spontaneous, and is not one.
void TConfig::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        activatedSinceShown_ = false;
}

void TConfig::FormCreate()
{
    tarvel::loadStoredRates(store_, rates_,
                            [this](const RateSlot &slot, const std::optional<std::string> &storedText) {
                                showLoadedRate(slot, storedText);
                            });
}

// Edit6 takes its whole text selected, as an edit entered from the keyboard
// does, so that typing replaces the rate.
void TConfig::FormActivate()
{
    PageControl1->setCurrentWidget(Tab1);
    QLineEdit *Edit6 = fields_[edit6];
    Edit6->setFocus();
    Edit6->selectAll();
}

void TConfig::BitBtn1Click()
{
    for (std::size_t index = 0; index < rateOrder.size(); ++index)
        applyField(index);
}

// A rate left as it is shows what the rate set holds now; a stored one shows
// its text verbatim.
void TConfig::showLoadedRate(const RateSlot &slot, const std::optional<std::string> &storedText)
{
    if (!storedText) {
        fieldOf(slot)->setText(toQString(tarvel::MoneyText(rates_.rate(slot.kind, slot.number).toExtended())));
        return;
    }
    fieldOf(slot)->setText(toQString(*storedText));
    relabelVat(slot, *storedText);
}

// An empty field (never filled, or emptied by the user) keeps its rate, label
// and stored text. A failing write leaves the rate and label applied.
void TConfig::applyField(std::size_t index)
{
    const RateSlot &slot = rateOrder[index];
    const std::string text = tarvel::toUtf8(fields_[index]->text());
    if (text.empty())
        return;
    rates_.setRate(slot.kind, slot.number, tarvel::parseAmount(text));
    relabelVat(slot, text);
    store_.writeString(slot.storedName, text);
}

QLineEdit *TConfig::fieldOf(const RateSlot &slot) const
{
    const auto found = std::find_if(rateOrder.begin(), rateOrder.end(), [&slot](const RateSlot &candidate) {
        return candidate.kind == slot.kind && candidate.number == slot.number;
    });
    return fields_.at(static_cast<std::size_t>(std::distance(rateOrder.begin(), found)));
}

void TConfig::relabelVat(const RateSlot &slot, const std::string &text)
{
    if (slot.kind == RateKind::Vat && setVatLabel_)
        setVatLabel_(slot.number - 1, toQString(tarvel::vatLabelFromText(text)));
}
