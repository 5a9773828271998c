// GetVersion and its reading of a version block. Everywhere: the program's
// file version, the first translation of a "Translation" value and the query
// path built from it. On Windows, where this program carries the version
// resource of the executables: the resource itself, read through the wide
// API, and GetVersion's reading of blocks held in memory, laid out as the
// resource compiler lays them out.

#include "VersionBlock.h"
#include "VersionInfo.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <winver.h>
#endif

namespace tarvel {
namespace {

// Builds a gtest parameter name from a case label, turning each character other than a letter or
// digit into an underscore: "French 1252" becomes "French_1252".
std::string testName(const char *what)
{
    std::string name;
    for (const char *c = what; *c != '\0'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

TEST(GetVersion, GivesTheFileVersionOfThisRelease)
{
    // The preset differs from the expected value, so the check below fails if GetVersion leaves
    // its argument as it found it.
    std::string version = "set by the caller";
    GetVersion(version);
    // The same version that the Windows tests read from the fixed file version and from the
    // FileVersion string.
    EXPECT_EQ(version, "1.2.1.3");
}

// ---- The query path ------------------------------------------------------------

struct QueryPath {
    const char *what;
    VersionTranslation translation;
    const char *path;
};

// Lets gtest print a failing case by its label instead of dumping the struct's bytes.
void PrintTo(const QueryPath &c, std::ostream *out) { *out << c.what; }

class FileVersionQueryPath : public ::testing::TestWithParam<QueryPath> {};

TEST_P(FileVersionQueryPath, PutsTheHighBytesFirstInUpperCase)
{
    // Each half of the translation becomes four uppercase hex digits, language first: {0x040C,
    // 0x04E4} gives 040C04E4.
    EXPECT_EQ(fileVersionQueryPath(GetParam().translation), GetParam().path);
}

// Each word keeps its leading zeros, so {0x0001, 0x1000} gives 00011000 and not 11000; "every
// digit" checks that A to F come out uppercase.
INSTANTIATE_TEST_SUITE_P(
    Translations, FileVersionQueryPath,
    ::testing::Values(QueryPath{"French 1252", {0x040C, 0x04E4}, "\\StringFileInfo\\040C04E4\\FileVersion"},
                      QueryPath{"English Unicode", {0x0409, 0x04B0}, "\\StringFileInfo\\040904B0\\FileVersion"},
                      QueryPath{"zero", {0x0000, 0x0000}, "\\StringFileInfo\\00000000\\FileVersion"},
                      QueryPath{"every digit", {0x1234, 0xABEF}, "\\StringFileInfo\\1234ABEF\\FileVersion"},
                      QueryPath{"bytes kept apart", {0x0001, 0x1000}, "\\StringFileInfo\\00011000\\FileVersion"},
                      QueryPath{"largest", {0xFFFF, 0xFFFF}, "\\StringFileInfo\\FFFFFFFF\\FileVersion"}),
    [](const ::testing::TestParamInfo<QueryPath> &param) { return testName(param.param.what); });

// ---- The first translation -------------------------------------------------------

struct TranslationValue {
    const char *what;
    // The raw Translation value, as it sits in a version block.
    std::vector<unsigned char> bytes;
    // The expected first entry, or nothing when the value is shorter than one entry.
    std::optional<VersionTranslation> first;
};

void PrintTo(const TranslationValue &c, std::ostream *out) { *out << c.what; }

class FirstVersionTranslation : public ::testing::TestWithParam<TranslationValue> {};

TEST_P(FirstVersionTranslation, ReadsTheFirstEntryLittleEndian)
{
    const TranslationValue &c = GetParam();
    const std::optional<VersionTranslation> first = firstVersionTranslation(c.bytes.data(), c.bytes.size());
    // Asserting rather than expecting stops the test before c.first is dereferenced when only the
    // result has a value.
    ASSERT_EQ(first.has_value(), c.first.has_value());
    if (first) {
        EXPECT_EQ(first->language, c.first->language);
        EXPECT_EQ(first->codePage, c.first->codePage);
    }
}

// An entry is two little-endian 16-bit words, language then code page, so 0C 04 E4 04 reads as
// 0x040C and 0x04E4; bytes past four are ignored, fewer give nothing.
INSTANTIATE_TEST_SUITE_P(
    Values, FirstVersionTranslation,
    ::testing::Values(
        TranslationValue{"French 1252", {0x0C, 0x04, 0xE4, 0x04}, VersionTranslation{0x040C, 0x04E4}},
        TranslationValue{"two entries", {0x09, 0x04, 0xB0, 0x04, 0x0C, 0x04, 0xE4, 0x04},
                         VersionTranslation{0x0409, 0x04B0}},
        TranslationValue{"high bytes set", {0xCD, 0xAB, 0x01, 0xEF}, VersionTranslation{0xABCD, 0xEF01}},
        TranslationValue{"five bytes", {0x0C, 0x04, 0xE4, 0x04, 0x09}, VersionTranslation{0x040C, 0x04E4}},
        TranslationValue{"empty", {}, std::nullopt},
        TranslationValue{"language only", {0x0C, 0x04}, std::nullopt},
        TranslationValue{"three bytes", {0x0C, 0x04, 0xE4}, std::nullopt}),
    [](const ::testing::TestParamInfo<TranslationValue> &param) { return testName(param.param.what); });

TEST(FirstVersionTranslation, NoValueHasNoEntry)
{
    EXPECT_FALSE(firstVersionTranslation(nullptr, 4).has_value());
}

#ifdef _WIN32

// ---- This program's own version resource ------------------------------------------

std::wstring ownPath()
{
    // 32768 wide characters holds the longest Windows path; with a null module GetModuleFileNameW
    // gives this executable's path and returns its length without the terminator.
    std::vector<wchar_t> path(32768);
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    return std::wstring(path.data(), length);
}

class OwnVersionResource : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::wstring path = ownPath();
        DWORD handle = 0;
        // Gives the number of bytes the whole version block needs, or 0 when the file has none;
        // the handle it sets is not used afterwards.
        const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
        ASSERT_GT(size, 0u) << "no version resource in this program";
        block_.assign(size, 0);
        // Every query below reads block_; the assertions here stop a test before it queries a
        // block that was never filled.
        ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block_.data()));
    }

    // The value at `path`, as bytes, or nothing when there is none.
    std::optional<std::vector<unsigned char>> query(const wchar_t *path)
    {
        void *value = nullptr;
        UINT length = 0;
        // VerQueryValueW points into block_ rather than copying, so the bytes are copied out; for
        // "\\" and the Translation value the length is in bytes.
        if (!VerQueryValueW(block_.data(), path, &value, &length) || value == nullptr)
            return std::nullopt;
        const auto *bytes = static_cast<const unsigned char *>(value);
        return std::vector<unsigned char>(bytes, bytes + length);
    }

    // The string at `path` up to its terminating zero, or nothing.
    std::optional<std::wstring> queryText(const std::wstring &path)
    {
        void *value = nullptr;
        UINT length = 0; // in characters, the terminator included
        if (!VerQueryValueW(block_.data(), path.c_str(), &value, &length) || value == nullptr)
            return std::nullopt;
        const auto *text = static_cast<const wchar_t *>(value);
        // The length counts the terminator, so the text is cut at its first zero: a value that is
        // only the terminator gives an empty string.
        std::wstring result(text, length);
        return result.substr(0, result.find(L'\0'));
    }

    // The whole version resource as GetFileVersionInfoW filled it; every value VerQueryValueW
    // returns points into it.
    std::vector<unsigned char> block_;
};

TEST_F(OwnVersionResource, HasTheFixedVersionsOfAWindowsApplication)
{
    // The root path "\\" names the fixed part of the block, a VS_FIXEDFILEINFO.
    const std::optional<std::vector<unsigned char>> fixed = query(L"\\");
    ASSERT_TRUE(fixed.has_value());
    ASSERT_EQ(fixed->size(), sizeof(VS_FIXEDFILEINFO));
    VS_FIXEDFILEINFO info;
    std::memcpy(&info, fixed->data(), sizeof info);
    // 0xFEEF04BD is the signature every VS_FIXEDFILEINFO carries.
    EXPECT_EQ(info.dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(info.dwFileVersionMS, 0x00010002u);  // 1.2
    EXPECT_EQ(info.dwFileVersionLS, 0x00010003u);  // .1.3
    // The fixed product version equals the file version, though the ProductVersion string below
    // says 1.0.0.0.
    EXPECT_EQ(info.dwProductVersionMS, 0x00010002u);
    EXPECT_EQ(info.dwProductVersionLS, 0x00010003u);
    EXPECT_EQ(info.dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
    EXPECT_EQ(info.dwFileType, static_cast<DWORD>(VFT_APP));
    // Only flags that dwFileFlagsMask marks as valid count, and none of them may be set.
    EXPECT_EQ(info.dwFileFlags & info.dwFileFlagsMask, 0u);
}

TEST_F(OwnVersionResource, HasOneTranslationFrench1252)
{
    const std::optional<std::vector<unsigned char>> translations = query(L"\\VarFileInfo\\Translation");
    ASSERT_TRUE(translations.has_value());
    // Language 0x040C and code page 0x04E4 as two little-endian words, the single entry from which
    // the table path 040C04E4 below is built.
    EXPECT_EQ(*translations, (std::vector<unsigned char>{0x0C, 0x04, 0xE4, 0x04}));
}

struct StringEntry {
    const char *name;
    std::optional<std::wstring> text; // nothing: present, with a text of our own
};

void PrintTo(const StringEntry &c, std::ostream *out) { *out << c.name; }

class OwnVersionStrings : public OwnVersionResource, public ::testing::WithParamInterface<StringEntry> {};

TEST_P(OwnVersionStrings, AreInTheFrench1252Table)
{
    const StringEntry &entry = GetParam();
    // Each char is widened to one wchar_t as it is, which keeps these ASCII key names unchanged.
    const std::wstring name(entry.name, entry.name + std::char_traits<char>::length(entry.name));
    const std::optional<std::wstring> text = queryText(L"\\StringFileInfo\\040C04E4\\" + name);
    ASSERT_TRUE(text.has_value()) << entry.name << " is missing";
    // A given text must match exactly, the empty ones included; an entry without one only has to
    // be non-empty.
    if (entry.text)
        EXPECT_EQ(*text, *entry.text);
    else
        EXPECT_FALSE(text->empty());
}

// Empty strings mark entries that must exist but hold nothing; the last three need some text the
// tests leave free.
INSTANTIATE_TEST_SUITE_P(
    Entries, OwnVersionStrings,
    ::testing::Values(StringEntry{"FileDescription", L"Calculs comptables"},
                      StringEntry{"FileVersion", L"1.2.1.3"},
                      StringEntry{"ProductVersion", L"1.0.0.0"},
                      StringEntry{"LegalTrademarks", L""},
                      StringEntry{"OriginalFilename", L""},
                      StringEntry{"ProductName", L""},
                      StringEntry{"Comments", L""},
                      StringEntry{"CompanyName", std::nullopt},
                      StringEntry{"InternalName", std::nullopt},
                      StringEntry{"LegalCopyright", std::nullopt}),
    [](const ::testing::TestParamInfo<StringEntry> &param) { return std::string(param.param.name); });

TEST_F(OwnVersionResource, CopyrightSignIsNotMangledByTheResourceCompiler)
{
    const std::optional<std::wstring> copyright = queryText(L"\\StringFileInfo\\040C04E4\\LegalCopyright");
    ASSERT_TRUE(copyright.has_value());
    ASSERT_FALSE(copyright->empty());
    // Read through the wide API, the value shows whether the sign came through as the one
    // character U+00A9.
    EXPECT_EQ(copyright->front(), L'\u00A9');
}

// ---- Blocks in memory ----------------------------------------------------------------

// One node of a version block: its key, its value and its children.
struct Node {
    std::u16string key;
    std::uint16_t type = 1; // 1: the value is text; 0: bytes
    // The value's bytes as they go into the block; text is UTF-16 little-endian with its
    // terminator.
    std::vector<unsigned char> value;
    std::uint16_t valueLength = 0; // characters for text, bytes otherwise
    std::vector<Node> children;
};

Node text(std::u16string key, const std::u16string &value)
{
    Node node{std::move(key), 1, {}, static_cast<std::uint16_t>(value.size() + 1), {}};
    for (char16_t c : value) {
        node.value.push_back(static_cast<unsigned char>(c & 0xFF));
        node.value.push_back(static_cast<unsigned char>(c >> 8));
    }
    node.value.push_back(0);
    node.value.push_back(0);
    return node;
}

// A "FileVersion" whose value length leaves out the terminator, or holds
// more after it.
Node textWithLength(std::u16string key, const std::u16string &value, std::uint16_t valueLength)
{
    Node node = text(std::move(key), value);
    node.valueLength = valueLength;
    return node;
}

Node table(std::u16string key, std::vector<Node> strings) { return Node{std::move(key), 1, {}, 0, std::move(strings)}; }

Node translations(std::vector<std::uint16_t> languageAndCodePage)
{
    Node var{u"Translation", 0, {}, 0, {}};
    for (std::uint16_t word : languageAndCodePage) {
        var.value.push_back(static_cast<unsigned char>(word & 0xFF));
        var.value.push_back(static_cast<unsigned char>(word >> 8));
    }
    // {0x040C, 0x04E4} gives 0C 04 E4 04 with length 4; a single word gives two bytes, less than
    // one entry.
    var.valueLength = static_cast<std::uint16_t>(var.value.size());
    // Wrapping the value in VarFileInfo gives it the path \VarFileInfo\Translation.
    return Node{u"VarFileInfo", 1, {}, 0, {var}};
}

void put16(std::vector<unsigned char> &out, std::size_t at, std::uint16_t word)
{
    // Writes a little-endian word over two bytes that already exist, which emit needs for header
    // words filled in afterwards.
    out[at] = static_cast<unsigned char>(word & 0xFF);
    out[at + 1] = static_cast<unsigned char>(word >> 8);
}

void alignTo4(std::vector<unsigned char> &out)
{
    // Pads with zeros to a multiple of four, the boundary on which each node and each value after
    // its key starts; the root sits at 0, so buffer and block offsets agree.
    while (out.size() % 4 != 0)
        out.push_back(0);
}

void emit(std::vector<unsigned char> &out, const Node &node)
{
    // Aligning before taking start puts the padding in the parent's length, not this node's.
    alignTo4(out);
    const std::size_t start = out.size();
    // Room for the three header words, length, value length and type; the length is written last.
    out.resize(start + 6);
    put16(out, start + 2, node.valueLength);
    put16(out, start + 4, node.type);
    for (char16_t c : node.key + u'\0') {
        out.push_back(static_cast<unsigned char>(c & 0xFF));
        out.push_back(static_cast<unsigned char>(c >> 8));
    }
    alignTo4(out);
    out.insert(out.end(), node.value.begin(), node.value.end());
    for (const Node &child : node.children)
        emit(out, child);
    put16(out, start, static_cast<std::uint16_t>(out.size() - start));
}

// The buffer that GetFileVersionInfoA would fill with the block: the block,
// the signature "FE2X", and the room where VerQueryValueA puts the strings it
// converts, to twice the block's length and four bytes.
std::vector<unsigned char> versionBuffer(std::vector<Node> children)
{
    // Only the signature is set; every version number in the fixed part stays zero.
    std::vector<unsigned char> fixed(sizeof(VS_FIXEDFILEINFO), 0);
    const std::uint32_t signature = 0xFEEF04BD;
    std::memcpy(fixed.data(), &signature, sizeof signature);
    const Node root{u"VS_VERSION_INFO", 0, fixed, static_cast<std::uint16_t>(fixed.size()), std::move(children)};
    std::vector<unsigned char> buffer;
    emit(buffer, root);
    const std::size_t blockLength = buffer.size();
    for (char c : {'F', 'E', '2', 'X'})
        buffer.push_back(static_cast<unsigned char>(c));
    // A 200-byte block gives a 404-byte buffer: the block, the four signature bytes and 200 zero
    // bytes.
    buffer.resize(2 * blockLength + 4, 0);
    return buffer;
}

Node stringFileInfo(std::vector<Node> tables) { return Node{u"StringFileInfo", 1, {}, 0, std::move(tables)}; }

struct MemoryBlock {
    const char *what;
    std::vector<Node> children;
    std::optional<std::string> version; // nothing: left as the caller set it
};

void PrintTo(const MemoryBlock &c, std::ostream *out) { *out << c.what; }

class BlockInMemory : public ::testing::TestWithParam<MemoryBlock> {};

TEST_P(BlockInMemory, GivesTheFileVersionOfTheFirstTranslation)
{
    const MemoryBlock &c = GetParam();
    std::vector<unsigned char> buffer = versionBuffer(c.children);
    const std::string preset = "set by the caller";
    std::string version = preset;
    readFileVersionFromBlock(buffer.data(), buffer.size(), version);
    // Cases that expect nothing require the caller's string to come back unchanged.
    EXPECT_EQ(version, c.version.value_or(preset));
}

std::vector<MemoryBlock> memoryBlocks()
{
    const Node english = table(u"040904B0", {text(u"FileVersion", u"9.8.7.6")});
    // FileVersion is not the first string in this table, so it has to be found by its key.
    const Node french = table(u"040C04E4", {text(u"ProductVersion", u"1.0.0.0"), text(u"FileVersion", u"1.1.1.1")});
    // Only the first Translation entry is used: English first with only a French table finds
    // nothing. A FileVersion of value length 1 gives "", length 0 gives nothing, an inner zero
    // ends it, and length 7 still gives all seven characters.
    return {
        {"the one translation", {stringFileInfo({french}), translations({0x040C, 0x04E4})}, "1.1.1.1"},
        {"first translation English Unicode",
         {stringFileInfo({french, english}), translations({0x0409, 0x04B0, 0x040C, 0x04E4})}, "9.8.7.6"},
        {"second translation never looked at",
         {stringFileInfo({french}), translations({0x0409, 0x04B0, 0x040C, 0x04E4})}, std::nullopt},
        {"no translation value", {stringFileInfo({french})}, std::nullopt},
        {"empty translation value", {stringFileInfo({french}), translations({})}, std::nullopt},
        {"translation value shorter than an entry", {stringFileInfo({french}), translations({0x040C})}, std::nullopt},
        {"table without FileVersion",
         {stringFileInfo({table(u"040C04E4", {text(u"ProductVersion", u"1.0.0.0")})}), translations({0x040C, 0x04E4})},
         std::nullopt},
        {"empty FileVersion",
         {stringFileInfo({table(u"040C04E4", {text(u"FileVersion", u"")})}), translations({0x040C, 0x04E4})}, ""},
        {"FileVersion of length 0",
         {stringFileInfo({table(u"040C04E4", {textWithLength(u"FileVersion", u"", 0)})}),
          translations({0x040C, 0x04E4})},
         std::nullopt},
        {"FileVersion ends at its first zero",
         {stringFileInfo({table(u"040C04E4", {textWithLength(u"FileVersion", std::u16string(u"1.2\0junk", 8), 9)})}),
          translations({0x040C, 0x04E4})},
         "1.2"},
        {"FileVersion without its terminator",
         {stringFileInfo({table(u"040C04E4", {textWithLength(u"FileVersion", u"1.2.1.3", 7)})}),
          translations({0x040C, 0x04E4})},
         "1.2.1.3"},
    };
}

INSTANTIATE_TEST_SUITE_P(Blocks, BlockInMemory, ::testing::ValuesIn(memoryBlocks()),
                         [](const ::testing::TestParamInfo<MemoryBlock> &param) { return testName(param.param.what); });

TEST(BlockInMemory, ABlockLongerThanItsBufferIsNotRead)
{
    std::vector<unsigned char> buffer =
        versionBuffer({stringFileInfo({table(u"040C04E4", {text(u"FileVersion", u"1.1.1.1")})}),
                       translations({0x040C, 0x04E4})});
    // The root's length is the block's first two bytes, little-endian.
    const std::size_t blockLength = static_cast<std::size_t>(buffer[0] | (buffer[1] << 8));
    std::string version = "set by the caller";
    // One byte short of the block's own length, the block is not read and the caller's string
    // stays as it was.
    readFileVersionFromBlock(buffer.data(), blockLength - 1, version);
    EXPECT_EQ(version, "set by the caller");
    // The whole block is read.
    readFileVersionFromBlock(buffer.data(), buffer.size(), version);
    EXPECT_EQ(version, "1.1.1.1");
}

#endif

} // namespace
} // namespace tarvel
