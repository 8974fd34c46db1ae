# Sourced by the scripts that run sanitized programs: what a sanitizer report
# does (ends the program, with its stack) and which leaks are not ours.
ZP_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:abort_on_error=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$ZP_ROOT/tests/lsan.supp:print_suppressions=0:${LSAN_OPTIONS:-}"
