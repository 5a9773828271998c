/*
 * Turns each extended operation in a test into an Outcome. outcomeOf and intOutcomeOf run a
 * callable and return its result, converting the float exceptions they catch into a Fault with
 * zeroed bits. Expected outcomes are built with value, integer and the fault constants, and
 * operands with bits and the named encodings. The defaulted equality compares fault and bits field
 * by field. The PrintTo overloads, found by GoogleTest through argument-dependent lookup, print a
 * failing outcome as its hex bits or the exception's name.
 */
#pragma once

// What the extended operations give, as comparable values: the bits of a
// result or the fault raised, printed in hexadecimal by GoogleTest.

#include "Extended.h"
#include "FloatError.h"

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

namespace tarvel::testsupport {

enum class Fault { None, InvalidOperation, ZeroDivide, Overflow };

// A faulting Outcome keeps signExponent and significand at 0, so two fault outcomes compare equal
// exactly when their kinds do.
struct Outcome {
    Fault fault = Fault::None;
    std::uint16_t signExponent = 0;
    std::uint64_t significand = 0;

    friend bool operator==(const Outcome &, const Outcome &) = default;
};

struct IntOutcome {
    Fault fault = Fault::None;
    std::int64_t value = 0;

    friend bool operator==(const IntOutcome &, const IntOutcome &) = default;
};

constexpr Outcome value(std::uint16_t signExponent, std::uint64_t significand)
{
    return {Fault::None, signExponent, significand};
}
constexpr Outcome invalid{Fault::InvalidOperation, 0, 0};
constexpr Outcome zeroDivide{Fault::ZeroDivide, 0, 0};
constexpr Outcome overflow{Fault::Overflow, 0, 0};
constexpr IntOutcome integer(std::int64_t v) { return {Fault::None, v}; }
constexpr IntOutcome invalidInteger{Fault::InvalidOperation, 0};

constexpr Extended bits(std::uint16_t signExponent, std::uint64_t significand)
{
    return Extended::fromBits(signExponent, significand);
}

// Runs an operation and records its result or the fault it raised.
template <typename Operation>
Outcome outcomeOf(Operation operation)
{
    try {
        const Extended z = operation();
        return value(z.signExponent(), z.significand());
    } catch (const FloatInvalidOperation &) {
        return invalid;
    } catch (const FloatZeroDivide &) {
        return zeroDivide;
    } catch (const FloatOverflow &) {
        return overflow;
    }
}

// Only the invalid-operation exception is caught here; any other exception leaves the test, and
// GoogleTest reports it as unexpected.
template <typename Operation>
IntOutcome intOutcomeOf(Operation operation)
{
    try {
        return integer(operation());
    } catch (const FloatInvalidOperation &) {
        return invalidInteger;
    }
}

inline const char *faultName(Fault fault)
{
    switch (fault) {
    case Fault::None: return "none";
    case Fault::InvalidOperation: return "FloatInvalidOperation";
    case Fault::ZeroDivide: return "FloatZeroDivide";
    case Fault::Overflow: return "FloatOverflow";
    }
    return "?";
}

inline std::string hexBits(std::uint16_t signExponent, std::uint64_t significand)
{
    // "XXXX:" and 16 hex digits take 21 characters plus the terminator, which fits in the 32-byte
    // buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%04X:%016llX", static_cast<unsigned>(signExponent),
                  static_cast<unsigned long long>(significand));
    return text;
}

inline std::string hexBits(Extended x) { return hexBits(x.signExponent(), x.significand()); }

inline void PrintTo(const Outcome &outcome, std::ostream *out)
{
    if (outcome.fault == Fault::None)
        *out << hexBits(outcome.signExponent, outcome.significand);
    else
        *out << faultName(outcome.fault);
}

inline void PrintTo(const IntOutcome &outcome, std::ostream *out)
{
    if (outcome.fault == Fault::None)
        *out << outcome.value;
    else
        *out << faultName(outcome.fault);
}

// Encodings used throughout the tables.
constexpr std::uint64_t top = Extended::integerBit;
constexpr std::uint64_t allOnes = ~std::uint64_t{0};
constexpr Extended plusZero = bits(0x0000, 0);
constexpr Extended minusZero = bits(0x8000, 0);
constexpr Extended one = bits(0x3FFF, top);
constexpr Extended minusOne = bits(0xBFFF, top);
constexpr Extended two = bits(0x4000, top);
constexpr Extended half = bits(0x3FFE, top);
constexpr Extended maxFinite = bits(0x7FFE, allOnes);
constexpr Extended minNormal = bits(0x0001, top);
constexpr Extended maxDenormal = bits(0x0000, top - 1);
constexpr Extended minDenormal = bits(0x0000, 1);
constexpr Extended pseudoDenormal = bits(0x0000, top); // same value as minNormal
constexpr Extended plusInfinity = bits(0x7FFF, top);
constexpr Extended minusInfinity = bits(0xFFFF, top);
constexpr Extended quietNaN = bits(0x7FFF, 0xC000000000000000);
// Integer bit set, bit 62 clear and a nonzero fraction.
constexpr Extended signallingNaN = bits(0x7FFF, 0xA000000000000000);
// Nonzero exponent field with the integer bit clear, an encoding the arithmetic rejects as
// invalid.
constexpr Extended unnormal = bits(0x3FFF, 0x4000000000000000);
// Top exponent with every significand bit clear, the integer bit included.
constexpr Extended pseudoInfinity = bits(0x7FFF, 0);
// Top exponent, integer bit clear, nonzero fraction.
constexpr Extended pseudoNaN = bits(0x7FFF, 0x4000000000000001);

} // namespace tarvel::testsupport
