#!/usr/bin/env bash
# The kill -9 survival harness: starts the game's autopilot on one data folder again and again and
# kills it with SIGKILL at a random instant (during the start-up, a match, the results, a save),
# then starts the game once more on that folder and checks that nothing was lost: the save opens
# without being moved aside or kept aside as unreadable, and the matches played and the sessions
# counted never go back. Bounded by a number of kills and by a time, whichever comes first.
#
#   scripts/kill9-survival.sh [-n KILLS] [-t SECONDS] [-w MAX_WAIT_SECONDS] [-b BINARY]
#
# Needs a built game (make release). Exits 0 when nothing was lost, 1 otherwise (the folder is
# kept for a look).
set -euo pipefail
cd "$(dirname "$0")/.."

kills=200
seconds=900
max_wait=2.5
binary=build/release/app/vantorel
while getopts "n:t:w:b:" opt; do
  case $opt in
    n) kills=$OPTARG ;;
    t) seconds=$OPTARG ;;
    w) max_wait=$OPTARG ;;
    b) binary=$OPTARG ;;
    *) sed -n '2,12p' "$0" >&2; exit 2 ;;
  esac
done
[[ -x $binary ]] || { echo "kill9-survival: no game at $binary (make release)" >&2; exit 2; }

data=$(mktemp -d /tmp/vantorel-kill9-XXXXXX)
# A copy of the game of its own, so that a rebuild meanwhile cannot pull the binary from under it.
work=$(mktemp -d /tmp/vantorel-kill9-bin-XXXXXX)
cp "$binary" "$work/vantorel"
binary=$work/vantorel
trap 'rm -rf "$work"' EXIT
start=$(date +%s)
done_kills=0
last_matches=0
last_sessions=0
failed=""

# Starts the game on the folder, lets it run its start-up and quit, and reads what it saved.
check() {
  local out
  out=$("$binary" --headless --frames 30 --data-dir "$data" 2>&1) || { failed="the checking start failed: $out"; return; }
  local line
  line=$(grep '^save: ' <<<"$out" | tail -1)
  if ls "$data"/prefs.sqlite3.damaged-* >/dev/null 2>&1; then failed="the store was moved aside as damaged"; return; fi
  if grep -q 'GameSave_unreadable\|could not be read' "$data/vantorel.log"; then
    failed="the save could not be read whole: $(grep -m1 'GameSave_unreadable\|could not be read' "$data/vantorel.log")"
    return
  fi
  local matches sessions
  matches=$(sed -n 's/.*matches \([0-9]*\).*/\1/p' <<<"$line")
  sessions=$(sed -n 's/.*sessionCount \([0-9]*\).*/\1/p' <<<"$line")
  [[ -n $matches && -n $sessions ]] || { failed="no save summary: $out"; return; }
  if (( matches < last_matches )); then failed="matches went back from $last_matches to $matches"; return; fi
  if (( sessions < last_sessions )); then failed="sessions went back from $last_sessions to $sessions"; return; fi
  last_matches=$matches
  last_sessions=$sessions
}

check
while [[ -z $failed ]] && (( done_kills < kills )) && (( $(date +%s) - start < seconds )); do
  seed=$(( (RANDOM << 15 | RANDOM) + 1 ))
  "$binary" --headless --autoplay --matches 100 --seed "$seed" --data-dir "$data" >/dev/null 2>&1 &
  pid=$!
  sleep "$(awk -v m="$max_wait" -v r="$RANDOM" 'BEGIN { printf "%.3f", m * r / 32767 }')"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  done_kills=$((done_kills + 1))
  check
done

elapsed=$(( $(date +%s) - start ))
if [[ -n $failed ]]; then
  echo "kill -9 survival: LOST after $done_kills kill(s) in $elapsed s: $failed (folder kept: $data)"
  exit 1
fi
echo "kill -9 survival: $done_kills kill(s) in $elapsed s, nothing lost ($last_matches matches and $last_sessions sessions kept)"
rm -rf "$data"
