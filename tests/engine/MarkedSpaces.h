#pragma once

#include <string>

// The two spaces of French figures written visibly in expected texts: "_"
// for U+202F between groups of three digits, "~" for U+00A0 before a unit.
inline std::string marked(const std::string &text)
{
    std::string out;
    for (char c : text) {
        if (c == '_')
            out += "\u202F";
        else if (c == '~')
            out += "\u00A0";
        else
            out += c;
    }
    return out;
}
