/*
 * Runs runCalcTwin in-process with argument lists, input text and an in-memory settings store,
 * then checks its exit status, standard output and standard error. Each run builds fresh string
 * streams; linesOf splits the output and field pulls one value from a JSON line. The cases cover
 * the JSON line per amount, option parsing, stored rates and heading lines read through
 * SettingsStore, failing streams, and the text and tab-separated forms, whose fixture fixes the
 * printed date through SOURCE_DATE_EPOCH. The statuses seen are 0 on success, 1 when standard
 * input or output fails, 2 for bad options or stored values, and 3 when an amount fails in text or
 * table form.
 */
#include "CalcTwin.h"
#include "MemorySettingsBackend.h"
#include "RateSet.h"
#include "SettingsError.h"
#include "SettingsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

using tarvel::SettingsStore;
using tarvel::testing::MemorySettingsBackend;

// Holds the exit status of runCalcTwin and everything it wrote to each of the two streams.
struct TwinRun {
    int status;
    std::string out;
    std::string err;
};

// A store of the test's own, with these values and failures.
SettingsStore storeWith(MemorySettingsBackend backend)
{
    // The backend is taken by value, so each store owns its own copy, and later edits to the
    // test's backend never reach a store already built.
    return SettingsStore(std::make_unique<MemorySettingsBackend>(std::move(backend)));
}

// The default store is empty, so only the built-in rates apply unless a case passes a store of its
// own.
TwinRun run(std::vector<std::string_view> args, const std::string &input = {},
            const SettingsStore &store = storeWith({}))
{
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = tarvel::runCalcTwin(args, in, out, err, store);
    return {status, out.str(), err.str()};
}

// getline drops each '\n' and adds no empty line after a final one, so "1\n" gives one line, while
// a '\r' stays inside its line.
std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The value of "key" in one output line ("key":"value" or "key":true).
std::string field(const std::string &line, const std::string &key)
{
    // Only the first occurrence of the key is found, so on a multi-line output this reads the
    // first amount's value.
    const std::string head = "\"" + key + "\":";
    const std::size_t at = line.find(head);
    if (at == std::string::npos)
        return "<absent>";
    const std::size_t start = at + head.size();
    // An unquoted value such as true or false runs up to the next ',' or '}', so "notice":false,
    // gives "false".
    if (line[start] != '"')
        return line.substr(start, line.find_first_of(",}", start) - start);
    std::string value;
    for (std::size_t i = start + 1; line[i] != '"'; ++i) {
        if (line[i] == '\\') {
            const char escaped = line[++i];
            value += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped == 'r' ? '\r' : escaped;
        } else {
            value += line[i];
        }
    }
    return value;
}

TEST(CalcTwin, PrintsTheWholeWindowForOneAmount)
{
    // Checks the whole line for one amount with the built-in rates, byte for byte. totalToPay
    // 4248.93 is Res1 888.00 + Res2 3178.00 + Panel12 182.93. Panel12 is 20.6 % of Edit1 888.00,
    // which is 182.928 rounded. Each euro figure divides by 6.55957, so 888.00 gives 135.37.
    const TwinRun r = run({"100000"});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "{\"amount\":\"100000\",\"Panel1\":\"7000.00\",\"Panel2\":\"7000.00\",\"Panel3\":\"12000.00\","
              "\"Panel4\":\"34000.00\",\"Panel5\":\" 40000.00\",\"Panel6\":\"   252.00\",\"Panel7\":\"   168.00\","
              "\"Panel8\":\"   144.00\",\"Panel9\":\"   204.00\",\"Panel10\":\"   120.00\",\"Res1\":\"   888.00\","
              "\"Panel15\":\"19800.00\",\"Panel16\":\"19800.00\",\"Panel17\":\"19800.00\",\"Panel18\":\"39600.00\","
              "\"Panel19\":\"  1000.00\",\"Panel20\":\"0.00\",\"Panel21\":\"0.00\",\"Panel22\":\"0.00\","
              "\"Panel23\":\"0.00\",\"Panel24\":\"   990.00\",\"Panel25\":\"   792.00\",\"Panel26\":\"   594.00\","
              "\"Panel27\":\"   792.00\",\"Panel28\":\"    10.00\",\"Panel29\":\"0.00\",\"Panel30\":\"0.00\","
              "\"Panel31\":\"0.00\",\"Panel32\":\"0.00\",\"Res2\":\"  3178.00\",\"notice\":false,"
              "\"Edit1\":\"   888.00\",\"Panel12\":\"   182.93\",\"Panel13\":\"  1070.93\","
              "\"totalToPay\":\"4248.93\",\"totalToPayEuros\":\"647.75\",\"Res1Euros\":\"135.37\","
              "\"Res2Euros\":\"484.48\",\"Panel13Euros\":\"163.26\"}\n");
    EXPECT_TRUE(r.err.empty());
}

// The arguments for one run, and the key/value pairs that its single output line must hold; keys
// not listed are not checked.
struct LineCase {
    std::vector<std::string_view> args;
    std::vector<std::pair<std::string, std::string>> expected; // key, value
};

TEST(CalcTwin, ShowsWhatAFreshWindowShowsAfterTheAmount)
{
    // A worked rate case: with "Taux TVA 1=19.6" and amount 100, Res1 is 3.60 and the VAT is 3.60
    // × 19.6 % = 0.7056, shown as 0.71, so Panel13 is 3.60 + 0.71 = 4.31. The built-in 20.6 %
    // gives 0.74 and 4.34, so the empty-text case keeps that rate.
    const LineCase table[] = {
        // Emoluments as the VAT source.
        {{"--source", "1", "100000"}, {{"Edit1", "  3178.00"}, {"Panel12", "   654.67"}, {"Panel13", "  3832.67"}}},
        // A negative amount writes no bracket panel; the totals read 0.
        {{"-5"}, {{"Panel1", "0.00"}, {"Panel32", "0.00"}, {"Res1", "     0.00"}, {"Res2", "     0.00"},
                  {"Edit1", "     0.00"}, {"Panel12", "     0.00"}}},
        // No VAT choice: the VAT panels keep their first text.
        {{"--vat", "-1", "100000"}, {{"Edit1", "   888.00"}, {"Panel12", "0.00"}, {"Panel13", "0.00"}}},
        {{"--vat", "7", "100000"}, {{"Panel12", "0.00"}, {"Panel13", "0.00"}}},
        {{"--vat", "4", "1000"}, {{"Res1", "    36.00"}, {"Panel12", "    10.80"}, {"Panel13", "    46.80"}}},
        // The notice, and the figures after it.
        {{"31900000"}, {{"notice", "true"}, {"Res2", " 51898.00"}, {"Panel32", " 22000.00"}}},
        {{"31899999"}, {{"notice", "false"}, {"Panel32", " 22000.00"}}},
        // The empty text is the amount 0.
        {{""}, {{"Panel1", "     0.00"}, {"Panel2", "0.00"}, {"Res1", "     0.00"}, {"Edit1", "     0.00"}}},
        // Malformed texts read as their longest well-formed prefix.
        {{"7000.01 "}, {{"Panel2", "     0.01"}, {"Res1", "   252.00"}}},
        {{"-12,5"}, {{"Res1", "     0.00"}, {"Panel1", "0.00"}}},
        {{"1.5e2x"}, {{"Panel1", "   150.00"}}},
        // Rates apply in order before any amount.
        {{"--rate", "Taux TVA 1=19.6", "100"}, {{"Panel12", "     0.71"}, {"Panel13", "     4.31"}}},
        {{"--rate", "Taux Droit P. 1=12,5", "--rate", "Taux Droit P. 1=10", "1000"}, {{"Panel6", "   100.00"}}},
        {{"--rate", "Taux Emolument n\u00B09=0.0", "40000000"}, {{"Panel32", "     0.00"}, {"notice", "false"}}},
        // An empty text keeps the rate, as an emptied field of the dialog does.
        {{"--rate", "Taux TVA 1=", "100"}, {{"Panel12", "     0.74"}, {"Panel13", "     4.34"}}},
        {{"--rate", "Taux TVA 1=19.6", "--rate", "Taux TVA 1=", "100"}, {{"Panel12", "     0.71"}, {"Panel13", "     4.31"}}},
        // Options end at "--"; "-5" after it is an amount.
        {{"--", "--vat"}, {{"amount", "--vat"}, {"Res1", "     0.00"}}},
    };
    // Each case is a separate run on the empty store, so a rate set by one case never reaches the
    // next.
    for (const LineCase &c : table) {
        const TwinRun r = run(c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> lines = linesOf(r.out);
        ASSERT_EQ(lines.size(), 1u) << r.out;
        for (const auto &[key, value] : c.expected)
            EXPECT_EQ(field(lines[0], key), value) << c.args.back() << " " << key;
        // An absent "error" key means the recalculation for this amount ran to the end.
        EXPECT_EQ(field(lines[0], "error"), "<absent>");
    }
}

// Res1 + Res2 + Panel12, the VAT on the chosen source; each in euros.
TEST(CalcTwin, GivesTheTotalToPayAndEuroValues)
{
    // With --vat -1 no VAT is added, so totalToPay is 888.00 + 3178.00 = 4066.00 and Panel13Euros
    // is 0.00.
    const LineCase table[] = {
        {{"--source", "1", "100000"},
         {{"totalToPay", "4720.67"}, {"totalToPayEuros", "719.66"}, {"Panel13Euros", "584.29"}}},
        {{"-5"}, {{"totalToPay", "0.00"}, {"totalToPayEuros", "0.00"}, {"Res1Euros", "0.00"}}},
        {{"--vat", "-1", "100000"}, {{"totalToPay", "4066.00"}, {"Panel13Euros", "0.00"}}},
        {{"1e14"}, {{"totalToPay", "461800020707.13"}, {"totalToPayEuros", "70400959317.02"}}},
    };
    for (const LineCase &c : table) {
        const TwinRun r = run(c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        for (const auto &[key, value] : c.expected)
            EXPECT_EQ(field(r.out, key), value) << c.args.back() << " " << key;
    }
    // After an error the figures are not a recalculation's: no sum of them.
    const TwinRun failed = run({"1e15"});
    EXPECT_EQ(field(failed.out, "error"), "Opération flottante incorrecte.");
    // These keys must be missing altogether, not present with a zero value.
    for (const char *key : {"totalToPay", "totalToPayEuros", "Res1Euros", "Res2Euros", "Panel13Euros"})
        EXPECT_EQ(field(failed.out, key), "<absent>") << key;
}

TEST(CalcTwin, AnErrorEndsTheRecalculationWhereItArises)
{
    // In JSON form every amount gets its own line, failed or not, and the run still ends with
    // status 0; the first two amounts fail at different stages and the third succeeds.
    const TwinRun r = run({"1e15", "1e39", "8e14"});
    ASSERT_EQ(r.status, 0);
    const std::vector<std::string> lines = linesOf(r.out);
    ASSERT_EQ(lines.size(), 3u);

    // Too large to show: the duty slots before the top bracket are written.
    EXPECT_EQ(field(lines[0], "error"), "Opération flottante incorrecte.");
    // Panel4 and Panel9 hold their new text while Panel5 and Res1 still read "0.00"; these
    // expectations rely on each slot being written as soon as it is computed, not all at the end.
    EXPECT_EQ(field(lines[0], "Panel4"), "34000.00");
    EXPECT_EQ(field(lines[0], "Panel9"), "   204.00");
    EXPECT_EQ(field(lines[0], "Panel5"), "0.00");
    EXPECT_EQ(field(lines[0], "Res1"), "0.00");

    // Too large to hold: nothing changes.
    EXPECT_EQ(field(lines[1], "error"), "Débordement flottant.");
    EXPECT_EQ(field(lines[1], "Panel1"), "0.00");

    // The VAT run fired by the new base fails: the second run never happens.
    EXPECT_EQ(field(lines[2], "error"), "<absent>");
    // A 100 % rate on slot 5 with a huge amount makes Res1 large enough that the VAT step fails
    // after Edit1 has taken its value.
    const TwinRun vat = run({"--vat", "4", "--rate", "Taux Droit P. 5=100", "900000000000000"});
    const std::vector<std::string> vatLines = linesOf(vat.out);
    ASSERT_EQ(vatLines.size(), 1u);
    EXPECT_EQ(field(vatLines[0], "error"), "Opération flottante incorrecte.");
    // Edit1 equals Res1 while Panel12 stays "0.00", so the failure came after the base was copied
    // and before any VAT was written; Res1's text is 18 characters wide.
    EXPECT_EQ(field(vatLines[0], "Edit1"), field(vatLines[0], "Res1"));
    EXPECT_EQ(field(vatLines[0], "Res1").size(), 18u);
    EXPECT_EQ(field(vatLines[0], "Panel12"), "0.00");
}

TEST(CalcTwin, ReadsOneAmountPerLineOfStandardInput)
{
    const struct {
        std::string input;
        std::vector<std::string> amounts;
    } table[] = {
        {"", {}},
        {"\n", {""}},
        {"100000", {"100000"}},
        {"100000\n", {"100000"}},
        {"1\n\n2\n", {"1", "", "2"}},
        {"12\r\n", {"12\r"}},
        {"  7 \n\t8", {"  7 ", "\t8"}},
    };
    for (const auto &c : table) {
        // With no argument, each input line becomes an amount exactly as it stands: blanks, tabs
        // and a '\r' stay in it, an empty line is the empty amount, and a final newline adds no
        // line.
        const TwinRun r = run({}, c.input);
        ASSERT_EQ(r.status, 0);
        const std::vector<std::string> lines = linesOf(r.out);
        ASSERT_EQ(lines.size(), c.amounts.size()) << c.input;
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(field(lines[i], "amount"), c.amounts[i]);
    }
}

TEST(CalcTwin, WritesValidJsonForAnyText)
{
    // Quote, backslash and control characters come back as JSON escapes. Each byte that is not
    // part of valid UTF-8 becomes U+FFFD (EF BF BD): the 0xFF gives one, the encoded surrogate ED
    // A0 80 gives three, and C3 A9 stays as it is.
    const TwinRun r = run({"a\"b\\c\x01\t\n", "\xFF\xC3\xA9\xED\xA0\x80"});
    const std::vector<std::string> lines = linesOf(r.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(R"("amount":"a\"b\\c\u0001\t\n")"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\"amount\":\"\xEF\xBF\xBD\xC3\xA9\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""),
              std::string::npos)
        << lines[1];
}

TEST(CalcTwin, RejectsBadOptionsWithStatusTwoAndNoOutput)
{
    // Each of these fails before any amount is printed, even when the bad option comes after an
    // amount. The cases are an unknown option, an unknown rate name, a rate without "=", a missing
    // value, a VAT index that is not an integer or lies outside the signed 32-bit range, a value
    // given with "=" to an option that takes none, and an unknown format name, "JSON" in capitals
    // included.
    const std::vector<std::vector<std::string_view>> table = {
        {"--bogus", "5"},
        {"--rate", "Taux TVA 9=5", "5"},
        {"--rate", "Taux TVA 1", "5"},
        {"--rate"},
        {"--vat", "abc"},
        {"--vat", "1.5"},
        {"--vat", "2147483648"},
        {"--source"},
        {"--source", ""},
        {"--vat="},
        {"--default-rates=yes", "5"},
        {"--help=1"},
        {"5", "--bogus"},
        {"-x", "--rate", "Taux TVA 1"},
        {"--format", "csv", "5"},
        {"--format"},
        {"--format=JSON", "5"},
    };
    for (const auto &args : table) {
        const TwinRun r = run(args);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_TRUE(r.out.empty()) << args[0];
        EXPECT_NE(r.err.find("usage: tarvel-calc"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("tarvel-calc: "), std::string::npos) << r.err;
    }

    // A rate text too large to hold also ends with status 2 and no output, and the message quotes
    // the whole option.
    const TwinRun overflow = run({"--rate", "Taux Emolument n\u00B01=1e39", "5"});
    EXPECT_EQ(overflow.status, 2);
    EXPECT_TRUE(overflow.out.empty());
    EXPECT_EQ(overflow.err, "tarvel-calc: --rate 'Taux Emolument n\u00B01=1e39': Débordement flottant.\n");
}

TEST(CalcTwin, AcceptsAnyThirtyTwoBitIndex)
{
    // Indexes are only range-checked: both edges of the signed 32-bit range, "+3" and -1 all run
    // and print one line each.
    for (std::string_view index : {"-2147483648", "2147483647", "+3", "-1"}) {
        const TwinRun r = run({"--vat", index, "--source", index, "5"});
        EXPECT_EQ(r.status, 0) << index << r.err;
        EXPECT_EQ(linesOf(r.out).size(), 1u);
    }
}

// ---- Options anywhere, GNU style ----

TEST(CalcTwin, TakesOptionsAnywhereBeforeTwoDashes)
{
    // The reference output comes from the options written first, each with its value as a separate
    // argument.
    const std::string expected = run({"--vat", "4", "--source", "1", "100000", "250000"}).out;
    ASSERT_EQ(linesOf(expected).size(), 2u);
    // Every one of these orderings, the "=" forms, and "+1" for 1 must give the very same two
    // lines.
    for (const std::vector<std::string_view> &args : std::vector<std::vector<std::string_view>>{
             {"100000", "--vat", "4", "250000", "--source", "1"},
             {"100000", "250000", "--vat=4", "--source=1"},
             {"--source=1", "100000", "--vat", "4", "--", "250000"},
             {"--vat", "4", "100000", "--source", "+1", "250000"}}) {
        const TwinRun r = run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, expected) << args[0];
    }
    // After "--" everything is an amount; "-5" is one anywhere.
    const TwinRun after = run({"--", "--vat", "4", "-5"});
    ASSERT_EQ(after.status, 0);
    const std::vector<std::string> lines = linesOf(after.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(field(lines[0], "amount"), "--vat");
    EXPECT_EQ(field(lines[2], "amount"), "-5");
    // The rates apply in order, wherever they come.
    EXPECT_EQ(field(run({"1000", "--rate", "Taux Droit P. 1=12", "--rate=Taux Droit P. 1=10"}).out, "Panel6"),
              "   100.00");
}

TEST(CalcTwin, HelpAnywhereBeforeTwoDashesPrintsTheUsage)
{
    // --help or -h anywhere before "--" wins over amounts and even over an unknown option, with
    // status 0 and nothing on standard error.
    for (const std::vector<std::string_view> &args :
         std::vector<std::vector<std::string_view>>{{"--help"}, {"-h"}, {"100000", "--help"}, {"--help", "--bogus"}}) {
        const TwinRun r = run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.out.starts_with("usage: tarvel-calc [OPTION]... [AMOUNT]...\n")) << r.out;
        EXPECT_TRUE(r.err.empty());
    }
    // After "--" the same word is read as an amount instead.
    EXPECT_EQ(field(run({"--", "--help"}).out, "amount"), "--help");
}

// ---- The user's stored rates ----

TEST(CalcTwin, BringsInTheStoredRatesAsAFreshWindowDoes)
{
    MemorySettingsBackend stored;
    stored.values = {{"Taux TVA 1", "19.6"}, {"Taux Droit P. 1", "0"}, {"Taux Droit P. 2", "12,5"},
                     {"Left", "300"}};
    // Worked figures: stored slot 2 at 12 % raises Panel7 from 168.00 to 840.00, so Res1 is 888.00
    // − 168.00 + 840.00 = 1560.00, and 19.6 % of it is 305.76. With --rate "Taux TVA 1=10", 10 %
    // of 1560 is 156.00. After --default-rates, 10 % of 888 is 88.80.
    const SettingsStore store = storeWith(stored);
    const struct {
        std::vector<std::string_view> args;
        std::vector<std::pair<std::string, std::string>> expected; // key, value
    } table[] = {
        // "0" leaves the built-in 3.6 %; "12,5" reads as 12 %; 19.6 % of 1560.00.
        {{"100000"}, {{"Panel6", "   252.00"}, {"Panel7", "   840.00"}, {"Res1", "  1560.00"}, {"Panel12", "   305.76"}}},
        // --rate comes after the stored rates.
        {{"--rate", "Taux TVA 1=10", "100000"}, {{"Panel12", "   156.00"}}},
        // --default-rates leaves them out.
        {{"--default-rates", "100000"}, {{"Panel12", "   182.93"}, {"Panel7", "   168.00"}}},
        {{"100000", "--default-rates", "--rate", "Taux TVA 1=10"}, {{"Panel12", "    88.80"}}},
    };
    for (const auto &c : table) {
        // The same store serves every case; --default-rates, even when it comes after the amount,
        // keeps the stored rates out.
        const TwinRun r = run(c.args, {}, store);
        ASSERT_EQ(r.status, 0) << r.err;
        for (const auto &[key, value] : c.expected)
            EXPECT_EQ(field(r.out, key), value) << c.args[0] << " " << key;
    }
}

TEST(CalcTwin, StoredValueThatRaisesAnErrorExitsWithStatusTwo)
{
    using tarvel::SettingsError;
    const struct {
        std::string name;
        std::optional<SettingsError> failure;
        std::string text;
        std::string message;
    } table[] = {
        {"Taux TVA 2", tarvel::wrongTypeError("Taux TVA 2", "/home/anne/.config/Tarvel/Tarvel.conf"), "",
         "tarvel-calc: /home/anne/.config/Tarvel/Tarvel.conf: Type de données incorrect pour 'Taux TVA 2'.\n"},
        {"Taux Emolument n\u00B09", tarvel::valueReadError("Taux Emolument n\u00B09", "/c/Tarvel.conf",
                                                            "Input/output error"),
         "", "tarvel-calc: /c/Tarvel.conf: Erreur à l'obtention des données pour 'Taux Emolument n\u00B09'. "
             "(Input/output error)\n"},
        {"Taux TVA 1", tarvel::wrongTypeError("Taux TVA 1"), "", "tarvel-calc: Type de données incorrect pour 'Taux TVA 1'.\n"},
        {"Taux Droit P. 3", std::nullopt, "1e39", "tarvel-calc: memory: stored rate 'Taux Droit P. 3': Débordement flottant.\n"},
        {"Taux TVA 5", std::nullopt, "1" + std::string(40000, '0'),
         "tarvel-calc: memory: stored rate 'Taux TVA 5': Débordement flottant.\n"},
    };
    // Each case stores one failure or one bad text. A failure that carries a location prints it as
    // a prefix and one without prints none; a stored rate too large to hold is named with the
    // memory store's location.
    for (const auto &c : table) {
        MemorySettingsBackend stored;
        if (c.failure)
            stored.failures.emplace(c.name, *c.failure);
        else
            stored.values[c.name] = c.text;
        const SettingsStore store = storeWith(stored);
        const TwinRun r = run({"100000"}, {}, store);
        // The stored rates are read before any amount is printed, so nothing reaches standard
        // output.
        EXPECT_EQ(r.status, 2) << c.name;
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(r.err, c.message);
        // With --default-rates the failing value is never read, so the same store gives status 0.
        EXPECT_EQ(run({"--default-rates", "100000"}, {}, store).status, 0) << "the stored rates are not read";
    }
}

// ---- Standard input and output that fail ----

// Takes `room` bytes, then refuses every write as a full disk does.
class FullOutput : public std::streambuf {
public:
    explicit FullOutput(std::size_t room) : room_(room) {}
    std::size_t written = 0;

protected:
    // Takes whatever still fits, sets errno to ENOSPC on a short write and reports the count
    // taken, so the ostream sees the shortfall and fails.
    std::streamsize xsputn(const char *, std::streamsize count) override
    {
        const auto taken = std::min<std::size_t>(static_cast<std::size_t>(count), room_ - written);
        written += taken;
        if (taken < static_cast<std::size_t>(count))
            errno = ENOSPC;
        return static_cast<std::streamsize>(taken);
    }
    // No put area is set, so single characters arrive here and go through xsputn; returning eof
    // tells the stream that the byte was refused.
    int_type overflow(int_type c) override
    {
        const char byte = static_cast<char>(c);
        return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
    }

private:
    std::size_t room_;
};

// Gives `good` bytes, then fails as a disk that cannot be read does.
class FailingInput : public std::streambuf {
public:
    explicit FailingInput(std::string good) : good_(std::move(good))
    {
        // The whole good text is the get area from the start, so reads inside it never call
        // underflow.
        setg(good_.data(), good_.data(), good_.data() + good_.size());
    }

protected:
    // This is reached only once the good bytes are used up; the thrown EIO stands for a device
    // read error.
    int_type underflow() override
    {
        errno = EIO;
        throw std::system_error(EIO, std::generic_category());
    }

private:
    std::string good_;
};

TEST(CalcTwin, FailedWriteOfTheOutputStopsAtOnceWithStatusOne)
{
    // The input is 70000 bytes, 7 per line, against 3000 bytes of room.
    std::string input;
    for (int i = 0; i < 10000; ++i)
        input += "100000\n";
    FullOutput full(3000);
    std::ostream out(&full);
    std::istringstream in(input);
    std::ostringstream err;
    EXPECT_EQ(tarvel::runCalcTwin({}, in, out, err, storeWith({})), 1);
    EXPECT_EQ(err.str(), "tarvel-calc: cannot write standard output: " + std::generic_category().message(ENOSPC) + "\n");
    // input.size() / 100 is 700 bytes, fewer than 100 lines, so the run must stop reading soon
    // after the first refused write.
    EXPECT_LT(static_cast<std::size_t>(in.tellg()), input.size() / 100) << "it went on reading";

    for (const std::vector<std::string_view> &args :
         std::vector<std::vector<std::string_view>>{{"--help"}, {"1", "2", "3", "4", "5"}}) {
        // With no room at all, even the usage text and amounts given as arguments end with status
        // 1 and the write error.
        FullOutput none(0);
        std::ostream noOut(&none);
        std::ostringstream noErr;
        EXPECT_EQ(tarvel::runCalcTwin(args, in, noOut, noErr, storeWith({})), 1) << args[0];
        EXPECT_TRUE(noErr.str().starts_with("tarvel-calc: cannot write standard output")) << noErr.str();
    }
}

TEST(CalcTwin, StandardInputThatCannotBeReadIsAnError)
{
    // The final "5" has no newline, so reading it reaches underflow; the first line is already
    // printed when that read fails.
    FailingInput failing("100000\n5");
    std::istream in(&failing);
    std::ostringstream out, err;
    EXPECT_EQ(tarvel::runCalcTwin({}, in, out, err, storeWith({})), 1);
    EXPECT_EQ(linesOf(out.str()).size(), 1u) << "the line read before the failure";
    EXPECT_EQ(err.str(), "tarvel-calc: cannot read standard input: " + std::generic_category().message(EIO) + "\n");
}

} // namespace

// The décompte's forms: the window's printed page as text and the table that
// it copies, through the same builder as the window (tests/ui compares the
// two); here what tarvel-calc adds: the run's date, the window's rates and
// labels, the amounts one after the other, and the errors.
class CalcTwinDecompte : public ::testing::Test {
protected:
#ifdef _WIN32
    void SetUp() override { _putenv_s("SOURCE_DATE_EPOCH", "890229922"); }
    void TearDown() override { _putenv_s("SOURCE_DATE_EPOCH", ""); }
#else
    // A fixed epoch makes every printed date the same from run to run; TearDown removes it so that
    // later tests do not inherit it.
    void SetUp() override { setenv("SOURCE_DATE_EPOCH", "890229922", 1); }
    void TearDown() override { unsetenv("SOURCE_DATE_EPOCH"); }
#endif
};

TEST_F(CalcTwinDecompte, PrintsTheTextOfEachAmountDatedBySourceDateEpoch)
{
    // The text form prints one décompte per amount. "12,5" is read as 12,00, and the sum is
    // grouped with a narrow no-break space and followed by a no-break space before F.
    const TwinRun r = run({"--format", "text", "100000", "12,5"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = linesOf(r.out);
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Décompte des droits et émoluments");
    EXPECT_EQ(lines[1], "Date : 18/03/1998 14:05:22");
    EXPECT_EQ(lines[2], "Somme : 100000 — lue : 100\u202F000,00\u00A0F");
    EXPECT_NE(r.out.find("\nFait le 18/03/1998\n"), std::string::npos);
    // One blank line between the two décomptes, none at the end.
    const std::size_t second = r.out.find("Tarvel v1.2a, construction interne 1.2.1.3\nPage 1/1\n\nDécompte des droits");
    ASSERT_NE(second, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Somme : 12,5 — lue : 12,00\u00A0F\n", second), std::string::npos);
    EXPECT_TRUE(r.out.ends_with("\n\nTarvel v1.2a, construction interne 1.2.1.3\nPage 1/1\n"));
    EXPECT_TRUE(r.err.empty());
}

TEST_F(CalcTwinDecompte, UsesTheWindowsRatesAndLabels)
{
    MemorySettingsBackend stored;
    stored.values = {{"Taux TVA 1", "19.6"}};
    // Slot 1 is stored as 19.6 and slot 2 is given as 5,5, with --vat 1 choosing the rate shown as
    // 5,00. The typed text is printed beside it, and the tax is 5 % of 888.00 = 44,40.
    const TwinRun r = run({"--format=text", "--rate", "Taux TVA 2=5,5", "--vat", "1", "100000"}, {}, storeWith(stored));
    ASSERT_EQ(r.status, 0) << r.err;
    // The rate as it was read, and the label as the window shows a typed rate.
    EXPECT_NE(r.out.find("\nTaux de TVA :             5,00\u00A0% (taux saisi : 5,5 %)\n"), std::string::npos)
        << r.out;
    const std::size_t tax = r.out.find("Taxe :");
    ASSERT_NE(tax, std::string::npos);
    EXPECT_EQ(r.out.substr(tax, r.out.find('\n', tax) - tax), "Taxe :                     44,40\u00A0F") << r.out;
    EXPECT_NE(r.out.find("\nTaux TVA 1          19,60\u00A0%    "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nTaux TVA 2           5,00\u00A0%    "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("empreinte bf71b909"), std::string::npos);
}

// An emptied field of the dialog keeps its rate and its VAT label: so does
// an empty --rate text.
TEST_F(CalcTwinDecompte, AnEmptyRateTextKeepsTheRateAndItsLabel)
{
    struct Case {
        std::vector<std::string_view> rates;
        std::string label; // the VAT choice's line
        std::string rate;  // the rate's line among the rates in force
    };
    // An empty text after "19,6" keeps 19,00 together with its typed-text note; with no earlier
    // rate, the built-in 20,60 stays and has no note.
    const Case table[] = {
        {{"--rate", "Taux TVA 1="}, "Taux de TVA :             20,60\u00A0%\n", "\nTaux TVA 1          20,60\u00A0%    "},
        {{"--rate", "Taux TVA 1=19,6", "--rate", "Taux TVA 1="},
         "Taux de TVA :             19,00\u00A0% (taux saisi : 19,6 %)\n", "\nTaux TVA 1          19,00\u00A0%    "},
    };
    for (const Case &c : table) {
        std::vector<std::string_view> args{"--format", "text"};
        args.insert(args.end(), c.rates.begin(), c.rates.end());
        args.push_back("100000");
        const TwinRun r = run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(c.label), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.rate), std::string::npos) << r.out;
    }
}

// What came from outside (the amount, a typed rate's label) reaches the
// terminal without its control characters, escaped as the JSON form escapes
// them, and without bytes that are not UTF-8.
TEST_F(CalcTwinDecompte, ShowsControlCharactersEscaped)
{
    struct Case {
        std::vector<std::string_view> args;
        std::string expected; // a line of the output
    };
    const Case table[] = {
        {{"--format", "text", "12\x1b[31m\n5"}, "\nSomme : 12\\u001b[31m\\n5 — lue : 12,00\u00A0F\n"},
        {{"--format", "text", "2\xC2\x9B\xFF\x7F"}, "\nSomme : 2\\u009b\xEF\xBF\xBD\\u007f — lue : 2,00\u00A0F\n"},
        {{"--format", "text", "--rate", "Taux TVA 1=5\x1b[0m", "100000"},
         "\nTaux de TVA :             5,00\u00A0% (taux saisi : 5\\u001b[0m %)\n"},
        {{"--format", "tsv", "--rate", "Taux TVA 1=5\t5\x1b", "100000"},
         "\nTaux de TVA (%)\t5.00\ttaux saisi : 5\\t5\\u001b %\n"},
        {{"--format", "text", "--client", "Mme\x1b[2J X", "--reference", "R\n1", "100000"},
         "\nClient : Mme\\u001b[2J X\nRéférence : R\\n1\n"},
        // Printable texts stay as they are, backslashes and accents included.
        {{"--format", "text", "--rate", "Taux TVA 1=5\\é", "100000"},
         "\nTaux de TVA :             5,00\u00A0% (taux saisi : 5\\é %)\n"},
    };
    for (const Case &c : table) {
        const TwinRun r = run(c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(c.expected), std::string::npos) << r.out;
        // No raw ESC byte may appear anywhere in the output.
        EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
    }
    // The amount named on standard error, too.
    const TwinRun r = run({"--format", "text", "1e38\x1b[2J"});
    // A failed amount in text form gives status 3, with the amount escaped the same way on
    // standard error.
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "tarvel-calc: amount '1e38\\u001b[2J': Opération flottante incorrecte.\n");
}

TEST_F(CalcTwinDecompte, PrintsTheCopiedTableWithDecimalPoints)
{
    const TwinRun r = run({"--format", "tsv", "--source", "1"}, "100000\n40000000\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = linesOf(r.out);
    // There are 35 rows per amount, so two amounts give 35 + 1 blank + 35 + the notice row for
    // 40000000, which is 72 lines.
    const std::size_t rowsOfOne = 1 + 8 + 12 + 7 + 7; // amount, duty, fees, VAT, summary
    ASSERT_EQ(lines.size(), rowsOfOne + 1 + rowsOfOne + 1); // a blank line, and the notice row
    EXPECT_EQ(lines[0], "Somme :\t100000.00");
    EXPECT_EQ(lines[7], "Total du droit proportionnel (HT)\t\t\t888.00");
    EXPECT_EQ(lines[8], "Contre-valeur en euros\t\t\t135.37");
    // These indexes count from the end of the first block: 26 is the VAT result, 32 the total to
    // pay and 34 the conversion rate line.
    EXPECT_EQ(lines[rowsOfOne - 9], "Résultat (TTC) :\t3832.67");
    EXPECT_EQ(lines[rowsOfOne - 3], "Total à payer\t4720.67");
    EXPECT_EQ(lines[rowsOfOne - 1], "Taux de conversion (F pour 1 €)\t6.55957");
    EXPECT_EQ(lines[rowsOfOne], "");
    EXPECT_EQ(lines[rowsOfOne + 1], "Somme :\t40000000.00");
}

// The office's heading as the window keeps it, and the client given.
TEST_F(CalcTwinDecompte, HeadsTheTextWithTheStoredHeadingAndTheClient)
{
    MemorySettingsBackend stored;
    stored.values = {{"Etude Nom", "Étude Durand"}, {"Etude Adresse 2", "75011 Paris"},
                     {"Etude Courriel", "etude@example.org"}, {"Taux TVA 1", "19.6"}};
    const TwinRun r = run({"--format", "text", "--client", "M. Martin", "--reference=2024/42", "100000"}, {},
                          storeWith(stored));
    ASSERT_EQ(r.status, 0) << r.err;
    // The heading lines come from the stored office values, and an unset line is left out with no
    // blank in its place. A blank line follows the heading, then the title, the date, the client
    // and the reference.
    EXPECT_TRUE(r.out.starts_with("Étude Durand\n75011 Paris\nCourriel : etude@example.org\n\n"
                                  "Décompte des droits et émoluments\nDate : 18/03/1998 14:05:22\n"
                                  "Client : M. Martin\nRéférence : 2024/42\nSomme : 100000 — lue :"))
        << r.out;
    // Nothing of it in the table, nor in JSON.
    const TwinRun tsv = run({"--format", "tsv", "--client", "M. Martin", "100000"}, {}, storeWith(stored));
    // The table form and the JSON form carry neither the heading nor the client.
    EXPECT_EQ(tsv.out.find("Durand"), std::string::npos);
    EXPECT_EQ(tsv.out.find("Martin"), std::string::npos);
    EXPECT_EQ(run({"100000"}, {}, storeWith(stored)).out.find("Durand"), std::string::npos);
}

TEST_F(CalcTwinDecompte, AHeadingLineThatCannotBeReadExitsWithStatusTwo)
{
    MemorySettingsBackend stored;
    // A heading value that cannot be read stops the text form with status 2 before any output.
    stored.failures.emplace("Etude Telephone", tarvel::wrongTypeError("Etude Telephone", "/c/Tarvel.conf"));
    const TwinRun r = run({"--format", "text", "100000"}, {}, storeWith(stored));
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(r.err, "tarvel-calc: /c/Tarvel.conf: Type de données incorrect pour 'Etude Telephone'.\n");
    // Only the text has a heading to read.
    EXPECT_EQ(run({"--format", "tsv", "100000"}, {}, storeWith(stored)).status, 0);
    EXPECT_EQ(run({"100000"}, {}, storeWith(stored)).status, 0);
}

TEST_F(CalcTwinDecompte, LeavesOutAnAmountWhoseRecalculationFailedWithStatusThree)
{
    for (const char *format : {"text", "tsv"}) {
        // The failed amount's décompte is left out entirely: the output equals that of the run
        // without it, while the error goes to standard error and the status is 3.
        const TwinRun r = run({"--format", format, "5", "1e38", "7"});
        EXPECT_EQ(r.status, 3) << format;
        EXPECT_EQ(r.err, "tarvel-calc: amount '1e38': Opération flottante incorrecte.\n") << format;
        const TwinRun without = run({"--format", format, "5", "7"});
        EXPECT_EQ(r.out, without.out) << format;
    }
    // JSON keeps the error in the amount's line.
    EXPECT_EQ(run({"1e38"}).status, 0);
}
