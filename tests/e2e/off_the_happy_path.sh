#!/usr/bin/env bash
# The run off the happy path on POSIX, on the example's case: names that are
# not code page 932, a folder of UTF-8, a FIFO or a device as the fit table, a
# name as long as the system allows, folders and files the user may not write,
# and a file of another user. Each row checks the status, the bytes of every
# file in the folder, and that nothing is left beside them.
# Usage: off_the_happy_path.sh PROGRAM CASE_DIRECTORY WORK_DIRECTORY
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/case_script.sh"

# A fresh folder with the case's files; the exchange file under the given name.
folder_with() {
  local folder=$1 name=$2
  mkdir -p "$folder"
  cp "$drawing" "$folder/$name"
  cp "$fits" "$folder/fits.txt"
}

# Runs diadim in the folder with token 0 and token 15 replaced; the status,
# standard error and the time taken in milliseconds go to the variables.
run_in() {
  local folder=$1 exchange=$2 table=$3
  shift 3
  local arguments=("${tokens[@]}")
  arguments[0]=$exchange
  arguments[15]=$table
  local started
  started=$(date +%s%N)
  error=$(cd "$folder" && timeout 10 "$@" "$program" "${arguments[@]}" 2>&1 >/dev/null)
  status=$?
  took=$((($(date +%s%N) - started) / 1000000))
}

# A name with a byte that is no character of code page 932, beside a decoy of
# the name that byte would have become.
folder=$work/decoy
folder_with "$folder" $'a\x80.txt'
printf 'decoy' >"$folder/a?.txt"
run_in "$folder" $'a\x80.txt' fits.txt
check "the file named with 0x80 is answered and the decoy stays" \
  eval '[ $status = 0 ] && same "$answer" "$folder/"$'"'"'a\x80.txt'"'"' && [ "$(cat "$folder/a?.txt")" = decoy ] && only "$folder" $'"'"'a\x80.txt'"'"' "a?.txt" fits.txt'

folder=$work/設計
folder_with "$folder" drawing.txt
run_in "$folder" drawing.txt fits.txt
check "a folder named in UTF-8" eval '[ $status = 0 ] && same "$answer" "$folder/drawing.txt" && only "$folder" drawing.txt fits.txt'

folder=$work/fifo
folder_with "$folder" drawing.txt
mkfifo "$folder/table"
run_in "$folder" drawing.txt table
check "a FIFO as the fit table fails at once" \
  eval '[ $status = 1 ] && [ $took -lt 1000 ] && [[ $error == *"is not a file on disk"* ]] && same "$drawing" "$folder/drawing.txt" && only "$folder" drawing.txt fits.txt table'

folder=$work/zero
folder_with "$folder" drawing.txt
run_in "$folder" drawing.txt ../../../../../../../../../../../../dev/zero
check "/dev/zero as the fit table fails at once" \
  eval '[ $status = 1 ] && [ $took -lt 1000 ] && [[ $error == *"is not a file on disk"* ]] && same "$drawing" "$folder/drawing.txt" && only "$folder" drawing.txt fits.txt'

folder=$work/long
long_name=$(printf 'n%.0s' $(seq 238)).txt
folder_with "$folder" "$long_name"
run_in "$folder" "$long_name" fits.txt
check "a name of 242 bytes is answered" eval '[ $status = 0 ] && same "$answer" "$folder/$long_name" && only "$folder" "$long_name" fits.txt'

# Too little memory for an exchange file at its limit: one line, and the stack
# unwinds through the file steps so that no new file is left. (The sanitizers
# reserve more address space than the limit gives.)
if ! grep -q __asan_init "$program"; then
  folder=$work/memory
  folder_with "$folder" drawing.txt
  cp "$drawing" "$folder/large.txt"
  head -c $((1048576 - $(stat -c %s "$drawing"))) /dev/zero | tr '\0' ' ' >>"$folder/large.txt"
  cp "$folder/large.txt" "$work/large-before.txt"
  run_in "$folder" large.txt fits.txt bash -c 'ulimit -v 8000 && exec "$@"' limited
  check "too little memory: one line, the file as it was" \
    eval '[ $status = 1 ] && [[ $error == "diadim: out of memory: "* ]] && [ "$(printf "%s\n" "$error" | wc -l)" = 1 ] && same "$work/large-before.txt" "$folder/large.txt" && only "$folder" drawing.txt fits.txt large.txt'
  rm -f "$work/large-before.txt"
fi

if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
  as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)

  folder=$work/closed-folder
  folder_with "$folder" drawing.txt
  chmod 666 "$folder/drawing.txt"
  chmod 555 "$folder"
  run_in "$folder" drawing.txt fits.txt "${as_nobody[@]}"
  check "a folder that takes no new file: the answer written in place" \
    eval '[ $status = 0 ] && same "$answer" "$folder/drawing.txt" && only "$folder" drawing.txt fits.txt'
  chmod 755 "$folder"

  folder=$work/read-only
  folder_with "$folder" drawing.txt
  chmod 777 "$folder"
  chmod 444 "$folder/drawing.txt"
  run_in "$folder" drawing.txt fits.txt "${as_nobody[@]}"
  check "a read-only file is left as it was" \
    eval '[ $status = 1 ] && [[ $error == *"file cannot be written"*"the file is read-only"* ]] && same "$drawing" "$folder/drawing.txt" && only "$folder" drawing.txt fits.txt'

  folder=$work/other-owner
  folder_with "$folder" drawing.txt
  chown nobody:nogroup "$folder/drawing.txt"
  chmod 6640 "$folder/drawing.txt"
  run_in "$folder" drawing.txt fits.txt
  check "root answering a file of another user keeps its owner and bits, not setuid" \
    eval '[ $status = 0 ] && same "$answer" "$folder/drawing.txt" && [ "$(stat -c "%U:%G %a" "$folder/drawing.txt")" = "nobody:nogroup 640" ] && only "$folder" drawing.txt fits.txt'
else
  echo "skipped: the cases of other users (they need root and setpriv)"
fi

[ $failures = 0 ] && rm -rf "$work"
exit $((failures > 0))
