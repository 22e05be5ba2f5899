#!/bin/sh
# Checks the format of every source, and the library's sources with clang-tidy.
set -eu
cd "$(dirname "$0")/.."

find . -path ./build -prune -o \( -name '*.h' -o -name '*.c' -o -name '*.cpp' \) -print0 |
  xargs -0 clang-format --dry-run --Werror
find src tokenizer_binding -name '*.cpp' -print0 |
  xargs -0 -n 1 -P "$(nproc)" clang-tidy --quiet -p build/release \
    --extra-arg=-Wno-unknown-warning-option --extra-arg=-Qunused-arguments
