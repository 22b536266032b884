#!/usr/bin/env bash
# Builds the parser fuzz target (libFuzzer, with AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs one short, reproducible session: fixed seed, fixed number of runs.
#   scripts/fuzz.sh [BUILD_DIR]      default: build/fuzz in the repository
# Exits non-zero when the build fails or the fuzzer finds a crash or a failed round trip.
# FUZZ_RUNS and FUZZ_SEED override the run count and seed (for a longer session by hand).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/build/fuzz}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
cxx="${CXX_FUZZ:-clang++}"
runs="${FUZZ_RUNS:-2000000}"
seed="${FUZZ_SEED:-20240611}"

if ! command -v "$cxx" >/dev/null 2>&1; then
    echo "fuzz.sh: $cxx not found (install clang and libclang-rt-14-dev)" >&2
    exit 1
fi

flags=(-std=c++2b -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined
       -fno-sanitize-recover=all -I"$root/tessar-core/include")

# libstdc++ 12 offers std::expected only to a compiler that claims the full C++20 concepts
# feature (__cpp_concepts >= 202002L); clang 14 does not claim it yet, although it compiles the
# parsers' results (all trivially destructible) fine. Claim it for this build when needed.
probe='#include <expected>
std::expected<int, int> probe_value;'
if ! printf '%s\n' "$probe" | "$cxx" -std=c++2b -fsyntax-only -x c++ - 2>/dev/null; then
    flags+=(-Wno-builtin-macro-redefined -U__cpp_concepts -D__cpp_concepts=202002L)
fi

src="$root/tessar-core/src"
echo "fuzz.sh: building $out/parse_fuzz"
"$cxx" "${flags[@]}" -o "$out/parse_fuzz" \
    "$root/tessar-core/fuzz/parse_fuzz.cpp" \
    "$src/u128.cpp" "$src/text.cpp" "$src/ipv4.cpp" "$src/ipv6.cpp" "$src/subnet_parse.cpp"

# The fuzzer adds what it finds to its first corpus folder: work on a copy of the seeds.
corpus="$out/corpus"
rm -rf "$corpus"
mkdir -p "$corpus"
cp "$root/tessar-core/fuzz/seeds/"* "$corpus/"

echo "fuzz.sh: $runs runs, seed $seed"
"$out/parse_fuzz" -seed="$seed" -runs="$runs" -max_len=96 -timeout=10 \
    -artifact_prefix="$out/" -dict="$root/tessar-core/fuzz/parse.dict" "$corpus"
echo "fuzz.sh: passed"
