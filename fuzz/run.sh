#!/usr/bin/env bash
# Runs each fuzz target for a while on seeds taken from the test fixtures and
# the kept regressions. An input that fails a check is written straight into
# fuzz/regressions/TARGET/, where the replay tests run it from then on:
# commit it with the fix.
# Usage: fuzz/run.sh BUILD_DIR SECONDS
set -euo pipefail
build=$1
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
corpus=$build/corpus

# The targets are those that the build made (fuzz/CMakeLists.txt lists them).
targets=()
for program in "$build"/fuzz/fuzz_*; do
  targets+=("${program##*/fuzz_}")
  mkdir -p "$corpus/${program##*/fuzz_}"
done
cp "$root"/tests/fixtures/*.txt "$root"/examples/infix.txt "$corpus/run/"
cp "$root"/tests/fixtures/*.txt "$corpus/line_reader/"
# The converter takes one expression: every fixture line is a seed.
cat "$root"/tests/fixtures/*.txt "$root"/examples/infix.txt |
  awk -v dir="$corpus/converter" '{ file = sprintf("%s/seed%04d", dir, NR); printf "%s", $0 > file; close(file) }'

cd "$build"
for target in "${targets[@]}"; do
  echo "fuzz_$target: $seconds s"
  cp "$root"/fuzz/regressions/"$target"/* "$corpus/$target/"
  ./fuzz/fuzz_"$target" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$root/fuzz/regressions/$target/" "$corpus/$target" > "fuzz_$target.log" 2>&1 || { tail -n 40 "fuzz_$target.log"; exit 1; }
  grep -E '^Done|stat::number_of_executed_units' "fuzz_$target.log"
done
