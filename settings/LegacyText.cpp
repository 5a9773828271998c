/*
 * Reads and writes the escaped forms of names and texts in the settings file. Input bytes are
 * decoded as strict UTF-8 into UTF-16 code units, where the escapes act, and encoded back to UTF-8
 * at the end. So an invalid byte becomes U+FFFD, and so does a lone surrogate made by an escape.
 * legacyText splits a field into items with itemsOf, then applies typedText to a single item.
 * legacyName undoes %-escapes, while escapedName and quotedText make the forms these readers take.
 */
#include "LegacyText.h"

#include <vector>

namespace tarvel {

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// Returns -1 when c is not a digit of base: '9' in base 8 gives 9, not below 8, so -1.
int digitValue(char32_t c, int base)
{
    const int value = c >= U'0' && c <= U'9'   ? static_cast<int>(c - U'0')
                    : c >= U'a' && c <= U'f' ? static_cast<int>(c - U'a' + 10)
                    : c >= U'A' && c <= U'F' ? static_cast<int>(c - U'A' + 10)
                                             : -1;
    return value < base ? value : -1;
}

bool isBlank(char32_t c)
{
    return c == U' ' || c == U'\t';
}

// The code point of the valid UTF-8 sequence at text[at] and its length;
// length 0 where the bytes are none (truncated, overlong, a surrogate,
// beyond U+10FFFF).
struct Decoded {
    char32_t codePoint = 0;
    std::size_t length = 0;
};

Decoded decodeAt(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return {lead, 1};
    // The lead byte sets the length: 0xC0 to 0xDF two bytes, 0xE0 to 0xEF three, 0xF0 to 0xF7
    // four. A continuation byte or 0xF8 and above cannot lead.
    const std::size_t length = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || text.size() - at < length)
        return {};
    // The payload bits of the lead: 0x7F >> 2 is 0x1F for two bytes, 0x0F for three, 0x07 for
    // four.
    char32_t c = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return {};
        // For example 0xC2 0xB0: 0x02 << 6 | 0x30 gives 0xB0, that is U+00B0.
        c = (c << 6) | (next & 0x3F);
    }
    // The smallest code point each length may carry; anything below it is an overlong form, such
    // as 0xC0 0x80 for U+0000.
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return {};
    return {c, length};
}

void appendUtf16(std::u16string &out, std::string_view utf8)
{
    for (std::size_t at = 0; at < utf8.size();) {
        const Decoded d = decodeAt(utf8, at);
        // An invalid byte becomes one U+FFFD and only that byte is skipped, so the bytes after it
        // are tried again as a fresh sequence.
        const char32_t c = d.length == 0 ? replacementCharacter : d.codePoint;
        at += d.length == 0 ? 1 : d.length;
        // Beyond U+FFFF a surrogate pair: U+1F600 gives 0xF600, so 0xD800 + 0x3D = 0xD83D and
        // 0xDC00 + 0x200 = 0xDE00.
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
}

void appendUtf8(std::string &out, char32_t c)
{
    const int continuations = c < 0x80 ? 0 : c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    constexpr unsigned char leads[] = {0x00, 0xC0, 0xE0, 0xF0};
    // U+00B0 needs one continuation: lead 0xC0 | 0x02 = 0xC2, then 0x80 | 0x30 = 0xB0.
    out += static_cast<char>(leads[continuations] | (c >> (6 * continuations)));
    for (int i = continuations - 1; i >= 0; --i)
        out += static_cast<char>(0x80 | ((c >> (6 * i)) & 0x3F));
}

// The UTF-8 of code units; a surrogate without its pair becomes U+FFFD.
std::string utf8Of(std::u16string_view utf16)
{
    std::string out;
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char32_t c = utf16[i];
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        // Only a high surrogate directly followed by a low one combines; the ++i consumes the low
        // unit so it is not read again on its own.
        if (high && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF)
            appendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (utf16[++i] - 0xDC00));
        else
            appendUtf8(out, c >= 0xD800 && c <= 0xDFFF ? replacementCharacter : c);
    }
    return out;
}

// The code unit of the escape after a backslash at field[at - 1]; nothing
// for a backslash that ends the field or comes before another character.
std::optional<char16_t> escapedUnit(std::string_view field, std::size_t &at)
{
    if (at >= field.size())
        return std::nullopt;
    // The character after the backslash is consumed whether or not it forms an escape, which is
    // how an unknown escape is dropped.
    const char c = field[at++];
    constexpr std::string_view simple = "abfnrtv\"?'\\";
    constexpr std::u16string_view units = u"\a\b\f\n\r\t\v\"?'\\";
    if (const std::size_t i = simple.find(c); i != std::string_view::npos)
        return units[i];
    const int base = c == 'x' ? 16 : 8;
    if ((base == 16 && (at >= field.size() || digitValue(static_cast<unsigned char>(field[at]), 16) < 0))
        || (base == 8 && digitValue(static_cast<unsigned char>(c), 8) < 0))
        return std::nullopt;
    auto value = static_cast<char16_t>(base == 8 ? c - '0' : 0);
    // Digits are taken for as long as they last, with no limit on their count: \101 gives 65, and
    // \x10041 wraps to 0x0041.
    for (int digit; at < field.size() && (digit = digitValue(static_cast<unsigned char>(field[at]), base)) >= 0; ++at)
        value = static_cast<char16_t>(value * base + digit); // kept to 16 bits
    return value;
}

// The escaped field read into its items (one, unless it is a list), up to a
// ";" outside quotes, which starts a comment.
std::vector<std::u16string> itemsOf(std::string_view field)
{
    // Starts with one empty item, so an empty or comment-only field yields a single empty text.
    std::vector<std::u16string> items(1);
    std::size_t keepFrom = 0; // blanks before this, quoted or escaped, stay
    bool inQuotes = false;
    bool quoted = false; // the current item had quotes: its blanks all stay
    std::size_t at = 0;
    const auto skipBlanks = [&] {
        while (at < field.size() && isBlank(static_cast<unsigned char>(field[at])))
            ++at;
        keepFrom = items.back().size();
    };
    const auto chopBlanks = [&] {
        while (!quoted && items.back().size() > keepFrom && isBlank(items.back().back()))
            items.back().pop_back();
    };
    skipBlanks();
    while (at < field.size() && (field[at] != ';' || inQuotes)) {
        const char c = field[at];
        if (c == '\\') {
            ++at;
            if (const std::optional<char16_t> unit = escapedUnit(field, at))
                items.back() += *unit;
            // An escaped blank such as \t at the end of an item survives, since chopBlanks stops
            // at keepFrom.
            keepFrom = items.back().size();
        } else if (c == '"') {
            ++at;
            quoted = true;
            inQuotes = !inQuotes;
            // After a closing quote, blanks up to the next comma or end are skipped rather than
            // taken as text.
            if (!inQuotes)
                skipBlanks();
        } else if (c == ',' && !inQuotes) {
            // The current item loses its trailing plain blanks before the next one starts: "1 , 5"
            // gives items "1" and "5".
            chopBlanks();
            items.emplace_back();
            quoted = false;
            ++at;
            skipBlanks();
        } else {
            // A plain run reaches the next backslash, quote, comma or ';'. The search starts after
            // the current character because a ',' or ';' inside quotes lands here and belongs to
            // the run.
            const std::size_t end = std::min(field.find_first_of("\\\",;", at + 1), field.size());
            appendUtf16(items.back(), field.substr(at, end - at));
            at = end;
        }
    }
    chopBlanks();
    return items;
}

// A single text after its escapes, as its "@" form makes it; nothing for a
// value of another type.
std::optional<std::u16string_view> typedText(std::u16string_view text)
{
    if (!text.starts_with(u'@'))
        return text;
    if (text.starts_with(u"@@"))
        return text.substr(1);
    if (text == u"@ByteArray()")
        return std::u16string_view();
    // Only forms ending with ')' are typed; "@String(ab" stays as written, '@' included.
    const bool bracketed = text.ends_with(u')');
    if (bracketed && text.starts_with(u"@String("))
        return text.substr(8, text.size() - 9);
    std::size_t letters = 1;
    // OR-ing with 0x20 folds ASCII capitals to small letters: in "@Rect(1 2)" letters reaches 5,
    // where '(' stands, so nothing.
    while (letters < text.size() && ((text[letters] | 0x20) >= u'a' && (text[letters] | 0x20) <= u'z'))
        ++letters;
    if (bracketed && letters > 1 && letters < text.size() && text[letters] == u'(')
        return std::nullopt;
    return text;
}

} // namespace

std::string legacyName(std::string_view rawName)
{
    std::u16string raw;
    appendUtf16(raw, rawName);
    std::u16string name;
    for (std::size_t i = 0; i < raw.size();) {
        // "%U" asks for four hex digits after the U, otherwise two follow the '%': "%B0" gives
        // U+00B0, "%UFEFF" U+FEFF.
        const std::size_t digits = i + 1 < raw.size() && raw[i + 1] == u'U' ? 4 : 2;
        const std::size_t from = i + 1 + (digits == 4 ? 1 : 0);
        unsigned unit = 0;
        std::size_t n = 0;
        for (; raw[i] == u'%' && n < digits && from + n < raw.size() && digitValue(raw[from + n], 16) >= 0; ++n)
            unit = unit * 16 + static_cast<unsigned>(digitValue(raw[from + n], 16));
        // Short of the full count of digits, only the '%' is copied and reading goes on at the
        // next character.
        if (n == digits) {
            // A four-digit escape may give half a surrogate pair; utf8Of joins two adjacent halves
            // and turns a lone one into U+FFFD.
            name += static_cast<char16_t>(unit);
            i = from + n;
        } else {
            name += raw[i++];
        }
    }
    return utf8Of(name);
}

std::string escapedName(std::string_view name)
{
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    std::string escaped;
    std::size_t i = 0;
    // A leading byte order mark gets the escape that legacyName reads back as U+FEFF, and the byte
    // loop starts after it.
    if (name.starts_with(byteOrderMark)) {
        escaped = "%UFEFF";
        i = byteOrderMark.size();
    }
    for (; i < name.size(); ++i) {
        // The tests work per byte: bytes of a multi-byte UTF-8 character never match and are
        // copied unchanged.
        const auto c = static_cast<unsigned char>(name[i]);
        const bool badAnywhere = std::string_view("%=\r\n").find(name[i]) != std::string_view::npos;
        const bool badFirst = i == 0 && std::string_view(" \t[;#").find(name[i]) != std::string_view::npos;
        const bool badLast = i + 1 == name.size() && isBlank(c);
        if (badAnywhere || badFirst || badLast) {
            escaped += '%';
            // Two upper-case hex digits of the byte: '=' (0x3D) gives "%3D".
            escaped += hexDigits[c >> 4];
            escaped += hexDigits[c & 0xF];
        } else {
            escaped += name[i];
        }
    }
    return escaped;
}

std::optional<std::string> legacyText(std::string_view field)
{
    const std::vector<std::u16string> items = itemsOf(field);
    // Only a single item may carry a type. A list with any single-'@' item is not a text.
    if (items.size() == 1) {
        const std::optional<std::u16string_view> text = typedText(items.front());
        return text ? std::optional(utf8Of(text->substr(0, text->find(u'\0')))) : std::nullopt;
    }
    std::u16string joined;
    for (const std::u16string &item : items) {
        if (item.starts_with(u'@') && !item.starts_with(u"@@"))
            return std::nullopt;
        if (&item != &items.front())
            joined += u',';
        // Items starting "@@" lose one '@': "@@a, b" reads as "@a,b".
        joined += std::u16string_view(item).substr(item.starts_with(u'@') ? 1 : 0);
    }
    return utf8Of(std::u16string_view(joined).substr(0, joined.find(u'\0')));
}

std::optional<std::string> quotedText(std::string_view text)
{
    // A byte that is not UTF-8 would read back as U+FFFD, so no form is given.
    if (!isValidUtf8(text))
        return std::nullopt;
    // The extra '@' makes typedText read "@@" back as one '@' rather than as a type.
    std::string field = text.starts_with('@') ? "\"@" : "\"";
    for (char c : text) {
        switch (c) {
        case '\\': field += "\\\\"; break;
        case '"': field += "\\\""; break;
        case '\n': field += "\\n"; break;
        case '\r': field += "\\r"; break;
        // Tabs, commas and ';' are kept as they are, being inside quotes.
        default: field += c; break;
        }
    }
    return field + '"';
}

bool isValidUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = decodeAt(text, at).length;
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

} // namespace tarvel
