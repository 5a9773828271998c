# Debian's build flags as CMake options (sourced, not run): what Debian's own
# packages are built with (PIE, full RELRO, immediate binding, fortified libc
# calls, stack protector). The package and the main test build share them, so
# that the package's compilations are the test build's, found in ccache.
# Sets debian_build_options; needs $root, the checkout (dpkg-buildflags maps
# the current folder out of the debugging paths).

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
debian_flags() { (cd "$root" && dpkg-buildflags --get "$1"); }
debian_build_options=(
    -DCMAKE_CXX_FLAGS="$(debian_flags CPPFLAGS) $(debian_flags CXXFLAGS)"
    -DCMAKE_EXE_LINKER_FLAGS="$(debian_flags LDFLAGS)"
    -DCMAKE_MODULE_LINKER_FLAGS="$(debian_flags LDFLAGS)"
)
