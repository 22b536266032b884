# Shared part of the mingw-w64 toolchain files: they set TESSAR_MINGW_ARCH and include this.
# The -posix compiler flavour is the one with std::thread and std::mutex; the plain names point at
# the -win32 flavour.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${TESSAR_MINGW_ARCH})

set(TESSAR_MINGW_TRIPLE ${TESSAR_MINGW_ARCH}-w64-mingw32)
set(CMAKE_C_COMPILER ${TESSAR_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TESSAR_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TESSAR_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TESSAR_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained .exe: no libstdc++, libgcc or winpthread DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# The static C++ runtime brings its debug sections along, and the linker writes a COFF symbol
# table: a release program is linked stripped of both.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
