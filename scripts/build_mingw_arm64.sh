#!/usr/bin/env bash
# Builds the C and C++ runtime for aarch64-w64-mingw32 with clang-16, the way LLVM-based mingw
# toolchains are made, into one folder that cmake/toolchain-llvm-mingw-aarch64.cmake uses:
#   1. the mingw-w64 headers, then its CRT and import libraries (UCRT as the C library);
#   2. compiler-rt's builtins (clang's libgcc);
#   3. libunwind, libc++abi and libc++, static only, from LLVM's runtimes build (not LLVM itself).
# scripts/setup.sh runs it once with the unpacked source packages mingw-w64 and llvm-toolchain-16.
#
# Usage: scripts/build_mingw_arm64.sh MINGW_W64_SOURCE_TREE LLVM_SOURCE_TREE PREFIX
# Needs clang-16, lld-16, llvm-16, cmake, ninja-build, make. JOBS overrides the parallel job count.
set -euo pipefail

[[ $# -eq 3 ]] || { echo "usage: $0 MINGW_W64_SOURCE_TREE LLVM_SOURCE_TREE PREFIX" >&2; exit 2; }
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mingw_src="$(cd "$1" && pwd)"
llvm_src="$(cd "$2" && pwd)"
mkdir -p "$3"
prefix="$(cd "$3" && pwd)"
jobs="${JOBS:-$(nproc)}"
readonly triple=aarch64-w64-mingw32
sysroot="$prefix/$triple"
toolchain="$root/cmake/toolchain-llvm-mingw-aarch64.cmake"

say() { printf '[mingw-arm64] %s\n' "$*"; }

work="$(mktemp -d "${TMPDIR:-/tmp}/tessar-mingw-arm64.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# LLVM 16's own folder, as in the toolchain file: /usr/bin's unversioned links may be another version.
llvm_bin=/usr/lib/llvm-16/bin

# clang's resource folder, with the builtins library added below: clang-16's own headers by link.
mkdir -p "$prefix/clang/lib/windows"
ln -sfn "$("$llvm_bin/clang" -print-resource-dir)/include" "$prefix/clang/include"

cc=("$llvm_bin/clang" "--target=$triple" "--sysroot=$prefix" "-resource-dir=$prefix/clang")
autoconf_tools=(CC="${cc[*]}" AR="$llvm_bin/llvm-ar" RANLIB="$llvm_bin/llvm-ranlib"
                DLLTOOL="$llvm_bin/llvm-dlltool" NM="$llvm_bin/llvm-nm" STRIP="$llvm_bin/llvm-strip")

# step NAME COMMAND...: runs one step with its output in a log, shown (the end of it) when it fails.
step() {
    local log="$work/$1.log"
    shift
    "$@" >>"$log" 2>&1 || { tail -n 60 "$log" >&2; exit 1; }
}

# configure_make NAME SOURCE_FOLDER CONFIGURE_ARGUMENTS...: an autoconf build and install.
configure_make() {
    local name="$1" source="$2"
    shift 2
    mkdir -p "$work/$name"
    step "$name" env -C "$work/$name" "$source/configure" --quiet "$@"
    step "$name" make -C "$work/$name" --silent -j"$jobs"
    step "$name" make -C "$work/$name" --silent install
}

say "mingw-w64 headers"
configure_make headers "$mingw_src/mingw-w64-headers" --host="$triple" --prefix="$sysroot" \
    --with-default-msvcrt=ucrt

say "mingw-w64 CRT and import libraries"
configure_make crt "$mingw_src/mingw-w64-crt" --host="$triple" --prefix="$sysroot" \
    --disable-lib32 --disable-lib64 --disable-libarm32 --enable-libarm64 \
    --with-default-msvcrt=ucrt "${autoconf_tools[@]}"

# cmake_build NAME SOURCE_FOLDER CMAKE_ARGUMENTS...: a CMake build and install. Both run before the
# runtime they would link test programs against exists: the compilers are taken as working.
cmake_build() {
    local name="$1" source="$2"
    shift 2
    step "$name" cmake -S "$source" -B "$work/$name" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DTESSAR_MINGW_ARM64_DIR="$prefix" \
        -DCMAKE_C_COMPILER_WORKS=ON -DCMAKE_CXX_COMPILER_WORKS=ON "$@"
    step "$name" cmake --build "$work/$name" -j "$jobs" --target install
}

say "compiler-rt builtins"
cmake_build builtins "$llvm_src/compiler-rt/lib/builtins" \
    -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY \
    -DCMAKE_INSTALL_PREFIX="$prefix/clang" \
    -DLLVM_CONFIG_PATH="" \
    -DCOMPILER_RT_DEFAULT_TARGET_ONLY=ON \
    -DCOMPILER_RT_USE_BUILTINS_LIBRARY=ON \
    -DCOMPILER_RT_EXCLUDE_ATOMIC_BUILTIN=OFF

say "libunwind, libc++abi, libc++"
cmake_build runtimes "$llvm_src/runtimes" \
    -DCMAKE_INSTALL_PREFIX="$sysroot" \
    -DLLVM_ENABLE_RUNTIMES="libunwind;libcxxabi;libcxx" \
    -DLLVM_INCLUDE_TESTS=OFF \
    -DLIBUNWIND_USE_COMPILER_RT=ON \
    -DLIBUNWIND_ENABLE_SHARED=OFF \
    -DLIBUNWIND_INCLUDE_TESTS=OFF \
    -DLIBCXXABI_USE_COMPILER_RT=ON \
    -DLIBCXXABI_USE_LLVM_UNWINDER=ON \
    -DLIBCXXABI_ENABLE_SHARED=OFF \
    -DLIBCXXABI_INCLUDE_TESTS=OFF \
    -DLIBCXX_USE_COMPILER_RT=ON \
    -DLIBCXX_CXX_ABI=libcxxabi \
    -DLIBCXX_ENABLE_SHARED=OFF \
    -DLIBCXX_ENABLE_STATIC_ABI_LIBRARY=ON \
    -DLIBCXX_ENABLE_ABI_LINKER_SCRIPT=OFF \
    -DLIBCXX_INCLUDE_TESTS=OFF \
    -DLIBCXX_INCLUDE_BENCHMARKS=OFF

say "runtime ready in $prefix"
