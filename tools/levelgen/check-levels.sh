#!/usr/bin/env bash
# Checks the shipped level set with an optimised build: every level valid, levels 1..40 won by
# the autoplay bot in one run, every 16th level from 48 to 992 won on its own, the same output
# twice, and a 10 s soak without bad values or error lines. Prints the time of each step.
#   tools/levelgen/check-levels.sh BUILD_DIR
set -euo pipefail

build=${1:?usage: check-levels.sh BUILD_DIR}
root=$(cd "$(dirname "$0")/../.." && pwd)
quorvel="$build/app/quorvel"
levelcheck="$build/tools/levelcheck/levelcheck"
for exe in "$quorvel" "$levelcheck"; do
  [[ -x $exe ]] || { echo "check-levels: no $exe" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
jobs=6
start=$SECONDS
step_start=$SECONDS
failed=0

step() {
  echo "check-levels: $1 ($((SECONDS - step_start)) s)"
  step_start=$SECONDS
}
fail() {
  echo "check-levels: FAILED: $1" >&2
  failed=1
}

# 1. Every shipped level is valid.
if ! "$levelcheck" "$root/assets/levels/prod-14" > "$work/levelcheck.txt" 2> "$work/levelcheck.err"; then
  grep -v ' ok' "$work/levelcheck.txt" | head -20 >&2
  fail "levelcheck found invalid levels"
fi
step "levelcheck over $(grep -c '^' "$work/levelcheck.txt") lines"

# 2. Levels 1..40 in one run, twice at once; 3. every 16th level from 48 to 992 on its own.
run_first() {  # $1: run name
  mkdir -p "$work/$1"
  "$quorvel" --headless --autoplay --level 1 --count 40 --data "$work/$1" > "$work/$1.txt" 2> "$work/$1.err"
}
run_first first40a & pa=$!
run_first first40b & pb=$!
export quorvel work
seq 48 16 992 | xargs -P $((jobs - 2)) -I{} sh -c \
  'mkdir -p "$work/l{}" && "$quorvel" --headless --autoplay --level {} --data "$work/l{}" > "$work/l{}.txt" 2>/dev/null; echo $? > "$work/l{}.rc"'
wait $pa || fail "levels 1..40: exit code $?"
wait $pb || fail "levels 1..40 (second run): exit code $?"
won=$(grep -c ' won ' "$work/first40a.txt" || true)
[[ $won == 40 ]] || { grep -v ' won ' "$work/first40a.txt" >&2 || true; fail "levels 1..40: $won of 40 won"; }
cmp -s "$work/first40a.txt" "$work/first40b.txt" || fail "two runs of levels 1..40 printed different output"
step "levels 1..40 won $won of 40, two runs alike"

lost=0
for n in $(seq 48 16 992); do
  if [[ $(cat "$work/l$n.rc") != 0 ]] || ! grep -q "^level $n won " "$work/l$n.txt"; then
    echo "check-levels: level $n: $(cat "$work/l$n.txt")" >&2
    lost=$((lost + 1))
  fi
done
[[ $lost == 0 ]] || fail "$lost of 60 sampled levels not won"
for n in $(seq 48 16 992); do cat "$work/l$n.txt"; done > "$work/sample-a.txt"
seq 48 16 992 | xargs -P "$jobs" -I{} sh -c \
  'mkdir -p "$work/n{}" && "$quorvel" --headless --autoplay --level {} --data "$work/n{}" > "$work/m{}.txt" 2>/dev/null || true'
for n in $(seq 48 16 992); do cat "$work/m$n.txt"; done > "$work/sample-b.txt"
cmp -s "$work/sample-a.txt" "$work/sample-b.txt" || fail "two runs of the sampled levels printed different output"
step "every 16th level from 48 to 992: $((60 - lost)) of 60 won, two runs alike"

# 4. A short soak: no bad value in any body, no error line.
mkdir -p "$work/soak"
if ! "$quorvel" --headless --autoplay --soak 10 --data "$work/soak" > "$work/soak.txt" 2> "$work/soak.err"; then
  fail "soak: $(tail -1 "$work/soak.txt")"
fi
grep -q ' bad_bodies=0 errors=0 ' "$work/soak.txt" || fail "soak: $(tail -1 "$work/soak.txt")"
step "soak 10 s: $(tail -1 "$work/soak.txt")"

echo "check-levels: $([[ $failed == 0 ]] && echo passed || echo FAILED) in $((SECONDS - start)) s"
exit $failed
