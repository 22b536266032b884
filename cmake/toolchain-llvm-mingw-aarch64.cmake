# Windows ARM64 with clang-16, lld-16 and libc++ (static).
#
# Debian packages no C or C++ runtime for aarch64-w64-mingw32, so scripts/setup.sh builds one from
# Debian's source packages mingw-w64 (headers, CRT, import libraries) and llvm-toolchain-16
# (compiler-rt builtins, libunwind, libc++abi, libc++) into
# ${XDG_CACHE_HOME:-~/.cache}/tessarine/mingw-arm64:
#   aarch64-w64-mingw32/include, lib   the sysroot clang's MinGW driver looks into
#   clang/                             a clang resource folder: clang-16's own headers (a link)
#                                      and the builtins library for this target
# TESSAR_MINGW_ARM64_DIR (cache variable or environment variable) points at another such folder.
# scripts/setup.sh also builds the runtime with this file, before the runtime exists: it then sets
# CMAKE_C_COMPILER_WORKS and CMAKE_CXX_COMPILER_WORKS.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ARM64)
set(TESSAR_MINGW_TRIPLE aarch64-w64-mingw32)

if(NOT TESSAR_MINGW_ARM64_DIR)
    if(DEFINED ENV{TESSAR_MINGW_ARM64_DIR} AND NOT "$ENV{TESSAR_MINGW_ARM64_DIR}" STREQUAL "")
        set(TESSAR_MINGW_ARM64_DIR "$ENV{TESSAR_MINGW_ARM64_DIR}")
    elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
        set(TESSAR_MINGW_ARM64_DIR "$ENV{XDG_CACHE_HOME}/tessarine/mingw-arm64")
    else()
        set(TESSAR_MINGW_ARM64_DIR "$ENV{HOME}/.cache/tessarine/mingw-arm64")
    endif()
endif()
set(TESSAR_MINGW_ARM64_DIR "${TESSAR_MINGW_ARM64_DIR}" CACHE PATH
    "The aarch64-w64-mingw32 runtime that scripts/setup.sh builds")
# try_compile projects read the toolchain file again: hand them the folder.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TESSAR_MINGW_ARM64_DIR)

# From LLVM 16's own folder, not through /usr/bin: clang looks for ld.lld beside the path it was
# started by, and /usr/bin/ld.lld may belong to another LLVM version.
set(TESSAR_LLVM_BIN /usr/lib/llvm-16/bin)
set(CMAKE_C_COMPILER ${TESSAR_LLVM_BIN}/clang)
set(CMAKE_CXX_COMPILER ${TESSAR_LLVM_BIN}/clang++)
set(CMAKE_C_COMPILER_TARGET ${TESSAR_MINGW_TRIPLE})
set(CMAKE_CXX_COMPILER_TARGET ${TESSAR_MINGW_TRIPLE})
# compiler-rt's and the CRT's assembly files
set(CMAKE_ASM_COMPILER_TARGET ${TESSAR_MINGW_TRIPLE})
set(CMAKE_AR ${TESSAR_LLVM_BIN}/llvm-ar)
set(CMAKE_RANLIB ${TESSAR_LLVM_BIN}/llvm-ranlib)
# windres syntax; it preprocesses the script with the clang beside it. The target sets the machine
# of the object it writes.
set(CMAKE_RC_COMPILER ${TESSAR_LLVM_BIN}/llvm-windres)
set(CMAKE_RC_FLAGS_INIT "--target=${TESSAR_MINGW_TRIPLE}")

set(CMAKE_SYSROOT "${TESSAR_MINGW_ARM64_DIR}")
set(CMAKE_FIND_ROOT_PATH "${TESSAR_MINGW_ARM64_DIR}/${TESSAR_MINGW_TRIPLE}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# compiler-rt instead of libgcc, libunwind instead of libgcc_eh, libc++ instead of libstdc++, lld.
set(_tessar_runtime_flags "-resource-dir=${TESSAR_MINGW_ARM64_DIR}/clang")
set(CMAKE_C_FLAGS_INIT "${_tessar_runtime_flags}")
set(CMAKE_ASM_FLAGS_INIT "${_tessar_runtime_flags}")
set(CMAKE_CXX_FLAGS_INIT "${_tessar_runtime_flags} -stdlib=libc++")
# One self-contained .exe: no libc++, libunwind or threading DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld -rtlib=compiler-rt -unwindlib=libunwind -static")
# The static C++ runtime brings its debug sections along, and the linker writes a COFF symbol
# table: a release program is linked stripped of both.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
