# Linux ARM64 with Debian's g++-aarch64-linux-gnu, the tests run under
# qemu-user with the cross C library of libc6-arm64-cross:
#   cmake -S . -B build-arm64 -G Ninja -DTARVEL_BUILD_UI=OFF \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake
#   ctest --test-dir build-arm64
# There long double is the 128-bit IEEE format: no hardware extended type.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(TARVEL_ARM64_TRIPLET aarch64-linux-gnu)

set(CMAKE_C_COMPILER ${TARVEL_ARM64_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${TARVEL_ARM64_TRIPLET}-g++)

set(TARVEL_ARM64_SYSROOT /usr/${TARVEL_ARM64_TRIPLET} CACHE PATH
    "Root of the ARM64 C library, for qemu's dynamic loader")

set(CMAKE_FIND_ROOT_PATH ${TARVEL_ARM64_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(TARVEL_QEMU_AARCH64 NAMES qemu-aarch64 qemu-aarch64-static
             DOC "qemu-user emulator that runs the cross-built tests" REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TARVEL_QEMU_AARCH64} -L ${TARVEL_ARM64_SYSROOT})
