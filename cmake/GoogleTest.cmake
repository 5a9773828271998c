# GoogleTest for the tests: the installed package on the build machine; for a
# cross build, whose target has no GoogleTest package, built here from the
# sources that Debian's "googletest" package installs. Either way the tests
# link GTest::gtest and GTest::gtest_main.

if(NOT CMAKE_CROSSCOMPILING)
    find_package(GTest REQUIRED)
    return()
endif()

set(TARVEL_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH
    "GoogleTest sources, built for the target when cross compiling")
if(NOT EXISTS ${TARVEL_GOOGLETEST_SOURCE_DIR}/googletest/CMakeLists.txt)
    message(FATAL_ERROR "No GoogleTest sources in ${TARVEL_GOOGLETEST_SOURCE_DIR}: "
                        "install Debian's googletest package or set TARVEL_GOOGLETEST_SOURCE_DIR")
endif()

# The tests use GoogleTest alone; nothing of it is installed with Tarvel.
set(BUILD_GMOCK OFF CACHE BOOL "Build GoogleMock with GoogleTest" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "Install GoogleTest" FORCE)

# SYSTEM: its headers bring none of our warnings into the tests.
add_subdirectory(${TARVEL_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

# GoogleTest 1.11 and later name these itself; older sources do not.
if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
endif()
if(NOT TARGET GTest::gtest_main)
    add_library(GTest::gtest_main ALIAS gtest_main)
endif()
