#!/usr/bin/env bash
# What buying each level of one upgrade kind is worth: the income of the park and the city
# together (`tycoon sim-income`) at every level 1..20 of KIND, the other two levels and the
# park stages held fixed, averaged over seeds, and the change from the level below.
#
#   tools/upgrade_worth.sh [--kind tools|speed|garbage] [--tools L] [--speed L] [--garbage L]
#                          [--stages N] [--minutes M] [--seeds N] [--jobs J] [--tycoon PATH]
#                          [--data-dir DIR] [--split] [--levels "1 5 10"]
#
# Prints one line per level: "level income_per_minute change_from_level_below". --levels plays
# only the levels listed (the change is then from the one listed before).
#
# --split plays the two sides apart (`sim-income --only park`, then `--only city`), each with
# the same seeds at every level. Alone, the park draws the same random numbers at a seed
# whatever the city does, so two levels that change nothing in the park give it the same rides
# and the change shows without the park's noise. Prints one line per level:
# "level park_per_minute city_per_minute sum change_of_the_sum_from_level_below".
set -euo pipefail

levels="$(seq 1 20)" extra="" kind=tools tools=1 speed=10 garbage=10 stages=3 minutes=30 seeds=4 jobs=3 split=0
tycoon="$(dirname "$0")/../build/default/tycoon"
while [[ $# -gt 0 ]]; do
  case "$1" in
    --split) split=1; shift; continue ;;
    --kind | --tools | --speed | --garbage | --stages | --minutes | --seeds | --jobs | --tycoon | --data-dir | --levels)
      [[ $# -ge 2 ]] || { echo "upgrade_worth.sh: $1 needs a value" >&2; exit 2; } ;;
    *) echo "upgrade_worth.sh: unknown option $1" >&2; exit 2 ;;
  esac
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
    --levels) levels=$2 ;;
  esac
  shift 2
done
case "$kind" in tools | speed | garbage) ;; *) echo "upgrade_worth.sh: --kind needs tools, speed or garbage" >&2; exit 2 ;; esac
[[ -x "$tycoon" ]] || { echo "upgrade_worth.sh: no program at $tycoon (build first, or --tycoon)" >&2; exit 2; }

# One probe a line: "level seed side tools speed garbage"; side "both" plays the whole game.
sides=both
[[ $split == 1 ]] && sides="park city"
probes=()
for level in $levels; do
  [[ $level =~ ^[0-9]+$ && $level -ge 1 && $level -le 20 ]] || { echo "upgrade_worth.sh: --levels needs levels from 1 to 20, not \"$level\"" >&2; exit 2; }
  for seed in $(seq 1 "$seeds"); do
    t=$tools s=$speed g=$garbage
    case "$kind" in tools) t=$level ;; speed) s=$level ;; garbage) g=$level ;; esac
    for side in $sides; do probes+=("$level $seed $side $t $s $g"); done
  done
done

# Each probe prints "level seed side value", the value being the line of what it played.
printf '%s\n' "${probes[@]}" |
  xargs -P "$jobs" -L 1 sh -c '
    only="" line=income_per_minute
    [ "$3" = both ] || { only="--only $3"; line=$3_per_minute; }
    v=$("$0" sim-income --seed "$2" --tools "$4" --speed "$5" --garbage "$6" $only \
      --stages '"$stages"' --minutes '"$minutes"' '"$extra"' | sed -n "s/^$line //p")
    [ -n "$v" ] || { echo "upgrade_worth.sh: the probe of level $1, seed $2 ($3) failed" >&2; exit 255; }
    printf "%s %s %s %s\n" "$1" "$2" "$3" "$v"' "$tycoon" |
  awk -v kind="$kind" -v tools="$tools" -v speed="$speed" -v garbage="$garbage" -v stages="$stages" \
      -v minutes="$minutes" -v seeds="$seeds" -v apart="$split" -v list="$(echo $levels | tr ' ' ',' | sed 's/^1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20$/1..20/')" '
    { sum[$1, $3] += $4; n[$1, $3]++ }
    END {
      printf "# %s levels %s; tools %s, speed %s, garbage %s (the one varied aside), %s stages, %s min x %s seeds%s\n", kind, list, tools, speed, garbage, stages, minutes, seeds, apart ? "; park alone and city alone, same seeds at every level" : ""
      if (apart) print "# level park city sum change"
      for (l = 1; l <= 20; l++) {
        if (apart) {
          if (!n[l, "park"] || !n[l, "city"]) continue
          p = sum[l, "park"] / n[l, "park"]; c = sum[l, "city"] / n[l, "city"]; v = p + c
          if (!seen++) printf "%d %.2f %.2f %.2f -\n", l, p, c, v
          else printf "%d %.2f %.2f %.2f %+.2f\n", l, p, c, v, v - prev
        } else {
          if (!n[l, "both"]) continue
          v = sum[l, "both"] / n[l, "both"]
          if (!seen++) printf "%d %.2f -\n", l, v
          else printf "%d %.2f %+.2f\n", l, v, v - prev
        }
        prev = v
      }
    }'
