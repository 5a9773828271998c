#pragma once

#include <stdexcept>

namespace tarvel {

// The arithmetic faults that end a handler. Their texts are the ones the
// user sees, without the full stop that the error report appends.
class FloatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A result beyond the range of its format: "Débordement flottant".
class FloatOverflow : public FloatError {
public:
    FloatOverflow();
};

// An operation without a meaningful result, such as a conversion to an
// integer that does not fit: "Opération flottante incorrecte".
class FloatInvalidOperation : public FloatError {
public:
    FloatInvalidOperation();
};

// A finite non-zero value divided by zero: "Division de flottant par zéro".
class FloatZeroDivide : public FloatError {
public:
    FloatZeroDivide();
};

enum class FloatFault { Overflow, InvalidOperation, ZeroDivide };

// The one place where the engine raises an arithmetic fault.
[[noreturn]] void raiseFloatFault(FloatFault fault);

} // namespace tarvel
