#!/usr/bin/env bash
# Runs `make test` (or TARGET, such as test-asan) in a fresh clone of this
# checkout's HEAD, RUNS times over (3 unless given), the tests in a random
# order each time, each run with as many CPU-bound processes beside it as the
# machine has cores, and says how each run ended. Exits 1 where any failed.
# tests/under_load.sh [RUNS [TARGET]]
set -uo pipefail
runs=${1:-3}
target=${2:-test}
source=$(cd "$(dirname "$0")/.." && pwd)
clone=$(mktemp -d) || exit 1
load=()
stop() {
  [ ${#load[@]} -gt 0 ] && kill "${load[@]}" 2> /dev/null
  rm -rf "$clone"
}
trap stop EXIT
git clone -q "$source" "$clone/checkout" || exit 1
for tools in tests/web tests/node18; do
  if [ -d "$source/$tools/node_modules" ]; then
    cp -r "$source/$tools/node_modules" "$clone/checkout/$tools/"
  fi
done
for _ in $(seq "$(nproc)"); do
  sh -c 'while :; do :; done' &
  load+=($!)
done
failed=0
for run in $(seq "$runs"); do
  if make -C "$clone/checkout" "$target" CTEST_FLAGS=--schedule-random > "$clone/run-$run.log" 2>&1; then
    echo "run $run of $runs beside $(nproc) busy processes: $(grep 'tests passed' "$clone/run-$run.log")"
  else
    echo "run $run of $runs beside $(nproc) busy processes failed:"
    cat "$clone/run-$run.log"
    failed=1
  fi
done
exit $failed
