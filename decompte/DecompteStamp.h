#pragma once

#include "Decompte.h"
#include "RateSet.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tarvel {

// The rates' fingerprint: the first 8 hexadecimal digits, in lower case, of
// the SHA-256 of the nineteen rates' six bytes in the fixed order (Vat 1..5,
// ProportionalDuty 1..5, Fee 1..9), 114 bytes in all, so that a disputed
// figure can be traced to the exact rates that made it.
//   the built-in rates -> "bf71b909"
std::string ratesFingerprint(const RateSet &rates);

// The moment a décompte is dated by when SOURCE_DATE_EPOCH holds a whole
// number of seconds since 1970-01-01 00:00:00 UTC (digits only, up to
// 253402300799, the last second of the year 9999); it is then shown in UTC,
// so that the same input gives the same bytes on every system. Nothing
// otherwise: the décompte is dated by the current local time.
std::optional<std::int64_t> sourceDateEpoch();

// The texts of the moment a décompte is dated by: the date and time
// ("18/03/1998 14:05:22", the date alone at exactly midnight) and the day
// alone ("18/03/1998"), for its "Fait le".
struct DecompteDateTexts {
    std::string dateTime;
    std::string date;
};

// The stamp of a décompte made with these rates: the date and time text
// given, the rates' fingerprint, "Tarvel v1.2a", the internal build, and the
// day's date text given.
DecompteStamp decompteStamp(const RateSet &rates, std::string dateTime, std::string date);

} // namespace tarvel
