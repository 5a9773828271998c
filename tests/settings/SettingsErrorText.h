#pragma once

#include "SettingsError.h"

#include <string>

namespace tarvel {

// Runs op and returns the text of the SettingsError it throws, or a note
// that it threw none.
template <typename Op>
std::string errorText(Op op)
{
    try {
        op();
    } catch (const SettingsError &e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace tarvel
