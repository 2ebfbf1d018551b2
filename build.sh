#!/usr/bin/env bash
# Installs what the project needs on Debian 12, builds it, and either runs the
# stand-in simulator on the default scenario (run) or runs every test (test).
set -euo pipefail
cd "$(dirname "$0")"

what=${1:-run}
packages=(build-essential cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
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
      --gtest_filter='RenderThreadTest.*:*RenderThreadPixels.*:ManualResetEvent.*:GfxThreads.*:*Thread*:NavMapCache*'
    ;;
  *)
    echo "usage: $0 [run|test|sanitize|tsan]" >&2
    exit 2
    ;;
esac
