#pragma once

#include <string>
#include <string_view>

namespace tarvel {

// Appends text as a JSON string: quotes, backslashes and control characters
// escaped, other characters as UTF-8 (not escaped). Bytes that are not valid
// UTF-8 become U+FFFD, so the output is always valid JSON.
void appendJsonString(std::string &out, std::string_view text);

} // namespace tarvel
