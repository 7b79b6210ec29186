#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) in their own
# build folder, replays each target's corpus, then fuzzes each for a short
# while (FUZZ_SECONDS, 20 by default; the targets run side by side).
# An input that makes a target fail is left in <build>/artifacts/<target>/:
# add it to fuzz/corpus/<target>/ with the fix, and keep it there.
# Usage: scripts/fuzz.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build-fuzz"}
seconds=${FUZZ_SECONDS:-20}
# FUZZ_DEBUG_INFO (default -g) sets the debug information the targets carry;
# CI asks for line tables only, which keeps the build small.
debug=${FUZZ_DEBUG_INFO:--g}
CC=clang CXX=clang++ cmake -S "$root/fuzz" -B "$build" -G Ninja \
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 $debug -DNDEBUG" \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 $debug -DNDEBUG" >/dev/null
cmake --build "$build" --parallel "${FUZZ_JOBS:-6}"

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
targets=$(cd "$root/fuzz/corpus" && ls)
status=0
for t in $targets; do
  echo "fuzz: replaying the corpus of $t"
  if ! "$build/fuzzers/$t" -runs=0 "$root/fuzz/corpus/$t" >"$build/$t-replay.log" 2>&1; then
    cat "$build/$t-replay.log"
    status=1
  fi
done
[ $status -eq 0 ] || exit $status

# New inputs go to a scratch copy, never into the corpus in git.
pids=()
for t in $targets; do
  work="$build/work/$t"
  rm -rf "$work" "$build/artifacts/$t"
  mkdir -p "$work" "$build/artifacts/$t"
  cp "$root/fuzz/corpus/$t"/* "$work"/
  "$build/fuzzers/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/artifacts/$t/" "$work" >"$build/$t-fuzz.log" 2>&1 &
  pids+=("$!:$t")
done
for entry in "${pids[@]}"; do
  pid=${entry%%:*}
  t=${entry#*:}
  if ! wait "$pid"; then
    echo "fuzz: $t failed; the input is in $build/artifacts/$t/"
    tail -n 60 "$build/$t-fuzz.log"
    status=1
  else
    echo "fuzz: $t $(grep -E '^#[0-9]+.*DONE' "$build/$t-fuzz.log" | tail -n 1 | cut -c1-80)"
  fi
done
exit $status
