#!/usr/bin/env bash
# Runs the libFuzzer targets built by `cmake --preset fuzz` (see `make fuzz`) for RUNS inputs each,
# in pieces of at most CHUNK inputs that run side by side (PARALLEL processes at a time, sharing
# the target's corpus), and prints one line per target: the inputs run in all, the inputs per
# second of one process, the wall seconds, and whether a fault was found (its input is then in
# build/fuzz/artifacts/TARGET, the log in build/fuzz/logs). New inputs that reach new code go to
# build/fuzz/corpus/TARGET, never into the repository's seeds (fuzz/corpus/TARGET).
#
#   scripts/fuzz.sh [-r RUNS] [-c CHUNK] [-j PARALLEL] [TARGET...]    (default: every target)
#
# RUNS=0 only replays the corpus. The figure each target must reach without a fault is 10 M:
#   scripts/fuzz.sh -r 10000000 -c 2500000 -j 6
set -euo pipefail
cd "$(dirname "$0")/.."

runs=200000
chunk=0
parallel=1
while getopts "r:c:j:" opt; do
  case $opt in
    r) runs=$OPTARG ;;
    c) chunk=$OPTARG ;;
    j) parallel=$OPTARG ;;
    *) sed -n '2,13p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
all=(save_record save_load settings remote_config web_time catalogue arena_layout model replay)
targets=("$@")
[[ ${#targets[@]} -eq 0 ]] && targets=("${all[@]}")
(( chunk > 0 && chunk < runs )) || chunk=$runs
(( chunk > 0 )) || chunk=1

# The longest input each target is given (its seeds fit) and its dictionary.
max_len() {
  case $1 in
    catalogue) echo 65536 ;;
    arena_layout) echo 32768 ;;
    model|settings) echo 16384 ;;
    *) echo 8192 ;;
  esac
}
dict() {
  case $1 in
    save_record|save_load) echo fuzz/save_record.dict ;;
    web_time|replay) echo "" ;;
    *) echo fuzz/json.dict ;;
  esac
}

# One piece: TARGET PIECE INPUTS. Its log ends with libFuzzer's final figures.
run_piece() {
  local t=$1 k=$2 n=$3 bin="build/fuzz/fuzz/$1_fuzz" d
  local log="build/fuzz/logs/$t.$k.log"
  d=$(dict "$t")
  local args=(-runs="$n" -max_len="$(max_len "$t")" -timeout=60 -rss_limit_mb=4096 -print_final_stats=1
              -artifact_prefix="build/fuzz/artifacts/$t/")
  [[ -n $d ]] && args+=(-dict="$d")
  local start status=0
  start=$(date +%s)
  "$bin" "${args[@]}" "build/fuzz/corpus/$t" "fuzz/corpus/$t" >"$log" 2>&1 || status=$?
  echo "piece: status $status seconds $(( $(date +%s) - start ))" >>"$log"
  return 0
}
export -f run_piece max_len dict

mkdir -p build/fuzz/logs
jobs=()
for t in "${targets[@]}"; do
  [[ -x build/fuzz/fuzz/${t}_fuzz ]] || { echo "$t: not built (cmake --preset fuzz && cmake --build --preset fuzz)" >&2; exit 2; }
  mkdir -p "build/fuzz/corpus/$t" "build/fuzz/artifacts/$t"
  rm -f build/fuzz/logs/"$t".*.log
  left=$runs k=0
  while :; do
    n=$(( left < chunk ? left : chunk ))
    jobs+=("$t $k $n")
    left=$(( left - n )) k=$((k + 1))
    (( left > 0 )) || break
  done
done
start=$(date +%s)
printf '%s\n' "${jobs[@]}" | xargs -P "$parallel" -L 1 bash -c 'run_piece "$@"' _

failed=0
for t in "${targets[@]}"; do
  execs=0 seconds=0 status=0
  for log in build/fuzz/logs/"$t".*.log; do
    e=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    s=$(sed -n 's/^piece: status [0-9]* seconds //p' "$log")
    st=$(sed -n 's/^piece: status \([0-9]*\).*/\1/p' "$log")
    execs=$(( execs + ${e:-0} )) seconds=$(( seconds + ${s:-0} ))
    (( ${st:-1} == 0 )) || status=${st:-1}
  done
  rate=$(( seconds > 0 ? execs / seconds : execs ))
  if (( status == 0 )); then
    printf '%-14s %12d runs %8d exec/s  ok\n' "$t" "$execs" "$rate"
  else
    printf '%-14s %12d runs %8d exec/s  FAULT (exit %d; see build/fuzz/logs/%s.*.log)\n' "$t" "$execs" "$rate" "$status" "$t"
    failed=1
  fi
done
echo "fuzz: ${#targets[@]} target(s), $(( $(date +%s) - start )) s"
exit $failed
