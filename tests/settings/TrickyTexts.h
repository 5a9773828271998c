/*
 * Builds a fresh list on each call of named texts that INI syntax would otherwise turn into
 * something else: blanks, the empty text, commas, semicolons, quotes, backslashes, percent and
 * at-sign forms, section and comment look-alikes, non-ASCII bytes, control characters, and one
 * very long text.
 */
#pragma once

#include <string>
#include <vector>

// Texts that the INI syntax would make something else of if they were written
// as they stand: each must read back exactly as it was written.
struct TrickyText {
    // A short name of the hazard, meant to tell the cases apart.
    const char *what;
    // A std::string rather than a literal pointer, so it can also hold a text built at run time,
    // such as the long one.
    std::string text;
};

inline std::vector<TrickyText> trickyTexts()
{
    // The "long" entry is built as 5000 copies of '7'.
    return {
        {"leading blanks", "    20.60"},
        {"trailing blank", "19.6 "},
        {"blanks only", "   "},
        {"empty", ""},
        {"zero", "0"},
        {"blank zero", " 0"},
        {"negative", "-8"},
        {"comma", "12,5"},
        {"commas", "1,2,3"},
        {"comma blank", "a, b"},
        {"trailing comma", "1,"},
        {"semicolon", "a;b"},
        {"leading semicolon", "; not a comment"},
        {"equals", "a=b"},
        {"quote", "a\"b"},
        {"quoted", "\"20.60\""},
        {"lone quote", "\""},
        {"backslash", "x\\y"},
        {"path", "C:\\Temp\\new"},
        {"trailing backslash", "ends\\"},
        {"escape look-alike", "\\x41\\n"},
        {"percent", "50%"},
        {"percent escape look-alike", "%20%U00E9"},
        {"at", "@abc"},
        {"double at", "@@"},
        {"variant look-alike", "@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)"},
        {"byte array look-alike", "@ByteArray(abc)"},
        {"invalid look-alike", "@Invalid()"},
        {"section look-alike", "[x]"},
        {"hash", "#comment"},
        {"accents", "\xC3\xA9\xC3\xA0\xC3\xA7\xE2\x82\xAC\xC2\xB0\xC3\xBF \xC5\x92\xC5\x93\xC4\x80"},
        {"degree sign", "n\xC2\xB0" "3"},
        {"outside the basic plane", "\xF0\x9F\x98\x80"},
        {"tab", "a\tb"},
        {"newline", "line\nbreak"},
        {"carriage return", "cr\rhere"},
        {"control characters", "\x01\x1F\x7F"},
        {"long", std::string(5000, '7')},
    };
}
