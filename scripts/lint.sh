#!/bin/sh
# Checks the format of every source, and the library's sources with clang-tidy. Prints each finding
# in full, or one line when there is none. JOBS sets how many files are checked at once.
set -eu
cd "$(dirname "$0")/.."

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

find . -path ./build -prune -o \( -name '*.h' -o -name '*.c' -o -name '*.cpp' \) -print0 \
  >"$logs/formatted"
find src tokenizer_binding -name '*.cpp' -print0 >"$logs/tidied"
count() { tr -cd '\0' <"$1" | wc -c; }

status=0
xargs -0 clang-format --dry-run --Werror <"$logs/formatted" || status=1

# Each file's findings go to a log of their own, so that those of files checked side by side do not
# interleave. The closing line names the file even when clang-tidy itself said nothing of use.
tidy='log="$0/$(echo "$1" | tr / _).log"
      clang-tidy --quiet -p build/release --extra-arg=-Wno-unknown-warning-option \
        --extra-arg=-Qunused-arguments "$1" >"$log" 2>&1 ||
      { status=$?; echo "clang-tidy: status $status for $1" >>"$log"; exit 1; }'
xargs -0 -n 1 -P "${JOBS:-$(nproc)}" sh -c "$tidy" "$logs" <"$logs/tidied" || status=1

# clang-tidy sums up the warnings that it hides, those of system headers: that is no news.
cat "$logs"/*.log | grep -vE \
  '^([0-9]+ warnings? (and [0-9]+ errors? )?|[0-9]+ errors? )generated\.$|^Suppressed [0-9]+ warnings? ' ||
  true

if [ $status -ne 0 ]; then
  echo "lint: failed"
  exit 1
fi
echo "lint: clean ($(count "$logs/formatted") files formatted, $(count "$logs/tidied") checked by clang-tidy)"
