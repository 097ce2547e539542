#!/usr/bin/env bash
# Builds the fuzz targets with clang (ASan + UBSan + libFuzzer) in build/fuzz and runs each for
# a bounded time on its seed corpus. Fails on any finding; the input is left in
# build/fuzz/findings/ and becomes a case of the ordinary tests. Prints each target's runs.
#   tests/fuzz/run.sh [SECONDS_SCALE]   (1 by default: about a minute in all)
set -euo pipefail
cd "$(dirname "$0")/../.."
scale="${1:-1}"
build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_FLAGS=-O1 -DCMAKE_CXX_FLAGS=-O1 -DTESSERA_FUZZ=ON -DTESSERA_SANITIZE=ON \
  -DTESSERA_WINDOW=OFF -DTESSERA_GENERATORS=OFF -DBUILD_TESTING=OFF > "$build.configure.log"
cmake --build "$build" --target fuzz_layout fuzz_level_file fuzz_cube_name fuzz_command_line

# Seconds per target: the board build of every level file makes that one the slowest per run.
targets=(layout:12 level_file:24 cube_name:8 command_line:16)
mkdir -p "$build/findings"
status=0
for entry in "${targets[@]}"; do
  name="${entry%%:*}"
  seconds=$(( ${entry##*:} * scale ))
  work="$build/corpus/$name"  # what the fuzzer found interesting; the seeds stay as committed
  mkdir -p "$work"
  extra=()
  [ -f "tests/fuzz/$name.dict" ] && extra+=(-dict="tests/fuzz/$name.dict")
  # The command line's refusals go to stderr by the thousand; the sanitizers still report.
  [ "$name" = command_line ] && extra+=(-close_fd_mask=2)
  log="$build/$name.log"
  # An input takes milliseconds; the timeout is for a hang, not for a machine under load.
  code=0
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 \
    -artifact_prefix="$build/findings/$name-" "${extra[@]}" "$work" "tests/fuzz/corpus/$name" \
    > "$log" 2>&1 || code=$?
  runs=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | tail -1 || true)
  if [ "$code" -ne 0 ]; then
    echo "fuzz $name: FINDING (exit $code); see $log and $build/findings/"
    grep -E 'ERROR|SUMMARY|broken promise|Test unit written' "$log" | head -20 || true
    status=1
  else
    echo "fuzz $name: ${runs:-no run count} (${seconds} s), no finding"
  fi
done
exit "$status"
