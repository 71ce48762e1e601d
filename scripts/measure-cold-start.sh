#!/usr/bin/env bash
# Cold starts of the game in a window (540x960, software GL under Xvfb when there is no display)
# on the real clock, from exec to the first screen a player can use: a new player's tutorial
# running, then a returning player's lobby. Each start is a fresh process on a fresh data folder
# with empty caches (the game's, and the GL driver's shader cache). The app-open ad is left out
# (no unit in the folder's settings): the rules would show one at start, and what is timed here
# is the way to the first screen without anything to wait for. The game logs where the time went.
# DRIVER_CACHE=warm keeps one GL shader cache for every run (warmed by a first, unreported start),
# as on a machine that has run the game before.
#   scripts/measure-cold-start.sh [path/to/vantorel]     RUNS=5 by default
set -euo pipefail
bin=$(realpath "${1:-build/release/app/vantorel}")
runs=${RUNS:-5}
if [[ -z "${DISPLAY:-}" && -z "${INSIDE_XVFB:-}" ]]; then
  # One X server for every run, so its own start is not counted.
  exec env INSIDE_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$bin"
fi
shared_cache=$(mktemp -d)
trap 'rm -rf "$shared_cache"' EXIT
driver_cache() {  # $1 data folder
  if [[ "${DRIVER_CACHE:-cold}" == warm ]]; then echo "$shared_cache"; else echo "$1/mesa"; fi
}
start() {  # $1 data folder
  MESA_SHADER_CACHE_DIR=$(driver_cache "$1") "$bin" --frames 150 --width 540 --height 960 --data-dir "$1" >/dev/null 2>&1
  grep "Start-up:" "$1/vantorel.log" | sed 's/^\[[^]]*\] info: //' || echo "  (no start-up line in $1/vantorel.log)"
}
if [[ "${DRIVER_CACHE:-cold}" == warm ]]; then
  warm=$(mktemp -d)
  echo '{"ads": {"android": {"appOpen": ""}}}' >"$warm/settings.json"
  start "$warm" >/dev/null
  rm -rf "$warm"
fi
for who in new returning; do
  echo "== a $who player"
  for i in $(seq "$runs"); do
    dir=$(mktemp -d)
    echo '{"ads": {"android": {"appOpen": ""}}}' >"$dir/settings.json"
    if [[ $who == returning ]]; then
      # Through the tutorial and a match once, headless; then the caches go again.
      "$bin" --headless --autoplay --matches 1 --data-dir "$dir" >/dev/null
      rm -rf "$dir/cache"
    fi
    start "$dir"
    rm -rf "$dir"
  done
done
