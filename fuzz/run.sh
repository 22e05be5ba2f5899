#!/bin/bash
# Runs the fuzzers side by side from a fixed seed, and fails on a find.
#
#   fuzz/run.sh BUILD_DIR SECONDS [NAME...]
#
# Logs and finds go to BUILD_DIR/fuzz/results. FUZZ_SEED gives other mutations.
set -euo pipefail

here=$(realpath "$(dirname "$0")")
programs=$(realpath "$1")/fuzz
seconds=$2
shift 2
names=${*:-frames config answer tokenizer workspace}
scripts=$here/../tests/robustness/scripts
results=$programs/results
mkdir -p "$results"

TMPDIR=$(mktemp -d)
export TMPDIR UBSAN_OPTIONS=print_stacktrace=1
trap 'rm -rf "$TMPDIR"' EXIT

make_corpus() {
  local name=$1 corpus=$2
  mkdir "$corpus"
  case $name in
    workspace) "$programs/workspace_seeds" "$corpus" ;;
    frames) cp "$scripts"/* "$corpus" ;;
    config)
      for config in "$here"/../examples/config/TambAgentConfig.xml "$scripts"/../other_choices.xml; do
        for script in "$scripts"/*; do
          # Without comments, where a mutation would be wasted, and with no tag split over lines.
          { sed -zE 's/<!--([^-]|-[^-])*-->//g; s/\s+/ /g; s/> </>\n</g' "$config"
            printf '\n====\n'; cat "$script"; } >"$corpus/$(basename "$config" .xml)-$(basename "$script")"
        done
      done
      ;;
    *) cp "$here/seeds/$name"/* "$corpus" ;;
  esac
}

declare -A jobs
for name in $names; do
  make_corpus "$name" "$TMPDIR/$name"
  "$programs/${name}_fuzzer" "$TMPDIR/$name" -seed="${FUZZ_SEED:-1}" -max_total_time="$seconds" \
    -timeout=25 -close_fd_mask=2 -artifact_prefix="$results/$name-" >"$results/$name.log" 2>&1 &
  jobs[$name]=$!
done

status=0
for name in $names; do
  log=$results/$name.log
  if ! wait "${jobs[$name]}"; then
    echo "$name: FIND"
    grep -vE '^#[0-9]|NEW_FUNC' "$log" | tail -n 100
    status=1
    continue
  fi
  echo "$name: no find"
  grep -E '^(#[0-9]+\s+DONE|reached)' "$log" | sed 's/^/  /'

  # A change to the samples must not quietly leave the fuzzer outside the states that matter.
  if [ "$name" = frames ] && grep -q '^reached.*: 0$' "$log"; then
    echo "$name: the seeds no longer get through a whole cycle"
    status=1
  fi
done
exit $status
