#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under ASan and UBSan and runs each on a corpus seeded
# from the shipped files, for SECONDS each (default 60).
#   tools/fuzz.sh [SECONDS]        .ci/run uses 60; a long run: tools/fuzz.sh 3600
# A crash stops the run with the input saved as build-fuzz/crash-*; the exit status is then not 0.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
EACH=${1:-60}
BUILD=${CORVAIN_FUZZ_BUILD_DIR:-build-fuzz}

# clang and its fuzzer runtime are needed here only, so ./corvain does not install them.
for p in clang libclang-rt-14-dev; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    if [ "$(id -u)" -ne 0 ]; then echo "fuzz: install $p first (sudo apt-get install $p)" >&2; exit 1; fi
    DEBIAN_FRONTEND=noninteractive apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq clang libclang-rt-14-dev >&2
    break
  fi
done

# The game's own packages come with ./corvain (run ./corvain build once first).
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVAIN_FUZZ=ON >/dev/null
cmake --build "$BUILD" --parallel --target corvain corvain_fuzz_case_file corvain_fuzz_script corvain_fuzz_store \
  corvain_fuzz_krutidev

seeds="$BUILD/seeds"
rm -rf "$seeds"
mkdir -p "$seeds/case_file" "$seeds/script" "$seeds/store" "$seeds/krutidev" "$BUILD/corpus"
cp assets/cases/*.xml "$seeds/case_file/"
cp tests/scripts/*.txt tests/window-scripts/*.txt tools/*.txt "$seeds/script/"
cp fuzz/store-seeds/* "$seeds/store/"
cp fuzz/krutidev-seeds/* "$seeds/krutidev/"
# The stores the shipped scripts leave behind, as dumps (the store target's input form).
for script in tests/scripts/*.txt; do
  name=$(basename "$script" .txt)
  data="$BUILD/seed-data/$name"
  rm -rf "$data"
  ASAN_OPTIONS=detect_leaks=0 "$BUILD/corvain" --headless --data-dir "$data" --script "$script" >/dev/null 2>&1 || true
  ASAN_OPTIONS=detect_leaks=0 "$BUILD/corvain" --data-dir "$data" --dump-store > "$seeds/store/$name.txt" 2>/dev/null || true
done

status=0
for target in case_file script store krutidev; do
  mkdir -p "$BUILD/corpus/$target"
  echo "fuzz: $target for ${EACH}s"
  # The store target works on real files: keep its temporary ones in memory where there is room.
  tmp=${TMPDIR:-/tmp}
  [ "$target" = store ] && [ -d /dev/shm ] && tmp=/dev/shm
  if ! TMPDIR=$tmp "$BUILD/fuzz/corvain_fuzz_$target" -max_total_time="$EACH" -timeout=10 -rss_limit_mb=4096 \
      -artifact_prefix="$BUILD/crash-$target-" -print_final_stats=1 \
      "$BUILD/corpus/$target" "$seeds/$target" 2>"$BUILD/fuzz-$target.log"; then
    echo "fuzz: $target FAILED; see $BUILD/fuzz-$target.log" >&2
    tail -40 "$BUILD/fuzz-$target.log" >&2
    status=1
  fi
  grep -E "^stat::(number_of_executed_units|peak_rss_mb)|cov: " "$BUILD/fuzz-$target.log" | tail -3 || true
done
exit $status
