#!/usr/bin/env bash
# Frame times of two or more builds of tycoon measured side by side, for a fair figure on a
# noisy machine: every round runs each build once per load and size, in turn, so a busy moment
# falls on all of them alike; the median and the range over the rounds are printed.
#
#   tools/frame_compare.sh [--rounds N] [--frames N] [--cores LIST] [--threads N]
#                          [--sizes "720x1280 1080x1920"] [--loads "crowd whole"]
#                          NAME=PATH [NAME=PATH ...]
#
# Loads: "crowd" is the bench's stand-in park of 250 figures (`framebench --crowd 250`; a build
# older than --crowd draws it by default), "whole" the whole game
# (`--scenario bench/scenarios/whole_game.scn`; a build older than --scenario sits it out). Each run is a fresh process under its own
# virtual X display, pinned to --cores (default 9-11) with Mesa's software renderer held to
# --threads (default 2). Prints one line per build, load and size:
# "NAME LOAD SIZE median_ms min_ms max_ms".
set -euo pipefail

rounds=3 frames=80 cores=9-11 threads=2 sizes="720x1280 1080x1920" loads="crowd whole"
builds=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --rounds | --frames | --cores | --threads | --sizes | --loads)
      [[ $# -ge 2 ]] || { echo "frame_compare.sh: $1 needs a value" >&2; exit 2; }
      case "$1" in
        --rounds) rounds=$2 ;;
        --frames) frames=$2 ;;
        --cores) cores=$2 ;;
        --threads) threads=$2 ;;
        --sizes) sizes=$2 ;;
        --loads) loads=$2 ;;
      esac
      shift 2 ;;
    *=*) builds+=("$1"); shift ;;
    *) echo "frame_compare.sh: unknown argument $1 (a build is NAME=PATH)" >&2; exit 2 ;;
  esac
done
[[ ${#builds[@]} -ge 1 ]] || { echo "frame_compare.sh: name at least one build as NAME=PATH" >&2; exit 2; }
command -v xvfb-run > /dev/null || { echo "frame_compare.sh: needs xvfb-run (scripts/setup installs it)" >&2; exit 2; }
for b in "${builds[@]}"; do
  [[ -x "${b#*=}" ]] || { echo "frame_compare.sh: ${b#*=} is not a program" >&2; exit 2; }
done
for l in $loads; do
  [[ $l == crowd || $l == whole ]] || { echo "frame_compare.sh: a load is crowd or whole, not $l" >&2; exit 2; }
done

root="$(cd "$(dirname "$0")/.." && pwd)"
results="$(mktemp)"
trap 'rm -f "$results"' EXIT

for ((r = 1; r <= rounds; ++r)); do
  for load in $loads; do
    for size in $sizes; do
      for b in "${builds[@]}"; do
        name=${b%%=*} program=${b#*=}
        args=(framebench --size "$size" --frames "$frames")
        if [[ $load == whole ]]; then
          # A build older than --scenario has no whole game to draw: it sits that load out.
          # (Its help is the program's one usage text, with no line of framebench's own options.)
          "$program" framebench --help 2>&1 | grep -qE -- '--scenario FILE +A scenario' || continue
          args+=(--scenario "$root/bench/scenarios/whole_game.scn")
        elif "$program" framebench --help 2>&1 | grep -q -- --crowd; then
          args+=(--crowd 250)
        fi
        ms=$(cd "$root" && LP_NUM_THREADS=$threads taskset -c "$cores" \
          xvfb-run -a -s "-screen 0 1920x1920x24" "$program" "${args[@]}" 2>&1 |
          sed -n 's/.*a frame: \([0-9.]*\) ms on average.*/\1/p')
        [[ -n $ms ]] || { echo "frame_compare.sh: $name drew no frame ($load $size)" >&2; exit 1; }
        echo "$name $load $size $ms" >> "$results"
      done
    done
  done
done

# Median and range of each build's rounds.
for load in $loads; do
  for size in $sizes; do
    for b in "${builds[@]}"; do
      name=${b%%=*}
      awk -v n="$name" -v l="$load" -v s="$size" '$1 == n && $2 == l && $3 == s { print $4 }' \
        "$results" | sort -g | awk -v n="$name" -v l="$load" -v s="$size" '
          { v[NR] = $1 }
          END { if (NR == 0) exit;
                m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
                printf "%s %s %s %.2f %.2f %.2f\n", n, l, s, m, v[1], v[NR] }'
    done
  done
done
