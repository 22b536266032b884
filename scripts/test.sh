#!/usr/bin/env bash
# Sets up this machine (Debian packages, Dear ImGui's sources, the Windows ARM64 runtime), builds
# every target and runs every test: the unit tests of the Linux build and of its sanitizer build,
# the core's unit tests built for ARM64 and run under qemu-aarch64, the fuzzer, the end-to-end
# window checks of the Linux program and of the Windows x86-64 program under Wine, and the PE
# facts of the three Windows programs. The 32-bit x86 and ARM64 Windows programs are built and
# checked, not run: these machines cannot run them.
#
# The linux build and its unit tests come first, alone: a broken build or a failing test stops the
# run within minutes. The rest runs in lanes side by side, each a chain of stages that needs only
# what came before it in its own lane: the end-to-end checks (two lanes of Linux checks, one for
# Windows that builds the program it runs under Wine), the sanitizer build with the fuzzer, and the
# other cross builds. Builds, the sanitizer tests and the fuzzer run at a lower priority so that the
# programs under test keep the processor they need. Each lane writes its own log; a lane's log is
# printed whole when it ends, and the run fails when any lane fails. Compilers go through ccache
# when it is there (setup installs it), so a build of unchanged sources takes seconds.
#
# A stage whose script is missing or has lost its run bit fails the run: no stage is skipped.
#
# Usage: scripts/test.sh       (no arguments; CI runs it as .ci/run)
set -Eeuo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="$(nproc)"
logs="$root/build/test-logs"
run_start=$SECONDS
stage_title=""
stage_start=0
lane=main

stage() {
    stage_title="$*"
    stage_start=$SECONDS
    printf '\n==> [%s] %s\n' "$lane" "$stage_title"
}
stage_done() { printf '==> [%s] done in %d s: %s\n' "$lane" $((SECONDS - stage_start)) "$stage_title"; }
failed_stage() { printf '\n==> FAILED in lane %s, stage "%s" (exit status %d)\n' "$lane" "$stage_title" "$1" >&2; }
trap 'failed_stage $?' ERR

# Builds and unit tests that share the processor with the end-to-end checks run at this niceness.
background() { nice -n 10 "$@"; }

build_preset() {
    cmake --preset "$1"
    background cmake --build --preset "$1" -j "$jobs"
}

# One of the repository's scripts that is not there or not executable fails the stage.
script_ready() {
    if [[ ! -f "$1" ]]; then
        printf '%s is missing\n' "$1" >&2
        return 1
    fi
    if [[ ! -x "$1" ]]; then
        printf '%s is not executable\n' "$1" >&2
        return 1
    fi
}
run_script() { script_ready "$1" && "$@"; }
background_script() { script_ready "$1" && background "$@"; }

# --- the lanes ------------------------------------------------------------------------------------

# One stage: its title, then the command that is all of it.
step() {
    stage "$1"
    shift
    "$@"
    stage_done
}

lane_linux_checks_a() {
    step "end to end: keyboard use, Linux program under Xvfb" \
        run_script scripts/e2e_keyboard.sh build/linux
    step "end to end: the Linux runner across desktop switches and at 150 %, under Xvfb" \
        run_script scripts/e2e_runner.sh build/linux
    step "end to end: subnet-map edits through a language change, Linux program under Xvfb" \
        run_script scripts/e2e_subnet_edits.sh build/linux
}

lane_linux_checks_b() {
    step "end to end: Linux program under Xvfb" \
        run_script scripts/e2e_window.sh build/linux
    step "end to end: the Calculator typed into, Linux program under Xvfb" \
        run_script scripts/e2e_calculator.sh build/linux
    step "end to end: the network lists of Supernet and Overlap, Linux program under Xvfb" \
        run_script scripts/e2e_lists.sh build/linux
    step "end to end: the native save and open dialogs, Linux program under Xvfb" \
        run_script scripts/e2e_dialogs.sh build/linux
}

lane_windows_checks() {
    local exe=build/windows-x64/tessar-app/tessar_app.exe
    step "build: windows-x64" build_preset windows-x64
    step "end to end: Windows x86-64 program under Wine" \
        run_script scripts/e2e_wine.sh "$exe"
    step "end to end: the Windows x86-64 program's window on a small screen and by keyboard, under Wine" \
        run_script scripts/e2e_wine_window.sh "$exe"
}

lane_sanitizers() {
    step "build: linux-asan (AddressSanitizer, UndefinedBehaviorSanitizer)" build_preset linux-asan
    step "unit tests: linux-asan" background ctest --preset linux-asan -j "$jobs"
    step "fuzz: parsers (libFuzzer, the fuzz preset)" background_script scripts/fuzz.sh
}

lane_cross_builds() {
    step "build: windows-x86" build_preset windows-x86
    step "build: windows-arm64 (clang-16, libc++)" build_preset windows-arm64
    step "build: linux-arm64 (the core's unit tests for ARM64 Linux)" build_preset linux-arm64
    step "unit tests: the core on ARM64 under qemu-aarch64" background ctest --preset linux-arm64 -j "$jobs"
}

# Starts a lane in the background, its output into its own log.
declare -A lane_of_pid=()
start_lane() {
    local name="$1" body="$2"
    ( lane="$name"; "$body" ) >"$logs/$name.log" 2>&1 &
    lane_of_pid[$!]="$name"
    printf '==> lane %s started\n' "$name"
}

# Waits for every lane, printing each one's log as it ends; fails when any lane failed.
wait_for_lanes() {
    local pid status name failed=()
    while ((${#lane_of_pid[@]} > 0)); do
        status=0
        wait -n -p pid "${!lane_of_pid[@]}" || status=$?
        [[ -n "${lane_of_pid[$pid]:-}" ]] || continue
        printf '\n==> lane %s ended (status %d) after %d s; its log:\n' \
            "${lane_of_pid[$pid]}" "$status" $((SECONDS - run_start))
        cat "$logs/${lane_of_pid[$pid]}.log"
        ((status == 0)) || failed+=("${lane_of_pid[$pid]}")
        unset "lane_of_pid[$pid]"
    done
    printf '\n==> stage times\n'
    grep -h '^==> \[.*\] done in' "$logs"/*.log | sed 's/^==> //' || true
    if ((${#failed[@]} > 0)); then
        # Once more at the very end, where a reader of only the output's tail finds it: how each
        # failed lane ended.
        for name in "${failed[@]}"; do
            printf '\n==> the last lines of lane %s:\n' "$name"
            tail -n 25 "$logs/$name.log"
        done
        printf '\n==> FAILED: lane(s) %s; their logs are above and in %s\n' "${failed[*]}" "$logs" >&2
        exit 1
    fi
}

# --- the run --------------------------------------------------------------------------------------

stage "setup: Debian packages, Dear ImGui sources, the Windows ARM64 runtime"
run_script scripts/setup.sh
stage_done

if command -v ccache >/dev/null; then
    # Read by CMake when it configures a new build folder. Paths under the clone are hashed
    # relative to it, so another clone of the same sources finds the same entries.
    export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
    export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
fi

stage "build: linux"
cmake --preset linux
cmake --build --preset linux -j "$jobs"
stage_done

stage "unit tests: linux"
ctest --preset linux -j "$jobs"
stage_done

rm -rf "$logs"
mkdir -p "$logs"
start_lane linux-checks-a lane_linux_checks_a
start_lane linux-checks-b lane_linux_checks_b
start_lane windows-checks lane_windows_checks
start_lane sanitizers lane_sanitizers
start_lane cross-builds lane_cross_builds
wait_for_lanes

stage "PE facts: the three Windows programs"
run_script scripts/check_pe.sh build/windows-x64/tessar-app/tessar_app.exe AMD64
run_script scripts/check_pe.sh build/windows-x86/tessar-app/tessar_app.exe I386
run_script scripts/check_pe.sh build/windows-arm64/tessar-app/tessar_app.exe ARM64
stage_done

printf '\n==> every stage passed in %d s\n' $((SECONDS - run_start))

# Last, so that the output ends with CTest's own summary: the linux tests once more (built and
# passed in the second stage, they take seconds).
stage "unit tests: linux, the summary"
ctest --preset linux -j "$jobs"
