#!/usr/bin/env bash
# Runs every fuzz target (tests/fuzz/*_fuzz.cpp) for the given seconds
# (default 30), all at once, each from its seeds in tests/fuzz/corpus/<name>/
# and the inputs it found before. Builds the fuzz programs in build-asan/
# (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) first.
# A crash, a sanitizer report or a broken property fails the run; the input
# that did it is kept in build-asan/fuzz/<name>/ (add it to the target's
# corpus folder once the fault is mended).
#
#   bash scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-30}
export BUILD_DIR=build-asan CC=clang CXX=clang++ BUILD_TARGET=fuzz_targets
export CMAKE_ARGS="-DCMAKE_BUILD_TYPE=Debug -DZP_SANITIZE=ON -DZP_FUZZ=ON -DZP_BUILD_BENCH=OFF"
if ! command -v clang++ >/dev/null 2>&1; then bash scripts/setup.sh; fi
bash scripts/build.sh
# shellcheck source=scripts/sanitizer_env.sh
source scripts/sanitizer_env.sh

OUT=$BUILD_DIR/fuzz
mkdir -p "$OUT"
names=()
for source in tests/fuzz/*_fuzz.cpp; do
  name=$(basename "$source" _fuzz.cpp)
  names+=("$name")
  mkdir -p "$OUT/$name/found"
  "$BUILD_DIR/tests/fuzz/fuzz_$name" -max_total_time="$SECONDS_EACH" -timeout=25 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$OUT/$name/" \
    "$OUT/$name/found" "tests/fuzz/corpus/$name" >"$OUT/$name/log.txt" 2>&1 &
  echo $! >"$OUT/$name/pid"
done

failed=0
for name in "${names[@]}"; do
  if wait "$(cat "$OUT/$name/pid")"; then verdict=ok; else verdict=FAILED; failed=1; fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$OUT/$name/log.txt" | tail -1)
  echo "FUZZ $name ${runs:-0} executions in $SECONDS_EACH s: $verdict"
  if [ "$verdict" = FAILED ]; then
    grep -E "ERROR|does not hold|runtime error|SUMMARY|Test unit written" "$OUT/$name/log.txt" | head -20 || true
  fi
done
exit $failed
