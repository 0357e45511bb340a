#!/bin/sh
# `tycoon run` on a full disk: a scenario whose last changes cannot be written must say so on
# standard error and exit with a failure status. A file-size limit stands in for the full disk
# (writes past it fail with EFBIG once SIGXFSZ is ignored, as they would with ENOSPC).
# Usage: run_on_full_disk.sh TYCOON WORK_DIR
set -u
tycoon=$1
dir=$2
rm -rf "$dir"
mkdir -p "$dir"
{
  echo "advance 1"
  printf 'store set big text '
  head -c 200000 /dev/zero | tr '\0' x
  echo
  echo "advance 1"
} >"$dir/full.scn"

trap '' XFSZ
ulimit -f 64
"$tycoon" run --save "$dir/save.db" "$dir/full.scn" >"$dir/out" 2>"$dir/err"
rc=$?
ulimit -f unlimited 2>/dev/null
if [ "$rc" -eq 0 ]; then
  echo "tycoon run exited 0 although its last changes were lost"
  exit 1
fi
if ! grep -q "could not be saved to $dir/save.db" "$dir/err"; then
  echo "nothing about the lost changes on standard error:"
  cat "$dir/err"
  exit 1
fi
exit 0
