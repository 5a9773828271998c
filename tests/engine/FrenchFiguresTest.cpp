// Figures the French way: the window's digits regrouped, never recomputed.
// The expected texts are written with visible marks for the two spaces: "_"
// for U+202F between groups of three, "~" for U+00A0 before a unit.

#include "FrenchFigures.h"
#include "MarkedSpaces.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvel {
namespace {

TEST(FrenchFigures, RegroupsTheWindowsDigits)
{
    struct Case {
        const char *shown, *french;
    } const table[] = {
        {"     0.00", "0,00"},
        {"   888.00", "888,00"},
        {"  1000.00", "1_000,00"},
        {"34000.00", "34_000,00"},
        {"  -120.60", "-120,60"},
        {"    -0.00", "-0,00"}, // as the window shows it
        {"922337203685376.00", "922_337_203_685_376,00"},
        {"300000000588.00", "300_000_000_588,00"},
        {"100000", "100_000"},
        {"6.55957", "6,55957"},
        {"1.", "1."},
        {"12,5", "12,5"},
        {"1e5", "1e5"},
        {"+5.00", "+5.00"},
        {"", ""},
        {"(trop grand pour être affiché)", "(trop grand pour être affiché)"},
    };
    for (const Case &c : table)
        EXPECT_EQ(frenchFigure(c.shown), marked(c.french)) << '"' << c.shown << '"';
}

TEST(FrenchFigures, GivesFiguresTheirUnits)
{
    EXPECT_EQ(francs("  34000.00"), marked("34_000,00~F"));
    EXPECT_EQ(euros("5183.27"), marked("5_183,27~€"));
    EXPECT_EQ(percentage("  3.60"), marked("3,60~%"));
    EXPECT_EQ(percentage("19.00"), marked("19,00~%"));
    // Text that is no figure gets no unit.
    EXPECT_EQ(francs("12,5"), "12,5");
    EXPECT_EQ(percentage("(trop grand pour être affiché)"), "(trop grand pour être affiché)");
    EXPECT_EQ(euros(""), "");
}

TEST(FrenchFigures, RewritesTheNumbersOfCaptions)
{
    struct Case {
        const char *caption, *french;
    } const table[] = {
        {"Tranche de 1 à 7 000 Fr :", "Tranche de 1 à 7_000 Fr :"},
        {"Tranche de 7 000,01 à 14 000 Fr :", "Tranche de 7_000,01 à 14_000 Fr :"},
        {"De 19800.01 à 39 600 F", "De 19_800,01 à 39_600 F"},
        {"De 39 600.01 à 59 400 F", "De 39_600,01 à 59_400 F"},
        {"De 4 950 000.01 à 9 900 000 F", "De 4_950_000,01 à 9_900_000 F"},
        {"Au dessus de 9 900 000 F", "Au dessus de 9_900_000 F"},
        {"De 0 à 19 800 F", "De 0 à 19_800 F"},
        // Neither a blank before fewer or more than three digits, nor a
        // point before no digit, continues a number.
        {"1 23 et 1 2345", "1 23 et 1 2_345"},
        {"fin 1.", "fin 1."},
        {"", ""},
    };
    for (const Case &c : table)
        EXPECT_EQ(frenchCaption(c.caption), marked(c.french)) << '"' << c.caption << '"';
}

TEST(FrenchFigures, ComparesDecimalTextsAsNumbers)
{
    EXPECT_TRUE(sameDecimalNumber("19.6", "19.60"));
    EXPECT_TRUE(sameDecimalNumber("19,6", "19.60"));
    EXPECT_TRUE(sameDecimalNumber("020.60", "20.6"));
    EXPECT_TRUE(sameDecimalNumber("7", "7.00"));
    EXPECT_TRUE(sameDecimalNumber("-0", "0.00"));
    EXPECT_TRUE(sameDecimalNumber("+5", "5.00"));
    EXPECT_FALSE(sameDecimalNumber("19,6", "19.00"));
    EXPECT_FALSE(sameDecimalNumber("-5", "5.00"));
    EXPECT_FALSE(sameDecimalNumber("1e1", "10.00"));
    EXPECT_FALSE(sameDecimalNumber("", "0.00"));
    EXPECT_FALSE(sameDecimalNumber("5.", "5.00"));
    EXPECT_FALSE(sameDecimalNumber("(trop grand pour être affiché)", "(trop grand pour être affiché)"));
}

} // namespace
} // namespace tarvel
