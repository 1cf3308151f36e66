#!/usr/bin/env bash
# One entry point: installs what is missing, configures, builds and runs.
#   ./build.sh demo    build and run the demo host on samples/
#   ./build.sh test    check the layering, build and run the suite: normal (g++ and clang),
#                      ASan+UBSan and TSan
#   ./build.sh bench   build and run the benchmarks
#   ./build.sh fuzz    build and run the seeded fuzz loops (FUZZ_SECONDS, default 60)
set -euo pipefail
cd "$(dirname "$0")"

# Every Debian package the project needs, in one place (the last line: independent readers
# the tests check the engine's files with).
PACKAGES=(g++ clang python3 cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libcairo2-dev libfontconfig-dev libfreetype-dev fonts-liberation2
          libjpeg-dev libtiff-dev libpng-dev libpugixml-dev nlohmann-json3-dev
          emf2svg poppler-utils libtiff-tools)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
  else
    echo "Missing packages; run as root:  apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
}

JOBS=$(nproc 2>/dev/null || echo 4)

configure_build() { # dir, extra cmake args...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$JOBS"
}

run_tests() { # dir, extra ctest args...
  local dir=$1; shift
  ctest --test-dir "$dir" -j "$JOBS" --output-on-failure --timeout 300 "$@"
}

cmd=${1:-demo}
install_missing
case "$cmd" in
  demo)
    configure_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    ./build/host/nuvprn-host samples build/demo-out
    ;;
  test)
    python3 tools/check_layers.py --graph
    configure_build build -DCMAKE_BUILD_TYPE=Debug
    run_tests build
    configure_build build-clang -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
    run_tests build-clang
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    configure_build build-asan -DCMAKE_BUILD_TYPE=Debug -DNUV_SANITIZE=address
    run_tests build-asan
    export TSAN_OPTIONS=halt_on_error=1
    configure_build build-tsan -DCMAKE_BUILD_TYPE=Debug -DNUV_SANITIZE=thread
    run_tests build-tsan
    ;;
  bench)
    configure_build build-bench -DCMAKE_BUILD_TYPE=Release
    for b in build-bench/bench/bench_*; do [ -x "$b" ] && "$b"; done
    ;;
  fuzz)
    configure_build build-asan -DCMAKE_BUILD_TYPE=Debug -DNUV_SANITIZE=address
    for f in build-asan/tests/fuzz_*; do [ -x "$f" ] && "$f" "${FUZZ_SECONDS:-60}"; done
    ;;
  *) echo "usage: $0 demo|test|bench|fuzz" >&2; exit 2 ;;
esac
