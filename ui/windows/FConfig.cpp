#include "FConfig.h"

#include "FixedWindow.h"
#include "HandlerGuard.h"
#include "MoneyText.h"
#include "RateTexts.h"
#include "SettingsStore.h"
#include "StoredRates.h"
#include "TextConversion.h"
#include "WindowPlacement.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>

#include <algorithm>
#include <iterator>
#include <utility>

using tarvel::RateKind;
using tarvel::RateSlot;
using tarvel::rateOrder;
using tarvel::toQString;

namespace {

constexpr std::size_t edit6 = 5; // the first field of Tab1

} // namespace

TConfig::TConfig(tarvel::RateTexts &rateTexts, tarvel::SettingsStore &store, VatLabelSetter setVatLabel,
                 QWidget *parent)
    : QDialog(parent), rateTexts_(rateTexts), store_(store), setVatLabel_(std::move(setVatLabel)),
      storedTexts_(rateOrder.size())
{
    setUpWindow();
    createControls();
    connectHandlers();
    // Not shown yet: the report goes over the window that opens the dialog.
    tarvel::runGuarded(parentWidget(), [this] { FormCreate(); });
}

// Minimise and close, centred on the screen of the window that opens it.
void TConfig::setUpWindow()
{
    setObjectName(QStringLiteral("Config"));
    setWindowTitle(QStringLiteral("Configuration"));
    tarvel::setUpFixedWindow(*this, tarvel::TitleButtons::MinimiseAndClose);
    tarvel::centreWhenShown(*this);
}

void TConfig::createControls()
{
    c_ = tarvel::buildConfigDialogControls(this);
}

// OK closes with the result OK even when its handler stopped on an error,
// once the error has been reported. Escape and the close button reject the
// dialog as "Annuler" does. Neither button does anything while a box is open
// over the dialog.
void TConfig::connectHandlers()
{
    connect(c_.BitBtn1, &QPushButton::clicked, this, tarvel::unblockedSlot(this, [this] {
                tarvel::runGuarded(this, [this] { BitBtn1Click(); });
                accept();
            }));
    connect(c_.BitBtn2, &QPushButton::clicked, this, tarvel::unblockedSlot(this, [this] { reject(); }));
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
    tarvel::loadStoredRates(store_, rateTexts_,
                            [this](const RateSlot &slot, const std::optional<std::string> &storedText) {
                                showLoadedRate(slot, storedText);
                            });
}

// Edit6 takes its whole text selected, as an edit entered from the keyboard
// does, so that typing replaces the rate.
void TConfig::FormActivate()
{
    c_.PageControl1->setCurrentWidget(c_.Tab1);
    QLineEdit *Edit6 = c_.fields[edit6];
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
    const std::size_t index = indexOf(slot);
    if (!storedText) {
        c_.fields[index]->setText(
            toQString(tarvel::MoneyText(rateTexts_.rates().rate(slot.kind, slot.number).toExtended())));
        return;
    }
    storedTexts_[index] = storedText;
    c_.fields[index]->setText(toQString(*storedText));
    showVatLabel(slot);
}

// An empty field (never filled, or emptied by the user) keeps its rate, label
// and stored text. A failing write leaves the rate and label applied.
void TConfig::applyField(std::size_t index)
{
    const RateSlot &slot = rateOrder[index];
    const std::string text = fieldText(index);
    if (!rateTexts_.applyTyped(slot, text))
        return;
    showVatLabel(slot);
    store_.writeString(slot.storedName, text);
}

// A field still showing the text it was loaded with stands for the stored
// bytes, which need not be UTF-8: "5\xE9" shows as "5" and U+FFFD, and goes back
// as "5\xE9", not as the bytes of the replacement character.
std::string TConfig::fieldText(std::size_t index) const
{
    const QString shown = c_.fields[index]->text();
    const std::optional<std::string> &stored = storedTexts_[index];
    if (stored && shown == toQString(*stored))
        return *stored;
    return tarvel::toUtf8(shown);
}

std::size_t TConfig::indexOf(const RateSlot &slot) const
{
    const auto found = std::find_if(rateOrder.begin(), rateOrder.end(), [&slot](const RateSlot &candidate) {
        return candidate.kind == slot.kind && candidate.number == slot.number;
    });
    return static_cast<std::size_t>(std::distance(rateOrder.begin(), found));
}

void TConfig::showVatLabel(const RateSlot &slot)
{
    if (slot.kind == RateKind::Vat && setVatLabel_)
        setVatLabel_(slot.number - 1, toQString(rateTexts_.vatLabel(slot.number - 1)));
}
