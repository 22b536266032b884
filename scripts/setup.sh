#!/usr/bin/env bash
# Installs what building and testing Tessarine needs on Debian, then makes Dear ImGui's sources
# available. Safe to run again: it installs only what is missing, and a second run needs no network.
#
# Dear ImGui comes from Debian's source package `imgui` of suite sid (bookworm ships only 1.86). It is
# fetched with apt's own tools through a private apt state, so the machine's apt configuration is
# left alone, and it is unpacked into ${XDG_CACHE_HOME:-~/.cache}/tessarine/. TESSAR_IMGUI_DIR may
# point at an already unpacked tree instead.
set -euo pipefail

# The version the project was last tested with; any 1.92.x is accepted.
readonly IMGUI_TESTED_VERSION="1.92.2b+ds-1"
readonly IMGUI_SERIES="1.92."

readonly PACKAGES=(
    # build
    cmake ninja-build g++ pkg-config dpkg-dev xz-utils debian-archive-keyring
    libgtest-dev libgmock-dev libbenchmark-dev
    # Linux program
    libglfw3-dev libgl-dev libgtk-3-dev libstb-dev
    # fonts embedded into the program, and the CJK fallbacks read at start
    fonts-inter fonts-jetbrains-mono fonts-symbola fonts-noto-cjk
    # Windows builds and their end-to-end check
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine64 wine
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

fetch_imgui() {
    local cache="$1"
    local state="$cache/apt"
    local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    [[ -r "$keyring" ]] || die "the Debian archive keyring $keyring is missing (package debian-archive-keyring)"

    local uris
    uris="$(machine_archive_uris | awk '!seen[$0]++')"
    [[ -n "$uris" ]] || die "found no Debian archive in /etc/apt/sources.list or /etc/apt/sources.list.d/ to fetch Dear ImGui's sources from"

    mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$cache/src"
    local uri
    : >"$state/sources.list"
    while IFS= read -r uri; do
        printf 'deb-src [signed-by=%s] %s sid main\n' "$keyring" "$uri" >>"$state/sources.list"
    done <<<"$uris"

    local apt_opts=(
        -o Dir::Etc::SourceList="$state/sources.list"
        -o Dir::Etc::SourceParts=/dev/null
        -o Dir::State::Lists="$state/lists"
        -o Dir::Cache="$state/cache"
        -o Acquire::Retries=3
        -o Acquire::Languages=none
    )
    # apt's download sandbox user cannot reach a root home folder; it would fall back with a warning.
    [[ $EUID -ne 0 ]] || apt_opts+=(-o APT::Sandbox::User=root)
    say "Dear ImGui: reading the sid source index"
    apt-get "${apt_opts[@]}" -q update \
        || die "could not read the sid source index (apt-get update with $state/sources.list failed); set TESSAR_IMGUI_DIR to an unpacked Dear ImGui 1.92.x tree to build without it"

    local versions chosen=""
    versions="$(apt-cache "${apt_opts[@]}" showsrc imgui 2>/dev/null | sed -n 's/^Version: *//p' | sort -uV)"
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

install_packages
setup_imgui
