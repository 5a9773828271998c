// The settings file as anything may have left it: any bytes become the user's
// settings file, each of the twenty-one values is read as a text and as an
// integer, and one value is written.
//   - the store raises nothing but its own error, with its text for that name;
//   - each read is one answer (a text, no value, or an error), the same for
//     every read, the integer is the one that its text holds, and the answer
//     is the one that a plain reading of the file's lines gives (below);
//   - the write either raises the store's error and leaves the file as it
//     was, or the value reads back exactly, every other value reads as
//     before, and every other byte of the file is unchanged: the bytes that
//     changed lie within one line of the old file, and every line they make
//     in the new one is the value's own line, "[General]" or empty;
//   - writing the same text again changes nothing; nothing is left beside
//     the file but its lock.
// The lines, sections and names are read here on their own, the plain way;
// a text in the escaped form is read by a store on a file of that one line.
#include "FileSettingsBackend.h"
#include "FuzzChecks.h"
#include "RateSet.h"
#include "SettingsError.h"
#include "SettingsStore.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using tarvel::SettingsError;
using tarvel::SettingsStore;

constexpr std::size_t nameCount = tarvel::rateOrder.size() + 2;

std::array<std::string_view, nameCount> valueNames()
{
    std::array<std::string_view, nameCount> names{};
    for (std::size_t i = 0; i < tarvel::rateOrder.size(); ++i)
        names[i] = tarvel::rateOrder[i].storedName;
    names[nameCount - 2] = tarvel::leftValueName;
    names[nameCount - 1] = tarvel::topValueName;
    return names;
}

const std::array<std::string_view, nameCount> names = valueNames();

// Where the store keeps its file; XDG_CONFIG_HOME is pointed at a fresh folder
// once per process, on a memory file system where there is one.
struct Place {
    fs::path config;
    fs::path folder;  // <config>/Tarvel
    fs::path file;    // <config>/Tarvel/Tarvel.conf
    fs::path oneLine; // <config>/one-line.conf
};

Place *place = nullptr;

void removePlace()
{
    std::error_code ignored;
    fs::remove_all(place->config, ignored);
}

void makePlace()
{
    const char *parent = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(parent) + "/tarvel-settings-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    place = new Place{pattern, fs::path(pattern) / "Tarvel", fs::path(pattern) / "Tarvel" / "Tarvel.conf",
                      fs::path(pattern) / "one-line.conf"};
    ::setenv("XDG_CONFIG_HOME", pattern.c_str(), 1);
    std::atexit(removePlace);
}

void startWithFile(std::string_view contents)
{
    std::error_code error;
    for (const fs::directory_entry &entry : fs::directory_iterator(place->folder, error))
        fs::remove_all(entry.path(), error);
    fs::create_directories(place->folder);
    std::ofstream out(place->file, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    FUZZ_CHECK(out.good());
}

std::string fileContents(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

// ---- What one value reads as ----

struct Missing {
    bool operator==(const Missing &) const = default;
};
struct Failed {
    std::string text;
    bool operator==(const Failed &) const = default;
};
using Reading = std::variant<std::string, Missing, Failed>;

// Two defaults: a missing value reads as each of them, a value that is there
// as the same text both times (even when it is one of them).
constexpr std::string_view firstDefault = "\x01";
constexpr std::string_view secondDefault = "\x02";

bool isReadError(std::string_view name, std::string_view text)
{
    return text == tarvel::wrongTypeError(name).what();
}

bool isWriteError(std::string_view name, std::string_view text)
{
    return text == tarvel::keyCreationError().what() || text == tarvel::valueWriteError(name).what();
}

std::variant<std::string, Failed> readStringOnce(const SettingsStore &store, std::string_view name,
                                                 std::string_view defaultText)
{
    try {
        return store.readString(name, defaultText);
    } catch (const SettingsError &e) {
        FUZZ_CHECK(isReadError(name, e.what()));
        return Failed{e.what()};
    }
}

// Two reads with two defaults: both defaults back means no value; otherwise
// both must give the same text, or fail alike.
Reading readString(const SettingsStore &store, std::string_view name)
{
    const auto first = readStringOnce(store, name, firstDefault);
    const auto second = readStringOnce(store, name, secondDefault);
    if (const auto *failed = std::get_if<Failed>(&first)) {
        FUZZ_CHECK(second == decltype(second)(*failed));
        return *failed;
    }
    FUZZ_CHECK(std::holds_alternative<std::string>(second));
    const std::string &a = std::get<std::string>(first);
    const std::string &b = std::get<std::string>(second);
    if (a == firstDefault && b == secondDefault)
        return Missing{};
    FUZZ_CHECK(a == b);
    return a;
}

// ---- The integer that a text holds, read here on its own ----
//   "0x" or "0X" then hexadecimal digits and nothing else; or blanks, an
//   optional sign, then decimal digits or "$" and hexadecimal digits, nothing
//   after; within the signed 32-bit range.

bool allDigits(std::string_view digits, int base)
{
    if (digits.empty())
        return false;
    for (char c : digits) {
        const bool decimal = c >= '0' && c <= '9';
        const bool hex = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!(decimal || (base == 16 && hex)))
            return false;
    }
    return true;
}

std::optional<std::int32_t> integerOf(bool negative, std::string_view digits, int base)
{
    if (!allDigits(digits, base))
        return std::nullopt;
    const std::size_t significant = digits.find_first_not_of('0');
    if (significant == std::string_view::npos)
        return 0;
    digits.remove_prefix(significant);
    if (digits.size() > 12)
        return std::nullopt; // far beyond 32 bits in either base
    std::int64_t magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    FUZZ_CHECK(error == std::errc() && end == digits.data() + digits.size());
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> storedInteger(std::string_view text)
{
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return integerOf(false, text.substr(2), 16);
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(start);
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (!text.empty() && text.front() == '$')
        return integerOf(negative, text.substr(1), 16);
    return integerOf(negative, text, 10);
}

// readInteger agrees with readString: the default where there is no value or
// no integer, the integer otherwise, the same error where the read fails.
void checkReadInteger(const SettingsStore &store, std::string_view name, const Reading &reading)
{
    for (const std::int32_t defaultValue : {7, -9}) {
        std::optional<std::int32_t> value;
        try {
            value = store.readInteger(name, defaultValue);
        } catch (const SettingsError &e) {
            FUZZ_CHECK(reading == Reading(Failed{e.what()}));
            continue;
        }
        FUZZ_CHECK(!std::holds_alternative<Failed>(reading));
        const auto *text = std::get_if<std::string>(&reading);
        FUZZ_CHECK(*value == (text ? storedInteger(*text).value_or(defaultValue) : defaultValue));
    }
}

using Readings = std::array<Reading, nameCount>;

Readings readAll(const SettingsStore &store)
{
    Readings readings;
    for (std::size_t i = 0; i < nameCount; ++i) {
        readings[i] = readString(store, names[i]);
        checkReadInteger(store, names[i], readings[i]);
    }
    return readings;
}

// ---- The file's lines, read the plain way ----
// Lines end with "\n", a "\r" before it being part of the line end; a byte
// order mark starts the file; the store's lines are those before any
// section line and those of "[General]" sections; the last line of a name
// counts.

struct FileLine {
    std::string_view text; // without its line end
    std::string_view end;  // "\n", "\r\n" or nothing
    bool operator==(const FileLine &) const = default;
};

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

std::vector<FileLine> linesOf(std::string_view file)
{
    std::vector<FileLine> lines;
    std::size_t start = file.starts_with(byteOrderMark) ? byteOrderMark.size() : 0;
    while (start < file.size()) {
        const std::size_t newline = std::min(file.find('\n', start), file.size());
        std::string_view text = file.substr(start, newline - start);
        std::string_view end = file.substr(newline, newline < file.size() ? 1 : 0);
        if (!end.empty() && text.ends_with('\r')) {
            text.remove_suffix(1);
            end = file.substr(newline - 1, 2);
        }
        lines.push_back({text, end});
        start = newline + 1;
    }
    return lines;
}

constexpr std::string_view blanks = " \t";

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(blanks);
    return first == std::string_view::npos ? std::string_view()
                                           : text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A line: a section (of the store or another), a value, or anything else.
struct PlainLine {
    enum class Kind { Other, Section, Value };
    Kind kind = Kind::Other;
    bool storeSection = false;
    std::string_view rawName;
    std::string_view field; // after the "="
};

PlainLine plainLine(std::string_view text)
{
    text = text.substr(std::min(text.find_first_not_of(blanks), text.size()));
    if (text.starts_with('[')) {
        std::string name(trimmed(text.substr(1, text.find(']') - 1)));
        for (char &c : name)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return {PlainLine::Kind::Section, name == "general", {}, {}};
    }
    const std::size_t equals = text.find('=');
    if (text.empty() || text.starts_with(';') || text.starts_with('#') || equals == std::string_view::npos
        || trimmed(text.substr(0, equals)).empty())
        return {};
    return {PlainLine::Kind::Value, false, trimmed(text.substr(0, equals)), text.substr(equals + 1)};
}

int hexDigit(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// The UTF-16 code units that a raw name stands for, as far as the store's
// names tell: "%XX" and "%UXXXX" escapes, ASCII, the two-byte sequences of
// UTF-8; any other byte is a unit that no name of the store holds.
std::u16string unitsOf(std::string_view raw)
{
    std::u16string units;
    for (std::size_t i = 0; i < raw.size();) {
        const std::size_t digits = i + 1 < raw.size() && raw[i + 1] == 'U' ? 4 : 2;
        const std::size_t from = i + 1 + (digits == 4 ? 1 : 0);
        unsigned unit = 0;
        std::size_t n = 0;
        for (; raw[i] == '%' && n < digits && from + n < raw.size() && hexDigit(raw[from + n]) >= 0; ++n)
            unit = unit * 16 + static_cast<unsigned>(hexDigit(raw[from + n]));
        const auto lead = static_cast<unsigned char>(raw[i]);
        if (n == digits) {
            units += static_cast<char16_t>(unit);
            i = from + n;
        } else if (lead < 0x80) {
            units += static_cast<char16_t>(lead);
            ++i;
        } else if (lead >= 0xC2 && lead <= 0xDF && i + 1 < raw.size() && (raw[i + 1] & 0xC0) == 0x80) {
            units += static_cast<char16_t>(((lead & 0x1F) << 6) | (raw[i + 1] & 0x3F));
            i += 2;
        } else {
            units += u'\uFFFF';
            ++i;
        }
    }
    return units;
}

bool namesValue(const PlainLine &line, std::string_view name)
{
    return line.kind == PlainLine::Kind::Value
        && (line.rawName.find('%') == std::string_view::npos ? line.rawName == name
                                                              : unitsOf(line.rawName) == unitsOf(name));
}

// What a value line of `name` reads as: the text as it stands, or what a
// store makes of the escaped form on a file of that line alone.
Reading readingOf(const PlainLine &line, std::string_view text, std::string_view name)
{
    if (line.rawName.find('%') == std::string_view::npos && !line.field.starts_with('"')
        && !line.field.starts_with('@'))
        return std::string(line.field.substr(0, line.field.find('\0')));
    {
        std::ofstream out(place->oneLine, std::ios::binary | std::ios::trunc);
        out << "[General]\n" << text; // no line end: a "\r" that ends the line stays in it
        FUZZ_CHECK(out.good());
    }
    const SettingsStore alone(std::make_unique<tarvel::FileSettingsBackend>(place->oneLine.string()));
    const Reading reading = readString(alone, name);
    FUZZ_CHECK(!std::holds_alternative<Missing>(reading));
    return reading;
}

// The line that counts for the name, and what it reads as.
struct PlainReading {
    Reading reading = Missing{};
    std::optional<std::size_t> line;
};

PlainReading plainReading(const std::vector<FileLine> &lines, std::string_view name)
{
    bool storeLines = true;
    std::optional<std::size_t> counts;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const PlainLine line = plainLine(lines[i].text);
        if (line.kind == PlainLine::Kind::Section)
            storeLines = line.storeSection;
        else if (storeLines && namesValue(line, name))
            counts = i;
    }
    if (!counts)
        return {};
    return {readingOf(plainLine(lines[*counts].text), lines[*counts].text, name), counts};
}

void checkAgainstPlainReading(std::string_view file, const Readings &readings)
{
    if (file.size() > 4096)
        return; // longer lines than the store looks at the head of
    const std::vector<FileLine> lines = linesOf(file);
    for (std::size_t i = 0; i < nameCount; ++i)
        FUZZ_CHECK(readings[i] == plainReading(lines, names[i]).reading);
}

// ---- The write ----

// A text to write, made from the input's last bytes: characters that the
// format gives a meaning, blanks, accents, line ends; never a zero
// character, at which a text would end.
std::string textToWrite(std::string_view input)
{
    static constexpr std::array<std::string_view, 32> pieces = {
        "0", "1", "5", "9", " ", "-", "+", ".", ",", "e", "$", "x", "\"", "\\", ";", "=",
        "#", "[", "]", "%", "@", "\t", "\n", "\r", "\xC3\xA9", "\xC2\xB0", "a", "Z", "/", "'", "(", ")"};
    const std::size_t length = input.empty() ? 0 : static_cast<unsigned char>(input.back()) % 24;
    std::string text;
    for (std::size_t i = 0; i < length && i + 1 < input.size(); ++i)
        text += pieces[static_cast<unsigned char>(input[input.size() - 2 - i]) % pieces.size()];
    return text;
}

bool isWrittenLine(std::string_view text, std::string_view name, std::string_view written)
{
    const PlainLine line = plainLine(text);
    return namesValue(line, name) && readingOf(line, text, name) == Reading(std::string(written));
}

// Every other byte unchanged: the line that counted for the name has only
// its text changed; or, where there was none, lines were added between two
// lines of the old file (the last one given a line end if it had none),
// each the value's own, a "[General]" line or an empty one.
void checkOnlyTheValuesLineChanged(std::string_view before, std::string_view after, std::string_view name,
                                   std::string_view text)
{
    FUZZ_CHECK(before.starts_with(byteOrderMark) == after.starts_with(byteOrderMark));
    const std::vector<FileLine> old = linesOf(before);
    const std::vector<FileLine> now = linesOf(after);
    if (const std::optional<std::size_t> replaced = plainReading(old, name).line) {
        FUZZ_CHECK(now.size() == old.size());
        for (std::size_t i = 0; i < old.size(); ++i)
            FUZZ_CHECK(i == *replaced ? now[i].end == old[i].end && isWrittenLine(now[i].text, name, text)
                                      : now[i] == old[i]);
        return;
    }
    FUZZ_CHECK(now.size() > old.size());
    std::size_t at = 0;
    while (at < old.size() && old[at] == now[at])
        ++at;
    if (at < old.size() && old[at].end.empty() && at < now.size()) {
        // The last line, given a line end (which takes a final "\r" in)
        const std::string given = std::string(now[at].text) + std::string(now[at].end);
        const std::string_view added = std::string_view(given).substr(std::min(given.size(), old[at].text.size()));
        if (given.starts_with(old[at].text) && (added == "\n" || added == "\r\n"))
            ++at;
    }
    const std::size_t added = now.size() - old.size();
    int valueLines = 0;
    for (std::size_t i = at; i < at + added; ++i) {
        if (now[i].text.empty() || now[i].text == "[General]")
            continue;
        FUZZ_CHECK(isWrittenLine(now[i].text, name, text));
        ++valueLines;
    }
    FUZZ_CHECK(valueLines == 1);
    for (std::size_t i = at; i < old.size(); ++i)
        FUZZ_CHECK(now[i + added] == old[i]);
}

// Nothing beside the file but its lock.
void checkFolder()
{
    for (const fs::directory_entry &entry : fs::directory_iterator(place->folder)) {
        const std::string name = entry.path().filename().string();
        FUZZ_CHECK(name == "Tarvel.conf" || name == ".Tarvel.conf.lock");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    makePlace();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    startWithFile(input);

    SettingsStore store;
    const Readings before = readAll(store);
    checkAgainstPlainReading(input, before);

    const std::size_t written = size == 0 ? 0 : data[0] % nameCount;
    const std::string_view name = names[written];
    const std::string text = textToWrite(input);
    try {
        store.writeString(name, text);
    } catch (const SettingsError &e) {
        FUZZ_CHECK(isWriteError(name, e.what()));
        FUZZ_CHECK(fileContents(place->file) == input); // the old file whole
        FUZZ_CHECK(readAll(store) == before);
        checkFolder();
        return 0;
    }

    Readings expected = before;
    expected[written] = text;
    const Readings after = readAll(store);
    FUZZ_CHECK(after == expected);
    const std::string file = fileContents(place->file);
    checkAgainstPlainReading(file, after);
    checkOnlyTheValuesLineChanged(input, file, name, text);
    checkFolder();

    store.writeString(name, text);
    FUZZ_CHECK(fileContents(place->file) == file);
    return 0;
}
