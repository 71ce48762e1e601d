#!/usr/bin/env bash
# Unpacks the source package of the installed Recast/Detour (librecast-dev) into
# build/native-deps/recastnavigation, from which the desktop build compiles the nav libraries with
# its own optimisation (cmake/nav_libs.cmake). Only the very version installed is taken, so the
# headers the game compiles against are the ones the libraries are built from.
#
# Safe to run again: with that version unpacked already it does nothing and needs no network.
# A failure is not fatal: the build then links the installed libraries (the same results, slower).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build/native-deps"
tree="$out/recastnavigation"

version=$(dpkg-query -W -f='${source:Version}' librecast-dev 2>/dev/null) || version=""
package=$(dpkg-query -W -f='${source:Package}' librecast-dev 2>/dev/null) || package=""
if [[ -z "$version" || -z "$package" ]]; then
  echo "fetch-nav-source: librecast-dev is not installed (scripts/setup-deps.sh)" >&2
  exit 1
fi
[[ -f "$tree/.version" && "$(cat "$tree/.version")" == "$version" ]] && exit 0
# One at a time (make's desktop and web targets may both get here); the winner's tree serves both.
mkdir -p "$out"
exec 9>"$out/.lock"
flock 9
[[ -f "$tree/.version" && "$(cat "$tree/.version")" == "$version" ]] && exit 0

# shellcheck source=scripts/debian-source.sh
source "$root/scripts/debian-source.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! download_sources "$work" "$package=$version" || ! ls "$work"/*.dsc >/dev/null 2>&1; then
  echo "fetch-nav-source: could not download $package $version; the build links the installed nav libraries" >&2
  exit 0
fi
rm -rf "$tree"
(cd "$work" && dpkg-source --no-check -x ./*.dsc "$work/tree" >/dev/null)
mv "$work/tree" "$tree"
echo "$version" >"$tree/.version"
echo "fetch-nav-source: $package $version unpacked into $tree"
