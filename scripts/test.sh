#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test (headless).
#
#   bash scripts/test.sh [ctest arguments]
#   bash scripts/test.sh --sanitize [ctest arguments]
#
# --sanitize makes a Debug build with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/ (with the fuzz programs) and runs
# each test program twice, each run one CTest entry: whole, and shuffled. A
# sanitizer report or a failed Qt assertion fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
SANITIZE=0
if [ "${1:-}" = "--sanitize" ]; then
  SANITIZE=1
  shift
fi
bash scripts/setup.sh
if [ "$SANITIZE" = 1 ]; then
  export BUILD_DIR=build-asan CC=clang CXX=clang++
  export CMAKE_ARGS="-DCMAKE_BUILD_TYPE=Debug -DZP_SANITIZE=ON -DZP_FUZZ=ON -DZP_BUILD_BENCH=OFF"
  # shellcheck source=scripts/sanitizer_env.sh
  source scripts/sanitizer_env.sh
fi
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
cd "${BUILD_DIR:-build}"
ctest --output-on-failure --parallel "$(nproc)" "$@"
