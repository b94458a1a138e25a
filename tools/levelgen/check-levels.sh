#!/usr/bin/env bash
# Checks the shipped level set with an optimised build: every level valid; the player's path, all
# levels in one run from level 1 with one fresh data folder, won throughout; levels 1..40 won in
# one run, the same output twice; every 16th level from 48 to 992 won on its own, the same output
# twice; and a 10 s soak without bad values or error lines. The path is the longest part, so the
# others run beside it. Prints the time of each part.
#   tools/levelgen/check-levels.sh BUILD_DIR
set -euo pipefail

build=${1:?usage: check-levels.sh BUILD_DIR}
root=$(cd "$(dirname "$0")/../.." && pwd)
quorvel="$build/app/quorvel"
levelcheck="$build/tools/levelcheck/levelcheck"
for exe in "$quorvel" "$levelcheck"; do
  [[ -x $exe ]] || { echo "check-levels: no $exe" >&2; exit 2; }
done
levels="$root/assets/levels/prod-14"
count=$(find "$levels" -maxdepth 1 -name 'Level*.json' | wc -l)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
jobs=6
start=$SECONDS
failed=0

fail() {
  echo "check-levels: FAILED: $1" >&2
  failed=1
}
# timed NAME COMMAND...: runs COMMAND with its output in NAME.txt, its errors in NAME.err, and
# leaves its exit code in NAME.rc and its time in seconds in NAME.time.
timed() {
  local name=$1 began=$SECONDS rc=0
  shift
  "$@" > "$work/$name.txt" 2> "$work/$name.err" || rc=$?
  echo "$rc" > "$work/$name.rc"
  echo $((SECONDS - began)) > "$work/$name.time"
}
took() { echo "$(cat "$work/$1.time") s"; }
play() {  # DATA_FOLDER_NAME quorvel arguments...
  mkdir -p "$work/$1"
  "$quorvel" --headless --autoplay --data "$work/$1" "${@:2}"
}

# 1. Every shipped level is valid.
began=$SECONDS
if ! "$levelcheck" "$levels" > "$work/levelcheck.txt" 2> "$work/levelcheck.err"; then
  grep -v ' ok' "$work/levelcheck.txt" | head -20 >&2
  fail "levelcheck found invalid levels"
fi
echo "check-levels: levelcheck over $(grep -c '^' "$work/levelcheck.txt") lines ($((SECONDS - began)) s)"

# 2. The player's path, 3. levels 1..40 twice and 5. the soak run beside the sampled levels (4.).
timed path play path-data --level 1 --count "$count" & ppath=$!
timed first40a play first40a-data --level 1 --count 40 & pa=$!
timed first40b play first40b-data --level 1 --count 40 & pb=$!
timed soak play soak-data --soak 10 & psoak=$!
export quorvel work
sample() {  # RUN_NAME PROCESSES: every 16th level from 48, each alone with a fresh data folder
  local began=$SECONDS
  seq 48 16 992 | xargs -P "$2" -I{} sh -c \
    'mkdir -p "$work/'"$1"'{}" && "$quorvel" --headless --autoplay --level {} --data "$work/'"$1"'{}" > "$work/'"$1"'{}.txt" 2>/dev/null; echo $? > "$work/'"$1"'{}.rc"'
  for n in $(seq 48 16 992); do cat "$work/$1$n.txt"; done > "$work/$1.txt"
  echo $((SECONDS - began)) > "$work/$1.time"
}
sample a $((jobs - 4))

wait $pa $pb
for run in first40a first40b; do
  [[ $(cat "$work/$run.rc") == 0 ]] || fail "levels 1..40 ($run): exit code $(cat "$work/$run.rc")"
done
won=$(grep -c ' won ' "$work/first40a.txt" || true)
[[ $won == 40 ]] || { grep -v ' won ' "$work/first40a.txt" >&2 || true; fail "levels 1..40: $won of 40 won"; }
cmp -s "$work/first40a.txt" "$work/first40b.txt" || fail "two runs of levels 1..40 printed different output"
echo "check-levels: levels 1..40 won $won of 40, two runs alike ($(took first40a))"

lost=0
for n in $(seq 48 16 992); do
  if [[ $(cat "$work/a$n.rc") != 0 ]] || ! grep -q "^level $n won " "$work/a$n.txt"; then
    echo "check-levels: level $n: $(cat "$work/a$n.txt")" >&2
    lost=$((lost + 1))
  fi
done
[[ $lost == 0 ]] || fail "$lost of 60 sampled levels not won"
sample b $((jobs - 1))
cmp -s "$work/a.txt" "$work/b.txt" || fail "two runs of the sampled levels printed different output"
echo "check-levels: every 16th level from 48 to 992: $((60 - lost)) of 60 won, two runs alike ($(took a), $(took b))"

wait $psoak
if [[ $(cat "$work/soak.rc") != 0 ]] || ! grep -q ' bad_bodies=0 errors=0 ' "$work/soak.txt"; then
  fail "soak: $(tail -1 "$work/soak.txt")"
fi
echo "check-levels: soak 10 s: $(tail -1 "$work/soak.txt") ($(took soak))"

wait $ppath
won=$(grep -c ' won ' "$work/path.txt" || true)
if [[ $won != "$count" ]]; then
  grep -v ' won ' "$work/path.txt" >&2 || true
  fail "the path: $won of $count won; replace the lost levels with tools/levelgen/levelgen.py --quorvel $build/app/quorvel --path (tools/levelgen/README.md)"
fi
[[ $(cat "$work/path.rc") == 0 ]] || fail "the path: exit code $(cat "$work/path.rc")"
echo "check-levels: the path, levels 1..$count in one run from a fresh data folder, won $won of $count ($(took path))"

echo "check-levels: $([[ $failed == 0 ]] && echo passed || echo FAILED) in $((SECONDS - start)) s"
exit $failed
