#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang and the address and
# undefined-behaviour sanitizers, then runs each for a bounded time.
# Fails on any crash, sanitizer report or libFuzzer error.
#
#   tools/run_fuzz.sh [SECONDS_PER_TARGET]     (default 60)
#   KORV_FUZZ_BUILD=DIR to choose the build directory (default build-fuzz)
set -euo pipefail

seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORV_FUZZ_BUILD:-$root/build-fuzz}
targets=(fuzz_unpack_picture fuzz_locations_file)

if ! command -v clang++ >/dev/null; then
    echo "run_fuzz: clang++ not found (install clang and libclang-rt-14-dev)" >&2
    exit 1
fi

mkdir -p "$build"
cmake -S "$root" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DKORV_FUZZ=ON -DKORV_SANITIZE=ON -DKORV_SDL=OFF -DKORV_TESTS=OFF >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log" >&2; exit 1; }
cmake --build "$build" --target "${targets[@]}" -j2

# Small seeds so the runs start from the shapes the programs read.
seed() {  # seed TARGET NAME PRINTF-FORMAT
    local dir="$build/fuzz_corpus/$1"
    mkdir -p "$dir"
    printf "$3" >"$dir/$2"
}
seed fuzz_unpack_picture runs '\000\000\026\000\010\000\004\000\000\000\203\125\002\021\042\063\200\000\377\007'
seed fuzz_unpack_picture short '\000\000\144\000\010\000\004\000\000\000\177\001\002'
seed fuzz_locations_file setup 'B:\r\nC:\\KORV\\QUIZ\\\r\n'
seed fuzz_locations_file one_word 'A:\\PICTURES\\\r\n'

failed=0
for target in "${targets[@]}"; do
    log="$build/$target.log"
    case $target in
        fuzz_unpack_picture) max_len=16100 ;;
        *) max_len=512 ;;
    esac
    echo "run_fuzz: $target for ${seconds}s"
    if ! "$build/tests/fuzz/$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -artifact_prefix="$build/$target-" \
        -print_final_stats=1 "$build/fuzz_corpus/$target" >"$log" 2>&1; then
        echo "run_fuzz: $target FAILED (log: $log)" >&2
        tail -n 40 "$log" >&2
        failed=1
    elif grep -qE "runtime error:|ERROR: (Address|UndefinedBehavior|Leak)Sanitizer" "$log"; then
        echo "run_fuzz: $target: sanitizer report (log: $log)" >&2
        grep -E -A10 "runtime error:|ERROR: .*Sanitizer" "$log" | head -n 40 >&2
        failed=1
    else
        grep -E "stat::number_of_executed_units|cov:" "$log" | tail -n 2
    fi
done
exit $failed
