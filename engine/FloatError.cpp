/*
 * Maps each fault kind to its exception type and throws it. The messages carry the French texts
 * the user sees.
 */
#include "FloatError.h"

namespace tarvel {

FloatOverflow::FloatOverflow() : FloatError("Débordement flottant") {}
FloatInvalidOperation::FloatInvalidOperation() : FloatError("Opération flottante incorrecte") {}
FloatZeroDivide::FloatZeroDivide() : FloatError("Division de flottant par zéro") {}

void raiseFloatFault(FloatFault fault)
{
    switch (fault) {
    case FloatFault::Overflow: throw FloatOverflow();
    case FloatFault::InvalidOperation: throw FloatInvalidOperation();
    case FloatFault::ZeroDivide: throw FloatZeroDivide();
    }
    // Reached only for a value outside the three enumerators, so the function never returns.
    throw FloatInvalidOperation();
}

} // namespace tarvel
