#include "CalcTwin.h"

#include "FloatError.h"
#include "FreshWindow.h"
#include "JsonText.h"
#include "ParseAmount.h"
#include "RateSet.h"

#include <charconv>
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <vector>

namespace tarvel {

namespace {

constexpr std::string_view usage =
    "usage: tarvel-calc [--rate NAME=TEXT]... [--vat INDEX] [--source INDEX] [AMOUNT]...\n"
    "  Prints one JSON line per amount (the arguments, or else each line of standard input):\n"
    "  the displays of a freshly opened window once the amount is typed.\n"
    "  NAME is a stored rate name (\"Taux TVA 1\" ... \"Taux Emolument n\u00B09\");\n"
    "  INDEX is the item index of GroupeTVA (--vat) or GroupeSource (--source), default 0.\n";

struct Options {
    RateSet rates;
    int vatChoiceIndex = 0;
    int sourceIndex = 0;
    std::vector<std::string_view> amounts;
    bool readStandardInput = true;
};

struct UsageError {
    std::string message;
};

std::optional<int> parseIndex(std::string_view text)
{
    std::int32_t value = 0;
    const char *first = text.data();
    const char *last = text.data() + text.size();
    if (first != last && *first == '+')
        ++first;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || first == last)
        return std::nullopt;
    return value;
}

void applyRate(Options &options, std::string_view assignment)
{
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos)
        throw UsageError{"--rate takes NAME=TEXT, got '" + std::string(assignment) + "'"};
    const std::string_view name = assignment.substr(0, equals);
    const RateSlot *slot = findRateByStoredName(name);
    if (!slot)
        throw UsageError{"unknown rate name '" + std::string(name) + "'"};
    options.rates.setRate(slot->kind, slot->number, parseAmount(assignment.substr(equals + 1)));
}

Options parseOptions(std::span<const std::string_view> args)
{
    Options options;
    std::size_t i = 0;
    const auto valueOf = [&](std::string_view option) {
        if (i + 1 >= args.size())
            throw UsageError{std::string(option) + " needs a value"};
        return args[++i];
    };
    const auto indexOf = [&](std::string_view option) {
        const std::string_view text = valueOf(option);
        const std::optional<int> index = parseIndex(text);
        if (!index)
            throw UsageError{std::string(option) + " takes a 32-bit integer, got '" + std::string(text) + "'"};
        return *index;
    };
    for (; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (arg == "--rate")
            applyRate(options, valueOf(arg));
        else if (arg == "--vat")
            options.vatChoiceIndex = indexOf(arg);
        else if (arg == "--source")
            options.sourceIndex = indexOf(arg);
        else if (arg.starts_with("--"))
            throw UsageError{"unknown option '" + std::string(arg) + "'"};
        else
            break; // the amounts start here; "-5" is an amount
    }
    options.readStandardInput = i >= args.size();
    options.amounts.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    return options;
}

void appendField(std::string &line, std::string_view key, std::string_view value)
{
    line += ',';
    appendJsonString(line, key);
    line += ':';
    appendJsonString(line, value);
}

} // namespace

std::string recalculationLine(std::string_view amount, const RateSet &rates, int sourceIndex,
                              int vatChoiceIndex)
{
    FreshWindow window(std::string(amount), sourceIndex, vatChoiceIndex);
    std::optional<std::string> error;
    try {
        recalculate(window, rates);
    } catch (const FloatError &e) {
        error = std::string(e.what()) + '.';
    }

    std::string line;
    line.reserve(1024);
    line += '{';
    appendJsonString(line, "amount");
    line += ':';
    appendJsonString(line, amount);
    for (Slot slot = Slot::Panel1; slot <= Slot::Res2; slot = static_cast<Slot>(static_cast<int>(slot) + 1))
        appendField(line, slotName(slot), window.slotText(slot));
    line += window.noticeShown() ? ",\"notice\":true" : ",\"notice\":false";
    appendField(line, "Edit1", window.vatBaseText());
    appendField(line, "Panel12", window.slotText(Slot::Panel12));
    appendField(line, "Panel13", window.slotText(Slot::Panel13));
    if (error)
        appendField(line, "error", *error);
    line += '}';
    return line;
}

int runCalcTwin(std::span<const std::string_view> args, std::istream &in, std::ostream &out, std::ostream &err)
{
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        out << usage;
        return 0;
    }
    std::optional<Options> options;
    try {
        options = parseOptions(args);
    } catch (const UsageError &e) {
        err << "tarvel-calc: " << e.message << '\n' << usage;
        return 2;
    } catch (const FloatError &e) {
        err << e.what() << ".\n";
        return 2;
    }

    const auto emit = [&](std::string_view amount) {
        out << recalculationLine(amount, options->rates, options->sourceIndex, options->vatChoiceIndex) << '\n';
    };
    if (options->readStandardInput) {
        // getline keeps a last line without a line feed and adds none after a final one.
        std::string line;
        while (std::getline(in, line))
            emit(line);
    } else {
        for (std::string_view amount : options->amounts)
            emit(amount);
    }
    out.flush();
    return out ? 0 : 1;
}

} // namespace tarvel
