#!/usr/bin/env bash
# Installs what the project needs on Debian 12, builds it, and either runs the
# stand-in simulator on the default scenario (run) or runs every test (test).
# `fuzz [seconds]` runs each fuzz target of tests/fuzz for that long (60 s).
set -euo pipefail
cd "$(dirname "$0")"

what=${1:-run}
if [ "$what" = fuzz ]; then extra=(clang); else extra=(); fi
packages=("${extra[@]}" build-essential cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libsqlite3-dev libcairo2-dev libfontconfig-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra
          sox espeak-ng)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

jobs=$(nproc)
case "$what" in
  run)
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build -j "$jobs"
    # Each run starts from a freshly installed cockpit: the module keeps its
    # cockpit and FMGC state in the host folder when a flight ends.
    rm -rf build/fs/Lumavesta/Veltra/Prefs.cfg build/fs/Lumavesta/Veltra/FMGC
    ./build/veltra-sim --module build/libveltra.so --scenario scenarios/first-flight.scn --out build/out
    echo "Snapshots and the time series are in build/out/"
    ;;
  test)
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build -j "$jobs"
    ctest --test-dir build --output-on-failure -j "$jobs"
    ;;
  sanitize)
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELTRA_SANITIZE=ON -DVELTRA_BENCH=OFF
    cmake --build build-asan -j "$jobs"
    ctest --test-dir build-asan --output-on-failure -j "$jobs"
    ;;
  tsan)
    # The tests that run threads, under ThreadSanitizer.
    cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELTRA_TSAN=ON -DVELTRA_BENCH=OFF
    cmake --build build-tsan -j "$jobs" --target veltra_tests
    TSAN_OPTIONS="halt_on_error=1" ./build-tsan/veltra_tests \
      --gtest_filter='RenderThreadTest.*:*RenderThreadPixels.*:ManualResetEvent.*:GfxThreads.*:*Thread*:NavMapCache*:Ehid*:McduScreenStream*:NdWeatherRadar*:Fcu*'
    ;;
  fuzz)
    # Each target over a working copy of its seed corpus; a finding stops the
    # run with the input saved in build-fuzz/findings/ (add it to the target's
    # corpus in tests/fuzz/corpus/ once mended, so the test suite keeps it).
    seconds=${2:-60}
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRA_FUZZ=ON \
      -DVELTRA_BENCH=OFF
    cmake --build build-fuzz -j "$jobs" --target veltra_fuzz_targets
    mkdir -p build-fuzz/findings
    summary=()
    for program in build-fuzz/fuzz_*; do
      name=${program#build-fuzz/fuzz_}
      work=build-fuzz/corpus/$name
      mkdir -p "$work"
      cp -n tests/fuzz/corpus/"$name"/* "$work"/ 2>/dev/null || true
      echo "== $name: $seconds s"
      log=build-fuzz/$name.log
      # A cockpit-level input reaches thousands of coverage features; with the
      # fuzzer's default threshold its rare-feature list grows to thousands and
      # is searched for each of them, which costs more than the input itself.
      "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -entropic_feature_frequency_threshold=16 \
        -artifact_prefix=build-fuzz/findings/"$name"- "$work" >"$log" 2>&1 || { tail -40 "$log"; exit 1; }
      done_line=$(grep -E "^#[0-9]+[[:space:]]+DONE" "$log" | tail -1)
      runs=$(grep -E "^stat::number_of_executed_units" "$log" | awk '{print $2}')
      summary+=("$(printf '%-22s %s, %s runs, %s a second' "$name" \
        "$(echo "$done_line" | grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+/[0-9a-zA-Z]+')" "$runs" "$((runs / seconds))")")
    done
    echo "Every target ran $seconds s without a finding (edges, features, corpus, runs):"
    printf '  %s\n' "${summary[@]}"
    ;;
  *)
    echo "usage: $0 [run|test|sanitize|tsan|fuzz [seconds]]" >&2
    exit 2
    ;;
esac
