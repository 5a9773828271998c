#pragma once

#include "ConfigDialogLayout.h"

#include <QDialog>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QEvent;
class QShowEvent;
class QWidget;

namespace tarvel {
class RateTexts;
class SettingsStore;
struct RateSlot;
} // namespace tarvel

// The configuration dialog, where the user reviews and changes the nineteen
// rates. Created for one opening: its creation loads the stored rate texts
// into the rates in force and their VAT labels (shown through setVatLabel);
// OK applies and stores every non-empty field; "Annuler", Escape and the
// close button apply nothing more. Either way the caller recalculates after
// it closes.
class TConfig : public QDialog {
    Q_OBJECT

public:
    // item: the main window's VAT choice, 0 for VAT rate 1.
    using VatLabelSetter = std::function<void(int item, const QString &label)>;

    TConfig(tarvel::RateTexts &rateTexts, tarvel::SettingsStore &store, VatLabelSetter setVatLabel,
            QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setUpWindow();
    void createControls();
    void connectHandlers();

    // Handlers; each runs through the program's error guard.
    void FormCreate();
    void FormActivate();
    void BitBtn1Click();

    void showLoadedRate(const tarvel::RateSlot &slot, const std::optional<std::string> &storedText);
    void applyField(std::size_t index);
    std::string fieldText(std::size_t index) const;
    std::size_t indexOf(const tarvel::RateSlot &slot) const;
    void showVatLabel(const tarvel::RateSlot &slot);

    tarvel::ConfigDialogControls c_;
    tarvel::RateTexts &rateTexts_;
    tarvel::SettingsStore &store_;
    VatLabelSetter setVatLabel_;
    // The stored bytes that each field was loaded with, by field.
    std::vector<std::optional<std::string>> storedTexts_;
    // Set by the first activation after each show; later activations (the
    // user coming back from another application) leave the page alone.
    bool activatedSinceShown_ = false;
};
