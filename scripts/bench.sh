#!/usr/bin/env bash
# Builds every bench program in Release (into build-bench/, or $BUILD_DIR),
# runs each, and prints its figures on standard output:
#
#   RATIO <name> <measured> <goal>     our time over the baseline's
#   MEMORY <name> <MiB>                peak resident memory of our side
#
# Progress and each program's own remarks go to standard error. Exits 0 when
# every program ran and printed sound figures (met goals or not), else 1,
# naming the programs that failed. Programs declared NEEDS_DISPLAY run under
# an X server of their own (scripts/with_x_server.sh), the others with
# QT_QPA_PLATFORM=offscreen.
#
#   bash scripts/bench.sh [pattern]    only the programs whose name contains it
#
# JOBS: compile jobs (default: every core). ZP_BENCH_ROUNDS: rounds per
# figure (at least 5). ZP_BENCH_TIMEOUT: seconds a program may take (1800).
# ZP_BENCH_MANIFEST: a list of programs to run (name, path, "display" or
# "offscreen", tab-separated), in place of building the project's.
set -uo pipefail
cd "$(dirname "$0")/.."
pattern=${1:-}

manifest=${ZP_BENCH_MANIFEST:-}
if [ -z "$manifest" ]; then
  BUILD_DIR=${BUILD_DIR:-build-bench}
  GENERATOR=()
  if command -v ninja >/dev/null 2>&1; then GENERATOR=(-G Ninja); fi
  echo "bench: building the bench programs in $BUILD_DIR (Release)" >&2
  if ! cmake -S . -B "$BUILD_DIR" "${GENERATOR[@]}" -DCMAKE_BUILD_TYPE=Release -DZP_BUILD_BENCH=ON >/dev/null ||
    ! cmake --build "$BUILD_DIR" --target benchmarks --parallel "${JOBS:-$(nproc)}" >"$BUILD_DIR/bench-build.log" 2>&1; then
    tail -n 30 "$BUILD_DIR/bench-build.log" >&2 2>/dev/null
    echo "bench: the bench programs could not be built" >&2
    exit 1
  fi
  manifest=$BUILD_DIR/bench/benchmarks.tsv
fi
if [ ! -r "$manifest" ]; then
  echo "bench: no list of bench programs at $manifest" >&2
  exit 1
fi

number='^[0-9]+([.][0-9]+)?$'
figure_name='^[A-Za-z0-9_]+([.-][A-Za-z0-9_]+)*$'
failed=()
figures=()
seen=" "
total=$(grep -c . "$manifest")
index=0
out=$(mktemp)
trap 'rm -f "$out"' EXIT

while IFS=$'\t' read -r name program needs; do
  [ -n "$name" ] || continue
  index=$((index + 1))
  if [ -n "$pattern" ] && [[ "$name" != *"$pattern"* ]]; then continue; fi
  echo "bench: [$index/$total] $name" >&2
  start=$SECONDS
  runner=()
  case "$needs" in
    display)
      if ! command -v Xvfb >/dev/null 2>&1 || ! command -v xauth >/dev/null 2>&1; then
        echo "bench: $name needs an X server and Xvfb or xauth is not installed" >&2
        failed+=("$name (no Xvfb)")
        continue
      fi
      runner=(bash scripts/with_x_server.sh)
      ;;
    offscreen) runner=(env QT_QPA_PLATFORM=offscreen) ;;
    *)
      echo "bench: $name: unknown way to start \"$needs\"" >&2
      failed+=("$name (bad entry)")
      continue
      ;;
  esac
  # The program's own remarks (standard error) pass through as they come.
  timeout "${ZP_BENCH_TIMEOUT:-1800}" "${runner[@]}" "$program" >"$out" </dev/null
  status=$?
  problems=()
  count=0
  while IFS= read -r line; do
    read -r -a f <<<"$line"
    case "${f[0]:-}" in
      RATIO)
        if [ "${#f[@]}" -ne 4 ] || ! [[ "${f[1]}" =~ $figure_name ]] || ! [[ "${f[2]}" =~ $number ]] ||
          ! [[ "${f[3]}" =~ $number ]] || [ "$(awk -v m="${f[2]}" -v g="${f[3]}" 'BEGIN { print (m > 0 && g > 0) }')" != 1 ]; then
          problems+=("malformed figure \"$line\"")
          continue
        fi
        ;;
      MEMORY)
        if [ "${#f[@]}" -ne 3 ] || ! [[ "${f[1]}" =~ $figure_name ]] || ! [[ "${f[2]}" =~ $number ]]; then
          problems+=("malformed figure \"$line\"")
          continue
        fi
        ;;
      *)
        [[ "${f[0]:-}" == RATIO* || "${f[0]:-}" == MEMORY* ]] && problems+=("malformed figure \"$line\"")
        [ -n "$line" ] && echo "  $line" >&2
        continue
        ;;
    esac
    if [[ "$seen" == *" ${f[0]}:${f[1]} "* ]]; then
      problems+=("figure ${f[1]} printed twice")
      continue
    fi
    seen+="${f[0]}:${f[1]} "
    [ "${f[0]}" = RATIO ] && count=$((count + 1))
    figures+=("$line")
  done <"$out"
  if [ "$status" -eq 124 ]; then
    problems+=("timed out")
  elif [ "$status" -ne 0 ]; then
    problems+=("exit status $status")
  fi
  [ "$count" -eq 0 ] && problems+=("no RATIO figure")
  if [ "${#problems[@]}" -gt 0 ]; then
    for p in "${problems[@]}"; do echo "bench: $name: $p" >&2; done
    failed+=("$name")
  else
    echo "bench: $name: $count figure(s) in $((SECONDS - start)) s" >&2
  fi
done <"$manifest"

for line in "${figures[@]}"; do
  echo "$line"
  read -r -a f <<<"$line"
  if [ "${f[0]}" = RATIO ] && [ "$(awk -v m="${f[2]}" -v g="${f[3]}" 'BEGIN { print (m > g) }')" = 1 ]; then
    echo "bench: goal missed: ${f[1]} ${f[2]} > ${f[3]}" >&2
  fi
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "bench: failed: ${failed[*]}" >&2
  exit 1
fi
