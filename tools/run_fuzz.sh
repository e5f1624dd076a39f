#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the libFuzzer targets of tests/fuzz with clang and the address and
# undefined-behaviour sanitizers, then runs each for a bounded time, starting
# from its committed seeds (tests/fuzz/corpus/TARGET). Fails on any crash,
# hang, sanitizer report or libFuzzer error; the input that caused it is kept
# in the build directory (TARGET-crash-..., -timeout-..., -oom-...).
#
#   tools/run_fuzz.sh [SECONDS_PER_TARGET [TARGET...]]     (default 60, all targets)
#   KORV_FUZZ_BUILD=DIR   the build directory (default build-fuzz)
#   KORV_FUZZ_JOBS=N      targets run side by side (default 1)
#   KORV_FUZZ_MERGE=1     afterwards, add the inputs that reach new code to the
#                         committed corpora, which the normal builds replay as tests
set -euo pipefail

seconds=${1:-60}
[[ $# -gt 0 ]] && shift
root=$(cd "$(dirname "$0")/.." && pwd)
# Absolute: the targets change their directory, and libFuzzer writes the
# corpus and what it finds by the names it was given.
build=$(realpath -m "${KORV_FUZZ_BUILD:-$root/build-fuzz}")
jobs=${KORV_FUZZ_JOBS:-1}
all_targets=(fuzz_unpack_picture fuzz_locations_file fuzz_small_images fuzz_tune_text fuzz_key_script
    fuzz_question_game fuzz_txt2qst fuzz_qst2txt fuzz_png_pack fuzz_set_editor)
if [[ $# -gt 0 ]]; then targets=("$@"); else targets=("${all_targets[@]}"); fi

if ! command -v clang++ >/dev/null; then
    echo "run_fuzz: clang++ not found (install clang and libclang-rt-14-dev)" >&2
    exit 1
fi

mkdir -p "$build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORV_FUZZ=ON -DKORV_SANITIZE=ON -DKORV_SDL=OFF -DKORV_TESTS=OFF \
    >"$build/configure.log" 2>&1 || { cat "$build/configure.log" >&2; exit 1; }
cmake --build "$build" --target "${targets[@]}" -j"${KORV_JOBS:-4}" >"$build/build.log" 2>&1 ||
    { tail -n 60 "$build/build.log" >&2; exit 1; }

max_len_of() {
    case $1 in
        fuzz_unpack_picture) echo 16100 ;;
        fuzz_question_game | fuzz_qst2txt) echo 5300 ;;   # the index and 20 records
        fuzz_set_editor) echo 5200 ;;                      # a choice and 20 records
        fuzz_txt2qst | fuzz_png_pack) echo 4096 ;;
        fuzz_small_images) echo 900 ;;
        *) echo 512 ;;
    esac
}

# One target: fuzz, then report. Prints one summary line; returns 1 on a finding.
run_one() {
    local target=$1 corpus="$build/fuzz_corpus/$1" log="$build/$1.log"
    mkdir -p "$corpus"
    cp -n "$root/tests/fuzz/corpus/$target/"* "$corpus/" 2>/dev/null || true
    rm -f "$build/$target"-crash-* "$build/$target"-timeout-* "$build/$target"-oom-* "$build/$target"-leak-*
    local status=0
    "$build/tests/fuzz/$target" -max_total_time="$seconds" -max_len="$(max_len_of "$target")" -timeout=10 \
        -artifact_prefix="$build/$target-" -print_final_stats=1 "$corpus" >"$log" 2>&1 || status=$?
    if [[ $status -ne 0 ]] || grep -qE "runtime error:|ERROR: (Address|UndefinedBehavior|Leak)Sanitizer|ERROR: libFuzzer" "$log"; then
        echo "run_fuzz: $target FAILED (log: $log)" >&2
        grep -E -A12 "runtime error:|ERROR: " "$log" | head -n 40 >&2 || tail -n 40 "$log" >&2
        ls "$build/$target"-* 2>/dev/null | grep -v '\.log$' >&2 || true
        return 1
    fi
    local runs cov
    runs=$(grep -oE "stat::number_of_executed_units: [0-9]+" "$log" | grep -oE "[0-9]+$" || echo "?")
    cov=$(grep -oE "cov: [0-9]+ ft: [0-9]+ corp: [0-9]+" "$log" | tail -n 1 || true)
    echo "run_fuzz: $target ${seconds}s: $runs runs, $cov, no findings"
}

echo "run_fuzz: ${#targets[@]} targets, ${seconds}s each, $jobs at a time"
failed=0
pids=()
for target in "${targets[@]}"; do
    run_one "$target" &
    pids+=($!)
    if [[ ${#pids[@]} -ge $jobs ]]; then
        wait "${pids[0]}" || failed=1
        pids=("${pids[@]:1}")
    fi
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done

if [[ "${KORV_FUZZ_MERGE:-0}" == 1 && $failed -eq 0 ]]; then
    for target in "${targets[@]}"; do
        "$build/tests/fuzz/$target" -merge=1 -max_len="$(max_len_of "$target")" -timeout=10 \
            "$root/tests/fuzz/corpus/$target" "$build/fuzz_corpus/$target" >"$build/$target-merge.log" 2>&1
        echo "run_fuzz: $target corpus: $(ls "$root/tests/fuzz/corpus/$target" | wc -l) files"
    done
fi
exit $failed
