# Cross-builds for 64-bit Windows with Debian's mingw-w64 and runs what it
# builds (tests, try_run) under Wine.
#   cmake -S . -B build-windows -G Ninja --toolchain cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The -posix variants, because the win32-thread ones have no std::thread or
# std::mutex.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Libraries and headers from the mingw sysroot only; build tools from the host.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained .exe: no libstdc++, libgcc or winpthread DLLs to ship or
# to find at run time.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# The Wine prefix lives in the build tree, so a build never touches ~/.wine;
# QLOOKUP_WINE_PREFIX in the environment overrides it at run time.
get_filename_component(_qlookup_with_wine ${CMAKE_CURRENT_LIST_DIR}/../tests/support/with_wine ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${_qlookup_with_wine} --again-if-silent --prefix ${CMAKE_BINARY_DIR}/wine-prefix)
