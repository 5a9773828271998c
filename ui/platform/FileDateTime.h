#pragma once

#include <QDateTime>

class QString;

namespace tarvel {

// The last-modification time of the file at `path`, in local time and at the
// two-second resolution of the old DOS date form that the build date has
// always been read through: the seconds are rounded down to even and the
// milliseconds dropped (14:05:23.900 gives 14:05:22).
//
// A file that cannot be opened for reading gives 1 January 1980, 00:00:00,
// the first moment that form can hold; so does a time that form cannot hold
// at all (before 1980, after 2107).
QDateTime fileDateTime(const QString &path);

} // namespace tarvel
