#!/usr/bin/env bash
# Builds the C and C++ libraries the web build links (SDL2, Bullet, Recast/Detour, SQLite) with
# Debian's Emscripten, from their Debian source packages, into build/web-deps/prefix. Header-only
# libraries (glm, nlohmann-json, stb, CLI11, spdlog) come from Debian's -dev packages as they are.
#
# Safe to run again: a library whose stamp matches its source version and this script is skipped,
# so a second run does nothing and needs no network. The source packages need a deb-src entry, which
# scripts/debian-source.sh adds when apt has none.
#
#   scripts/build-web-deps.sh [--jobs N]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build/web-deps"
jobs=$(nproc 2>/dev/null || echo 2)
while [[ $# -gt 0 ]]; do
  case "$1" in
    --jobs) jobs="$2"; shift 2 ;;
    *) echo "build-web-deps: unknown option $1" >&2; exit 1 ;;
  esac
done

# Emscripten's optimiser runs on the machine's node; when that is not Debian's own node it does not
# look in Debian's module folder, where `acorn` lives.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
# Debian ships Emscripten's system libraries prebuilt in a read-only cache; the build uses them.
command -v emcc >/dev/null || { echo "build-web-deps: emcc is missing (scripts/setup-deps.sh --web)" >&2; exit 1; }

# Raise when a library's build below changes, so the next run builds it again.
recipe=web-deps-1
libs=(libsdl2 bullet recastnavigation sqlite3)
mkdir -p "$out/stamps" "$out/src" "$out/prefix/include" "$out/prefix/lib"
# shellcheck source=scripts/debian-source.sh
source "$root/scripts/debian-source.sh"

stamp_ok() {  # NAME: built from the source version in src/ with this recipe
  [[ -f "$out/stamps/$1" ]] && [[ "$(cat "$out/stamps/$1")" == "$(source_version "$1") $recipe" ]]
}
source_version() {  # NAME: the version of the downloaded source package, or nothing
  local dsc
  dsc=$(ls "$out/src/$1"_*.dsc 2>/dev/null | head -1) || true
  [[ -n "$dsc" ]] && sed -n 's/^Version: //p' "$dsc" | head -1
}

# Debian's header-only libraries, each linked in on its own.
for h in glm nlohmann spdlog fmt CLI stb; do
  [[ -d /usr/include/$h ]] || { echo "build-web-deps: /usr/include/$h is missing (scripts/setup-deps.sh --web)" >&2; exit 1; }
  ln -sfn "/usr/include/$h" "$out/prefix/include/$h"
done

todo=()
for lib in "${libs[@]}"; do stamp_ok "$lib" || todo+=("$lib"); done
if [[ ${#todo[@]} -eq 0 ]]; then
  echo "build-web-deps: up to date ($out/prefix)"
  exit 0
fi

fetch_sources() {  # NAME...: download and unpack (with Debian's patches) into src/
  local need=()
  for lib in "$@"; do [[ -n "$(source_version "$lib")" ]] || need+=("$lib"); done
  [[ ${#need[@]} -eq 0 ]] && return 0
  download_sources "$out/src" "${need[@]}"
}

unpack() {  # NAME -> prints the unpacked source tree
  local dsc dir
  dsc=$(ls "$out/src/$1"_*.dsc | head -1)
  dir="$out/src/$1-tree"
  if [[ ! -f "$dir/.unpacked" ]]; then
    rm -rf "$dir"
    (cd "$out/src" && dpkg-source --no-check -x "$dsc" "$dir" >/dev/null)
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

prefix="$out/prefix"
cmake_lib() {  # NAME SRC TARGETS... -- CMAKE_ARGS...
  local name="$1" src="$2"; shift 2
  local targets=()
  while [[ "$1" != "--" ]]; do targets+=("$1"); shift; done
  shift
  local bdir="$out/build/$name"
  emcmake cmake -S "$src" -B "$bdir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_C_FLAGS="-O2" -DCMAKE_CXX_FLAGS="-O2" "$@" >"$out/build/$name.log" 2>&1
  cmake --build "$bdir" -j "$jobs" --target "${targets[@]}" >>"$out/build/$name.log" 2>&1
}

build_libsdl2() {
  local src; src=$(unpack libsdl2)
  # SDL's own Emscripten backends: the canvas window and WebGL context, touch, mouse, keys, Web Audio.
  cmake_lib libsdl2 "$src" SDL2-static SDL2main -- -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF
  cmake --install "$out/build/libsdl2" >>"$out/build/libsdl2.log" 2>&1
}

build_bullet() {
  local src; src=$(unpack bullet)
  cmake_lib bullet "$src" BulletCollision LinearMath -- -DBUILD_SHARED_LIBS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON
  mkdir -p "$prefix/include/bullet"
  (cd "$src/src" && find . -name '*.h' -print0 | xargs -0 cp --parents -t "$prefix/include/bullet")
  cp "$out/build/bullet/src/BulletCollision/libBulletCollision.a" \
     "$out/build/bullet/src/LinearMath/libLinearMath.a" "$prefix/lib/"
}

build_recastnavigation() {
  local src; src=$(unpack recastnavigation)
  cmake_lib recastnavigation "$src" Recast Detour DetourCrowd DetourTileCache -- -DRECASTNAVIGATION_DEMO=OFF \
    -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF -DBUILD_SHARED_LIBS=OFF
  mkdir -p "$prefix/include/recastnavigation"
  for part in Recast Detour DetourCrowd DetourTileCache; do
    cp "$src/$part"/Include/*.h "$prefix/include/recastnavigation/"
    cp "$out/build/recastnavigation/$part/lib$part.a" "$prefix/lib/"
  done
}

build_sqlite3() {
  local src; src=$(unpack sqlite3)
  local bdir="$out/build/sqlite3"
  mkdir -p "$bdir"
  # The source tree has no amalgamation; its own (native) build makes one, with tclsh.
  (cd "$bdir" && "$src/configure" --disable-tcl && make -j "$jobs" sqlite3.c) >"$out/build/sqlite3.log" 2>&1
  # One thread, no extension loading; the store picks its journal mode itself.
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c "$bdir/sqlite3.c" -o "$bdir/sqlite3.o" >>"$out/build/sqlite3.log" 2>&1
  emar rcs "$prefix/lib/libsqlite3.a" "$bdir/sqlite3.o"
  cp "$bdir/sqlite3.h" "$prefix/include/"
}

start=$SECONDS
echo "build-web-deps: building ${todo[*]} into $out/prefix"
fetch_sources "${todo[@]}"
mkdir -p "$out/build"
# The libraries do not depend on one another: build them side by side.
pids=()
for lib in "${todo[@]}"; do
  (
    "build_$lib" && echo "$(source_version "$lib") $recipe" >"$out/stamps/$lib"
  ) &
  pids+=("$!:$lib")
done
failed=0
for entry in "${pids[@]}"; do
  if ! wait "${entry%%:*}"; then
    lib=${entry#*:}
    echo "build-web-deps: $lib failed; the end of $out/build/$lib.log:" >&2
    tail -n 30 "$out/build/$lib.log" >&2 || true
    failed=1
  fi
done
[[ $failed -eq 0 ]] || exit 1
echo "build-web-deps: done in $((SECONDS - start)) s"
