# Windows x86-64 with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix), the
# tests run under Wine:
#   cmake -S . -B build-mingw -G Ninja -DTARVEL_BUILD_UI=OFF \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake
#   ctest --test-dir build-mingw
# Wine takes its prefix from WINEPREFIX (~/.wine if unset, created on first
# use); WINEDEBUG=-all keeps its diagnostics off the test output.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TARVEL_MINGW_TRIPLET x86_64-w64-mingw32)

# The posix thread model: std::thread and std::mutex, which GoogleTest uses.
set(CMAKE_C_COMPILER ${TARVEL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARVEL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TARVEL_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TARVEL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libgcc, libstdc++ and winpthread linked in: each .exe runs alone, with no
# MinGW DLL to put on Wine's path.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Debian installs the 64-bit loader as /usr/lib/wine/wine64, off the PATH
# unless the "wine" package is there too.
find_program(TARVEL_WINE64 NAMES wine64 wine PATHS /usr/lib/wine
             DOC "Wine loader that runs the cross-built tests" REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TARVEL_WINE64})
