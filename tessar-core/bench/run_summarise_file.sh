#!/usr/bin/env bash
# Times summarise_file on one million random IPv4 prefixes and 100,000 IPv6 prefixes, with the
# peak memory (maximum resident set size, as /usr/bin/time -v reports it).
#   tessar-core/bench/run_summarise_file.sh BUILD_DIR     (a build with TESSAR_BUILD_BENCH=ON)
set -euo pipefail
bench="${1:?usage: $0 BUILD_DIR}/tessar-core/bench"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$bench/generate_prefixes" v4 1000000 1 >"$data/v4.txt"
"$bench/generate_prefixes" v6 100000 2 >"$data/v6.txt"
for set in v4 v6; do
    for run in 1 2 3; do
        /usr/bin/time -f '%e %M' -o "$data/time.txt" "$bench/summarise_file" "$data/$set.txt" >"$data/$set.out"
        read -r seconds peak_kb <"$data/time.txt"
        printf '%s run %d: %s routes, %s s, peak %s KB\n' "$set" "$run" "$(wc -l <"$data/$set.out")" "$seconds" "$peak_kb"
    done
done
