// The settings file as anything may have left it: any bytes become the user's
// settings file, then each of the twenty-one values is read as a text and as
// an integer, and one value is written.
//   - the store raises nothing but its own error, with its text for that name;
//   - each read is one answer (a text, no value, or an error), the same for
//     every read, and the integer is the one that its text holds;
//   - a write either raises the store's error and leaves the file as it was,
//     or the value reads back exactly and every other value that could be
//     read before reads as before, unless the store kept a copy of the file
//     as it was (a file that the rewrite alters);
//   - such a copy holds the file's bytes, and no staging file is left behind.
#include "FuzzChecks.h"
#include "RateSet.h"
#include "SettingsError.h"
#include "SettingsStore.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A hand-made "@Variant(...)" may announce billions of items. Qt asks for the
// memory, gets none and reads nothing, as with the system allocator; without
// the first two options AddressSanitizer would reserve it and libFuzzer would
// report the allocation as running out of memory (nothing that a settings
// file holds needs a block of 256 MB). Qt allocates much for each read: with
// the default quarantine of freed blocks, the leak checks that libFuzzer runs
// on new inputs scan hundreds of megabytes and the target runs at a third of
// its speed.
extern "C" const char *__asan_default_options()
{
    return "allocator_may_return_null=1:max_allocation_size_mb=256:quarantine_size_mb=32";
}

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
    fs::path folder; // <config>/Tarvel
    fs::path file;   // <config>/Tarvel/Tarvel.conf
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
    place = new Place{pattern, fs::path(pattern) / "Tarvel", fs::path(pattern) / "Tarvel" / "Tarvel.conf"};
    ::setenv("XDG_CONFIG_HOME", pattern.c_str(), 1);
    std::atexit(removePlace);
}

// QSettings re-reads a file only when its size or time has changed: every
// input gets a time of its own, never seen before.
void giveNewTime(const fs::path &file)
{
    static std::int64_t runs = 0;
    ++runs;
    const timespec when{1000000000 + runs / 1000, static_cast<long>(runs % 1000) * 1000000};
    const std::array<timespec, 2> times{when, when};
    FUZZ_CHECK(::utimensat(AT_FDCWD, file.c_str(), times.data(), 0) == 0);
}

void startWithFile(std::string_view contents)
{
    std::error_code error;
    for (const fs::directory_entry &entry : fs::directory_iterator(place->folder, error))
        fs::remove_all(entry.path(), error);
    fs::create_directories(place->folder);
    {
        std::ofstream out(place->file, std::ios::binary | std::ios::trunc);
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        FUZZ_CHECK(out.good());
    }
    giveNewTime(place->file);
}

std::string fileContents(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
    return text == tarvel::valueReadError(name).what() || text == tarvel::wrongTypeError(name).what();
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

std::array<Reading, nameCount> readAll(const SettingsStore &store)
{
    std::array<Reading, nameCount> readings;
    for (std::size_t i = 0; i < nameCount; ++i) {
        readings[i] = readString(store, names[i]);
        checkReadInteger(store, names[i], readings[i]);
    }
    return readings;
}

// Every value reads as expected (where `onlyReadable`, every value whose
// expected reading is not an error); otherwise says which does not, and stops.
std::string shown(const Reading &reading)
{
    if (const auto *text = std::get_if<std::string>(&reading))
        return '"' + *text + '"';
    if (const auto *failed = std::get_if<Failed>(&reading))
        return "error " + failed->text;
    return "no value";
}

void checkReadings(const std::array<Reading, nameCount> &expected, const std::array<Reading, nameCount> &found,
                   bool onlyReadable)
{
    for (std::size_t i = 0; i < nameCount; ++i) {
        if (found[i] == expected[i] || (onlyReadable && std::holds_alternative<Failed>(expected[i])))
            continue;
        std::fprintf(stderr, "'%.*s' reads %s, expected %s\n", static_cast<int>(names[i].size()), names[i].data(),
                     shown(found[i]).c_str(), shown(expected[i]).c_str());
        FUZZ_CHECK(found[i] == expected[i]);
    }
}

// ---- The write ----

// A text to write, made from the input's last bytes: characters that the INI
// syntax gives a meaning, blanks, accents, line ends; never a zero character,
// at which a text would end.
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

// What the folder holds besides the file and its lock: nothing, or the copy of
// a file that the rewrite changed, which holds the file's bytes as they were.
// Tells whether there is a copy.
bool checkFolder(std::string_view original)
{
    int copies = 0;
    for (const fs::directory_entry &entry : fs::directory_iterator(place->folder)) {
        const std::string name = entry.path().filename().string();
        if (name == "Tarvel.conf" || name == ".Tarvel.conf.lock")
            continue;
        FUZZ_CHECK(name.starts_with("Tarvel.conf.") && name.ends_with(".bak"));
        FUZZ_CHECK(fileContents(entry.path()) == original);
        ++copies;
    }
    FUZZ_CHECK(copies <= 1);
    return copies == 1;
}

// Qt warns of each damaged "@Variant(...)" it meets: tens of thousands of
// lines in a run, none of them a finding. Only a fatal message is kept.
void onlyFatalMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg)
        std::fprintf(stderr, "Qt fatal: %s\n", qPrintable(message));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    makePlace();
    qInstallMessageHandler(onlyFatalMessages);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    startWithFile(input);

    SettingsStore store;
    const std::array<Reading, nameCount> before = readAll(store);

    const std::size_t written = size == 0 ? 0 : data[0] % nameCount;
    const std::string_view name = names[written];
    const std::string text = textToWrite(input);
    try {
        store.writeString(name, text);
    } catch (const SettingsError &e) {
        FUZZ_CHECK(isWriteError(name, e.what()));
        FUZZ_CHECK(fileContents(place->file) == input); // the old file whole
        checkReadings(before, readAll(store), false);
        checkFolder(input);
        return 0;
    }

    // Where the store kept a copy, the file was one that the rewrite alters
    // (hand edits, damage): the copy holds it whole, and values may read
    // otherwise. Otherwise every value that could be read as a text reads as
    // before; one of another type or undecodable comes out as Qt writes it.
    std::array<Reading, nameCount> expected = before;
    expected[written] = text;
    const std::array<Reading, nameCount> after = readAll(store);
    FUZZ_CHECK(after[written] == expected[written]);
    if (!checkFolder(input))
        checkReadings(expected, after, true);
    return 0;
}
