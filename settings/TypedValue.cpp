#include "TypedValue.h"

#include "Utf16Text.h"

#include <cstdint>
#include <optional>

namespace tarvel {

namespace {

StoredValue textUpToZero(std::u16string_view text)
{
    return {StoredValue::Kind::Text, utf8FromUtf16(text.substr(0, text.find(u'\0')))};
}

const StoredValue wrongType{StoredValue::Kind::WrongType, {}};
const StoredValue unreadable{StoredValue::Kind::Unreadable, {}};

// The big-endian data of a value stream, read as far as it goes; a read
// beyond its end fails and leaves the reader failed.
class StreamReader {
public:
    explicit StreamReader(std::string_view bytes) : bytes_(bytes) {}

    bool failed() const { return failed_; }
    std::size_t remaining() const { return bytes_.size() - at_; }

    std::uint32_t u32()
    {
        if (remaining() < 4) {
            failed_ = true;
            at_ = bytes_.size();
            return 0;
        }
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = (value << 8) | static_cast<unsigned char>(bytes_[at_++]);
        return value;
    }

    void skip(std::size_t count)
    {
        if (remaining() < count) {
            failed_ = true;
            count = remaining();
        }
        at_ += count;
    }

    // A string: its length in bytes, then UTF-16 big-endian code units;
    // nothing when the stream holds no whole string (an odd length, data
    // missing). 0xFFFFFFFF is the null string.
    std::optional<std::u16string> string()
    {
        const std::uint32_t length = u32();
        if (failed_)
            return std::nullopt;
        if (length == 0xFFFFFFFF)
            return std::u16string();
        if ((length & 1) != 0 || length > remaining()) {
            failed_ = true;
            return std::nullopt;
        }
        std::u16string text;
        for (std::uint32_t i = 0; i < length; i += 2) {
            const auto high = static_cast<unsigned char>(bytes_[at_++]);
            const auto low = static_cast<unsigned char>(bytes_[at_++]);
            text += static_cast<char16_t>((high << 8) | low);
        }
        return text;
    }

    // The length of a byte array whose bytes are there; nothing otherwise.
    std::optional<std::uint32_t> byteArrayLength()
    {
        const std::uint32_t length = u32();
        if (failed_)
            return std::nullopt;
        if (length == 0xFFFFFFFF)
            return 0;
        if (length > remaining()) {
            failed_ = true;
            return std::nullopt;
        }
        return length;
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

// Type numbers of the streams: those of the Qt 4 and Qt 5 data streams that
// the two prefixes are written with.
constexpr std::uint32_t stringType = 10;
constexpr std::uint32_t stringListType = 11;
constexpr std::uint32_t byteArrayType = 12;
constexpr std::uint32_t qt4UserType = 127;

// Whether a type number names a type of the library (core, gui or widgets
// types), once a Qt 4 number is brought to the Qt 5 numbering. A user type
// is known by its name only to the program that registered it.
bool isKnownType(std::uint32_t type, bool qt4Numbers)
{
    if (qt4Numbers) {
        if (type == qt4UserType)
            return false;
        if (type >= 128)
            type -= 97; // Qt 4's extra core types
        else if (type > 75 && type <= 86)
            type -= 1;  // the gui types after QSizePolicy
        else if (type == 75)
            return true; // QSizePolicy
    }
    return (type >= 1 && type <= 56) || (type >= 64 && type <= 87) || type == 121;
}

StoredValue streamedValue(std::string_view bytes, bool qt4Stream)
{
    StreamReader stream(bytes);
    const std::uint32_t type = stream.u32();
    if (!qt4Stream)
        stream.skip(1); // the null flag of later streams
    switch (type) {
    case stringType: {
        const std::optional<std::u16string> text = stream.string();
        return textUpToZero(text ? *text : std::u16string());
    }
    case stringListType: {
        std::vector<std::u16string> items;
        const std::uint32_t count = stream.u32();
        for (std::uint32_t i = 0; i < count && !stream.failed(); ++i) {
            std::optional<std::u16string> item = stream.string();
            if (item)
                items.push_back(std::move(*item));
        }
        if (stream.failed())
            items.clear(); // a list cut short reads as no list at all
        std::u16string joined;
        for (std::size_t i = 0; i < items.size(); ++i)
            joined += (i == 0 ? u"" : u",") + items[i];
        return textUpToZero(joined);
    }
    case byteArrayType: {
        const std::optional<std::uint32_t> length = stream.byteArrayLength();
        return length.value_or(0) == 0 ? StoredValue{} : wrongType;
    }
    default:
        return isKnownType(type, qt4Stream) ? wrongType : unreadable;
    }
}

// The code units as bytes, as the data stream takes them; a unit beyond one
// byte becomes "?".
std::string latin1(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (char16_t c : text)
        bytes += c <= 0xFF ? static_cast<char>(c) : '?';
    return bytes;
}

// How many arguments "@Rect(1 2 3 4)" holds after its opening parenthesis:
// they are separated by blanks, and a ")" ends one.
std::size_t argumentCount(std::u16string_view text, std::size_t open)
{
    std::size_t count = 0;
    for (std::size_t i = open + 1; i < text.size(); ++i)
        if (text[i] == u' ' || text[i] == u')')
            ++count;
    return count;
}

bool startsWith(std::u16string_view text, std::u16string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// The forms that end with ")"; nothing when the text is none of them.
std::optional<StoredValue> parenthesisedValue(std::u16string_view text)
{
    if (startsWith(text, u"@ByteArray("))
        return text.size() == 12 ? StoredValue{} : wrongType;
    if (startsWith(text, u"@String("))
        return textUpToZero(text.substr(8, text.size() - 9));
    if (startsWith(text, u"@Variant("))
        return streamedValue(latin1(text.substr(9)), true);
    if (startsWith(text, u"@DateTime("))
        return streamedValue(latin1(text.substr(10)), false);
    if (startsWith(text, u"@Rect(") && argumentCount(text, 5) == 4)
        return wrongType;
    if ((startsWith(text, u"@Size(") && argumentCount(text, 5) == 2)
        || (startsWith(text, u"@Point(") && argumentCount(text, 6) == 2))
        return wrongType;
    if (text == u"@Invalid()")
        return unreadable;
    return std::nullopt;
}

} // namespace

StoredValue typedValue(std::u16string_view text)
{
    if (!startsWith(text, u"@"))
        return textUpToZero(text);
    if (text.back() == u')')
        if (std::optional<StoredValue> value = parenthesisedValue(text))
            return *value;
    if (startsWith(text, u"@@"))
        return textUpToZero(text.substr(1));
    return textUpToZero(text);
}

StoredValue typedListValue(const std::vector<std::u16string> &items)
{
    std::u16string joined;
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::u16string_view item = items[i];
        if (startsWith(item, u"@")) {
            if (!startsWith(item, u"@@"))
                return wrongType;
            item.remove_prefix(1);
        }
        if (i > 0)
            joined += u',';
        joined += item;
    }
    return textUpToZero(joined);
}

} // namespace tarvel
