#!/bin/bash
# Runs a build's tests and shows only the tests that did not pass, each with its output, and then
# ctest's closing summary word for word (CI reads its count of tests).
#
#   scripts/check.sh BUILD_DIR JOBS
set -euo pipefail

# A blank line is kept once something has been shown, so that the summary does not open the output
# with one.
ctest --test-dir "$1" --parallel "$2" --output-on-failure --no-tests=error 2>&1 |
  sed -u -E \
    -e '/^(Internal ctest changing into directory:|Test project) /d' \
    -e '/^ +Start +[0-9]+: /d' \
    -e '/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: .* +Passed +[0-9.]+ sec$/d' \
    -e '/^$/{x;/^$/{x;d};x}' \
    -e 'x;s/^$/shown/;x'
