#!/usr/bin/env bash
# Installs what building and testing Tessarine needs on Debian, then makes Dear ImGui's sources and
# the Windows ARM64 runtime available. Safe to run again: it installs only what is missing, and a
# second run needs no network.
#
# Dear ImGui comes from Debian's source package `imgui` of suite sid (bookworm ships only 1.86). It is
# fetched with apt's own tools through a private apt state, so the machine's apt configuration is
# left alone, and it is unpacked into ${XDG_CACHE_HOME:-~/.cache}/tessarine/. TESSAR_IMGUI_DIR may
# point at an already unpacked tree instead.
#
# Debian packages no C or C++ runtime for aarch64-w64-mingw32. The same private apt state fetches
# the machine's own release's source packages mingw-w64 and llvm-toolchain-16 (the versions of the
# installed mingw-w64 headers and clang-16), scripts/build_mingw_arm64.sh builds the runtime from
# them once into the cache folder's mingw-arm64/, and the sources are dropped again.
# TESSAR_MINGW_ARM64_DIR may point at an already built runtime instead.
#
# Usage: scripts/setup.sh [--without-arm64-runtime]
#   --without-arm64-runtime   skip the Windows ARM64 runtime (scripts/run.sh needs only Linux)
set -euo pipefail

with_arm64_runtime=1
case "${1:-}" in
    "") ;;
    --without-arm64-runtime) with_arm64_runtime=0 ;;
    *) printf 'usage: %s [--without-arm64-runtime]\n' "$0" >&2; exit 2 ;;
esac

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# The version the project was last tested with; any 1.92.x is accepted.
readonly IMGUI_TESTED_VERSION="1.92.2b+ds-1"
readonly IMGUI_SERIES="1.92."

readonly PACKAGES=(
    # build
    cmake ninja-build g++ pkg-config dpkg-dev xz-utils debian-archive-keyring ccache
    libgtest-dev libgmock-dev libbenchmark-dev
    # Linux program
    libglfw3-dev libgl-dev libgtk-3-dev libstb-dev
    # fonts embedded into the program, and the CJK fallbacks read at start
    fonts-inter fonts-jetbrains-mono fonts-symbola fonts-noto-cjk
    # Windows builds and their end-to-end check
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine64 wine
    # Windows ARM64 build, and the runtime it is linked with (built from source packages)
    clang-16 lld-16 llvm-16 make bzip2
    # the core's unit tests built for ARM64 Linux and run under user-mode emulation
    g++-aarch64-linux-gnu qemu-user
    # sanitizer and fuzzer builds
    clang libclang-rt-14-dev
    # end-to-end window checks: virtual display with software OpenGL, a small window manager,
    # input, window queries, screenshots and reading texts back from them
    xvfb xauth libgl1-mesa-dri x11-utils openbox wmctrl xdotool imagemagick tesseract-ocr
)

say() { printf '[setup] %s\n' "$*"; }
die() { printf '[setup] error: %s\n' "$*" >&2; exit 1; }

as_root() {
    if [[ $EUID -eq 0 ]]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        die "need root (or sudo) to run: $*"
    fi
}

install_packages() {
    local missing=() pkg
    for pkg in "${PACKAGES[@]}"; do
        if [[ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$pkg" 2>/dev/null)" != "ii " ]]; then
            missing+=("$pkg")
        fi
    done
    if [[ ${#missing[@]} -eq 0 ]]; then
        say "Debian packages: all present"
        return
    fi
    say "Debian packages to install: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    # Another apt may be running (unattended upgrades, a second shell): wait for its lock.
    local apt_opts=(-o DPkg::Lock::Timeout=900 -o Acquire::Retries=3)
    as_root apt-get "${apt_opts[@]}" -q update
    as_root apt-get "${apt_opts[@]}" -q install -y --no-install-recommends "${missing[@]}" </dev/null
}

# Prints "1.92.2b" for a tree whose imgui.h defines IMGUI_VERSION, nothing otherwise.
imgui_tree_version() {
    local header="$1/imgui.h"
    [[ -f "$header" && -d "$1/backends" && -f "$1/misc/cpp/imgui_stdlib.cpp" ]] || return 0
    sed -n 's/^#define IMGUI_VERSION *"\([^"]*\)".*/\1/p' "$header" | head -n 1
}

is_wanted_version() { [[ "$1" == "$IMGUI_SERIES"* ]]; }

# The archive URIs of the machine's own Debian sources (the main archive, not the security one),
# one per line. Both the deb822 (.sources) and the one-line (.list) formats are read.
machine_archive_uris() {
    local codename
    codename="$(. /etc/os-release && printf '%s' "${VERSION_CODENAME:-}")"
    local files=()
    shopt -s nullglob
    files=(/etc/apt/sources.list.d/*.sources)
    shopt -u nullglob
    if [[ ${#files[@]} -gt 0 ]]; then
        # A stanza counts when one of its suites is the release itself (or a plain suite name).
        awk -v codename="$codename" '
            function flush() {
                if (uris != "" && types ~ /(^| )deb( |$)/) {
                    n = split(suites, s, " ")
                    for (i = 1; i <= n; i++)
                        if (s[i] == codename || s[i] ~ /^(stable|testing|unstable|sid|oldstable)$/) {
                            m = split(uris, u, " "); for (j = 1; j <= m; j++) print u[j]; break
                        }
                }
                uris = ""; types = ""; suites = ""
            }
            /^[[:space:]]*#/ { next }
            /^[[:space:]]*$/ { flush(); next }
            tolower($1) == "types:"  { $1 = ""; types = $0 }
            tolower($1) == "uris:"   { $1 = ""; uris = $0 }
            tolower($1) == "suites:" { $1 = ""; suites = $0 }
            tolower($1) == "enabled:" && tolower($2) == "no" { types = "" }
            END { flush() }
        ' "${files[@]}"
    fi
    shopt -s nullglob
    files=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list)
    shopt -u nullglob
    if [[ ${#files[@]} -gt 0 ]]; then
        # deb [options] URI SUITE COMPONENT...
        awk -v codename="$codename" '
            $1 != "deb" { next }
            { i = 2; if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ } }
            $(i + 1) == codename || $(i + 1) ~ /^(stable|testing|unstable|sid|oldstable)$/ { print $i }
        ' "${files[@]}" 2>/dev/null || true
    fi
}

# The private apt state in the cache folder: deb-src entries for sid and for this machine's own
# release, with the archive addresses of the machine's sources, signed by the Debian archive
# keyring. Set up and its indexes read on first use; apt_opts then holds the options that select it.
apt_opts=()
private_apt() {
    [[ ${#apt_opts[@]} -eq 0 ]] || return 0
    local cache="$1"
    local state="$cache/apt"
    local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    [[ -r "$keyring" ]] || die "the Debian archive keyring $keyring is missing (package debian-archive-keyring)"

    local uris
    uris="$(machine_archive_uris | awk '!seen[$0]++')"
    [[ -n "$uris" ]] || die "found no Debian archive in /etc/apt/sources.list or /etc/apt/sources.list.d/ to fetch source packages from"
    local suites=(sid) codename
    codename="$(. /etc/os-release && printf '%s' "${VERSION_CODENAME:-}")"
    [[ -z "$codename" || "$codename" == sid ]] || suites+=("$codename")

    mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$cache/src"
    local uri suite
    : >"$state/sources.list"
    while IFS= read -r uri; do
        for suite in "${suites[@]}"; do
            printf 'deb-src [signed-by=%s] %s %s main\n' "$keyring" "$uri" "$suite" >>"$state/sources.list"
        done
    done <<<"$uris"

    apt_opts=(
        -o Dir::Etc::SourceList="$state/sources.list"
        -o Dir::Etc::SourceParts=/dev/null
        -o Dir::State::Lists="$state/lists"
        -o Dir::Cache="$state/cache"
        -o Acquire::Retries=3
        -o Acquire::Languages=none
    )
    # apt's download sandbox user cannot reach a root home folder; it would fall back with a warning.
    [[ $EUID -ne 0 ]] || apt_opts+=(-o APT::Sandbox::User=root)
    say "reading the source indexes of ${suites[*]}"
    apt-get "${apt_opts[@]}" -q update \
        || die "could not read the source indexes (apt-get update with $state/sources.list failed); TESSAR_IMGUI_DIR and TESSAR_MINGW_ARM64_DIR can point at trees you already have"
}

# The versions of source package $1 that the private apt state offers, oldest first.
source_versions() {
    apt-cache "${apt_opts[@]}" showsrc "$1" 2>/dev/null | sed -n 's/^Version: *//p' | sort -uV
}

fetch_imgui() {
    local cache="$1"
    private_apt "$cache"

    local versions chosen=""
    versions="$(source_versions imgui)"
    if grep -qxF "$IMGUI_TESTED_VERSION" <<<"$versions"; then
        chosen="$IMGUI_TESTED_VERSION"
    else
        chosen="$(grep -E "^([0-9]+:)?${IMGUI_SERIES//./\\.}" <<<"$versions" | tail -n 1 || true)"
    fi
    [[ -n "$chosen" ]] || die "Debian sid offers no Dear ImGui ${IMGUI_SERIES}x source package (found: ${versions:-none}); set TESSAR_IMGUI_DIR to an unpacked 1.92.x tree"

    say "Dear ImGui: fetching source package imgui $chosen"
    local work
    work="$(mktemp -d "$cache/src/fetch.XXXXXX")"
    (cd "$work" && apt-get "${apt_opts[@]}" -q source "imgui=$chosen") \
        || { rm -rf "$work"; die "apt-get source imgui=$chosen failed"; }

    local tree
    tree="$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'imgui-*' | head -n 1)"
    [[ -n "$tree" ]] || { rm -rf "$work"; die "apt-get source left no unpacked imgui-* folder"; }
    local version
    version="$(imgui_tree_version "$tree")"
    is_wanted_version "$version" || { rm -rf "$work"; die "the fetched tree has Dear ImGui '${version:-unknown}', not ${IMGUI_SERIES}x"; }

    local dest="$cache/src/$(basename "$tree")"
    rm -rf "$dest"
    mv "$tree" "$dest"
    rm -rf "$work"
    ln -sfn "$dest" "$cache/imgui"
    say "Dear ImGui $version ready in $cache/imgui"
}

setup_imgui() {
    local version
    if [[ -n "${TESSAR_IMGUI_DIR:-}" ]]; then
        version="$(imgui_tree_version "$TESSAR_IMGUI_DIR")"
        is_wanted_version "$version" \
            || die "TESSAR_IMGUI_DIR=$TESSAR_IMGUI_DIR is not a Dear ImGui ${IMGUI_SERIES}x source tree (needs imgui.h, backends/ and misc/cpp/)"
        say "Dear ImGui $version from TESSAR_IMGUI_DIR=$TESSAR_IMGUI_DIR"
        return
    fi
    local cache="${XDG_CACHE_HOME:-$HOME/.cache}/tessarine"
    version="$(imgui_tree_version "$cache/imgui")"
    if is_wanted_version "$version"; then
        say "Dear ImGui $version: cached in $cache/imgui"
        return
    fi
    mkdir -p "$cache"
    fetch_imgui "$cache"
}

# The version of source package $1 that the private apt state offers: $2 (the one the installed
# packages were built from) when it is there, else the newest.
pick_source_version() {
    local versions
    versions="$(source_versions "$1")"
    if grep -qxF "$2" <<<"$versions"; then
        printf '%s' "$2"
    else
        tail -n 1 <<<"$versions"
    fi
}

# The runtime is rebuilt when the installed compiler or headers or the recipe change.
mingw_arm64_stamp() {
    local mingw_version llvm_version recipe
    mingw_version="$(dpkg-query -W -f='${source:Version}' mingw-w64-common)"
    llvm_version="$(dpkg-query -W -f='${source:Version}' clang-16)"
    recipe="$(cat "$root/scripts/build_mingw_arm64.sh" "$root/cmake/toolchain-llvm-mingw-aarch64.cmake" \
              | sha256sum | cut -c 1-16)"
    printf 'mingw-w64 %s, llvm-toolchain-16 %s, recipe %s\n' "$mingw_version" "$llvm_version" "$recipe"
}

setup_mingw_arm64() {
    if [[ -n "${TESSAR_MINGW_ARM64_DIR:-}" ]]; then
        [[ -f "$TESSAR_MINGW_ARM64_DIR/aarch64-w64-mingw32/lib/libc++.a" ]] \
            || die "TESSAR_MINGW_ARM64_DIR=$TESSAR_MINGW_ARM64_DIR holds no aarch64-w64-mingw32 runtime (aarch64-w64-mingw32/lib/libc++.a)"
        say "Windows ARM64 runtime from TESSAR_MINGW_ARM64_DIR=$TESSAR_MINGW_ARM64_DIR"
        return
    fi
    local cache="${XDG_CACHE_HOME:-$HOME/.cache}/tessarine"
    local dest="$cache/mingw-arm64" stamp
    stamp="$(mingw_arm64_stamp)"
    if [[ -f "$dest/built-from" && "$(cat "$dest/built-from")" == "$stamp" ]]; then
        say "Windows ARM64 runtime: cached in $dest"
        return
    fi
    mkdir -p "$cache"
    private_apt "$cache"

    local started=$SECONDS mingw_version llvm_version
    mingw_version="$(pick_source_version mingw-w64 "$(dpkg-query -W -f='${source:Version}' mingw-w64-common)")"
    llvm_version="$(pick_source_version llvm-toolchain-16 "$(dpkg-query -W -f='${source:Version}' clang-16)")"
    [[ -n "$mingw_version" && -n "$llvm_version" ]] \
        || die "the source indexes offer no mingw-w64 or llvm-toolchain-16 source package"
    say "Windows ARM64 runtime: fetching source packages mingw-w64 $mingw_version and llvm-toolchain-16 $llvm_version"
    local work
    work="$(mktemp -d "$cache/src/fetch.XXXXXX")"
    (cd "$work" && apt-get "${apt_opts[@]}" -q source "mingw-w64=$mingw_version" "llvm-toolchain-16=$llvm_version") \
        >"$work/fetch.log" 2>&1 \
        || { tail -n 20 "$work/fetch.log" >&2; rm -rf "$work"; die "apt-get source mingw-w64 llvm-toolchain-16 failed"; }
    local mingw_tree llvm_tree
    mingw_tree="$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'mingw-w64-*' | head -n 1)"
    llvm_tree="$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'llvm-toolchain-16-*' | head -n 1)"
    [[ -n "$mingw_tree" && -n "$llvm_tree" ]] \
        || { rm -rf "$work"; die "apt-get source left no unpacked mingw-w64-* or llvm-toolchain-16-* folder"; }

    # Built beside the cache entry and moved in whole: a run that stops half-way leaves no runtime.
    rm -rf "$dest.partial"
    "$root/scripts/build_mingw_arm64.sh" "$mingw_tree" "$llvm_tree" "$dest.partial" \
        || { rm -rf "$work" "$dest.partial"; die "building the Windows ARM64 runtime failed"; }
    printf '%s\n' "$stamp" >"$dest.partial/built-from"
    rm -rf "$dest" "$work"
    mv "$dest.partial" "$dest"
    say "Windows ARM64 runtime ready in $dest ($((SECONDS - started)) s)"
}

install_packages
setup_imgui
if [[ $with_arm64_runtime -eq 1 ]]; then
    setup_mingw_arm64
fi
