#!/usr/bin/env bash
# The file job's ways out on Linux, on the example's case: a failure's status
# when the error stream is a pipe nobody reads, a file size limit, a file of
# two names, one too large to be written in place, a symbolic link, the new
# files earlier runs left beside links, the access list and extended
# attributes, and (as root) a full disk, a sticky folder and a file that is a
# mount point, where the answer is written into the file itself. Each row checks the status, the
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

# A file size limit (ulimit -f) makes the write fail like any other: status 1
# with one line, not the end of the process by SIGXFSZ, and nothing left.
folder=$work/size-limit
folder_with "$folder"
run_in "$folder" drawing.txt bash -c 'ulimit -f 0; exec "$@"' limited
check "a file size limit: status 1 and one line, the drawing as it was" \
  eval '[ $status = 1 ] && [ "$(printf "%s\n" "$error" | wc -l)" = 1 ] && same "$drawing" "$folder/drawing.txt" && only "$folder" drawing.txt fits.txt'

# A file of two names over a page: no write in place can be whole under a
# kill, so the run fails and both names keep the host's drawing.
folder=$work/two-names-large
folder_with "$folder"
head -c 8192 /dev/zero | tr '\0' ' ' >>"$folder/drawing.txt"
cp "$folder/drawing.txt" "$work/large-drawing.txt"
ln "$folder/drawing.txt" "$folder/other-name.txt"
run_in "$folder" drawing.txt
check "a file of two names over a page fails and stays as it was" \
  eval '[ $status = 1 ] && [[ $error == *4096* ]] && same "$work/large-drawing.txt" "$folder/drawing.txt" && [ "$(stat -c %h "$folder/drawing.txt")" = 2 ] && only "$folder" drawing.txt other-name.txt fits.txt'

# A symbolic link as the exchange file: its target gets the answer, and the
# link stays a link.
folder=$work/linked
folder_with "$folder/store"
ln -s store/drawing.txt "$folder/drawing.txt"
cp "$fits" "$folder/fits.txt"
run_in "$folder" drawing.txt
check "a linked exchange file: the target answered, the link kept" \
  eval '[ $status = 0 ] && [ -L "$folder/drawing.txt" ] && same "$answer" "$folder/store/drawing.txt" && only "$folder/store" drawing.txt fits.txt'

# The access list (a named user, the group's own entry narrower than the
# mask) and an extended attribute stay as the host's file had them.
folder=$work/access-list
folder_with "$folder"
if python3 - "$folder/drawing.txt" <<'PYTHON' 2>/dev/null; then
import os, struct, sys
entries = [(0x01, 6, 0xFFFFFFFF), (0x02, 6, 65534), (0x04, 4, 0xFFFFFFFF), (0x10, 6, 0xFFFFFFFF),
           (0x20, 4, 0xFFFFFFFF)]  # owner rw, user nobody rw, group r, mask rw, other r
os.setxattr(sys.argv[1], "system.posix_acl_access",
            struct.pack("<I", 2) + b"".join(struct.pack("<HHI", *e) for e in entries))
os.setxattr(sys.argv[1], "user.diadim-test", b"kept")
PYTHON
  attributes_of() {
    python3 -c 'import os, sys; print(sorted((n, os.getxattr(sys.argv[1], n)) for n in os.listxattr(sys.argv[1])), oct(os.stat(sys.argv[1]).st_mode))' "$1"
  }
  before=$(attributes_of "$folder/drawing.txt")
  run_in "$folder" drawing.txt
  check "the access list and extended attributes are kept, no permission widened" \
    eval '[ $status = 0 ] && same "$answer" "$folder/drawing.txt" && [ "$(attributes_of "$folder/drawing.txt")" = "$before" ] && only "$folder" drawing.txt fits.txt'
else
  echo "skipped: the access list and extended attributes (this file system keeps none)"
fi

# A file of two names is answered in place, so that both names see the answer.
folder=$work/two-names
folder_with "$folder"
ln "$folder/drawing.txt" "$folder/other-name.txt"
run_in "$folder" drawing.txt
check "a file of two names is answered under both" \
  eval '[ $status = 0 ] && same "$answer" "$folder/drawing.txt" && same "$answer" "$folder/other-name.txt" && [ "$(stat -c %h "$folder/drawing.txt")" = 2 ] && only "$folder" drawing.txt other-name.txt fits.txt'

# New files that earlier runs left: those of over an hour ago go after the
# answer, a fresh one (a run going on beside), any other name, a link to a
# file elsewhere and another name of a user's file stay, and so does what
# they name.
folder=$work/leftovers
folder_with "$folder"
for name in '~dd0123abcd' '~ddfresh000' '~dd01234567.txt' '~DD0123ABCD'; do
  cp "$answer" "$folder/$name"
done
mkdir "$work/elsewhere"
cp "$answer" "$work/elsewhere/plan.txt"
ln -s "$work/elsewhere/plan.txt" "$folder/~ddsymlink0"
ln "$folder/fits.txt" "$folder/~ddhardlnk0"
touch -d '2 hours ago' "$folder/~dd0123abcd" "$folder/~dd01234567.txt" "$folder/~DD0123ABCD" \
  "$work/elsewhere/plan.txt" "$folder/fits.txt"
touch -h -d '2 hours ago' "$folder/~ddsymlink0"
mkdir "$folder/~ddfolder00"
touch -d '2 hours ago' "$folder/~ddfolder00"
run_in "$folder" drawing.txt
check "leftovers of an hour ago go; a fresh one, other names and links stay" \
  eval '[ $status = 0 ] && same "$answer" "$folder/drawing.txt" && same "$answer" "$work/elsewhere/plan.txt" && only "$folder" drawing.txt fits.txt "~ddfresh000" "~dd01234567.txt" "~DD0123ABCD" "~ddfolder00" "~ddsymlink0" "~ddhardlnk0"'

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

  # An exchange file that is a mount point (a bind mount): the rename is
  # refused at once (EBUSY), without the wait for another program, and the
  # answer goes into the file itself.
  folder=$work/mount-point
  folder_with "$folder"
  cp "$drawing" "$work/mounted-drawing.txt"
  if mount --bind "$work/mounted-drawing.txt" "$folder/drawing.txt" 2>/dev/null; then
    mounted+=("$folder/drawing.txt")
    started=$(date +%s%N)
    run_in "$folder" drawing.txt
    took=$((($(date +%s%N) - started) / 1000000))
    check "a mount point: the answer written in place at once" \
      eval '[ $status = 0 ] && same "$answer" "$work/mounted-drawing.txt" && [ $took -lt 500 ] && only "$folder" drawing.txt fits.txt'
    took=
  else
    echo "skipped: a mount point (no bind mount can be made here)"
  fi
fi

for point in "${mounted[@]}"; do umount "$point"; done
mounted=()
[ $failures = 0 ] && rm -rf "$work"
exit $((failures > 0))
