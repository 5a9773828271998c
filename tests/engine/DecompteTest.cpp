// The décompte: built from a recalculation on a fresh record of the window,
// its figures those the window shows (the expected values below are the
// schedules' own edge cases), and its text and table forms.

#include "Decompte.h"
#include "DecompteTable.h"
#include "DecompteText.h"
#include "FloatError.h"
#include "ParseAmount.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tarvel {
namespace {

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

const DecompteStamp stamp{"18/03/1998 14:05:22", "bf71b909", "Tarvel v1.2a", "1.2.1.3"};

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
    const std::vector<std::string> noDuty(5, "0.00");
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
        EXPECT_EQ(d.amountTyped, c.window.amountText);
        EXPECT_EQ(d.amountRead, c.amountRead);
        const Figures duty = figuresOf(d.duty);
        EXPECT_EQ(duty.bases, c.dutyBases);
        EXPECT_EQ(duty.charges, c.dutyCharges);
        EXPECT_EQ(duty.total, c.dutyTotal);
        EXPECT_EQ(d.fees.total, c.feeTotal);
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
    const Decompte d = buildDecompte(windowWith("40000000"), RateSet(), stamp);
    ASSERT_EQ(d.duty.lines.size(), 5u);
    EXPECT_EQ(d.duty.lines[0].caption, "Tranche de 1 à 7 000 Fr :");
    EXPECT_EQ(d.duty.lines[0].rate, "3.60");
    EXPECT_EQ(d.duty.lines[4].caption, "Tranche au dessus de 60 000 Fr :");
    EXPECT_EQ(d.fees.lines[1].caption, "De 19800.01 à 39 600 F");
    EXPECT_EQ(d.fees.lines[8].caption, "Au dessus de 9 900 000 F");
    EXPECT_EQ(d.fees.lines[8].base, "30100000.00");
    EXPECT_EQ(d.fees.lines[8].rate, "0.10");
    EXPECT_EQ(d.fees.lines[8].charge, "30100.00");
    EXPECT_EQ(*d.fees.notice, "Au delà de 22.000 F l'émolument est représenté par un multiple de l'unité de base "
                              "prévu aux articles 13 et 14 du tarif.");
    EXPECT_EQ(d.rates[0].name, "Taux TVA 1");
    EXPECT_EQ(d.rates[18].name, "Taux Emolument n°9");
    EXPECT_EQ(d.rates[18].value, "0.10");
}

TEST(Decompte, UsesTheRatesOfTheMoment)
{
    RateSet rates;
    rates.setRate(RateKind::Vat, 1, parseAmount("19.6"));
    rates.setRate(RateKind::Fee, 5, parseAmount("1.5"));
    DecompteWindow w = windowWith("100000");
    w.vatLabels[0] = "  19.6 %"; // as a stored rate relabels its choice
    const Decompte d = buildDecompte(w, rates, stamp);
    EXPECT_EQ(d.vat.rateLabel, "19.6 %");
    EXPECT_EQ(d.vat.tax, "174.05");
    EXPECT_EQ(d.vat.total, "1062.05");
    EXPECT_EQ(d.fees.lines[4].rate, "1.50");
    EXPECT_EQ(d.fees.lines[4].charge, "15.00");
    EXPECT_EQ(d.fees.total, "3183.00");
    EXPECT_EQ(d.rates[0].value, "19.60");
    EXPECT_EQ(d.rates[14].value, "1.50");
}

// The window reported these errors: the décompte makes nothing and names the same.
TEST(Decompte, FailsWhereTheRecalculationFailed)
{
    const RateSet rates;
    EXPECT_THROW(buildDecompte(windowWith("1e38"), rates, stamp), FloatInvalidOperation);
    EXPECT_THROW(buildDecompte(windowWith("1e39"), rates, stamp), FloatOverflow);
    EXPECT_THROW(buildDecompte(windowWith("100", 0, 0, "1e39"), rates, stamp), FloatOverflow);
}

// An amount the recalculation gets through but whose own money text would
// fail, and a huge rate of a bracket that the amount does not reach.
TEST(Decompte, SaysWhenAFigureOnlyItShowsIsTooLarge)
{
    RateSet rates;
    rates.setRate(RateKind::Fee, 9, parseAmount("1e20"));
    const Decompte small = buildDecompte(windowWith("100"), rates, stamp);
    EXPECT_EQ(small.rates[18].value, "(trop grand pour être affiché)");
    EXPECT_EQ(small.fees.lines[8].rate, "(trop grand pour être affiché)");

    const Decompte large = buildDecompte(windowWith("922337203686400"), RateSet(), stamp);
    EXPECT_EQ(large.amountRead, "(trop grand pour être affiché)");
    EXPECT_EQ(large.duty.lines[3].base, "34000.00"); // built all the same
}

TEST(DecompteText, LaysOutThePageAsLinesOfText)
{
    const std::string expected = "Décompte des droits et émoluments\n"
                                 "Date : 18/03/1998 14:05:22\n"
                                 "Somme : 100000 — lue : 100000.00\n"
                                 "\n"
                                 "Droit proportionnel\n"
                                 "Tranche                                 Base    Taux   Droit\n"
                                 "Tranche de 1 à 7 000 Fr :            7000.00  3.60 %  252.00\n"
                                 "Tranche de 7 000,01 à 14 000 Fr :    7000.00  2.40 %  168.00\n"
                                 "Tranche de 14 000,01 à 26 000 Fr :  12000.00  1.20 %  144.00\n"
                                 "Tranche de 26 000,01 à 60 000 Fr :  34000.00  0.60 %  204.00\n"
                                 "Tranche au dessus de 60 000 Fr :    40000.00  0.30 %  120.00\n"
                                 "Total du droit proportionnel (HT)                     888.00\n"
                                 "\n"
                                 "Emoluments\n"
                                 "Tranche                            Base    Taux  Emolument\n"
                                 "De 0 à 19 800 F                19800.00  5.00 %     990.00\n"
                                 "De 19800.01 à 39 600 F         19800.00  4.00 %     792.00\n"
                                 "De 39 600.01 à 59 400 F        19800.00  3.00 %     594.00\n"
                                 "De 59 400.01 à 99 000 F        39600.00  2.00 %     792.00\n"
                                 "De 99 000.01 à 198 000 F        1000.00  1.00 %      10.00\n"
                                 "De 198 000.01 à 990 000 F          0.00  0.50 %       0.00\n"
                                 "De 990 000.01 à 4 950 000 F        0.00  0.30 %       0.00\n"
                                 "De 4 950 000.01 à 9 900 000 F      0.00  0.20 %       0.00\n"
                                 "Au dessus de 9 900 000 F           0.00  0.10 %       0.00\n"
                                 "Total des émoluments (HT)                          3178.00\n"
                                 "\n"
                                 "Calculs de TVA\n"
                                 "Source :          Droit Proportionnel\n"
                                 "Taux de TVA :     20.60 %\n"
                                 "Source (HT) :      888.00\n"
                                 "Taxe :             182.93\n"
                                 "Résultat (TTC) :  1070.93\n"
                                 "\n"
                                 "Taux en vigueur (empreinte bf71b909)\n"
                                 "Taux TVA 1          20.60 %    Taux Droit P. 1      3.60 %    Taux Emolument n°1   5.00 %\n"
                                 "Taux TVA 2           5.50 %    Taux Droit P. 2      2.40 %    Taux Emolument n°2   4.00 %\n"
                                 "Taux TVA 3           2.10 %    Taux Droit P. 3      1.20 %    Taux Emolument n°3   3.00 %\n"
                                 "Taux TVA 4           9.50 %    Taux Droit P. 4      0.60 %    Taux Emolument n°4   2.00 %\n"
                                 "Taux TVA 5          30.00 %    Taux Droit P. 5      0.30 %    Taux Emolument n°5   1.00 %\n"
                                 "                                                              Taux Emolument n°6   0.50 %\n"
                                 "                                                              Taux Emolument n°7   0.30 %\n"
                                 "                                                              Taux Emolument n°8   0.20 %\n"
                                 "                                                              Taux Emolument n°9   0.10 %\n"
                                 "\n"
                                 "Tarvel v1.2a, construction interne 1.2.1.3\n";
    EXPECT_EQ(decompteText(buildDecompte(windowWith("100000"), RateSet(), stamp)), expected);
}

TEST(DecompteText, GivesTheNoticeItsOwnLineAfterTheFeesTotal)
{
    const std::string text = decompteText(buildDecompte(windowWith("31900000"), RateSet(), stamp));
    EXPECT_NE(text.find(" 51898.00\n"
                        "Au delà de 22.000 F l'émolument est représenté par un multiple de l'unité de base prévu "
                        "aux articles 13 et 14 du tarif.\n\nCalculs de TVA\n"),
              std::string::npos)
        << text;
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
    for (const Case &c : table)
        EXPECT_EQ(plainNumber(c.shown, c.separator), c.plain) << c.shown << " with " << c.separator;
}

TEST(DecompteTable, CopiesTheRowsAsTabSeparatedText)
{
    const Decompte d = buildDecompte(windowWith("40000000", 1, 0), RateSet(), stamp);
    const std::string expected = "Somme :\t40000000,00\n"
                                 "Droit proportionnel\tBase\tTaux (%)\tDroit\n"
                                 "Tranche de 1 à 7 000 Fr :\t7000,00\t3,60\t252,00\n"
                                 "Tranche de 7 000,01 à 14 000 Fr :\t7000,00\t2,40\t168,00\n"
                                 "Tranche de 14 000,01 à 26 000 Fr :\t12000,00\t1,20\t144,00\n"
                                 "Tranche de 26 000,01 à 60 000 Fr :\t34000,00\t0,60\t204,00\n"
                                 "Tranche au dessus de 60 000 Fr :\t39940000,00\t0,30\t119820,00\n"
                                 "Total du droit proportionnel (HT)\t\t\t120588,00\n"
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
                                 "Au delà de 22.000 F l'émolument est représenté par un multiple de l'unité de base "
                                 "prévu aux articles 13 et 14 du tarif.\n"
                                 "Calculs de TVA\n"
                                 "Source\tEmoluments\n"
                                 "Taux de TVA (%)\t20,60\n"
                                 "Source (HT) :\t59998,00\n"
                                 "Taxe :\t12359,59\n"
                                 "Résultat (TTC) :\t72357,59\n";
    EXPECT_EQ(decompteTsv(d, ","), expected);

    // Under C settings only the separator changes.
    std::string withPoints = expected;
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
    w.vatLabels[0] = "  <b>5\t&\"5\" %"; // a rate text as the user stored it
    const Decompte d = buildDecompte(w, RateSet(), stamp);
    EXPECT_NE(decompteTsv(d, ".").find("Taux de TVA (%)\t<b>5 &\"5\"\n"), std::string::npos);

    const std::string html = decompteHtml(d, ",");
    EXPECT_TRUE(html.starts_with("<table>\n<tr><td>Somme :</td><td align=\"right\">100,00</td></tr>\n")) << html;
    EXPECT_NE(html.find("<tr><th>Droit proportionnel</th><th>Base</th><th>Taux (%)</th><th>Droit</th></tr>"),
              std::string::npos);
    EXPECT_NE(html.find("<td align=\"right\">&lt;b&gt;5\t&amp;&quot;5&quot;</td>"), std::string::npos) << html;
    EXPECT_NE(html.find("<tr><td>Résultat (TTC) :</td><td align=\"right\">4,34</td></tr>\n</table>\n"),
              std::string::npos);
}

} // namespace
} // namespace tarvel
