#pragma once

#include <string>

namespace tarvel {

// The program's file version, as the about box shows it after
// "Construction interne v": sets `version` to it ("1.2.1.3" for this
// release), or leaves `version` as the caller set it when the program
// carries none. On Windows it is the "FileVersion" string of the first
// translation of the executable's own version resource, read through the
// version API (see readFileVersionFromBlock in VersionBlock.h); elsewhere the
// build stamps CMake's project version into the program, so the version is
// always found there.
void GetVersion(std::string &version);

} // namespace tarvel
