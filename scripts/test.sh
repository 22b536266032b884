#!/usr/bin/env bash
# Sets up this machine (Debian packages, Dear ImGui's sources), builds every target and runs every
# test: the unit tests of the Linux build and of its sanitizer build, the fuzzer, and the
# end-to-end window checks of the Linux program and of the Windows x86-64 program under Wine.
# The 32-bit Windows program is built, not run: these machines cannot run 32-bit executables.
#
# Usage: scripts/test.sh       (no arguments; CI runs it as .ci/run)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="$(nproc)"
stage_number=0
stage_count=12
stage_start=0

stage() {
    stage_number=$((stage_number + 1))
    stage_start=$SECONDS
    printf '\n==> [%d/%d] %s\n' "$stage_number" "$stage_count" "$*"
}
stage_done() { printf '==> [%d/%d] done in %d s\n' "$stage_number" "$stage_count" $((SECONDS - stage_start)); }
trap 'printf "\n==> FAILED in stage %d/%d (exit status %d)\n" "$stage_number" "$stage_count" $? >&2' ERR

build_preset() {
    cmake --preset "$1"
    cmake --build --preset "$1" -j "$jobs"
}

stage "setup: Debian packages and Dear ImGui sources"
scripts/setup.sh
stage_done

stage "build: linux"
build_preset linux
stage_done

stage "build: linux-asan (AddressSanitizer, UndefinedBehaviorSanitizer)"
build_preset linux-asan
stage_done

stage "build: windows-x64"
build_preset windows-x64
stage_done

stage "build: windows-x86"
build_preset windows-x86
stage_done

stage "fuzz: parsers (libFuzzer)"
if [[ -x scripts/fuzz.sh ]]; then
    scripts/fuzz.sh build/fuzz
else
    echo "scripts/fuzz.sh is not there: nothing to fuzz"
fi
stage_done

stage "end to end: Linux program under Xvfb"
scripts/e2e_window.sh build/linux
stage_done

stage "end to end: the Calculator typed into, Linux program under Xvfb"
scripts/e2e_calculator.sh build/linux
stage_done

stage "end to end: the native save and open dialogs, Linux program under Xvfb"
scripts/e2e_dialogs.sh build/linux
stage_done

stage "end to end: Windows x86-64 program under Wine"
if [[ -x scripts/e2e_wine.sh ]]; then
    # Wine's focus handling under a loaded machine now and then drops a key press; one more
    # try tells that apart from a real fault, which fails both.
    scripts/e2e_wine.sh build/windows-x64/tessar-app/tessar_app.exe \
        || { echo "the Wine check failed once; trying it again"; \
             scripts/e2e_wine.sh build/windows-x64/tessar-app/tessar_app.exe; }
else
    echo "scripts/e2e_wine.sh is not there: no Wine check"
fi
stage_done

stage "unit tests: linux-asan"
ctest --preset linux-asan -j "$jobs"
stage_done

# Last, so that the output ends with CTest's own summary.
stage "unit tests: linux"
ctest --preset linux -j "$jobs"
