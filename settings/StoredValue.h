#pragma once

#include <string>

namespace tarvel {

// What one value of the settings file holds, as the store reads it.
struct StoredValue {
    enum class Kind {
        Text,       // a text, in `text`, up to its first zero character
        WrongType,  // data of another type: a number, bytes, a rectangle...
        Unreadable, // present, but nothing can be decoded from it
    };
    Kind kind = Kind::Text;
    std::string text;

    bool operator==(const StoredValue &) const = default;
};

} // namespace tarvel
