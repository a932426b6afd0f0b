#!/usr/bin/env bash
# The file job's ways out on Linux, on the example's case: a failure's status
# when the error stream is a pipe nobody reads, a file of two names, the new
# files earlier runs left, and (as root) a full disk and a sticky folder, where
# the answer is written into the file itself. Each row checks the status, the
# bytes of every file in the folder, and that nothing is left beside them.
# Usage: file_job_posix.sh PROGRAM CASE_DIRECTORY WORK_DIRECTORY
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/case_script.sh"
mounted=()
trap 'for point in "${mounted[@]}"; do umount "$point"; done' EXIT

folder_with() {
  mkdir -p "$1"
  cp "$drawing" "$1/drawing.txt"
  cp "$fits" "$1/fits.txt"
}

# Runs diadim in the folder on the case's command line (token 0 replaced when
# a second argument is given), with what follows as its wrapper; the status and
# standard error go to the variables.
run_in() {
  local folder=$1 exchange=$2
  shift 2
  local arguments=("${tokens[@]}")
  arguments[0]=$exchange
  error=$(cd "$folder" && timeout 10 "$@" "$program" "${arguments[@]}" 2>&1 >/dev/null)
  status=$?
}

# A failure while standard error is a pipe whose reader is gone: the report
# cannot be written, and the run still ends with status 1, not by SIGPIPE.
folder=$work/pipe
folder_with "$folder"
mkfifo "$work/pipe.fifo"
exec 3<>"$work/pipe.fifo" 4>"$work/pipe.fifo"
exec 3<&-
(cd "$folder" && exec "$program" missing.txt "${tokens[@]:1}" 2>&4 >/dev/null)
status=$?
exec 4>&-
rm -f "$work/pipe.fifo"
error=
check "a failure with no reader on the error stream ends with status 1" \
  eval '[ $status = 1 ] && same "$drawing" "$folder/drawing.txt" && only "$folder" drawing.txt fits.txt'

# A file of two names is answered in place, so that both names see the answer.
folder=$work/two-names
folder_with "$folder"
ln "$folder/drawing.txt" "$folder/other-name.txt"
run_in "$folder" drawing.txt
check "a file of two names is answered under both" \
  eval '[ $status = 0 ] && same "$answer" "$folder/drawing.txt" && same "$answer" "$folder/other-name.txt" && [ "$(stat -c %h "$folder/drawing.txt")" = 2 ] && only "$folder" drawing.txt other-name.txt fits.txt'

# New files that earlier runs left: those of over an hour ago go after the
# answer, a fresh one (a run going on beside) and any other name stay.
folder=$work/leftovers
folder_with "$folder"
for name in '~dd0123abcd' '~ddfresh000' '~dd01234567.txt' '~DD0123ABCD'; do
  cp "$answer" "$folder/$name"
done
touch -d '2 hours ago' "$folder/~dd0123abcd" "$folder/~dd01234567.txt" "$folder/~DD0123ABCD"
mkdir "$folder/~ddfolder00"
touch -d '2 hours ago' "$folder/~ddfolder00"
run_in "$folder" drawing.txt
check "leftovers of an hour ago go, a fresh one and other names stay" \
  eval '[ $status = 0 ] && same "$answer" "$folder/drawing.txt" && only "$folder" drawing.txt fits.txt "~ddfresh000" "~dd01234567.txt" "~DD0123ABCD" "~ddfolder00"'

if [ "$(id -u)" != 0 ]; then
  echo "skipped: a full disk and a sticky folder (they need root, to mount a small disk and to act as other users)"
else
  # A disk with no free block left: the new file cannot be written, and the
  # answer goes into the blocks the exchange file already has.
  folder=$work/full-disk
  mkdir -p "$folder"
  if mount -t tmpfs -o size=64k,mode=755 diadim-full "$folder" 2>/dev/null; then
    mounted+=("$folder")
    folder_with "$folder"
    dd if=/dev/zero of="$folder/filler" bs=4096 2>/dev/null
    run_in "$folder" drawing.txt
    check "a full disk: the answer written in place" \
      eval '[ $status = 0 ] && same "$answer" "$folder/drawing.txt" && only "$folder" drawing.txt fits.txt filler'
  else
    echo "skipped: a full disk (no tmpfs can be mounted here)"
  fi

  # A sticky folder where the exchange file is another user's but may be
  # written: the rename is refused, the write in place is not.
  if command -v setpriv >/dev/null; then
    folder=$work/sticky
    folder_with "$folder"
    chmod 1777 "$folder"
    chown nobody:nogroup "$folder/drawing.txt"
    chmod 666 "$folder/drawing.txt"
    run_in "$folder" drawing.txt setpriv --reuid=daemon --regid=daemon --clear-groups
    check "a sticky folder, the file of another user: the answer written in place" \
      eval '[ $status = 0 ] && same "$answer" "$folder/drawing.txt" && [ "$(stat -c %U "$folder/drawing.txt")" = nobody ] && only "$folder" drawing.txt fits.txt'
  else
    echo "skipped: a sticky folder (it needs setpriv)"
  fi
fi

for point in "${mounted[@]}"; do umount "$point"; done
mounted=()
[ $failures = 0 ] && rm -rf "$work"
exit $((failures > 0))
