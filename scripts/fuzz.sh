#!/usr/bin/env bash
# Builds the parser fuzz target with the `fuzz` preset (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer; the core library from its own CMake target) and runs one short,
# reproducible session: fixed seed, fixed number of runs.
#   scripts/fuzz.sh
# Exits non-zero when the build fails or the fuzzer finds a crash or a failed round trip.
# FUZZ_RUNS and FUZZ_SEED override the run count and seed (for a longer session by hand).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
runs="${FUZZ_RUNS:-2000000}"
seed="${FUZZ_SEED:-20240611}"
out="$root/build/fuzz"

echo "fuzz.sh: building the fuzz preset"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
fuzzer="$out/tessar-core/fuzz/parse_fuzz"

# The fuzzer adds what it finds to its first corpus folder: work on a copy of the seeds.
corpus="$out/corpus"
rm -rf "$corpus"
mkdir -p "$corpus"
cp "$root/tessar-core/fuzz/seeds/"* "$corpus/"

echo "fuzz.sh: $runs runs, seed $seed"
"$fuzzer" -seed="$seed" -runs="$runs" -max_len=96 -timeout=10 \
    -artifact_prefix="$out/" -dict="$root/tessar-core/fuzz/parse.dict" "$corpus"
echo "fuzz.sh: passed"
