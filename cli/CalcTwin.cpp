#include "CalcTwin.h"

#include "Decompte.h"
#include "DecompteDate.h"
#include "DecompteStamp.h"
#include "DecompteTable.h"
#include "DecompteText.h"
#include "EuroValue.h"
#include "FloatError.h"
#include "FreshWindow.h"
#include "JsonText.h"
#include "RateTexts.h"
#include "SettingsError.h"
#include "SettingsStore.h"
#include "StoredHeading.h"
#include "StoredRates.h"
#include "TextEscapes.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <system_error>
#include <utility>
#include <vector>

namespace tarvel {

namespace {

constexpr std::string_view usage =
    "usage: tarvel-calc [OPTION]... [AMOUNT]...\n"
    "  Prints one JSON line per amount (the arguments, or else each line of standard input):\n"
    "  the displays of a freshly opened window once the amount is typed. The window's rates\n"
    "  are the built-in ones with the user's stored rates brought in, as at start-up.\n"
    "  --format FORMAT   json (the default), text: the window's printed d\u00E9compte, or tsv:\n"
    "                    the table that its \"Copier le d\u00E9tail\" copies; a blank line between\n"
    "                    amounts. Dated by SOURCE_DATE_EPOCH (UTC) when it is set, else now;\n"
    "                    the text is headed by the office's heading kept with the rates\n"
    "  --client TEXT     the client's name on the text, as asked before printing\n"
    "  --reference TEXT  the client's file reference on the text\n"
    "  --rate NAME=TEXT  sets a rate after the stored ones, as typed in the configuration\n"
    "                    dialog; NAME is a stored name (\"Taux TVA 1\" ... \"Taux Emolument n\u00B09\")\n"
    "  --vat INDEX       the chosen item of GroupeTVA (default 0)\n"
    "  --source INDEX    the chosen item of GroupeSource (default 0)\n"
    "  --default-rates   leaves the stored rates out: the built-in ones, then --rate\n"
    "  -h, --help        prints this help\n"
    "  --                ends the options: every argument after it is an amount\n"
    "  Exit status: 0; 1 if standard input cannot be read or standard output written;\n"
    "  2 for a bad option, or a stored rate or --rate text that raises an error (in text,\n"
    "  also a line of the stored heading that cannot be read);\n"
    "  3 if, in text or tsv, an amount's recalculation ended in an error (its d\u00E9compte is\n"
    "  left out, the error told on standard error).\n";

constexpr std::string_view program = "tarvel-calc: ";

// One --rate, checked for its form and name, applied once the stored rates are in.
struct RateOption {
    const RateSlot *slot;
    std::string_view text;
    std::string_view assignment;
};

enum class Format { Json, Text, Tsv };

struct Options {
    Format format = Format::Json;
    std::vector<RateOption> rates;
    int vatChoiceIndex = 0;
    int sourceIndex = 0;
    bool defaultRates = false;
    bool help = false;
    DecompteClient client;
    std::vector<std::string_view> amounts;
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

RateOption rateOption(std::string_view assignment)
{
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos)
        throw UsageError{"--rate takes NAME=TEXT, got '" + std::string(assignment) + "'"};
    const std::string_view name = assignment.substr(0, equals);
    const RateSlot *slot = findRateByStoredName(name);
    if (!slot)
        throw UsageError{"unknown rate name '" + std::string(name) + "'"};
    return {slot, assignment.substr(equals + 1), assignment};
}

// The options and amounts, in the order getopt_long would take them: an
// option anywhere before "--", its value attached ("--vat=2") or next; the
// first --help ends the reading.
class OptionReader {
public:
    explicit OptionReader(std::span<const std::string_view> args) : args_(args) {}

    Options read()
    {
        for (; at_ < args_.size() && !options_.help; ++at_) {
            const std::string_view arg = args_[at_];
            if (arg == "--") {
                options_.amounts.insert(options_.amounts.end(), args_.begin() + static_cast<std::ptrdiff_t>(at_) + 1,
                                        args_.end());
                break;
            }
            if (arg == "-h" || arg.starts_with("--"))
                option(arg);
            else
                options_.amounts.push_back(arg); // "-5" is an amount
        }
        return options_;
    }

private:
    void option(std::string_view arg)
    {
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        attached_ = equals == std::string_view::npos ? std::nullopt : std::optional(arg.substr(equals + 1));
        if (name == "--rate")
            options_.rates.push_back(rateOption(value(name)));
        else if (name == "--vat")
            options_.vatChoiceIndex = index(name);
        else if (name == "--source")
            options_.sourceIndex = index(name);
        else if (name == "--format")
            options_.format = format(name);
        else if (name == "--client")
            options_.client.name = value(name);
        else if (name == "--reference")
            options_.client.reference = value(name);
        else if (name == "--default-rates")
            options_.defaultRates = flag(name);
        else if (name == "--help" || name == "-h")
            options_.help = flag(name);
        else
            throw UsageError{"unknown option '" + std::string(arg) + "'"};
    }

    std::string_view value(std::string_view name)
    {
        if (attached_)
            return *attached_;
        if (at_ + 1 >= args_.size())
            throw UsageError{std::string(name) + " needs a value"};
        return args_[++at_];
    }

    int index(std::string_view name)
    {
        const std::string_view text = value(name);
        const std::optional<int> index = parseIndex(text);
        if (!index)
            throw UsageError{std::string(name) + " takes a 32-bit integer, got '" + std::string(text) + "'"};
        return *index;
    }

    Format format(std::string_view name)
    {
        const std::string_view text = value(name);
        if (text == "json")
            return Format::Json;
        if (text == "text")
            return Format::Text;
        if (text == "tsv")
            return Format::Tsv;
        throw UsageError{std::string(name) + " takes json, text or tsv, got '" + std::string(text) + "'"};
    }

    bool flag(std::string_view name) const
    {
        if (attached_)
            throw UsageError{std::string(name) + " takes no value"};
        return true;
    }

    std::span<const std::string_view> args_;
    std::size_t at_ = 0;
    std::optional<std::string_view> attached_;
    Options options_;
};

// What stopped the rates or the heading from being read, for standard error.
struct StoredValueError {
    std::string message;
};

std::string errorAt(const std::string &place, const std::string &message)
{
    return place.empty() ? message : place + ": " + message;
}

// The store's error as the window's box shows it: the file, the text (a
// stored rate's arithmetic error with the rate's name), the system's reason.
std::string storeErrorMessage(const SettingsError &e)
{
    std::string message = std::string(e.what()) + '.';
    if (!e.valueName().empty())
        message = "stored rate '" + e.valueName() + "': " + message;
    message = errorAt(e.file(), message);
    if (!e.reason().empty())
        message += " (" + e.reason() + ')';
    return message;
}

// The stored rates brought in as a fresh window brings them in, then the
// --rate options in order, each as if typed in the configuration dialog.
RateTexts ratesFor(const Options &options, const SettingsStore &store)
{
    RateTexts rateTexts;
    if (!options.defaultRates) {
        try {
            loadStoredRates(store, rateTexts);
        } catch (const SettingsError &e) {
            throw StoredValueError{storeErrorMessage(e)};
        }
    }
    for (const RateOption &option : options.rates) {
        try {
            rateTexts.applyTyped(*option.slot, option.text);
        } catch (const FloatError &e) {
            throw StoredValueError{"--rate '" + std::string(option.assignment) + "': " + e.what() + '.'};
        }
    }
    return rateTexts;
}

// The heading of the window's printed page: the office's, as stored.
DecompteHeading headingFor(const SettingsStore &store)
{
    try {
        return readStoredHeading(store);
    } catch (const SettingsError &e) {
        throw StoredValueError{storeErrorMessage(e)};
    }
}

// The system's reason for the last failed read or write, when it gave one.
std::string reasonSuffix(int errorNumber)
{
    return errorNumber == 0 ? std::string() : ": " + std::generic_category().message(errorNumber);
}

int outputFailed(std::ostream &err, int errorNumber)
{
    err << program << "cannot write standard output" << reasonSuffix(errorNumber) << '\n';
    return 1;
}

// The texts that came from outside (the amount as typed, a VAT label made
// from a typed rate, the client, the stored heading) made safe for a
// terminal, as the JSON form makes them safe: a control character would
// colour the terminal, break a line of the text or a row of the table. The
// heading and the client are the same for every amount of a run.
DecompteHeading forTerminal(DecompteHeading h)
{
    for (std::string *text : {&h.name, &h.telephone, &h.email, &h.identifier})
        *text = printableText(*text);
    for (std::string &line : h.address)
        line = printableText(line);
    return h;
}

DecompteClient forTerminal(DecompteClient c)
{
    return {printableText(c.name), printableText(c.reference)};
}

// The amount's own texts.
Decompte forTerminal(Decompte d)
{
    d.amountTyped = printableText(d.amountTyped);
    d.vat.rateLabel = printableText(d.vat.rateLabel);
    return d;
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
    if (error) {
        appendField(line, "error", *error);
    } else {
        const DecompteToPay toPay = amountToPay(window.slotText(Slot::Res1), window.slotText(Slot::Res2),
                                                window.slotText(Slot::Panel12));
        appendField(line, "totalToPay", toPay.total);
        appendField(line, "totalToPayEuros", toPay.euros);
        for (const Slot slot : {Slot::Res1, Slot::Res2, Slot::Panel13})
            appendField(line, std::string(slotName(slot)) + "Euros", euroTextOf(window.slotText(slot)));
    }
    line += '}';
    return line;
}

int runCalcTwin(std::span<const std::string_view> args, std::istream &in, std::ostream &out, std::ostream &err,
                const SettingsStore &store)
{
    Options options;
    try {
        options = OptionReader(args).read();
    } catch (const UsageError &e) {
        err << program << e.message << '\n' << usage;
        return 2;
    }
    if (options.help) {
        errno = 0;
        out << usage << std::flush;
        return out ? 0 : outputFailed(err, errno);
    }
    std::optional<RateTexts> window;
    DecompteHeading heading;
    try {
        window = ratesFor(options, store);
        if (options.format == Format::Text)
            heading = forTerminal(headingFor(store));
    } catch (const StoredValueError &e) {
        err << program << e.message << '\n';
        return 2;
    }
    const DecompteClient client = forTerminal(options.client);
    std::optional<DecompteStamp> stamp; // one date for the whole run
    if (options.format != Format::Json) {
        DecompteDateTexts date = decompteDateTexts(sourceDateEpoch());
        stamp = decompteStamp(window->rates(), std::move(date.dateTime), std::move(date.date));
    }

    bool recalculationFailed = false;
    bool first = true;
    // What one amount prints: its line, or its décompte after a blank line.
    const auto outputFor = [&](std::string_view amount) -> std::string {
        if (options.format == Format::Json)
            return recalculationLine(amount, window->rates(), options.sourceIndex, options.vatChoiceIndex) + '\n';
        DecompteWindow shown{std::string(amount), options.sourceIndex, options.vatChoiceIndex, window->vatLabels(), {}};
        std::string text;
        try {
            Decompte d = forTerminal(buildDecompte(shown, window->rates(), *stamp));
            d.heading = heading;
            d.client = client;
            text = options.format == Format::Text ? decompteText(d) : decompteTsv(d, ".");
        } catch (const FloatError &e) {
            // As the window's menu: the error told, no décompte made.
            err << program << "amount '" << printableText(amount) << "': " << e.what() << ".\n";
            recalculationFailed = true;
            return {};
        }
        if (!std::exchange(first, false))
            text.insert(text.begin(), '\n');
        return text;
    };
    // Each amount checked as it goes: a full disk or a closed pipe stops the
    // run at once. The output may also fail when reading the input flushes it.
    const auto emit = [&](std::string_view amount) {
        if (!out)
            return false;
        errno = 0;
        out << outputFor(amount);
        return static_cast<bool>(out);
    };
    if (options.amounts.empty()) {
        // getline keeps a last line without a line feed and adds none after a final one.
        std::string line;
        while (std::getline(in, line))
            if (!emit(line))
                return outputFailed(err, errno);
        if (in.bad()) {
            err << program << "cannot read standard input" << reasonSuffix(errno) << '\n';
            return 1;
        }
    } else {
        for (std::string_view amount : options.amounts)
            if (!emit(amount))
                return outputFailed(err, errno);
    }
    errno = 0;
    out.flush();
    if (!out)
        return outputFailed(err, errno);
    return recalculationFailed ? 3 : 0;
}

} // namespace tarvel
