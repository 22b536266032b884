#!/usr/bin/env bash
# Sets up this machine (Debian packages, Dear ImGui's sources, the Windows ARM64 runtime), builds
# every target and runs every test: the unit tests of the Linux build and of its sanitizer build,
# the core's unit tests built for ARM64 and run under qemu-aarch64, the fuzzer, the end-to-end
# window checks of the Linux program and of the Windows x86-64 program under Wine, and the PE
# facts of the three Windows programs. The 32-bit x86 and ARM64 Windows programs are built and
# checked, not run: these machines cannot run them.
#
# A stage whose script is missing or has lost its run bit fails the run: no stage is skipped.
#
# Usage: scripts/test.sh       (no arguments; CI runs it as .ci/run)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="$(nproc)"
stage_number=0
# The number of stages: the stage lines of this file.
stage_count="$(grep -c '^stage "' "$root/scripts/test.sh")"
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

# Runs one of the repository's scripts; one that is not there or not executable fails the stage.
run_script() {
    if [[ ! -f "$1" ]]; then
        printf '%s is missing\n' "$1" >&2
        return 1
    fi
    if [[ ! -x "$1" ]]; then
        printf '%s is not executable\n' "$1" >&2
        return 1
    fi
    "$@"
}

stage "setup: Debian packages, Dear ImGui sources, the Windows ARM64 runtime"
run_script scripts/setup.sh
stage_done

# The unit tests come first: a broken build or a failing test stops the run within minutes.
stage "build: linux"
build_preset linux
stage_done

stage "unit tests: linux"
ctest --preset linux -j "$jobs"
stage_done

stage "build: linux-asan (AddressSanitizer, UndefinedBehaviorSanitizer)"
build_preset linux-asan
stage_done

stage "unit tests: linux-asan"
ctest --preset linux-asan -j "$jobs"
stage_done

stage "end to end: Linux program under Xvfb"
run_script scripts/e2e_window.sh build/linux
stage_done

stage "end to end: the Calculator typed into, Linux program under Xvfb"
run_script scripts/e2e_calculator.sh build/linux
stage_done

stage "end to end: the network lists of Supernet and Overlap, Linux program under Xvfb"
run_script scripts/e2e_lists.sh build/linux
stage_done

stage "end to end: keyboard use, Linux program under Xvfb"
run_script scripts/e2e_keyboard.sh build/linux
stage_done

stage "end to end: the Linux runner across desktop switches and at 150 %, under Xvfb"
run_script scripts/e2e_runner.sh build/linux
stage_done

stage "end to end: subnet-map edits through a language change, Linux program under Xvfb"
run_script scripts/e2e_subnet_edits.sh build/linux
stage_done

stage "end to end: the native save and open dialogs, Linux program under Xvfb"
run_script scripts/e2e_dialogs.sh build/linux
stage_done

stage "build: windows-x64"
build_preset windows-x64
stage_done

stage "end to end: Windows x86-64 program under Wine"
# Wine now and then drops a key press when the machine is loaded (seen as a lost fast chord);
# one more try tells that apart from a real fault, which fails both.
run_script scripts/e2e_wine.sh build/windows-x64/tessar-app/tessar_app.exe \
    || { echo "the Wine check failed once; trying it again"; \
         run_script scripts/e2e_wine.sh build/windows-x64/tessar-app/tessar_app.exe; }
stage_done

stage "end to end: the Windows x86-64 program's window on a small screen and by keyboard, under Wine"
run_script scripts/e2e_wine_window.sh build/windows-x64/tessar-app/tessar_app.exe
stage_done

stage "build: windows-x86"
build_preset windows-x86
stage_done

stage "build: windows-arm64 (clang-16, libc++)"
build_preset windows-arm64
stage_done

stage "PE facts: the three Windows programs"
run_script scripts/check_pe.sh build/windows-x64/tessar-app/tessar_app.exe AMD64
run_script scripts/check_pe.sh build/windows-x86/tessar-app/tessar_app.exe I386
run_script scripts/check_pe.sh build/windows-arm64/tessar-app/tessar_app.exe ARM64
stage_done

stage "build: linux-arm64 (the core's unit tests for ARM64 Linux)"
build_preset linux-arm64
stage_done

stage "unit tests: the core on ARM64 under qemu-aarch64"
ctest --preset linux-arm64 -j "$jobs"
stage_done

stage "fuzz: parsers (libFuzzer, the fuzz preset)"
run_script scripts/fuzz.sh
stage_done

# Last, so that the output ends with CTest's own summary: the linux tests once more (built and
# passed in the second stage, they take seconds).
stage "unit tests: linux, the summary"
ctest --preset linux -j "$jobs"
