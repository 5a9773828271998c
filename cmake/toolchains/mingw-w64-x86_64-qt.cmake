# The whole program for Windows x86-64, its windows included, with the Qt for
# Windows that scripts/build-qt-windows.sh builds (it prints its folder) and
# Debian's Qt host tools (moc, rcc, uic); tests run under Wine:
#   cmake -S . -B build-windows -G Ninja \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64-qt.cmake \
#         -DTARVEL_WINDOWS_QT="$(scripts/build-qt-windows.sh)"
#   ctest --test-dir build-windows
# scripts/windows-installer.sh does all of this and makes the installer.

include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)

# try_compile projects read this toolchain again and need the folder too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TARVEL_WINDOWS_QT)
if(NOT TARVEL_WINDOWS_QT OR NOT EXISTS "${TARVEL_WINDOWS_QT}/lib/cmake/Qt6/Qt6Config.cmake")
    message(FATAL_ERROR "TARVEL_WINDOWS_QT must name the Qt for Windows that "
                        "scripts/build-qt-windows.sh built (it prints its folder), not '${TARVEL_WINDOWS_QT}'")
endif()

# The Qt folder as a second target root; its packages under lib/cmake, not the
# folder itself, which CMake would re-root onto itself.
list(PREPEND CMAKE_FIND_ROOT_PATH "${TARVEL_WINDOWS_QT}")
list(PREPEND CMAKE_PREFIX_PATH "${TARVEL_WINDOWS_QT}/lib/cmake")
set(QT_HOST_PATH /usr CACHE PATH "Where the Qt host tools (moc, rcc, uic) are")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "The host Qt's CMake packages")

# Qt's DLLs use MinGW's shared C++ runtime; so do the programs that load them,
# so that a process holds one C++ runtime, not two.
set(CMAKE_EXE_LINKER_FLAGS_INIT "")

# Under Wine, the tests find Qt's DLLs and MinGW's runtime DLLs through
# WINEPATH (Windows paths: Wine maps the Linux root to drive Z:). Qt finds its
# plug-ins from the folder of Qt6Core.dll.
set(TARVEL_WINDOWS_DLL_DIRS "${TARVEL_WINDOWS_QT}/bin")
foreach(runtime_dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime_dll}
                    OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${runtime_path}")
        message(FATAL_ERROR "MinGW's ${runtime_dll} not found by ${CMAKE_CXX_COMPILER}")
    endif()
    get_filename_component(runtime_dir "${runtime_path}" DIRECTORY)
    get_filename_component(runtime_dir "${runtime_dir}" REALPATH)
    list(APPEND TARVEL_WINDOWS_DLL_DIRS "${runtime_dir}")
endforeach()
list(REMOVE_DUPLICATES TARVEL_WINDOWS_DLL_DIRS)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_CURRENT_LIST_DIR}/wine-with-dlls.sh ${TARVEL_WINE64} ${TARVEL_WINDOWS_DLL_DIRS} --)
