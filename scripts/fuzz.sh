#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (plus AddressSanitizer and
# UndefinedBehaviorSanitizer) and fuzzes each in turn, starting from its
# seed corpus in fuzz/corpus/<target>:
#
#   connect_parse  the connect's status reply and its listings
#   preferences    the preferences file, read, written and read back
#   news           the server's news file and its start counters
#   high_score     the MORVO high-score lists and their merge
#   web_settings   the web settings file
#
#   scripts/fuzz.sh [seconds] [target ...]    default 60 seconds, every target
#
# FUZZ_NO_BUILD=1 runs what is built (for runs side by side). New inputs found
# go to build-fuzz/corpus/<target>; crashes to build-fuzz/<target>/. The exit
# status is non-zero when any target found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
all=(connect_parse preferences news high_score web_settings)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")
for target in "${targets[@]}"; do
  if [[ ! " ${all[*]} " =~ " $target " ]]; then
    echo "unknown target: $target (targets: ${all[*]})" >&2
    exit 2
  fi
done

if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  echo "Installing clang and its fuzzer runtime ..."
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get install -y clang libclang-rt-14-dev
fi

root="$PWD"
out="$root/build-fuzz"
if [ "${FUZZ_NO_BUILD:-0}" != 1 ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B "$out/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DTALVOREN_TESTS=ON -DTALVOREN_SANITIZE=ON -DTALVOREN_WERROR=OFF \
    -DTALVOREN_LIBFUZZER=ON "${launcher[@]}" >/dev/null
  cmake --build "$out/build" -j "${FUZZ_JOBS:-3}" --target "${targets[@]/%/_fuzzer}"
fi

failed=()
for target in "${targets[@]}"; do
  mkdir -p "$out/corpus/$target" "$out/$target"
  echo "== $target: fuzzing for $seconds s"
  if ! (cd "$out/$target" && "$out/build/fuzz/${target}_fuzzer" -max_total_time="$seconds" -max_len=65536 \
          -print_final_stats=1 "$out/corpus/$target" "$root/fuzz/corpus/$target"); then
    failed+=("$target")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "faults found by: ${failed[*]} (inputs in $out/<target>/)" >&2
  exit 1
fi
