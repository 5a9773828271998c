#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

// A property that does not hold: print it and stop, so libFuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                                        \
    do {                                                                                             \
        if (!(condition)) {                                                                          \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                            \
        }                                                                                            \
    } while (false)

namespace fuzz {

// "     0.00", "-12.30", "1000000.00": blanks up to 9 characters, then an
// optional "-", digits, ".", exactly two digits, and no blank inside.
inline bool isMoneyText(std::string_view text)
{
    if (text.size() < 9)
        return false;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i > 0 && text.size() != 9)
        return false; // padding only up to nine characters
    if (i < text.size() && text[i] == '-')
        ++i;
    const std::size_t digitsStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (i == digitsStart || i + 3 != text.size() || text[i] != '.')
        return false;
    return text[i + 1] >= '0' && text[i + 1] <= '9' && text[i + 2] >= '0' && text[i + 2] <= '9';
}

} // namespace fuzz
