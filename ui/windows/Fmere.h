#pragma once

#include "Decompte.h"
#include "DecompteOutput.h"
#include "MainMenu.h"
#include "MainWindowLayout.h"
#include "RateTexts.h"
#include "Recalculation.h"

#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <memory>

namespace tarvel {
class ResultAnnouncer;
class SettingsStore;
}

// The main window: the amount, the three calculation pages, the two buttons
// and the menu. It holds no figures of its own: every handler reads the texts
// it needs, runs the engine and writes texts. Qt reaches each handler through
// runGuarded, which reports an error once and ends the handler where it arose.
class TMere : public QMainWindow, public tarvel::MainView {
public:
    // Makes the settings store, when FormCreate creates it.
    using StoreFactory = std::function<std::unique_ptr<tarvel::SettingsStore>()>;

    // What the window works with but does not make: the program's, made in
    // its main(), or a test's or a benchmark's own.
    struct Services {
        StoreFactory makeStore;
        tarvel::PrintServiceSource printService; // asked for at each print
        tarvel::PdfFileChooser choosePdfFile;    // where a PDF goes
    };

    // Builds the window as laid out, centred on the screen, then runs
    // FormCreate and loads the stored rates.
    explicit TMere(Services services, QWidget *parent = nullptr);
    ~TMere() override;

    // Relabels item `item` (from 0) of GroupeTVA; the chosen item stays.
    void setVatLabel(int item, const QString &label);

    // Handlers, each named after its control and event.
    void SaisieChange();
    void BtEffaceClick();
    void Edit1Change();
    void GroupeTVAClick();
    void GroupeSourceClick();
    void PageControlChange();
    void Option1Click();
    void Option2Click();
    void Option3Click();
    void FormCreate();
    void BtFermerClick();
    void Quitter1Click();
    void Configuration1Click();
    void Apropos1Click();
    void Aide1Click();
    void url1Click();
    void VisiterlesitedelAFAS1Click();
    void CopierTotal1Click();
    void CopierDetail1Click();
    void Imprimer1Click();
    void EnregistrerPDF1Click();
    void EnteteEtude1Click();

private:
    // MainView: what the recalculation reads and writes.
    std::string amountText() const override;
    int sourceIndex() const override;
    int vatChoiceIndex() const override;
    std::string vatBaseText() const override;
    std::string slotText(tarvel::Slot slot) const override;
    void setVatBaseText(const std::string &text) override;
    void writeSlot(tarvel::Slot slot, std::string_view text) override;
    void showNotice(std::string_view text) override;

    void setUpWindow();
    void createControls();
    void createMenu();
    void createKeys();
    void connectHandlers();
    void loadRatesAtStart();

    void setSaisieText(const QString &text);
    void showPage(QAction *option, QWidget *page);
    void checkOptionOfPageShown();
    void selectPage(QWidget *page);
    void restorePosition(std::int32_t left, std::int32_t top);
    tarvel::SettingsStore &store();
    tarvel::Decompte makeDecompte() const;
    tarvel::Decompte headedDecompte();

    tarvel::MainWindowControls c_;
    tarvel::MainMenuActions menu_;
    tarvel::RateTexts rateTexts_; // the rates in force and the VAT choices' labels
    Services services_;
    std::unique_ptr<tarvel::SettingsStore> store_; // from FormCreate to the quit
    std::unique_ptr<tarvel::ResultAnnouncer> announcer_; // what a screen reader hears of the results
    tarvel::DecompteClient client_; // for whom the last page was, kept until the quit
    bool switchingPage_ = false;                   // a page switch by the program
};
