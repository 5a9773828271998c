// The décompte: built from a recalculation on a fresh record of the window,
// its figures those the window shows (the expected values below are the
// schedules' own edge cases), and its text and table forms.

#include "Decompte.h"
#include "DecompteTable.h"
#include "DecompteText.h"
#include "FloatError.h"
#include "MarkedSpaces.h"
#include "ParseAmount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace tarvel {
namespace {

// Builds the window's record as the recalculation reads it: the typed amount, the source and VAT
// choice by index, the five VAT labels padded as the window shows them, and a VAT base only when
// one was typed after recalculating.
DecompteWindow windowWith(std::string amount, int source = 0, int vat = 0,
                          std::optional<std::string> typedVatBase = std::nullopt)
{
    DecompteWindow w;
    w.amountText = std::move(amount);
    w.sourceIndex = source;
    w.vatChoiceIndex = vat;
    w.vatLabels = {"    20.60 %", "     5.50 %", "     2.10 %", "     9.50 %", "    30.00 %"};
    w.vatBaseText = std::move(typedVatBase);
    return w;
}

// One stamp shared by every test, so the date, fingerprint, version and build lines of the
// expected texts stay fixed; aggregate initialisation fills the fields in declaration order.
const DecompteStamp stamp{"18/03/1998 14:05:22", "bf71b909", "Tarvel v1.2a", "1.2.1.3", "18/03/1998"};

// Bases and charges in line order, so a whole schedule compares as two vectors and a total.
struct Figures {
    std::vector<std::string> bases;   // the lines' bases, then
    std::vector<std::string> charges; // their charges
    std::string total;
};

Figures figuresOf(const DecompteSchedule &s)
{
    Figures f;
    for (const DecompteLine &l : s.lines) {
        f.bases.push_back(l.base);
        f.charges.push_back(l.charge);
    }
    f.total = s.total;
    return f;
}

// One row: the window, the amount as read back, the duty's five bases and charges, both totals,
// whether the fee notice is due, and the VAT block's source, label, base, tax and total texts.
struct AmountCase {
    const char *name;
    DecompteWindow window;
    std::string amountRead;
    std::vector<std::string> dutyBases, dutyCharges;
    std::string dutyTotal;
    std::string feeTotal;
    bool notice;
    std::string vatSource, vatLabel, vatBase, vatTax, vatTotal;
};

TEST(Decompte, HoldsTheFiguresTheWindowShowsForATableOfAmounts)
{
    // The duty lines of an amount that reaches no bracket.
    const std::vector<std::string> noDuty(5, "0.00");
    // Worked rows: "12,5" is read as 12.00, so the duty is 12 × 3.6 % = 0.432, shown 0.43, the
    // fees 12 × 5 % = 0.60, and 20.6 % VAT on 0.43 is 0.0886, shown 0.09, for 0.52. With fees as
    // source at 30 %, 59998 bears 17999.40 of tax. A typed VAT base takes the source's place and
    // keeps its typed text, here "100" at 5.5 % giving 5.50.
    const AmountCase table[] = {
        {"brackets and VAT", windowWith("100000"), "100000.00",
         {"7000.00", "7000.00", "12000.00", "34000.00", "40000.00"}, {"252.00", "168.00", "144.00", "204.00", "120.00"},
         "888.00", "3178.00", false, "Droit Proportionnel", "20.60 %", "888.00", "182.93", "1070.93"},
        {"misread amount", windowWith("12,5"), "12.00", {"12.00", "0.00", "0.00", "0.00", "0.00"},
         {"0.43", "0.00", "0.00", "0.00", "0.00"}, "0.43", "0.60", false, "Droit Proportionnel", "20.60 %", "0.43",
         "0.09", "0.52"},
        {"the fee notice, fees as VAT source", windowWith("40000000", 1, 4), "40000000.00",
         {"7000.00", "7000.00", "12000.00", "34000.00", "39940000.00"},
         {"252.00", "168.00", "144.00", "204.00", "119820.00"}, "120588.00", "59998.00", true, "Emoluments",
         "30.00 %", "59998.00", "17999.40", "77997.40"},
        // The window still shows the lines of an earlier amount; they are not this one's.
        {"negative amount", windowWith("-1"), "-1.00", noDuty, noDuty, "0.00", "0.00", false, "Droit Proportionnel",
         "20.60 %", "0.00", "0.00", "0.00"},
        {"VAT base typed after the recalculation", windowWith("100000", 0, 1, "100"), "100000.00",
         {"7000.00", "7000.00", "12000.00", "34000.00", "40000.00"}, {"252.00", "168.00", "144.00", "204.00", "120.00"},
         "888.00", "3178.00", false, "Droit Proportionnel", "5.50 %", "100", "5.50", "105.50"},
    };
    const RateSet rates;
    for (const AmountCase &c : table) {
        SCOPED_TRACE(c.name);
        const Decompte d = buildDecompte(c.window, rates, stamp);
        // The typed amount is kept verbatim beside its reading, so a misread such as "12,5" stays
        // visible on the page.
        EXPECT_EQ(d.amountTyped, c.window.amountText);
        EXPECT_EQ(d.amountRead, c.amountRead);
        const Figures duty = figuresOf(d.duty);
        EXPECT_EQ(duty.bases, c.dutyBases);
        EXPECT_EQ(duty.charges, c.dutyCharges);
        EXPECT_EQ(duty.total, c.dutyTotal);
        EXPECT_EQ(d.fees.total, c.feeTotal);
        // In every row the fee schedule has its nine lines, reached or not, while the notice is
        // present only when due.
        EXPECT_EQ(d.fees.lines.size(), 9u);
        EXPECT_EQ(d.fees.notice.has_value(), c.notice);
        EXPECT_EQ(d.vat.source, c.vatSource);
        EXPECT_EQ(d.vat.rateLabel, c.vatLabel);
        EXPECT_EQ(d.vat.base, c.vatBase);
        EXPECT_EQ(d.vat.tax, c.vatTax);
        EXPECT_EQ(d.vat.total, c.vatTotal);
    }
}

TEST(Decompte, NamesEachBracketByTheWindowsCaptionWithItsRate)
{
    // 40000000 reaches every bracket, so the last lines carry figures rather than zeros.
    const Decompte d = buildDecompte(windowWith("40000000"), RateSet(), stamp);
    ASSERT_EQ(d.duty.lines.size(), 5u);
    EXPECT_EQ(d.duty.lines[0].caption, "Tranche de 1 à 7 000 Fr :");
    EXPECT_EQ(d.duty.lines[0].rate, "3.60");
    EXPECT_EQ(d.duty.lines[4].caption, "Tranche au dessus de 60 000 Fr :");
    // Fee captions come from the window as they are, with its spacing and the point in "19800.01".
    EXPECT_EQ(d.fees.lines[1].caption, "De 19800.01 à 39 600 F");
    EXPECT_EQ(d.fees.lines[8].caption, "Au dessus de 9 900 000 F");
    EXPECT_EQ(d.fees.lines[8].base, "30100000.00");
    EXPECT_EQ(d.fees.lines[8].rate, "0.10");
    EXPECT_EQ(d.fees.lines[8].charge, "30100.00");
    EXPECT_EQ(*d.fees.notice, "Au delà de 22.000 F l'émolument est représenté par un multiple de l'unité de base "
                              "prévu aux articles 13 et 14 du tarif.");
    // The rate list holds the five VAT rates, then the five duty rates, then the nine fee rates,
    // 19 in all, under their stored names; index 18 is the ninth fee rate.
    EXPECT_EQ(d.rates[0].name, "Taux TVA 1");
    EXPECT_EQ(d.rates[18].name, "Taux Emolument n°9");
    EXPECT_EQ(d.rates[18].value, "0.10");
}

TEST(Decompte, UsesTheRatesOfTheMoment)
{
    RateSet rates;
    // 888 × 19.6 % = 174.048 shows as 174.05; the fifth fee bracket's 1000 at 1.5 % gives 15
    // instead of 10, so the fees total 3178 - 10 + 15 = 3183.
    rates.setRate(RateKind::Vat, 1, parseAmount("19.6"));
    rates.setRate(RateKind::Fee, 5, parseAmount("1.5"));
    DecompteWindow w = windowWith("100000");
    w.vatLabels[0] = "  19.6 %"; // as a stored rate relabels its choice
    const Decompte d = buildDecompte(w, rates, stamp);
    // The label comes back with its padding dropped.
    EXPECT_EQ(d.vat.rateLabel, "19.6 %");
    EXPECT_EQ(d.vat.tax, "174.05");
    EXPECT_EQ(d.vat.total, "1062.05");
    EXPECT_EQ(d.fees.lines[4].rate, "1.50");
    EXPECT_EQ(d.fees.lines[4].charge, "15.00");
    EXPECT_EQ(d.fees.total, "3183.00");
    // Index 14 is the fifth fee rate, after five VAT and five duty rates.
    EXPECT_EQ(d.rates[0].value, "19.60");
    EXPECT_EQ(d.rates[14].value, "1.50");
}

// The window reported these errors: the décompte makes nothing and names the same.
TEST(Decompte, FailsWhereTheRecalculationFailed)
{
    const RateSet rates;
    // Each input throws the error type the window's recalculation raised for it; a typed VAT base
    // can overflow on its own while the amount stays small.
    EXPECT_THROW(buildDecompte(windowWith("1e38"), rates, stamp), FloatInvalidOperation);
    EXPECT_THROW(buildDecompte(windowWith("1e39"), rates, stamp), FloatOverflow);
    EXPECT_THROW(buildDecompte(windowWith("100", 0, 0, "1e39"), rates, stamp), FloatOverflow);
}

// An amount the recalculation gets through but whose own money text would
// fail, and a huge rate of a bracket that the amount does not reach.
TEST(Decompte, SaysWhenAFigureOnlyItShowsIsTooLarge)
{
    RateSet rates;
    // The amount 100 never reaches the ninth fee bracket, yet that rate's text still appears in
    // both the rate list and the bracket line, as the message instead of digits.
    rates.setRate(RateKind::Fee, 9, parseAmount("1e20"));
    const Decompte small = buildDecompte(windowWith("100"), rates, stamp);
    EXPECT_EQ(small.rates[18].value, "(trop grand pour être affiché)");
    EXPECT_EQ(small.fees.lines[8].rate, "(trop grand pour être affiché)");

    const Decompte large = buildDecompte(windowWith("922337203686400"), RateSet(), stamp);
    // Only the figure too large for its money text is replaced; the rest of the décompte keeps its
    // computed figures.
    EXPECT_EQ(large.amountRead, "(trop grand pour être affiché)");
    EXPECT_EQ(large.duty.lines[3].base, "34000.00"); // built all the same
}

// ---- The total to pay and its euros, against a reading done here --------

__extension__ typedef __int128 Int128; // GCC and Clang, on the three platforms

// A figure's cents by the test's own reading: the digits without the point.
std::int64_t centsOf(const std::string &figure)
{
    // The text left by withoutPadding must end in a point and two digits; erasing the point leaves
    // the cents, so "   888.00" gives 88800 and "-120.60" gives -12060.
    const std::string_view text = withoutPadding(figure);
    EXPECT_TRUE(text.size() >= 4 && text[text.size() - 3] == '.') << figure;
    std::string digits(text);
    digits.erase(digits.size() - 3, 1);
    return std::stoll(digits);
}

// e cents of euros are the value of f cents of francs when e is f / 6.55957
// rounded to the nearest cent, a half cent away from zero:
// (2|e| - 1) * 655957 <= 2 * 100000 * |f| < (2|e| + 1) * 655957.
bool isEuroValue(std::int64_t f, std::int64_t e)
{
    // Opposite signs are refused except for zero euros, which a few cents of francs of either sign
    // round to: -3 cents of francs are -0.457 cents of euros and give 0.
    if ((f < 0) != (e < 0) && e != 0)
        return false;
    // Worked: 888.00 F is f = 88800, so 2 × 100000 × f = 17760000000, which lies between 27073 ×
    // 655957 = 17758723861 and 27075 × 655957 = 17760035775, making e = 13537, 135.37 €, the only
    // match. Int128 keeps these products exact for the largest totals.
    const Int128 twiceScaled = Int128{200000} * (f < 0 ? -f : f);
    const Int128 magnitude = e < 0 ? -e : e;
    return (2 * magnitude - 1) * 655957 <= twiceScaled && twiceScaled < (2 * magnitude + 1) * 655957;
}

// How far f / 6.55957 lies from the nearest half cent, in 1/1311914 of a cent.
std::int64_t twiceDistanceFromHalf(std::int64_t f)
{
    // The remainder of 100000 × |f| by 655957 is the fractional cent of f / 6.55957 scaled by
    // 655957; doubling it and taking 655957 away gives zero exactly at a half cent, negative below
    // it and positive above. For f = 1 the remainder is 100000, giving -455957.
    return 2 * static_cast<std::int64_t>((Int128{f < 0 ? -f : f} * 100000) % 655957) - 655957;
}

TEST(Decompte, AddsTheTotalToPayExactlyAndGivesEuroValuesOfTheExactRatio)
{
    // One décompte to check; nearHalf names the figure, by window slot or as toPay, whose euro
    // value the row puts next to a rounding boundary.
    struct Case {
        const char *name;
        DecompteWindow window;
        const char *nearHalf; // the figure whose euro value lies next to a half cent, if any
    } const table[] = {
        {"within the brackets", windowWith("100000"), nullptr},
        {"the fee notice", windowWith("31900000", 1, 2), nullptr},
        {"misread", windowWith("12,5"), nullptr},
        {"negative", windowWith("-250"), nullptr},
        {"negative VAT base typed", windowWith("100000", 0, 0, "-1000"), nullptr},
        {"1e14", windowWith("1e14"), nullptr},
        {"the largest shown", windowWith("922337203685376", 1, 4), nullptr},
        {"typed at length", windowWith("7" + std::string(120, 'x')), nullptr},
        {"duty just above a half cent", windowWith("6056441.43"), "Res1"},
        {"duty just below a half cent", windowWith("6941216.02"), "Res1"},
        {"fees just above a half cent", windowWith("8234898.79"), "Res2"},
        {"fees just below a half cent", windowWith("8936608.66"), "Res2"},
        {"VAT total just above a half cent", windowWith("1362369.21"), "Panel13"},
        {"VAT total just below a half cent", windowWith("9960374.54"), "Panel13"},
        {"total to pay just above a half cent", windowWith("13171"), "toPay"},
        {"total to pay just below a half cent", windowWith("6374434.81"), "toPay"},
    };
    for (const Case &c : table) {
        SCOPED_TRACE(c.name);
        const Decompte d = buildDecompte(c.window, RateSet(), stamp);
        const std::int64_t toPay = centsOf(d.toPay.total);
        // The total to pay must be the exact sum of duty, fees and VAT tax in cents, with no
        // rounding of its own.
        EXPECT_EQ(toPay, centsOf(d.duty.total) + centsOf(d.fees.total) + centsOf(d.vat.tax));
        // Each francs figure paired with its euros, under the names the near-half rows use.
        const std::pair<const char *, std::pair<std::string, std::string>> euroFigures[] = {
            {"Res1", {d.duty.total, d.duty.totalEuros}},
            {"Res2", {d.fees.total, d.fees.totalEuros}},
            {"Panel13", {d.vat.total, d.vat.totalEuros}},
            {"toPay", {d.toPay.total, d.toPay.euros}},
        };
        for (const auto &[name, figures] : euroFigures) {
            const std::int64_t francs = centsOf(figures.first);
            // Each euro figure must be the rounding of the exact ratio; next to a half cent, any
            // error in the ratio lands on the wrong cent.
            EXPECT_TRUE(isEuroValue(francs, centsOf(figures.second)))
                << name << ": " << figures.first << " F -> " << figures.second << " €";
            // The table keeps its cases next to a half cent: within 25 / 655957 of a cent.
            if (c.nearHalf && std::string_view(c.nearHalf) == name) {
                // Keeps the table honest: a row that no longer lies next to a half cent, after a
                // change of rates or schedules, fails here rather than testing an easy case.
                EXPECT_LE(std::abs(twiceDistanceFromHalf(francs)), 50) << name << ": " << figures.first;
            }
        }
    }
}

// A heading with every field set and the third address line empty, which the expected page leaves
// out rather than printing as a blank line.
DecompteHeading fullHeading()
{
    DecompteHeading h;
    h.name = "Étude de Maître Anne Durand";
    h.address = {"Notaire associée", "12, rue des Lilas", "", "75011 Paris"};
    h.telephone = "01 23 45 67 89";
    h.email = "etude.durand@example.org";
    h.identifier = "SIRET 123 456 789 00012";
    return h;
}

TEST(DecompteText, LaysOutThePageAsLinesOfText)
{
    Decompte d = buildDecompte(windowWith("100000"), RateSet(), stamp);
    d.heading = fullHeading();
    d.client = {"M. et Mme Martin", "2024/0042"};
    // Numbers on the page take a decimal comma and grouped thousands, written here with _ and ~
    // through marked. The summary adds 888 + 3178 + 182.93 = 4248.93 F, whose euro value 647.745…
    // rounds to 647.75. The rate table runs down columns: five VAT, five duty, then the fee rates
    // in columns of five and four.
    const std::string expected = marked(
        "Étude de Maître Anne Durand\n"
        "Notaire associée\n"
        "12, rue des Lilas\n"
        "75011 Paris\n"
        "Tél. : 01 23 45 67 89\n"
        "Courriel : etude.durand@example.org\n"
        "SIRET 123 456 789 00012\n"
        "\n"
        "Décompte des droits et émoluments\n"
        "Date : 18/03/1998 14:05:22\n"
        "Client : M. et Mme Martin\n"
        "Référence : 2024/0042\n"
        "Somme : 100000 — lue : 100_000,00~F\n"
        "\n"
        "Droit proportionnel\n"
        "Tranche                                    Base    Taux     Droit\n"
        "Tranche de 1 à 7_000 Fr :            7_000,00~F  3,60~%  252,00~F\n"
        "Tranche de 7_000,01 à 14_000 Fr :    7_000,00~F  2,40~%  168,00~F\n"
        "Tranche de 14_000,01 à 26_000 Fr :  12_000,00~F  1,20~%  144,00~F\n"
        "Tranche de 26_000,01 à 60_000 Fr :  34_000,00~F  0,60~%  204,00~F\n"
        "Tranche au dessus de 60_000 Fr :    40_000,00~F  0,30~%  120,00~F\n"
        "Total du droit proportionnel (HT)                        888,00~F\n"
        "Contre-valeur en euros                                   135,37~€\n"
        "\n"
        "Emoluments\n"
        "Tranche                               Base    Taux   Emolument\n"
        "De 0 à 19_800 F                19_800,00~F  5,00~%    990,00~F\n"
        "De 19_800,01 à 39_600 F        19_800,00~F  4,00~%    792,00~F\n"
        "De 39_600,01 à 59_400 F        19_800,00~F  3,00~%    594,00~F\n"
        "De 59_400,01 à 99_000 F        39_600,00~F  2,00~%    792,00~F\n"
        "De 99_000,01 à 198_000 F        1_000,00~F  1,00~%     10,00~F\n"
        "De 198_000,01 à 990_000 F           0,00~F  0,50~%      0,00~F\n"
        "De 990_000,01 à 4_950_000 F         0,00~F  0,30~%      0,00~F\n"
        "De 4_950_000,01 à 9_900_000 F       0,00~F  0,20~%      0,00~F\n"
        "Au dessus de 9_900_000 F            0,00~F  0,10~%      0,00~F\n"
        "Total des émoluments (HT)                           3_178,00~F\n"
        "Contre-valeur en euros                                484,48~€\n"
        "\n"
        "Calculs de TVA\n"
        "Source :                  Droit Proportionnel\n"
        "Taux de TVA :             20,60~%\n"
        "Source (HT) :               888,00~F\n"
        "Taxe :                      182,93~F\n"
        "Résultat (TTC) :          1_070,93~F\n"
        "Contre-valeur en euros :    163,26~€\n"
        "\n"
        "Récapitulatif\n"
        "Droit proportionnel (HT)    888,00~F\n"
        "Emoluments (HT)           3_178,00~F\n"
        "TVA                         182,93~F\n"
        "Total à payer             4_248,93~F\n"
        "Contre-valeur en euros      647,75~€\n"
        "Conversion au taux fixe de 1~€ = 6,55957~F, au centime le plus proche\n"
        "\n"
        "Fait le 18/03/1998\n"
        "Signature\n"
        "\n"
        "Taux en vigueur (empreinte bf71b909)\n"
        "Taux TVA 1          20,60~%    Taux Droit P. 1      3,60~%    Taux Emolument n°1   5,00~%    Taux Emolument n°6   0,50~%\n"
        "Taux TVA 2           5,50~%    Taux Droit P. 2      2,40~%    Taux Emolument n°2   4,00~%    Taux Emolument n°7   0,30~%\n"
        "Taux TVA 3           2,10~%    Taux Droit P. 3      1,20~%    Taux Emolument n°3   3,00~%    Taux Emolument n°8   0,20~%\n"
        "Taux TVA 4           9,50~%    Taux Droit P. 4      0,60~%    Taux Emolument n°4   2,00~%    Taux Emolument n°9   0,10~%\n"
        "Taux TVA 5          30,00~%    Taux Droit P. 5      0,30~%    Taux Emolument n°5   1,00~%\n"
        "\n"
        "Tarvel v1.2a, construction interne 1.2.1.3\n"
        "Page 1/1\n");
    EXPECT_EQ(decompteText(d), expected);
}

// No heading, no client: the page starts with its title, and nothing of
// either is left (no blank line, no empty "Client :").
TEST(DecompteText, PrintsNoHeadingOrClientLineThatHasNoText)
{
    Decompte d = buildDecompte(windowWith("100000"), RateSet(), stamp);
    // A default heading counts as empty, so the page opens directly with its title and date.
    EXPECT_TRUE(d.heading.empty());
    std::string text = decompteText(d);
    EXPECT_TRUE(text.starts_with("Décompte des droits et émoluments\nDate : 18/03/1998 14:05:22\nSomme : 100000")) << text;
    EXPECT_EQ(text.find("Client"), std::string::npos);
    EXPECT_EQ(text.find("Référence"), std::string::npos);

    // One line of it is enough, where the user put it.
    d.heading.address[2] = "Bâtiment B";
    // A lone address line is enough to print the heading block with its blank line after it, and a
    // lone reference prints without a client line.
    d.client.reference = "A-17";
    EXPECT_FALSE(d.heading.empty());
    text = decompteText(d);
    EXPECT_TRUE(text.starts_with("Bâtiment B\n\nDécompte des droits et émoluments\nDate : 18/03/1998 14:05:22\n"
                                 "Référence : A-17\nSomme : 100000")) << text;
    // The telephone line alone is enough too.
    d.heading = {};
    d.heading.telephone = "01 02";
    EXPECT_TRUE(decompteText(d).starts_with("Tél. : 01 02\n\nDécompte")) << decompteText(d);
}

// Splits at each newline and drops it; the page text ends with one, so no empty last line is
// added.
std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

TEST(DecompteText, GivesTheNoticeItsOwnLineAfterTheFeesTotalAndItsEuros)
{
    const std::vector<std::string> lines = linesOf(decompteText(buildDecompte(windowWith("31900000"), RateSet(), stamp)));
    const auto total = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string &l) { return l.starts_with("Total des émoluments (HT) "); });
    // The four lines after the total must exist before total[1] to total[4] are read.
    ASSERT_GT(std::distance(total, lines.end()), 4);
    EXPECT_TRUE(total->ends_with(marked(" 51_898,00~F"))) << *total;
    EXPECT_TRUE(total[1].starts_with("Contre-valeur en euros ")) << total[1];
    // 51898 F at 6.55957 F per euro gives 7911.80 €.
    EXPECT_TRUE(total[1].ends_with(marked(" 7_911,80~€"))) << total[1];
    EXPECT_EQ(total[2], "Au delà de 22.000 F l'émolument est représenté par un multiple de l'unité de base prévu "
                        "aux articles 13 et 14 du tarif.");
    EXPECT_EQ(total[3], "");
    EXPECT_EQ(total[4], "Calculs de TVA");
}

// The rate that computeVat applied, and the label beside it only where it
// reads as another number.
TEST(DecompteText, PrintsTheVatRateApplied)
{
    struct Case {
        const char *label; // as a stored or typed rate relabels its choice
        const char *rateText;
        const char *line;
    } const table[] = {
        {"    20.60 %", "20.6", "Taux de TVA :             20,60~%\n"},
        {"  19.6 %", "19.6", "Taux de TVA :             19,60~%\n"},
        {"  19,6 %", "19,6", "Taux de TVA :             19,00~% (taux saisi : 19,6 %)\n"},
        {"  5,5 %", "5,5", "Taux de TVA :             5,00~% (taux saisi : 5,5 %)\n"},
        {"  1e1 %", "1e1", "Taux de TVA :             10,00~% (taux saisi : 1e1 %)\n"},
    };
    for (const Case &c : table) {
        RateSet rates;
        // The applied rate is what parseAmount reads: "19,6" gives 19, "5,5" gives 5, "1e1" gives
        // 10; the label is printed beside the rate only when it no longer reads as the number
        // applied.
        rates.setRate(RateKind::Vat, 1, parseAmount(c.rateText));
        DecompteWindow w = windowWith("100000");
        w.vatLabels[0] = c.label;
        const std::string text = decompteText(buildDecompte(w, rates, stamp));
        EXPECT_NE(text.find(marked(c.line)), std::string::npos) << c.label << '\n' << text;
    }
    // No choice: nothing applied, nothing said.
    EXPECT_NE(decompteText(buildDecompte(windowWith("100000", 0, -1), RateSet(), stamp)).find("Taux de TVA :\n"),
              std::string::npos);
}

TEST(DecompteTable, WritesPlainNumbersWithTheUsersSeparator)
{
    struct Case {
        const char *shown, *separator, *plain;
    } const table[] = {
        {"   888.00", ",", "888,00"}, {"   888.00", ".", "888.00"},      {"  -120.60", ",", "-120,60"},
        {"0.00", ",", "0,00"},       {"  20.60 %", ",", "20,60"},        {"  5,5 %", ".", "5,5"},
        {"1000000.00", "\u066B", "1000000\u066B00"},
    };
    // plainNumber drops the padding and a trailing " %" and puts the given separator in place of
    // the point; "  5,5 %" has no point, so it keeps its comma under ".", and a multi-byte
    // separator such as U+066B is written whole.
    for (const Case &c : table)
        EXPECT_EQ(plainNumber(c.shown, c.separator), c.plain) << c.shown << " with " << c.separator;
}

TEST(DecompteTable, CopiesTheRowsAsTabSeparatedText)
{
    // Source 1 is the fees and VAT choice 0 is 20.6 %: 59998 × 20.6 % = 12359.588, shown 12359.59,
    // and 120588 + 59998 + 12359.59 = 192945.59 to pay.
    const Decompte d = buildDecompte(windowWith("40000000", 1, 0), RateSet(), stamp);
    const std::string expected = "Somme :\t40000000,00\n"
                                 "Droit proportionnel\tBase\tTaux (%)\tDroit\n"
                                 "Tranche de 1 à 7 000 Fr :\t7000,00\t3,60\t252,00\n"
                                 "Tranche de 7 000,01 à 14 000 Fr :\t7000,00\t2,40\t168,00\n"
                                 "Tranche de 14 000,01 à 26 000 Fr :\t12000,00\t1,20\t144,00\n"
                                 "Tranche de 26 000,01 à 60 000 Fr :\t34000,00\t0,60\t204,00\n"
                                 "Tranche au dessus de 60 000 Fr :\t39940000,00\t0,30\t119820,00\n"
                                 "Total du droit proportionnel (HT)\t\t\t120588,00\n"
                                 "Contre-valeur en euros\t\t\t18383,52\n"
                                 "Emoluments\tBase\tTaux (%)\tEmolument\n"
                                 "De 0 à 19 800 F\t19800,00\t5,00\t990,00\n"
                                 "De 19800.01 à 39 600 F\t19800,00\t4,00\t792,00\n"
                                 "De 39 600.01 à 59 400 F\t19800,00\t3,00\t594,00\n"
                                 "De 59 400.01 à 99 000 F\t39600,00\t2,00\t792,00\n"
                                 "De 99 000.01 à 198 000 F\t99000,00\t1,00\t990,00\n"
                                 "De 198 000.01 à 990 000 F\t792000,00\t0,50\t3960,00\n"
                                 "De 990 000.01 à 4 950 000 F\t3960000,00\t0,30\t11880,00\n"
                                 "De 4 950 000.01 à 9 900 000 F\t4950000,00\t0,20\t9900,00\n"
                                 "Au dessus de 9 900 000 F\t30100000,00\t0,10\t30100,00\n"
                                 "Total des émoluments (HT)\t\t\t59998,00\n"
                                 "Contre-valeur en euros\t\t\t9146,64\n"
                                 "Au delà de 22.000 F l'émolument est représenté par un multiple de l'unité de base "
                                 "prévu aux articles 13 et 14 du tarif.\n"
                                 "Calculs de TVA\n"
                                 "Source\tEmoluments\n"
                                 "Taux de TVA (%)\t20,60\n"
                                 "Source (HT) :\t59998,00\n"
                                 "Taxe :\t12359,59\n"
                                 "Résultat (TTC) :\t72357,59\n"
                                 "Contre-valeur en euros\t11030,84\n"
                                 "Récapitulatif\n"
                                 "Droit proportionnel (HT)\t120588,00\n"
                                 "Emoluments (HT)\t59998,00\n"
                                 "TVA\t12359,59\n"
                                 "Total à payer\t192945,59\n"
                                 "Contre-valeur en euros\t29414,37\n"
                                 "Taux de conversion (F pour 1 €)\t6,55957\n";
    // One cell per tab, with empty cells keeping each total in the charge column; numbers carry
    // the given separator and no grouping or padding, while captions are copied as the window has
    // them.
    EXPECT_EQ(decompteTsv(d, ","), expected);

    // Under C settings only the separator changes.
    std::string withPoints = expected;
    // Every comma of the expected text belongs to a number except those in three duty captions, so
    // a blanket swap followed by restoring those captions gives the "." form.
    for (std::size_t at = 0; (at = withPoints.find(',', at)) != std::string::npos;)
        withPoints[at] = '.';
    // ... except in the captions, which keep their commas.
    for (const char *caption : {"Tranche de 7 000,01", "Tranche de 14 000,01", "Tranche de 26 000,01"}) {
        std::string pointed = caption;
        pointed[pointed.find(',')] = '.';
        withPoints.replace(withPoints.find(pointed), pointed.size(), caption);
    }
    EXPECT_EQ(decompteTsv(d, "."), withPoints);
}

TEST(DecompteTable, KeepsCellsWholeInBothForms)
{
    DecompteWindow w = windowWith("100");
    // The label holds a tab, markup and quotes and reads as no number, so it is printed beside the
    // applied rate; in the tab-separated form its tab becomes a space so the row keeps its cell
    // count.
    w.vatLabels[0] = "  <b>5\t&\"5\" %"; // a rate text as the user stored it
    const Decompte d = buildDecompte(w, RateSet(), stamp);
    // The rate applied, and the label, which reads as no number, beside it.
    EXPECT_NE(decompteTsv(d, ".").find("Taux de TVA (%)\t20.60\ttaux saisi : <b>5 &\"5\" %\n"), std::string::npos)
        << decompteTsv(d, ".");

    // The HTML form escapes <, >, & and " and keeps the tab, which splits no cell there; on 100
    // the duty of 3.60 bears 20.6 % VAT, 0.7416 shown 0.74, for 4.34.
    const std::string html = decompteHtml(d, ",");
    EXPECT_TRUE(html.starts_with("<html><head><meta charset=\"utf-8\"><title>Décompte des droits et émoluments"
                                 "</title></head><body>\n<table>\n"
                                 "<tr><td>Somme :</td><td align=\"right\">100,00</td></tr>\n"))
        << html;
    EXPECT_NE(html.find("<tr><th>Droit proportionnel</th><th>Base</th><th>Taux (%)</th><th>Droit</th></tr>"),
              std::string::npos);
    EXPECT_NE(html.find("<td>taux saisi : &lt;b&gt;5\t&amp;&quot;5&quot; %</td>"), std::string::npos) << html;
    EXPECT_NE(html.find("<tr><td>Résultat (TTC) :</td><td align=\"right\">4,34</td></tr>\n"), std::string::npos);
    EXPECT_TRUE(html.ends_with("<tr><td>Taux de conversion (F pour 1 €)</td><td align=\"right\">6,55957</td></tr>\n"
                               "</table>\n</body></html>\n"))
        << html;
}

} // namespace
} // namespace tarvel
