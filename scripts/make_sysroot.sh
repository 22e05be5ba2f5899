#!/bin/sh
# Unpacks the arm64 packages of packages.txt into the given folder. Some of them cannot be installed
# beside the native ones, so apt gets package lists of its own and the system stays as it is.
set -eu

packages=$(sed -n 's/^arm64  *//p' "$(dirname "$0")/../packages.txt" | xargs)
mkdir -p "$1"
cd "$1"
[ "$(cat unpacked 2>/dev/null)" != "$packages" ] || exit 0

echo "Unpacking $packages for arm64"
mkdir -p apt/lists/partial
apt_arm64() {
  apt-get -qq -o APT::Architecture=arm64 -o APT::Architectures=arm64 -o APT::Sandbox::User="$(id -un)" \
    -o Dir::State::Lists="$PWD/apt/lists" -o Dir::State::status=/dev/null -o Dir::Cache="$PWD/apt" "$@"
}
apt_arm64 update
apt_arm64 download $packages
for package in *.deb; do dpkg -x "$package" .; done
rm -r apt ./*.deb
echo "$packages" >unpacked
