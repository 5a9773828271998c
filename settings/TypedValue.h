#pragma once

#include "StoredValue.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarvel {

// The typed forms of the settings file, as earlier versions (and other
// programs) wrote them: a value, once its quotes and escapes are undone,
// that starts with "@" may carry a type.
//   "@@abc"            -> Text "@abc" (a text that starts with "@")
//   "@ByteArray()"     -> Text "" (no data reads as the empty text)
//   "@String(a\0b)"    -> Text "a"
//   "@Variant(...)"    -> the data stream of a typed value: a string or a
//                         list of strings is a Text (the list joined with
//                         ","); a number or any other known type WrongType;
//                         no type, or a type that nothing knows, Unreadable
//   "@DateTime(...)", "@ByteArray(ab)", "@Rect(1 2 3 4)", "@Size(1 2)",
//   "@Point(1 2)"      -> WrongType
//   "@Invalid()"       -> Unreadable
//   "@Rect(1 2)", "@abc", "abc" -> Text, as written
// Texts end at their first zero character.
StoredValue typedValue(std::u16string_view text);

// A list of items ("1, 5" is the list "1", "5"): the items joined with ","
// as one Text, each "@@" read as "@"; WrongType when an item starts with a
// single "@".
//   {"1", "5"} -> Text "1,5"     {"@@a", "b"} -> Text "@a,b"     {"@a", "b"} -> WrongType
StoredValue typedListValue(const std::vector<std::u16string> &items);

} // namespace tarvel
