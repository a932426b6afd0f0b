#!/usr/bin/env bash
# The choice window under Wine on a virtual screen (Xvfb), driven by keys
# (xdotool) as a designer types them, on the example's case:
#   - "?", then g6, Tab to the count, 4 and Enter: the same drawing as the
#     command line with g6 and the count 4;
#   - "?" again, Enter at once: the window opens with that choice;
#   - "?" again, h7 and Enter: the tolerance field opens with its text
#     selected, so that typing replaces it, and the count kept;
#   - "?", then Esc: the drawing left as it was, status 1, nothing beside it.
# The runs have a Wine prefix and a screen of their own: the build's prefix is
# started without a screen, on which no window could be shown.
# Usage: choice_window_wine.sh PROGRAM WINE CASE_DIRECTORY WORK_DIRECTORY
set -uo pipefail
wine=$2
wine_dir=$(dirname "$wine")
wineserver=$wine_dir/wineserver64
[ -x "$wineserver" ] || wineserver=$wine_dir/wineserver
source "$(dirname "$0")/case_script.sh" "$1" "$3" "$4"
# Wine takes its arguments in the locale's UTF-8, not in the code page.
read -ra tokens < <(iconv -f CP932 -t UTF-8 "$case_dir/command")
prefix=$(dirname "$work")/choice-window-prefix
export WINEPREFIX=$prefix WINEDEBUG=-all
# The window appears within a second or two; the first run in a new prefix
# and a loaded machine take longer, so the waits are long and fail loudly.
wait_seconds=60

display_file=$work/display
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb=$!
trap '"$wineserver" -k 2>/dev/null; kill "$xvfb" 2>/dev/null' EXIT
for ((i = 0; i < 100; i++)); do
  [ -s "$display_file" ] && break
  sleep 0.1
done
[ -s "$display_file" ] || { echo "FAILED: Xvfb did not start"; exit 1; }
export DISPLAY=:$(cat "$display_file")

"$wineserver" -k 2>/dev/null
# A prefix that a full disk or a killed run left half made cannot start a
# program ("could not load kernel32.dll"): it is made anew.
if [ ! -f "$prefix/system.reg" ] || [ ! -f "$prefix/drive_c/windows/syswow64/kernel32.dll" ]; then
  rm -rf "$prefix"
  mkdir -p "$prefix"
  WINEARCH=win64 timeout 300 "$wine_dir/wine64" wineboot --init >"$work/wineboot.log" 2>&1
  # No window manager runs on the screen: Wine frames its windows itself.
  "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
fi
# Each run starts without a last choice.
rm -rf "$prefix"/drive_c/users/*/AppData/Roaming/diadim

# run FOLDER TOLERANCE COUNT [KEYS...]: diadim in a fresh copy of the case's
# folder with tokens 13 and 14 set; with keys, they are typed into its window
# (a word of letters and digits is typed, any other is a key's name).
run() {
  local name=$1 folder=$work/$1 tolerance=$2 count=$3
  shift 3
  rm -rf "$folder"
  mkdir -p "$folder"
  cp "$drawing" "$fits" "$folder/"
  local line=("${tokens[@]}")
  line[13]=$count
  line[14]=$tolerance
  (cd "$folder" && exec timeout $((wait_seconds * 2)) "$wine" "$program" "${line[@]}" \
    </dev/null >"$work/$name.out" 2>"$work/$name.err") &
  local pid=$!
  if [ $# -gt 0 ]; then
    local window
    window=$(timeout $wait_seconds xdotool search --sync --onlyvisible --name '^diadim - ' | head -n 1)
    if [ -z "$window" ]; then
      echo "no window of diadim within $wait_seconds s" >"$work/$name.err"
      kill "$pid" 2>/dev/null
      wait "$pid"
      status=none
      return
    fi
    timeout $wait_seconds xdotool windowfocus --sync "$window"
    local key
    for key in "$@"; do
      if [[ $key =~ ^[A-Za-z0-9]+$ && ${#key} -le 2 ]]; then
        xdotool type --delay 30 "$key"
      else
        xdotool key --delay 30 "$key"
      fi
    done
  fi
  wait "$pid"
  status=$?
  error=$(head -c 300 "$work/$name.err")
}

run given g6 4
given_status=$status
check "the command line with g6 and 4 is answered" [ "$given_status" = 0 ]

run chosen '?' 0 g6 Tab Tab Tab 4 Return
check "g6, Tab to the count, 4, Enter: status 0" [ "$status" = 0 ]
check "g6, Tab to the count, 4, Enter: the command line's drawing" \
  same "$work/chosen/drawing.txt" "$work/given/drawing.txt"
check "g6, Tab to the count, 4, Enter: nothing beside it" only "$work/chosen" drawing.txt fits.txt

run again '?' 0 Return
check "the second window opens with the first choice" [ "$status" = 0 ]
check "the second window opens with the first choice: its drawing" \
  same "$work/again/drawing.txt" "$work/given/drawing.txt"

run given-h7 h7 4
run retyped '?' 0 h7 Return
check "h7 typed over the kept choice: status 0" [ "$status" = 0 ]
check "h7 typed over the kept choice: the command line's drawing with h7 and 4" \
  same "$work/retyped/drawing.txt" "$work/given-h7/drawing.txt"

run cancelled '?' 0 h Escape
check "Esc: status 1" [ "$status" = 1 ]
check "Esc: the drawing as it was" same "$work/cancelled/drawing.txt" "$drawing"
check "Esc: nothing beside it" only "$work/cancelled" drawing.txt fits.txt
check "Esc: one line on the error stream" [ "$(wc -l <"$work/cancelled.err")" = 1 ]

if [ "$failures" -gt 0 ]; then
  echo "$failures of the checks failed; the runs' files are in $work"
  exit 1
fi
