#!/usr/bin/env bash
# Fuzzes the parsers of outside input for a bounded time each, with
# AddressSanitizer and UndefinedBehaviorSanitizer, in a build folder of its
# own that holds only what the fuzz targets need:
#   fuzz_rewriter  the engine's statement path (tests/fuzz/corpus)
#   fuzz_json      the service's JSON: reading, the wire writer's round
#                  trip, the invoice array and the unescaping
#                  (tests/fuzz/corpus-json)
#   fuzz_label_preview  label text (ZPL) drawn by the label preview
#                  (tests/fuzz/corpus-zpl)
# With clang and its libFuzzer runtime (the bootstrap installs both)
# libFuzzer drives the target; otherwise GCC builds it with a small driver
# that replays the corpus and mutations of it from a fixed seed.
#   scripts/fuzz.sh                       30 seconds each
#   FUZZ_SECONDS=600 scripts/fuzz.sh      longer
#   scripts/fuzz.sh fuzz_json             one target only
# Inputs that libFuzzer finds go to build-fuzz/fuzz-found, a crash to a
# crash-* file in the current folder; neither goes into the corpus.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
FUZZ_SECONDS="${FUZZ_SECONDS:-30}"

# -O1 with line tables only: a sanitizer build that compiles in a few
# minutes on two cores and still names the line of a fault.
cmake_args=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1"
  -DPCR1_SANITIZE=ON -DPCR1_BUILD_TESTS=ON -DPCR1_BUILD_BENCH=OFF -DPCR1_FUZZ_SECONDS="$FUZZ_SECONDS")
if command -v clang++ >/dev/null &&
  echo 'extern "C" int LLVMFuzzerTestOneInput(const char *, unsigned long) { return 0; }' |
  clang++ -x c++ - -fsanitize=fuzzer -o /dev/null 2>/dev/null; then
  # The engine is instrumented for coverage; only the target links libFuzzer.
  cmake_args+=(-DCMAKE_CXX_COMPILER=clang++ -DPCR1_LIBFUZZER=ON -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link)
else
  echo "fuzz: no libFuzzer here; the fuzz target runs under its own driver"
fi
cmake -S "$ROOT" -B "$BUILD_DIR" "${cmake_args[@]}" >/dev/null
declare -A corpus=([fuzz_rewriter]=corpus [fuzz_json]=corpus-json [fuzz_label_preview]=corpus-zpl)
targets=("$@")
if ((${#targets[@]} == 0)); then targets=(fuzz_rewriter fuzz_json fuzz_label_preview); fi
cmake --build "$BUILD_DIR" -j2 --target "${targets[@]}"

export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$ROOT/tests/fuzz/lsan-suppressions.txt"
for target in "${targets[@]}"; do
  echo "fuzz: $target for $FUZZ_SECONDS s"
  mkdir -p "$BUILD_DIR/fuzz-found/$target"
  "$BUILD_DIR/bin/$target" "$BUILD_DIR/fuzz-found/$target" "$ROOT/tests/fuzz/${corpus[$target]}" \
    -max_total_time="$FUZZ_SECONDS" -seed=1 -timeout=10 -rss_limit_mb=4096
done
