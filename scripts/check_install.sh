#!/bin/bash
# Installs the built library into a temporary prefix, checks what was installed, and builds the host
# of tests/install/ outside the source tree against that prefix alone, once with the CMake package
# and once with pkg-config, and runs both. The package must refuse a component that it lacks.
#
#   scripts/check_install.sh [BUILD_FOLDER]    (build/release by default, already built)
#
# Prints one line when all is well; else what failed, after all that the steps printed, and where
# their files are.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
build=$(realpath "${1:-build/release}")

work=$(mktemp -d)
# What the steps print may name files of this folder, so it is kept when the check fails.
clean_up() {
  if [ "$1" = 0 ]; then
    rm -rf "$work"
  else
    echo "check_install: its files are kept in $work" >&2
  fi
}
trap 'clean_up $?' EXIT
# Relative and with a space, as a user may give it: the pkg-config file must still name it whole.
prefix="$work/the prefix"
log=$work/log
touch "$log"

fail() {
  cat "$log" >&2
  echo "check_install: $*" >&2
  exit 1
}

# Runs a command, keeping what it prints for a failure.
step() {
  echo "+ $*" >>"$log"
  "$@" >>"$log" 2>&1 || fail "failed: $*"
}

cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }

# The agent logs every frame at length unless told otherwise.
export VENDOR_ORKO_TAMB_AGENT_LOG_LEVEL=${VENDOR_ORKO_TAMB_AGENT_LOG_LEVEL:-2}

step env -C "$work" cmake --install "$build" --prefix "$(basename "$prefix")"
libdir=$(cached CMAKE_INSTALL_LIBDIR)
config=$(cached CMAKE_BUILD_TYPE | tr '[:upper:]' '[:lower:]')
export PKG_CONFIG_LIBDIR=$prefix/$libdir/pkgconfig
version=$(pkg-config --modversion orko_tamb_agent 2>>"$log") || fail "pkg-config has no orko_tamb_agent"
soname=liborko_tamb_agent.so.${version%%.*}
library=$prefix/$libdir/$soname

# Exactly these, and nothing of the build tree or the sources in them.
expected="include/orko_tamb_agent.h
$libdir/cmake/orko_tamb_agent/orko_tamb_agentConfig.cmake
$libdir/cmake/orko_tamb_agent/orko_tamb_agentConfigVersion.cmake
$libdir/cmake/orko_tamb_agent/orko_tamb_agentTargets-$config.cmake
$libdir/cmake/orko_tamb_agent/orko_tamb_agentTargets.cmake
$libdir/liborko_tamb_agent.so
$libdir/liborko_tamb_agent.so.${version%%.*}
$libdir/liborko_tamb_agent.so.$version
$libdir/pkgconfig/orko_tamb_agent.pc"
installed=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed" = "$expected" ] ||
  fail "installed, but for < missing and > extra:$(echo; diff <(echo "$expected") <(echo "$installed"))"
[ "$(readlink "$prefix/$libdir/liborko_tamb_agent.so")" = "$soname" ] &&
  [ "$(readlink "$library")" = "liborko_tamb_agent.so.$version" ] ||
  fail "the library's links are not .so -> $soname -> .so.$version"
dynamic=$(readelf -d "$library")
grep -qF "Library soname: [$soname]" <<<"$dynamic" || fail "the soname is not $soname: $dynamic"
! grep -E 'RPATH|RUNPATH' <<<"$dynamic" || fail "the installed library has a search path"
! grep -rlF -e "$source_dir" -e "$build" "$prefix" || fail "installed files name the build or source tree"

# The host and the configuration, copied where nothing of the sources is near.
mkdir "$work/host" "$work/config"
cp tests/install/CMakeLists.txt tests/install/host.c "$work/host"
cp examples/config/*.xml "$work/config"

step cmake -S "$work/host" -B "$work/cmake_host" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
found=$(sed -n 's/^orko_tamb_agent_DIR:PATH=//p' "$work/cmake_host/CMakeCache.txt")
[ "$found" = "$prefix/$libdir/cmake/orko_tamb_agent" ] || fail "find_package found $found"
step cmake --build "$work/cmake_host"

# The package has no components, so one asked for as required is not found.
mkdir "$work/component"
cat >"$work/component/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.24)
project(component_check LANGUAGES NONE)
find_package(orko_tamb_agent CONFIG REQUIRED COMPONENTS no_such_component)
EOF
echo "+ find_package of a component that the package lacks, which must fail" >>"$log"
! cmake -S "$work/component" -B "$work/cmake_component" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >>"$log" 2>&1 ||
  fail "find_package found orko_tamb_agent with a component that it lacks"
grep -qF "orko_tamb_agent_FOUND to FALSE" "$log" ||
  fail "find_package of a component that the package lacks failed, but not for the component"

# pkg-config escapes as a shell does, so its answer is split as a shell would.
flags=$(pkg-config --cflags --libs orko_tamb_agent)
eval "flags=($flags)"
step "${CC:-cc}" -std=c11 -Wall -Wextra -Werror -pedantic -o "$work/pkg_config_host" \
  "$work/host/host.c" "${flags[@]}"

# Each host must load the installed library and nothing from the trees; the CMake one finds it
# through its own RUNPATH, the other through LD_LIBRARY_PATH.
run_host() {
  local host=$1 loaded
  shift
  loaded=$(env -u LD_LIBRARY_PATH "$@" ldd "$host" 2>&1) || fail "ldd $host: $loaded"
  echo "$loaded" >>"$log"
  grep -qF "$soname => $library " <<<"$loaded" || fail "$host does not load $library"
  ! grep -F -e "$source_dir" -e "$build" <<<"$loaded" || fail "$host loads from the build tree"
  step env -u LD_LIBRARY_PATH "$@" "$host" "$work/config"
}
run_host "$work/cmake_host/host"
run_host "$work/pkg_config_host" LD_LIBRARY_PATH="$prefix/$libdir"

echo "Install check passed: $(wc -l <<<"$installed") files, soname $soname; hosts built with" \
  "find_package and with pkg-config got cards."
