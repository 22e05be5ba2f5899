#!/bin/sh
# Installs those packages of the named groups of packages.txt that are missing.
set -eu

list="$(dirname "$0")/../packages.txt"
wanted=$(for group in "$@"; do sed -n "s/^$group  *//p" "$list"; done | xargs)

if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
  echo "This is not a Debian system. Install its equivalents of: $wanted" >&2
  echo "Then run make again with INSTALL_PACKAGES=true." >&2
  exit 1
fi

missing=$(for package in $wanted; do
  dpkg-query -W -f '${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || echo "$package"
done | xargs)
[ -n "$missing" ] || exit 0

echo "Installing $missing"
[ "$(id -u)" = 0 ] && as_root= || as_root=sudo
# What apt and dpkg print is shown only when they fail.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { $as_root apt-get update -qq &&
  $as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    $missing; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "Could not install $missing" >&2
  exit 1
fi
