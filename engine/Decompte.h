#pragma once

#include "RateSet.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvel {

// What a décompte reads of the main window besides its result panels.
struct DecompteWindow {
    std::string amountText;                               // Saisie
    int sourceIndex = 0;                                  // GroupeSource
    int vatChoiceIndex = 0;                               // GroupeTVA
    std::array<std::string, RateSet::vatCount> vatLabels; // GroupeTVA's items
    // Edit1, when the user may have typed into it since the recalculation;
    // none takes the copied total.
    std::optional<std::string> vatBaseText;
};

// What marks a décompte besides its figures.
struct DecompteStamp {
    std::string dateTime;    // "18/03/1998 14:05:22"
    std::string fingerprint; // the rates' fingerprint, 8 hexadecimal digits
    std::string version;     // "Tarvel v1.2a"
    std::string build;       // "1.2.1.3", what the about box shows as its internal build
    std::string date;        // the day alone, for "Fait le": "18/03/1998"
};

// Who issues the décompte: the office's heading, as the user entered it
// once; every line optional. Printed at the top of every décompte.
struct DecompteHeading {
    std::string name;
    std::array<std::string, 4> address;
    std::string telephone;
    std::string email;
    std::string identifier; // a line of its own, such as a SIRET number

    bool empty() const;
};

// For whom: asked before each printing, both optional.
struct DecompteClient {
    std::string name;
    std::string reference; // the client's file reference
};

// One bracket: the window's row caption, then its base, rate and charge.
// Figures are the window's texts without their padding blanks; the rate is
// the money text of the percentage, as the configuration dialog shows it.
struct DecompteLine {
    std::string caption;
    std::string base;
    std::string rate;
    std::string charge;
};

struct DecompteSchedule {
    std::string_view heading;      // the window's page: "Droit proportionnel"
    std::string_view chargeHeading; // "Droit", "Emolument"
    std::string_view totalCaption;
    std::vector<DecompteLine> lines;
    std::string total;
    std::string totalEuros;            // the total's value in euros, a money text
    std::optional<std::string> notice; // the fee notice, when it is due
};

struct DecompteVat {
    std::string source;      // the chosen item of GroupeSource
    std::string rateLabel;   // the chosen item of GroupeTVA: "19,6 %"; empty for none
    std::string rateApplied; // the money text of the rate that it chose: "19.00"; empty for none
    bool labelIsTheRate = true; // whether the label reads as that very number ("19.6" for "19.60")
    std::string base;        // Edit1
    std::string tax;         // Panel12
    std::string total;       // Panel13
    std::string totalEuros;  // Panel13's value in euros
};

// What the client pays: the proportional duty, the fees and the VAT as
// computed on the chosen source (Res1 + Res2 + Panel12), added exactly in
// cents, and its value in euros. Both empty when a figure is no money text.
struct DecompteToPay {
    std::string total; // "4248.93"
    std::string euros; // "647.75"
};

struct DecompteRate {
    std::string_view name; // the stored name: "Taux TVA 1"
    std::string value;     // its money text: "20.60"
};

// The statement of one recalculation, for a client's file: every figure is
// the text that the window shows for it.
struct Decompte {
    std::string amountTyped; // Saisie as typed
    std::string amountRead;  // what the recalculation read it as: "12.00" for "12,5"
    DecompteSchedule duty;
    DecompteSchedule fees;
    DecompteVat vat;
    DecompteToPay toPay;
    std::array<DecompteRate, 19> rates; // in the fixed order
    DecompteStamp stamp;
    DecompteHeading heading; // set by the caller: not part of the recalculation
    DecompteClient client;   // likewise
};

// The nineteen rates as the décompte sets them out, row by row: four
// columns (VAT 1..5, proportional duty 1..5, fees 1..5, fees 6..9) of up to
// five rows, null where a column has ended.
using DecompteRateGrid = std::array<std::array<const DecompteRate *, 4>, 5>;
DecompteRateGrid rateGrid(const Decompte &d);

// The décompte's fixed words, shared by its page, its text and its table.
namespace decompte {
inline constexpr std::string_view title = "Décompte des droits et émoluments";
inline constexpr std::string_view date = "Date :";
inline constexpr std::string_view amount = "Somme :";
inline constexpr std::string_view read = "lue :";
inline constexpr std::string_view bracket = "Tranche";
inline constexpr std::string_view base = "Base";
inline constexpr std::string_view rate = "Taux";
inline constexpr std::string_view ratesInForce = "Taux en vigueur";
inline constexpr std::string_view fingerprint = "empreinte";
inline constexpr std::string_view build = "construction interne";
inline constexpr std::string_view telephone = "Tél. :";
inline constexpr std::string_view email = "Courriel :";
inline constexpr std::string_view client = "Client :";
inline constexpr std::string_view reference = "Référence :";
inline constexpr std::string_view euroValue = "Contre-valeur en euros";
inline constexpr std::string_view typedRate = "taux saisi :";
inline constexpr std::string_view summary = "Récapitulatif";
inline constexpr std::string_view dutyInSummary = "Droit proportionnel (HT)";
inline constexpr std::string_view feesInSummary = "Emoluments (HT)";
inline constexpr std::string_view vatInSummary = "TVA";
inline constexpr std::string_view toPay = "Total à payer";
inline constexpr std::string_view francsPerEuro = "Taux de conversion (F pour 1 €)";
inline constexpr std::string_view doneOn = "Fait le";
inline constexpr std::string_view signature = "Signature";
inline constexpr std::string_view pageOfPages = "Page 1/1";
// A figure too large for a money text, where no error stops the décompte:
// an amount or a rate that the recalculation did not need to show.
inline constexpr std::string_view tooLarge = "(trop grand pour être affiché)";
} // namespace decompte

// Runs the recalculation of the window's amount, with its choices, on a
// fresh record of the window (FreshWindow), then the VAT once more on Edit1's
// text when that differs from the copied total, as the window did when the
// user typed into it. The result is what the window shows, except that the
// bracket rows of a negative amount read 0.00 where the window still shows
// those of an earlier amount. Throws the recalculation's FloatError when it
// ended in one: the window reported the same error and shows no complete
// result.
Decompte buildDecompte(const DecompteWindow &window, const RateSet &rates, DecompteStamp stamp);

// The total to pay of three figures as the window shows them (Res1, Res2,
// Panel12), and its value in euros (EuroValue.h).
//   "   888.00", "  3178.00", "   182.93" -> {"4248.93", "647.75"}
DecompteToPay amountToPay(std::string_view dutyTotal, std::string_view feesTotal, std::string_view vatTax);

// The text without the blanks that pad it on either side.
//   "   888.00" -> "888.00"
std::string_view withoutPadding(std::string_view text);

// A rate's text without its padding and its " %": the number alone.
//   "  19.6 %" -> "19.6"        "5,5" -> "5,5"
std::string_view rateNumber(std::string_view text);

} // namespace tarvel
