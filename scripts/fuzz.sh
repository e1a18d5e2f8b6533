#!/usr/bin/env bash
# Builds the fuzz target for the connect's status-reply and listing parser
# with clang's libFuzzer (plus AddressSanitizer and UndefinedBehaviorSanitizer)
# and fuzzes it, starting from the seed corpus.
#
#   scripts/fuzz.sh [seconds]      default 60
#
# New inputs found go to build-fuzz/corpus; crashes to build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  echo "Installing clang and its fuzzer runtime ..."
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get install -y clang libclang-rt-14-dev
fi

out=build-fuzz
mkdir -p "$out/corpus"
clang++ -std=c++20 -g -O1 -fPIC \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -Isrc $(pkg-config --cflags Qt6Core) \
  fuzz/connect_parse_fuzzer.cpp src/device/StatusReply.cpp src/state/ReadNumber.cpp src/state/Module1.cpp \
  $(pkg-config --libs Qt6Core) \
  -o "$out/connect_parse_fuzzer"

cd "$out"
./connect_parse_fuzzer -max_total_time="$seconds" -max_len=65536 corpus ../fuzz/corpus/connect_parse
