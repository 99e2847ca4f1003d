# GoogleTest for the cross build, compiled from Debian's sources (the packaged
# libraries are built for the host). Static; its targets come with the names
# that find_package(GTest) gives on Linux (GTest::gtest_main and so on), so
# one test CMake file serves both builds.
set(QLOOKUP_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources for the cross build")
set(INSTALL_GTEST OFF CACHE BOOL "Install GoogleTest with QLookup")
set(BUILD_SHARED_LIBS OFF)
add_subdirectory(${QLOOKUP_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
include(GoogleTest)
