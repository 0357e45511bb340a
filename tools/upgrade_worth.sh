#!/usr/bin/env bash
# What buying each level of one upgrade kind is worth: the income of the park and the city
# together (`tycoon sim-income`) at every level 1..20 of KIND, the other two levels and the
# park stages held fixed, averaged over seeds, and the change from the level below.
#
#   tools/upgrade_worth.sh [--kind tools|speed|garbage] [--tools L] [--speed L] [--garbage L]
#                          [--stages N] [--minutes M] [--seeds N] [--jobs J] [--tycoon PATH]
#                          [--data-dir DIR]
#
# Prints one line per level: "level income_per_minute change_from_level_below".
set -euo pipefail

extra="" kind=tools tools=1 speed=10 garbage=10 stages=3 minutes=30 seeds=4 jobs=3
tycoon="$(dirname "$0")/../build/default/tycoon"
while [[ $# -gt 0 ]]; do
  case "$1" in
    --kind) kind=$2 ;;
    --tools) tools=$2 ;;
    --speed) speed=$2 ;;
    --garbage) garbage=$2 ;;
    --stages) stages=$2 ;;
    --minutes) minutes=$2 ;;
    --seeds) seeds=$2 ;;
    --jobs) jobs=$2 ;;
    --tycoon) tycoon=$2 ;;
    --data-dir) extra="--data-dir $2" ;;
    *) echo "upgrade_worth.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift 2
done
case "$kind" in tools | speed | garbage) ;; *) echo "upgrade_worth.sh: --kind needs tools, speed or garbage" >&2; exit 2 ;; esac
[[ -x "$tycoon" ]] || { echo "upgrade_worth.sh: no program at $tycoon (build first, or --tycoon)" >&2; exit 2; }

probes=()
for level in $(seq 1 20); do
  for seed in $(seq 1 "$seeds"); do
    t=$tools s=$speed g=$garbage
    case "$kind" in tools) t=$level ;; speed) s=$level ;; garbage) g=$level ;; esac
    probes+=("$level $seed $t $s $g")
  done
done

printf '%s\n' "${probes[@]}" |
  xargs -P "$jobs" -L 1 sh -c '
    v=$("$0" sim-income --seed "$2" --tools "$3" --speed "$4" --garbage "$5" \
      --stages '"$stages"' --minutes '"$minutes"' '"$extra"' | sed -n "s/^income_per_minute //p")
    printf "%s %s %s\n" "$1" "$2" "$v"' "$tycoon" |
  awk -v kind="$kind" -v tools="$tools" -v speed="$speed" -v garbage="$garbage" -v stages="$stages" \
      -v minutes="$minutes" -v seeds="$seeds" '
    { sum[$1] += $3; n[$1]++ }
    END {
      printf "# %s levels 1..20; tools %s, speed %s, garbage %s (the one varied aside), %s stages, %s min x %s seeds\n", kind, tools, speed, garbage, stages, minutes, seeds
      for (l = 1; l <= 20; l++) {
        if (!n[l]) continue
        v = sum[l] / n[l]
        if (l == 1) printf "%d %.2f -\n", l, v
        else printf "%d %.2f %+.2f\n", l, v, v - prev
        prev = v
      }
    }'
