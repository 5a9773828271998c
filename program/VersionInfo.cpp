/*
 * Sets the version to the text stamped in by the build, leaving the caller's value as it was when
 * that text is empty.
 */
#include "VersionInfo.h"

#include <string_view>

#ifndef TARVEL_FILE_VERSION
#error "TARVEL_FILE_VERSION must be defined by the build (CMake's project version)"
#endif

namespace tarvel {

namespace {

constexpr std::string_view stampedFileVersion = TARVEL_FILE_VERSION;

} // namespace

void GetVersion(std::string &version)
{
    if (!stampedFileVersion.empty())
        version = stampedFileVersion;
}

} // namespace tarvel
