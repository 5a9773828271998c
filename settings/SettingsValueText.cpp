/*
 * Converts between a value's stored field and its text. A field is taken verbatim unless its name
 * is escaped or it starts with '"' or '@'. Such a field loses its trailing comment in
 * withoutComment, and EscapedField then reads its quotes, backslash escapes and list commas.
 * valueTextField goes the other way, writing verbatim where that reads back the same and otherwise
 * one quoted, escaped string.
 */
#include "SettingsValueText.h"

#include "HexDigit.h"
#include "TypedValue.h"
#include "Utf16Text.h"

#include <vector>

namespace tarvel {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

int octalDigitValue(char c)
{
    return c >= '0' && c <= '7' ? c - '0' : -1;
}

// The field up to a ";" outside double quotes, which starts a comment.
std::string_view withoutComment(std::string_view field)
{
    bool inQuotes = false;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A backslash skips the next byte, so an escaped ';' or '"' neither ends the field nor
        // toggles quoting: "a;b" ;x keeps "a;b" with its quotes.
        if (field[i] == '\\')
            ++i;
        else if (field[i] == '"')
            inQuotes = !inQuotes;
        else if (field[i] == ';' && !inQuotes)
            return field.substr(0, i);
    }
    return field;
}

char16_t simpleEscape(char c)
{
    switch (c) {
    case 'a': return u'\a';
    case 'b': return u'\b';
    case 'f': return u'\f';
    case 'n': return u'\n';
    case 'r': return u'\r';
    case 't': return u'\t';
    case 'v': return u'\v';
    case '"': return u'"';
    case '?': return u'?';
    case '\'': return u'\'';
    case '\\': return u'\\';
    // 0 means no simple escape; no mapped character is 0, so the caller tests the result as a
    // flag.
    default: return 0;
    }
}

// The escaped form read into its items: one text, or the items of a list.
class EscapedField {
public:
    explicit EscapedField(std::string_view field) : field_(field) {}

    // The single text, or the items when the field is a list.
    void read()
    {
        skipBlanks();
        while (at_ < field_.size()) {
            const char c = field_[at_];
            if (c == '\\')
                escape();
            else if (c == '"')
                quote();
            else if (c == ',' && !inQuotes_)
                nextItem();
            else
                plainRun();
        }
        // An item that held any quote keeps its trailing blanks; otherwise blanks past keepFrom_
        // are dropped.
        if (!currentQuoted_)
            chopTrailingBlanks();
        if (isList_)
            items_.push_back(std::move(current_));
    }

    bool isList() const { return isList_; }
    const std::u16string &text() const { return current_; }
    const std::vector<std::u16string> &items() const { return items_; }

private:
    void skipBlanks()
    {
        while (at_ < field_.size() && isBlank(field_[at_]))
            ++at_;
        keepFrom_ = current_.size();
    }

    // Blanks after the last quote or escape of an item are dropped.
    void chopTrailingBlanks()
    {
        while (current_.size() > keepFrom_ && (current_.back() == u' ' || current_.back() == u'\t'))
            current_.pop_back();
    }

    // Blanks before an escape are kept, even at the end of the field.
    void escape()
    {
        // An unknown escape such as "\q", or "\x" without a hex digit, consumes its characters and
        // adds nothing, as does a backslash ending the field.
        ++at_;
        if (at_ < field_.size()) {
            const char c = field_[at_++];
            if (const char16_t simple = simpleEscape(c))
                current_ += simple;
            else if (c == 'x' && digitHere(16) >= 0)
                current_ += digits(16, 0);
            else if (octalDigitValue(c) >= 0)
                current_ += digits(8, static_cast<char16_t>(octalDigitValue(c)));
        }
        keepFrom_ = current_.size();
    }

    // The value of the digit of base 16 or 8 here, or -1.
    int digitHere(int base) const
    {
        if (at_ >= field_.size())
            return -1;
        const char c = field_[at_];
        return base == 16 ? hexDigitValue(static_cast<unsigned char>(c)) : octalDigitValue(c);
    }

    // The code unit of the digits from here on, kept to 16 bits.
    char16_t digits(int base, char16_t value)
    {
        // There is no limit on the number of digits, and the value wraps at 16 bits: "\x10041"
        // gives 0x0041.
        for (int digit; (digit = digitHere(base)) >= 0; ++at_)
            value = static_cast<char16_t>(value * base + digit);
        return value;
    }

    void quote()
    {
        ++at_;
        currentQuoted_ = true;
        inQuotes_ = !inQuotes_;
        // Blanks right after a closing quote are skipped. skipBlanks moves keepFrom_ past the
        // quoted part, so blanks inside the quotes survive.
        if (!inQuotes_)
            skipBlanks();
    }

    void nextItem()
    {
        if (!currentQuoted_)
            chopTrailingBlanks();
        // The first unquoted comma makes the field a list: "a, b" gives "a" and "b", and "a,"
        // gives "a" and an empty item.
        if (!isList_) {
            isList_ = true;
            items_.clear();
        }
        items_.push_back(std::move(current_));
        current_.clear();
        currentQuoted_ = false;
        ++at_;
        skipBlanks();
    }

    // Bytes up to the next backslash, quote or comma, as UTF-8.
    void plainRun()
    {
        // The run starts one past at_, so a comma inside quotes, which read sends here, is taken
        // as text.
        std::size_t end = at_ + 1;
        while (end < field_.size() && field_[end] != '\\' && field_[end] != '"' && field_[end] != ',')
            ++end;
        current_ += utf16FromUtf8(field_.substr(at_, end - at_));
        at_ = end;
    }

    std::string_view field_;
    std::size_t at_ = 0;
    std::u16string current_;
    std::size_t keepFrom_ = 0;
    bool inQuotes_ = false;
    bool currentQuoted_ = false;
    bool isList_ = false;
    std::vector<std::u16string> items_;
};

bool startsEscapedForm(std::string_view field)
{
    return !field.empty() && (field.front() == '"' || field.front() == '@');
}

} // namespace

StoredValue readValueText(std::string_view field, bool nameIsEscaped)
{
    // The plain path keeps a ';' and whatever follows it, and stops at the first zero byte.
    if (!nameIsEscaped && !startsEscapedForm(field))
        return {StoredValue::Kind::Text, std::string(field.substr(0, field.find('\0')))};
    EscapedField escaped(withoutComment(field));
    escaped.read();
    return escaped.isList() ? typedListValue(escaped.items()) : typedValue(escaped.text());
}

std::optional<std::string> valueTextField(std::string_view text, bool nameIsEscaped)
{
    const bool holdsLineBreak = text.find_first_of("\r\n") != std::string_view::npos;
    if (!nameIsEscaped && !holdsLineBreak && !startsEscapedForm(text))
        return std::string(text);
    // The escaped form is read back through utf16FromUtf8, which needs valid UTF-8.
    if (!isValidUtf8(text))
        return std::nullopt;
    std::string field = "\"";
    // A leading '@' is written twice, so "@x" becomes "@@x" inside the quotes.
    if (text.starts_with('@'))
        field += '@';
    // ';' and blanks need no escape. withoutComment ignores ';' inside quotes, and a quoted item
    // keeps its end blanks.
    for (char c : text) {
        switch (c) {
        case '\\': field += "\\\\"; break;
        case '"': field += "\\\""; break;
        case '\n': field += "\\n"; break;
        case '\r': field += "\\r"; break;
        default: field += c; break;
        }
    }
    field += '"';
    return field;
}

} // namespace tarvel
