#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz in build-fuzz/ (clang-16, AddressSanitizer + UBSan) and runs each for
# the given number of seconds, starting from the golden files of tests/data and the seeds of tests/fuzz/seeds.
#     bash scripts/fuzz.sh [seconds per target, default 60] [target ...]     # targets: cashbox_list settings ...
# Inputs kept under tests/fuzz/crashes/<target>/ (crashes found earlier, since fixed) are replayed first. A crash
# fails the run and leaves its input in build-fuzz/crashes/; commit it under tests/fuzz/crashes/<target>/ with the fix.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_PER_TARGET=${1:-60}
shift || true

# VANTORIX_FUZZ_BUILD names a clang sanitizer build already configured with -DVANTORIX_FUZZ=ON (the test command
# passes its own, so the targets cost no build of their own); otherwise build-fuzz/ is set up here.
BUILD=${VANTORIX_FUZZ_BUILD:-build-fuzz}
if [ "$BUILD" = build-fuzz ]; then
    # Warnings are the normal and sanitizer builds' business; a clang warning elsewhere must not stop the fuzzing.
    CC=clang-16 CXX=clang++-16 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVANTORIX_WERROR=OFF -DVANTORIX_SANITIZE=ON -DVANTORIX_FUZZ=ON -DVANTORIX_TESTS=OFF \
        -DVANTORIX_BENCH=OFF >/dev/null
fi
cmake --build "$BUILD" -j "$(nproc)" --target vantorix_fuzzers

# Seeds per target: folders of tests/data, plus what is made here from them.
declare -A SEEDS=(
    [cashbox_list]="tests/data/model"
    [operator_list]="tests/data/model"
    [ticket_document]="tests/data/documents"
    [report_document]="tests/data/documents"
    [settings]="tests/fuzz/seeds/settings"
    [simulator]="tests/fuzz/seeds/simulator $BUILD/seeds/simulator"
)
# A receipt the demo ledger accepts, from the golden receipt request: a demo cash box and its senior cashier's PIN.
mkdir -p $BUILD/seeds/simulator
{
    printf 'TradeOperation\n'
    sed -e 's/"kkm_ofd_id": [0-9]*/"kkm_ofd_id": 100101/' -e 's/"pin": "[0-9]*"/"pin": "2741"/' \
        tests/data/model/ticket_request_indented.json
} >$BUILD/seeds/simulator/trade_operation

TARGETS=("$@")
if ((${#TARGETS[@]} == 0)); then
    TARGETS=(cashbox_list operator_list ticket_document report_document settings simulator)
fi

export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 TZ=UTC
# Qt's own libraries keep memory until exit; leaks are not what these runs look for.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

mkdir -p $BUILD/crashes
for target in "${TARGETS[@]}"; do
    exe="$BUILD/tests/fuzz/fuzz_$target"
    [ -x "$exe" ] || {
        echo "fuzz: no target $target" >&2
        exit 2
    }
    known="tests/fuzz/crashes/$target"
    if [ -d "$known" ] && [ -n "$(ls -A "$known")" ]; then
        echo "fuzz: $target: replaying $(ls "$known" | wc -l) earlier crash input(s)"
        "$exe" -detect_leaks=0 "$known"/* >"$BUILD/$target.replay.log" 2>&1 || {
            tail -n 40 "$BUILD/$target.replay.log" >&2
            echo "fuzz: $target fails on an input of $known" >&2
            exit 1
        }
    fi
    corpus="$BUILD/corpus/$target"
    mkdir -p "$corpus"
    echo "fuzz: $target for ${SECONDS_PER_TARGET}s"
    # shellcheck disable=SC2086 # the seed folders are a list
    if ! "$exe" -max_total_time="$SECONDS_PER_TARGET" -timeout=30 -rss_limit_mb=4096 -detect_leaks=0 -print_final_stats=1 \
        -artifact_prefix="$BUILD/crashes/$target-" "$corpus" ${SEEDS[$target]} >"$BUILD/$target.log" 2>&1; then
        tail -n 60 "$BUILD/$target.log" >&2
        echo "fuzz: $target crashed; the input is in $BUILD/crashes/" >&2
        exit 1
    fi
    grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$BUILD/$target.log" | sed "s/^/fuzz: $target: /"
done
