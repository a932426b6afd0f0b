#!/usr/bin/env bash
# Checks the layering of src/: a file includes only headers of its own folder
# or of a folder below it, and no files include each other in a circle.
# Usage: check_layers.sh SRC-DIR
set -euo pipefail
cd "$1"

# Bottom up; main.cc stands at the top, beside the run.
layers=(base platform values input annotation drawing run)
rank() {
  local i
  for i in "${!layers[@]}"; do
    [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }
  done
  echo "unknown"
}

status=0
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
while IFS= read -r -d '' file; do
  folder=${file%%/*}
  [ "$folder" = "$file" ] && folder_rank=${#layers[@]} || folder_rank=$(rank "$folder")
  if [ "$folder_rank" = unknown ]; then
    echo "layers: $file: the folder $folder is not in the list of layers"
    status=1
    continue
  fi
  while IFS= read -r header; do
    used=${header%%/*}
    used_rank=$(rank "$used")
    [ -f "$header" ] || continue  # a tool's or a test's own header
    if [ "$used_rank" = unknown ] || [ "$used_rank" -gt "$folder_rank" ]; then
      echo "layers: $file includes $header, of a folder above its own"
      status=1
    fi
    echo "${file%.*} ${header%.*}" >>"$edges"
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find . -name '*.h' -o -name '*.cc' | sed 's#^\./##' | tr '\n' '\0')

# A header and its source are one unit; tsort names any circle among units.
if ! grep -v -E '^(\S+) \1$' "$edges" | tsort >/dev/null 2>"$edges.loop"; then
  echo "layers: files include each other in a circle:"
  cat "$edges.loop"
  status=1
fi
rm -f "$edges.loop"
[ $status -eq 0 ] && echo "layers: every include goes down or stays in its folder; no circles"
exit $status
