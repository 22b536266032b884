#!/usr/bin/env bash
# Sets up this machine (Debian packages, Dear ImGui's sources; not the Windows ARM64 runtime, which
# only the Windows ARM64 build needs), builds the Linux program and starts it.
#
# Usage: scripts/run.sh
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/setup.sh --without-arm64-runtime
cmake --preset linux
cmake --build --preset linux -j "$(nproc)" --target tessar_app
exec build/linux/tessar-app/tessar_app
