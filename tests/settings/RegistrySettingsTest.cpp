// The settings store on Windows, against the real registry of the current
// user: HKEY_CURRENT_USER\Software\Tarvel. The store's key is fixed, so the
// tests work on it: each starts without the key, and the values that it held
// before the suite are put back when the suite ends. Under Wine the registry
// is that of the prefix (a throw-away one in scripts/cross-check.sh).
//
// The test reads and writes the raw values itself, through the ANSI API as
// the store does and through the wide API, where the registry's own form of
// a name or text shows. The texts in code page 1252 are checked against the
// system's own conversion (MultiByteToWideChar and WideCharToMultiByte).

#include "RateSet.h"
#include "SettingsError.h"
#include "SettingsErrorText.h"
#include "SettingsStore.h"
#include "TrickyTexts.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cctype>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using tarvel::SettingsError;
using tarvel::errorText;
using tarvel::SettingsStore;

// The same path for the ANSI and the wide API; the two must name the same key.
constexpr const char *keyPath = "Software\\Tarvel";
constexpr const wchar_t *keyPathW = L"Software\\Tarvel";

// ---- Raw access to the key ---------------------------------------------------

struct RawValue {
    // Stays REG_NONE until a successful query fills it.
    DWORD type = REG_NONE;
    std::string data;
};

// Separates bytes with one space and leaves none at the end, so expectations can be written
// directly as "6E B0 33".
std::string hexBytes(const std::string &bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char b : bytes) {
        if (!text.empty())
            text += ' ';
        text += digits[b >> 4];
        text += digits[b & 0xF];
    }
    return text;
}

// Opens for reading only. Any failure, not just a missing key, reports false.
bool keyExists()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

void removeKey()
{
    // ERROR_FILE_NOT_FOUND is accepted, so starting from no key passes. Callers wrap this helper
    // in ASSERT_NO_FATAL_FAILURE, because a failed ASSERT here only returns from the helper.
    const LSTATUS status = RegDeleteKeyA(HKEY_CURRENT_USER, keyPath);
    ASSERT_TRUE(status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND) << "RegDeleteKeyA: " << status;
    ASSERT_FALSE(keyExists());
}

// Sets a value as given, through the ANSI API: `name` in code page 1252,
// `data` exactly these bytes.
void setRaw(const std::string &name, DWORD type, const std::string &data)
{
    // Creates the key if it is missing, so a raw value can be set before the store has written
    // anything.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, keyPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // A non-zero byte after the data: the API would take a zero there for a
    // terminator that the data lacks, and store it too.
    const std::string buffer = data + 'x';
    // The length passed is data.size(), so the extra 'x' is never stored. An empty `data` gives a
    // value of size 0.
    const LSTATUS status = RegSetValueExA(key, name.c_str(), 0, type,
                                          reinterpret_cast<const BYTE *>(buffer.data()),
                                          static_cast<DWORD>(data.size()));
    RegCloseKey(key);
    // The status is checked only after the key is closed, so a failing ASSERT does not leave the
    // handle open.
    ASSERT_EQ(status, ERROR_SUCCESS) << "RegSetValueExA " << name;
}

// The value through the ANSI API, or nothing when it is missing.
std::optional<RawValue> rawValue(const std::string &name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    RawValue value;
    DWORD size = 0;
    std::optional<RawValue> result;
    // The first query passes no buffer and only learns the type and size.
    if (RegQueryValueExA(key, name.c_str(), nullptr, &value.type, nullptr, &size) == ERROR_SUCCESS) {
        value.data.assign(size + 16, '\0'); // room to spare: the size returned must be exact
        // On input this is the buffer size; on success it becomes the bytes actually written, and
        // the resize below trims the spare room.
        DWORD fetched = static_cast<DWORD>(value.data.size());
        if (RegQueryValueExA(key, name.c_str(), nullptr, &value.type,
                             reinterpret_cast<BYTE *>(value.data.data()), &fetched) == ERROR_SUCCESS) {
            value.data.resize(fetched);
            result = value;
        }
    }
    // Reached on every path after the key was opened, so the handle is always closed.
    RegCloseKey(key);
    return result;
}

// The size in bytes of the value's data in the registry's own (UTF-16) form,
// or nothing when there is no value of that name.
std::optional<DWORD> wideDataSize(const std::wstring &name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPathW, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD type = REG_NONE;
    DWORD size = 0;
    const LSTATUS status = RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return size;
}

// The names of the key's values, through the ANSI API.
std::vector<std::string> valueNames()
{
    // If the key cannot be opened, the result is empty, the same as a key with no values.
    std::vector<std::string> names;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return names;
    // Enumerates by index from 0 until RegEnumValueA fails. Running past the last value ends the
    // loop, and so does any other error.
    for (DWORD i = 0;; ++i) {
        char name[16384];
        // Buffer size in, characters written (without the terminator) out; that count sizes the
        // string so nothing past the name is taken.
        DWORD length = sizeof name;
        if (RegEnumValueA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    RegCloseKey(key);
    return names;
}

// ---- What the key held before the suite, put back after it ----------------

class KeyKeeper : public ::testing::Environment {
public:
    // Records whether the key exists. If it does, every value's name, type and bytes are read
    // through the wide API, so names are saved in the registry's own form and not through the code
    // page.
    void SetUp() override
    {
        HKEY key = nullptr;
        existed_ = RegOpenKeyExW(HKEY_CURRENT_USER, keyPathW, 0, KEY_READ, &key) == ERROR_SUCCESS;
        if (!existed_)
            return;
        DWORD count = 0;
        DWORD longestName = 0;
        DWORD largestData = 0;
        // The key's value count and its longest name and largest data size the buffers for the
        // loop. The name length excludes the terminator, hence the +1 below.
        kept_ = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &longestName,
                                 &largestData, nullptr, nullptr)
                == ERROR_SUCCESS;
        // Stops at the first failed read and leaves kept_ false.
        for (DWORD i = 0; kept_ && i < count; ++i) {
            std::vector<wchar_t> name(longestName + 1);
            std::vector<BYTE> data(largestData);
            DWORD nameLength = static_cast<DWORD>(name.size());
            DWORD dataSize = static_cast<DWORD>(data.size());
            DWORD type = REG_NONE;
            kept_ = RegEnumValueW(key, i, name.data(), &nameLength, nullptr, &type, data.data(), &dataSize)
                    == ERROR_SUCCESS;
            // Only the first dataSize bytes are kept, since the buffer is sized for the largest
            // value.
            if (kept_)
                saved_.push_back({std::wstring(name.data(), nameLength), type,
                                  std::vector<BYTE>(data.begin(), data.begin() + dataSize)});
        }
        RegCloseKey(key);
        // Nothing is removed unless everything can be put back.
        ASSERT_TRUE(kept_) << "cannot save the values of HKEY_CURRENT_USER\\Software\\Tarvel";
    }

    // If saving failed, the key is not touched at all. Otherwise the test's key is deleted, and
    // when a key existed before the suite it is recreated and each saved value is written back
    // with its name, type and bytes.
    void TearDown() override
    {
        if (!kept_)
            return;
        // The result is not checked: the last test may already have left no key.
        RegDeleteKeyA(HKEY_CURRENT_USER, keyPath);
        if (!existed_)
            return;
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, keyPathW, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr)
            != ERROR_SUCCESS)
            return;
        for (const Saved &value : saved_)
            RegSetValueExW(key, value.name.c_str(), 0, value.type, value.data.data(),
                           static_cast<DWORD>(value.data.size()));
        RegCloseKey(key);
    }

    bool kept() const { return kept_; }

private:
    struct Saved {
        std::wstring name;
        DWORD type;
        std::vector<BYTE> data;
    };
    bool existed_ = false;
    // Starts true so that with no key at SetUp, TearDown still deletes whatever the tests created.
    bool kept_ = true;
    std::vector<Saved> saved_;
};

// gtest takes ownership of the environment and runs its SetUp before the first test and its
// TearDown after the last. The pointer is kept so that each fixture can ask kept().
KeyKeeper *const keyKeeper = static_cast<KeyKeeper *>(::testing::AddGlobalTestEnvironment(new KeyKeeper));

// ---- Helpers -----------------------------------------------------------------

// Whether the system's code page 1252 holds the UTF-8 text, character for
// character (no default character, no look-alike).
bool codePage1252Holds(const std::string &utf8)
{
    // Empty text is held. Otherwise MB_ERR_INVALID_CHARS makes malformed UTF-8 give length 0, and
    // so false, before the code page is consulted.
    if (utf8.empty())
        return true;
    const int wideLength = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                               static_cast<int>(utf8.size()), nullptr, 0);
    if (wideLength <= 0)
        return false;
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    // The flag is not needed here: the call above has already shown the UTF-8 to be well formed.
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), wideLength);
    BOOL usedDefault = FALSE;
    // Only the count is asked for. usedDefault still reports a default character, and
    // WC_NO_BEST_FIT_CHARS rules out look-alikes.
    const int size = WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, nullptr, 0,
                                         nullptr, &usedDefault);
    return size > 0 && !usedDefault;
}

// Keeps letters and digits and turns every other character into '_', the only characters gtest
// allows in a name.
std::string testName(const char *what)
{
    std::string name;
    for (const char *c = what; *c != '\0'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

const std::string feeRate3 = "Taux Emolument n\xC2\xB0" "3";     // UTF-8, as the store takes it
const std::string feeRate3InRegistry = "Taux Emolument n\xB0" "3"; // code page 1252

class RegistryStoreTest : public ::testing::Test {
protected:
    // The order matters. A key whose values could not be saved is never deleted. The raw helpers
    // use the ANSI API, whose bytes match the code page 1252 expectations only when the system's
    // ANSI code page is 1252. Each test then starts with no key.
    void SetUp() override
    {
        ASSERT_TRUE(keyKeeper->kept()) << "the key's values could not be saved: left untouched";
        ASSERT_EQ(GetACP(), 1252u) << "the ANSI API of this system does not speak code page 1252";
        ASSERT_NO_FATAL_FAILURE(removeKey());
    }

    // Built with the fixture, before SetUp removes the key.
    SettingsStore store; // the current user's store
};

// ---- Where the store lives and when the key exists ----------------------------

TEST_F(RegistryStoreTest, LivesUnderTheCurrentUser)
{
    EXPECT_EQ(store.location(), "HKEY_CURRENT_USER\\Software\\Tarvel");
}

TEST_F(RegistryStoreTest, WithoutTheKeyReadsGiveTheirDefaultsAndCreateNothing)
{
    for (const tarvel::RateSlot &slot : tarvel::rateOrder)
        EXPECT_EQ(store.readString(slot.storedName, "0"), "0") << slot.storedName;
    EXPECT_EQ(store.readInteger(tarvel::leftValueName, 0), 0);
    EXPECT_EQ(store.readInteger(tarvel::topValueName, 0), 0);
    // A default other than zero must come back unchanged.
    EXPECT_EQ(store.readInteger(tarvel::topValueName, -25), -25);
    // Reading alone must not create the key.
    EXPECT_FALSE(keyExists());
}

TEST_F(RegistryStoreTest, TheFirstWriteCreatesTheKey)
{
    store.writeString("Taux TVA 1", "20.60");
    EXPECT_TRUE(keyExists());
    EXPECT_EQ(store.readString("Taux TVA 1", "0"), "20.60");
}

TEST_F(RegistryStoreTest, AMissingValueInTheKeyReadsAsItsDefault)
{
    store.writeString("Taux TVA 1", "20.60");
    EXPECT_EQ(store.readString("Taux TVA 2", "0"), "0");
    EXPECT_EQ(store.readInteger("Left", 7), 7);
}

// With "0" as the default, a stored "0" and a missing value read the same.
TEST_F(RegistryStoreTest, AStoredZeroReadsLikeAMissingRate)
{
    store.writeString("Taux TVA 3", "0");
    EXPECT_EQ(store.readString("Taux TVA 3", "0"), store.readString("Taux TVA 4", "0"));
}

// ---- The bytes in the registry -------------------------------------------------

TEST_F(RegistryStoreTest, AWrittenTextIsItsBytesWithoutATerminatingZero)
{
    // Written under the UTF-8 name, then read raw under the code page 1252 name, so the name
    // conversion is checked too.
    store.writeString(feeRate3, "1.5");
    const std::optional<RawValue> value = rawValue(feeRate3InRegistry);
    ASSERT_TRUE(value.has_value()) << "no value named " << hexBytes(feeRate3InRegistry);
    EXPECT_EQ(value->type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(hexBytes(value->data), hexBytes("1.5"));
    // In the registry's own form: three UTF-16 characters, no terminator.
    EXPECT_EQ(wideDataSize(L"Taux Emolument n\u00B03"), std::optional<DWORD>(6));
}

TEST_F(RegistryStoreTest, TheFeeRateNameEndsInTheDegreeSignOfCodePage1252)
{
    store.writeString(feeRate3, "1.5");
    const std::vector<std::string> names = valueNames();
    ASSERT_EQ(names.size(), 1u);
    ASSERT_GE(names[0].size(), 3u);
    // The last three bytes of the only name: 'n', the code page's degree byte, and '3'.
    EXPECT_EQ(hexBytes(names[0].substr(names[0].size() - 3)), "6E B0 33");
    EXPECT_EQ(names[0], feeRate3InRegistry);
    // The degree sign, U+00B0, not the masculine ordinal indicator U+00BA.
    EXPECT_TRUE(wideDataSize(L"Taux Emolument n\u00B03").has_value());
    EXPECT_FALSE(wideDataSize(L"Taux Emolument n\u00BA3").has_value());
}

TEST_F(RegistryStoreTest, AccentedTextsAreStoredInCodePage1252)
{
    store.writeString("Taux TVA 1", "\xC3\xA9\xE2\x82\xAC \xC5\x93\xC2\xB0"); // "é€ œ°"
    const std::optional<RawValue> value = rawValue("Taux TVA 1");
    ASSERT_TRUE(value.has_value());
    // One byte per character, the space included, and no terminator.
    EXPECT_EQ(hexBytes(value->data), "E9 80 20 9C B0");
}

TEST_F(RegistryStoreTest, WriteIntegerStoresItsDecimalText)
{
    store.writeInteger("Left", -8);
    const std::optional<RawValue> value = rawValue("Left");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(value->data, "-8");
    // The value is REG_SZ text, not a DWORD, and it still reads back as the integer.
    EXPECT_EQ(store.readInteger("Left", 0), -8);
}

TEST_F(RegistryStoreTest, WriteIntegerReplacesADwordByText)
{
    // A REG_DWORD of four bytes. After writeInteger it must become REG_SZ text.
    setRaw("Top", REG_DWORD, std::string("\x05\x00\x00\x00", 4));
    store.writeInteger("Top", 300);
    const std::optional<RawValue> value = rawValue("Top");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(value->data, "300");
}

TEST_F(RegistryStoreTest, WritesLeaveTheOtherValuesAsTheyAre)
{
    setRaw("Not ours", REG_BINARY, std::string("\x01\x00\xFF", 3));
    setRaw("Taux TVA 2", REG_SZ, "5.5");
    store.writeString("Taux TVA 1", "19.6");
    store.writeInteger("Left", 12);
    const std::optional<RawValue> notOurs = rawValue("Not ours");
    ASSERT_TRUE(notOurs.has_value());
    EXPECT_EQ(notOurs->type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(hexBytes(notOurs->data), "01 00 FF");
    EXPECT_EQ(store.readString("Taux TVA 2", "0"), "5.5");
    // Four values: the two set raw and the two written. Nothing is removed or added.
    EXPECT_EQ(valueNames().size(), 4u);
}

// ---- Round trips -----------------------------------------------------------------

struct RoundTrip {
    const char *what;
    std::string text;
};

void PrintTo(const RoundTrip &c, std::ostream *out) { *out << c.what; }

// Four fixed cases, plus every tricky text the system can hold in code page 1252. Texts it cannot
// hold are left out, since writing them throws, as the RegistryNotStorable cases show. ValuesIn
// evaluates this when the suite is registered.
std::vector<RoundTrip> roundTrips()
{
    std::vector<RoundTrip> cases = {
        {"upper half of code page 1252",
         "\xE2\x82\xAC\xE2\x80\x9A\xC6\x92\xE2\x80\x9E\xE2\x80\xA6\xE2\x80\xA0\xE2\x80\xA1\xCB\x86\xE2\x80\xB0"
         "\xC5\xA0\xE2\x80\xB9\xC5\x92\xC5\xBD\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\xA2"
         "\xE2\x80\x93\xE2\x80\x94\xCB\x9C\xE2\x84\xA2\xC5\xA1\xE2\x80\xBA\xC5\x93\xC5\xBE\xC5\xB8"},
        {"latin 1 letters", "\xC3\x80\xC3\x89\xC3\x8E\xC3\x95\xC3\x9C \xC3\xA0\xC3\xA9\xC3\xAE\xC3\xB5\xC3\xBC\xC3\xBF"},
        {"undefined bytes of code page 1252", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        {"no-break space and degree", "12\xC2\xA0" "5\xC2\xB0"},
    };
    // The store's own tricky texts, those that code page 1252 can hold.
    for (const TrickyText &tricky : trickyTexts()) {
        if (codePage1252Holds(tricky.text))
            cases.push_back({tricky.what, tricky.text});
    }
    return cases;
}

// Taking the fixture as a base gives each case an empty key and a fresh store.
class RegistryRoundTrip : public RegistryStoreTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(RegistryRoundTrip, ReadsBackWhatWasWritten)
{
    const std::string &text = GetParam().text;
    // Uses the non-ASCII name, so each round trip converts the name as well as the text.
    store.writeString(feeRate3, text);
    EXPECT_EQ(store.readString(feeRate3, "(missing)"), text);
    // The second write replaces the first.
    store.writeString(feeRate3, text + "1");
    EXPECT_EQ(store.readString(feeRate3, "(missing)"), text + "1");
}

INSTANTIATE_TEST_SUITE_P(Texts, RegistryRoundTrip, ::testing::ValuesIn(roundTrips()),
                         [](const ::testing::TestParamInfo<RoundTrip> &param) { return testName(param.param.what); });

TEST_F(RegistryStoreTest, EveryRateNameRoundTrips)
{
    // Each name is written with a value derived from itself. Reading all of them back, and finding
    // exactly as many values as slots, shows that no two names fall on the same registry name.
    for (const tarvel::RateSlot &slot : tarvel::rateOrder)
        store.writeString(slot.storedName, std::string(slot.storedName) + " value");
    for (const tarvel::RateSlot &slot : tarvel::rateOrder)
        EXPECT_EQ(store.readString(slot.storedName, "0"), std::string(slot.storedName) + " value");
    EXPECT_EQ(valueNames().size(), tarvel::rateOrder.size());
}

// ---- Code page 1252 ------------------------------------------------------------

// The UTF-8 of UTF-16 text, by the system.
std::string utf8Of(const std::wstring &wide)
{
    // Same as the helper of the code page test: empty text returns early, then the system is asked
    // for the size and the string is filled.
    if (wide.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size, nullptr,
                        nullptr);
    return utf8;
}

// Every byte but zero, in one value: each reads as the system reads it.
TEST_F(RegistryStoreTest, EveryByteReadsAsTheSystemReadsIt)
{
    // Bytes 1 to 255. Zero is left out because reading cuts the text at the first zero, as the
    // "cut at the first zero" case shows.
    std::string bytes;
    for (int byte = 1; byte < 256; ++byte)
        bytes += static_cast<char>(byte);
    std::wstring wide(bytes.size(), L'\0');
    // The system must decode all 255 bytes into 255 UTF-16 units.
    ASSERT_EQ(MultiByteToWideChar(1252, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(),
                                  static_cast<int>(wide.size())),
              static_cast<int>(bytes.size()));
    // Stored raw under the registry form of the name and read through the store under the UTF-8
    // name.
    ASSERT_NO_FATAL_FAILURE(setRaw(feeRate3InRegistry, REG_SZ, bytes));
    EXPECT_EQ(store.readString(feeRate3, "(missing)"), utf8Of(wide));
    // And the characters that they read as write back as those bytes.
    store.writeString("Taux TVA 1", utf8Of(wide));
    const std::optional<RawValue> value = rawValue("Taux TVA 1");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(hexBytes(value->data), hexBytes(bytes));
}

// A character that WideCharToMultiByte can write only by putting its default
// character, or a look-alike, in its place is not in the code page: writing
// it fails, and nothing is stored.
std::optional<std::string> systemCodePage1252Of(wchar_t c)
{
    char out[8] = {};
    BOOL usedDefault = FALSE;
    const int size = WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, &c, 1, out, sizeof out, nullptr, &usedDefault);
    if (size <= 0 || usedDefault)
        return std::nullopt;
    return std::string(out, static_cast<std::size_t>(size));
}

// Covers U+0100 to U+FFFF without surrogates. Characters the system cannot write must make
// writeString throw SettingsError. The others overwrite one value, whose raw bytes must match the
// system's.
TEST_F(RegistryStoreTest, EveryCharacterBeyondLatin1WritesAsTheSystemWritesIt)
{
    int held = 0;
    for (unsigned c = 0x100; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue; // surrogates: not characters
        const std::string utf8 = utf8Of(std::wstring(1, static_cast<wchar_t>(c)));
        const std::optional<std::string> expected = systemCodePage1252Of(static_cast<wchar_t>(c));
        if (!expected) {
            // ASSERT_THROW stops the test at the first character that does not throw, so the loop
            // never goes on from a stored value.
            ASSERT_THROW(store.writeString("Taux TVA 1", utf8), SettingsError) << "U+" << std::hex << c;
            continue;
        }
        store.writeString("Taux TVA 1", utf8);
        const std::optional<RawValue> value = rawValue("Taux TVA 1");
        ASSERT_TRUE(value.has_value()) << "U+" << std::hex << c;
        ASSERT_EQ(hexBytes(value->data), hexBytes(*expected)) << "U+" << std::hex << c;
        ++held;
    }
    EXPECT_EQ(held, 27); // the upper table's characters beyond Latin-1
}

struct Held {
    const char *what;
    std::string utf8;
    std::string bytes;
};

void PrintTo(const Held &c, std::ostream *out) { *out << c.what; }

class RegistryHeld : public RegistryStoreTest, public ::testing::WithParamInterface<Held> {};

TEST_P(RegistryHeld, WritesTheBytesAndReadsThemBack)
{
    const Held &c = GetParam();
    store.writeString(feeRate3, c.utf8);
    const std::optional<RawValue> value = rawValue(feeRate3InRegistry);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(hexBytes(value->data), hexBytes(c.bytes));
    // The text read back ends at the first zero. find gives npos when there is none, and substr(0,
    // npos) keeps the whole text. "a\0b" is stored as three bytes but reads as "a".
    EXPECT_EQ(store.readString(feeRate3, "(missing)"), c.utf8.substr(0, c.utf8.find('\0')));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RegistryHeld,
    ::testing::Values(Held{"empty", "", ""},
                      Held{"degree sign", "Taux Emolument n\xC2\xB0" "3", "Taux Emolument n\xB0" "3"},
                      Held{"accents", "\xC3\xA9\xC3\xA0\xC3\xA7", "\xE9\xE0\xE7"},
                      Held{"euro", "\xE2\x82\xAC", "\x80"},
                      Held{"ligatures", "\xC5\x92\xC5\x93", "\x8C\x9C"},
                      Held{"y diaeresis both cases", "\xC3\xBF\xC5\xB8", "\xFF\x9F"},
                      Held{"undefined bytes", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D", "\x81\x8D\x8F\x90\x9D"},
                      Held{"zero character", std::string("a\0b", 3), std::string("a\0b", 3)},
                      Held{"control characters", "\x01\x1F\x7F", "\x01\x1F\x7F"}),
    [](const ::testing::TestParamInfo<Held> &param) { return testName(param.param.what); });

// ---- What code page 1252 cannot hold --------------------------------------------

struct NotStorable {
    const char *what;
    std::string name;
    std::string text;
};

void PrintTo(const NotStorable &c, std::ostream *out) { *out << c.what; }

class RegistryNotStorable : public RegistryStoreTest, public ::testing::WithParamInterface<NotStorable> {};

// The write must fail with the write-error message naming the value, and the key must not exist
// afterwards: a refused text creates nothing.
TEST_P(RegistryNotStorable, FailsWithTheWriteErrorAndStoresNothing)
{
    const NotStorable &c = GetParam();
    EXPECT_EQ(errorText([&] { store.writeString(c.name, c.text); }),
              "Erreur \xC3\xA0 d\xC3\xA9" "finition des donn\xC3\xA9" "es pour '" + c.name + "'");
    EXPECT_FALSE(keyExists());
}

// The last two cases put the fault in the name rather than the text: a name with a character
// outside code page 1252, and a name holding a raw byte that is not UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Texts, RegistryNotStorable,
    ::testing::Values(NotStorable{"character outside the basic plane", "Taux TVA 1", "\xF0\x9F\x98\x80"},
                      NotStorable{"A with macron", "Taux TVA 1", "20\xC4\x80"},
                      NotStorable{"arrow", "Taux TVA 1", "1 \xE2\x86\x92 2"},
                      NotStorable{"truncated UTF-8", "Taux TVA 1", "12\xC3"},
                      NotStorable{"overlong UTF-8", "Taux TVA 1", "\xC0\xAF"},
                      NotStorable{"surrogate", "Taux TVA 1", "\xED\xA0\x80"},
                      NotStorable{"last character of Unicode", "Taux TVA 1", "\xF4\x8F\xBF\xBF"},
                      NotStorable{"beyond Unicode", "Taux TVA 1", "\xF4\x90\x80\x80"},
                      NotStorable{"lone continuation byte", "Taux TVA 1", "\x80"},
                      NotStorable{"raw code page byte", "Taux TVA 1", "n\xB0" "3"},
                      NotStorable{"truncated three bytes", "Taux TVA 1", "\xE2\x82"},
                      NotStorable{"overlong e acute", "Taux TVA 1", "\xE0\x83\xA9"},
                      NotStorable{"overlong four bytes", "Taux TVA 1", "\xF0\x80\x81\x81"},
                      NotStorable{"lead without continuation", "Taux TVA 1", "\xC3" "A"},
                      NotStorable{"byte FF", "Taux TVA 1", "\xFF"},
                      NotStorable{"name outside code page 1252", "Taux \xE2\x86\x92 1", "1"},
                      NotStorable{"name not UTF-8", "Taux n\xB0" "3", "1"}),
    [](const ::testing::TestParamInfo<NotStorable> &param) { return testName(param.param.what); });

TEST_F(RegistryStoreTest, ANameHoldingAZeroIsNeverStored)
{
    // The API would take the name up to its zero: "Left".
    EXPECT_THROW(store.writeString(std::string("Left\0x", 6), "1"), SettingsError);
    EXPECT_FALSE(keyExists());
}

// Names that cannot be stored read as missing and return the default without throwing. The name
// with a zero does not reach "Left", even though "Left" holds "1".
TEST_F(RegistryStoreTest, ANameThatCannotBeStoredReadsAsMissing)
{
    store.writeString("Left", "1");
    EXPECT_EQ(store.readString("Taux \xE2\x86\x92 1", "default"), "default");
    EXPECT_EQ(store.readString(std::string("Left\0x", 6), "default"), "default");
    EXPECT_EQ(store.readString("Left", "default"), "1");
}

TEST_F(RegistryStoreTest, ANameTheRegistryRefusesFailsWithTheWriteError)
{
    // Here the conversion succeeds and the registry refuses; the message is the same write error.
    const std::string tooLong(20000, 'n'); // the registry's names stop at 16383 characters
    EXPECT_EQ(errorText([&] { store.writeString(tooLong, "1"); }),
              "Erreur \xC3\xA0 d\xC3\xA9" "finition des donn\xC3\xA9" "es pour '" + tooLong + "'");
}

// ---- Values written by others ------------------------------------------------------

struct StoredData {
    // `data` is written raw with `type`; `expected` is the UTF-8 text readString must give.
    const char *what;
    DWORD type;
    std::string data;
    std::string expected;
};

void PrintTo(const StoredData &c, std::ostream *out) { *out << c.what; }

class RegistryStoredData : public RegistryStoreTest, public ::testing::WithParamInterface<StoredData> {};

TEST_P(RegistryStoredData, ReadsAsText)
{
    const StoredData &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(setRaw(feeRate3InRegistry, c.type, c.data));
    EXPECT_EQ(store.readString(feeRate3, "(default)"), c.expected);
}

// Zero-size values of non-text types read as empty text. The same types with data give the type
// error in RegistryWrongType, as "no type of size 0" here and "no type with data" there show.
// Expandable text comes back unexpanded.
INSTANTIATE_TEST_SUITE_P(
    Values, RegistryStoredData,
    ::testing::Values(
        StoredData{"with a terminating zero", REG_SZ, std::string("12.5\0", 5), "12.5"},
        StoredData{"without a terminating zero", REG_SZ, "12.5", "12.5"},
        StoredData{"cut at the first zero", REG_SZ, std::string("ab\0cd", 5), "ab"},
        StoredData{"zero first", REG_SZ, std::string("\0cd", 3), ""},
        StoredData{"empty", REG_SZ, "", ""},
        StoredData{"accents in code page 1252", REG_SZ, "\xE9\x80\xB0", "\xC3\xA9\xE2\x82\xAC\xC2\xB0"},
        StoredData{"expandable, not expanded", REG_EXPAND_SZ, "%PATH%", "%PATH%"},
        StoredData{"expandable with a terminating zero", REG_EXPAND_SZ, std::string("%TEMP%\\x\0", 9),
                   "%TEMP%\\x"},
        StoredData{"dword of size 0", REG_DWORD, "", ""},
        StoredData{"binary of size 0", REG_BINARY, "", ""},
        StoredData{"no type of size 0", REG_NONE, "", ""},
        StoredData{"long", REG_SZ, std::string(5000, '7'), std::string(5000, '7')}),
    [](const ::testing::TestParamInfo<StoredData> &param) { return testName(param.param.what); });

struct WrongType {
    const char *what;
    DWORD type;
    std::string data;
};

void PrintTo(const WrongType &c, std::ostream *out) { *out << c.what; }

class RegistryWrongType : public RegistryStoreTest, public ::testing::WithParamInterface<WrongType> {};

TEST_P(RegistryWrongType, FailsWithTheTypeError)
{
    const WrongType &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(setRaw("Left", c.type, c.data));
    // Both readInteger and readString must give the type error. The cast discards the value, which
    // is never reached.
    EXPECT_EQ(errorText([&] { (void)store.readInteger("Left", 0); }),
              "Type de donn\xC3\xA9" "es incorrect pour 'Left'");
    EXPECT_EQ(errorText([&] { (void)store.readString("Left", "0"); }),
              "Type de donn\xC3\xA9" "es incorrect pour 'Left'");
}

INSTANTIATE_TEST_SUITE_P(
    Types, RegistryWrongType,
    ::testing::Values(WrongType{"dword", REG_DWORD, std::string("\xF8\xFF\xFF\xFF", 4)},
                      WrongType{"binary text", REG_BINARY, "12"},
                      WrongType{"multiple texts", REG_MULTI_SZ, std::string("12\0\0", 4)},
                      WrongType{"qword", REG_QWORD, std::string(8, '\0')},
                      WrongType{"no type with data", REG_NONE, "12"}),
    [](const ::testing::TestParamInfo<WrongType> &param) { return testName(param.param.what); });

// The message names the value by its UTF-8 name, as it was asked for, and not by its code page
// 1252 bytes.
TEST_F(RegistryStoreTest, TheTypeErrorNamesTheValueInUtf8)
{
    ASSERT_NO_FATAL_FAILURE(setRaw(feeRate3InRegistry, REG_DWORD, std::string(4, '\0')));
    EXPECT_EQ(errorText([&] { (void)store.readString(feeRate3, "0"); }),
              "Type de donn\xC3\xA9" "es incorrect pour '" + feeRate3 + "'");
}

// ---- readInteger -----------------------------------------------------------------------

struct StoredInteger {
    const char *what;
    std::string text;
    std::optional<std::int32_t> value; // nothing: the default
};

void PrintTo(const StoredInteger &c, std::ostream *out) { *out << c.what; }

class RegistryReadInteger : public RegistryStoreTest, public ::testing::WithParamInterface<StoredInteger> {};

TEST_P(RegistryReadInteger, ReadsTheTextOrGivesTheDefault)
{
    const StoredInteger &c = GetParam();
    // The text is stored with writeString and read as an integer. Each case runs with two
    // defaults, 0 and -77, so a stored "0" can be told apart from a default.
    store.writeString("Top", c.text);
    for (const std::int32_t defaultValue : {0, -77}) {
        EXPECT_EQ(store.readInteger("Top", defaultValue), c.value.value_or(defaultValue))
            << "default " << defaultValue;
    }
}

// Accepted: a leading blank, "0x" or "$" hex, and a sign. Refused, giving the default: empty text,
// trailing letters or blanks, and values outside the 32-bit range. That includes "0x80000000",
// which gives the default rather than a negative number.
INSTANTIATE_TEST_SUITE_P(
    Texts, RegistryReadInteger,
    ::testing::Values(StoredInteger{"leading blank", " 12", 12},
                      StoredInteger{"hexadecimal 0x", "0x1F", 31},
                      StoredInteger{"hexadecimal dollar", "$1F", 31},
                      StoredInteger{"negative", "-8", -8},
                      StoredInteger{"plus sign", "+12", 12},
                      StoredInteger{"zero", "0", 0},
                      StoredInteger{"largest", "2147483647", std::numeric_limits<std::int32_t>::max()},
                      StoredInteger{"smallest", "-2147483648", std::numeric_limits<std::int32_t>::min()},
                      StoredInteger{"letters", "abc", std::nullopt},
                      StoredInteger{"empty", "", std::nullopt},
                      StoredInteger{"trailing letters", "12abc", std::nullopt},
                      StoredInteger{"trailing blank", "12 ", std::nullopt},
                      StoredInteger{"above the range", "2147483648", std::nullopt},
                      StoredInteger{"below the range", "-2147483649", std::nullopt},
                      StoredInteger{"hexadecimal above the range", "0x80000000", std::nullopt}),
    [](const ::testing::TestParamInfo<StoredInteger> &param) { return testName(param.param.what); });

TEST_F(RegistryStoreTest, IntegersRoundTrip)
{
    // Both 32-bit extremes are included, so neither writing nor reading overflows.
    for (const std::int32_t value : {0, 1, -1, 300, -8, std::numeric_limits<std::int32_t>::max(),
                                     std::numeric_limits<std::int32_t>::min()}) {
        store.writeInteger("Left", value);
        EXPECT_EQ(store.readInteger("Left", 12345), value);
    }
}

TEST_F(RegistryStoreTest, AnIntegerWithATerminatingZeroReadsAsWithout)
{
    // Set raw with a terminating zero; the zero must not stop "-8" from parsing.
    ASSERT_NO_FATAL_FAILURE(setRaw("Top", REG_SZ, std::string("-8\0", 3)));
    EXPECT_EQ(store.readInteger("Top", 0), -8);
}

} // namespace
