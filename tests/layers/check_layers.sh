#!/usr/bin/env bash
# Checks the layering of src/: a file includes only headers of its own folder
# or of a folder below it, and no files include each other in a circle.
# Usage: check_layers.sh SRC-DIR
set -euo pipefail
cd "$1"

# Bottom up; main.cc stands at the top, above the choice.
layers=(base platform values input annotation drawing run choice)
declare -A rank
for i in "${!layers[@]}"; do
  rank[${layers[$i]}]=$i
done

status=0
edges=$(mktemp)
trap 'rm -f "$edges" "$edges.loop"' EXIT
mapfile -t files < <(find . -name '*.h' -o -name '*.cc' | sed 's#^\./##' | sort)
for file in "${files[@]}"; do
  folder=${file%%/*}
  if [ "$folder" != "$file" ] && [ -z "${rank[$folder]:-}" ]; then
    echo "layers: $file: the folder $folder is not in the list of layers"
    status=1
  fi
done
# Every include of every file in one pass: FILE:HEADER.
while IFS=: read -r file header; do
  folder=${file%%/*}
  [ "$folder" = "$file" ] && folder_rank=${#layers[@]} || folder_rank=${rank[$folder]:-}
  [ -n "$folder_rank" ] || continue
  [ -f "$header" ] || continue # a tool's or a test's own header
  used_rank=${rank[${header%%/*}]:-}
  if [ -z "$used_rank" ] || [ "$used_rank" -gt "$folder_rank" ]; then
    echo "layers: $file includes $header, of a folder above its own"
    status=1
  fi
  echo "${file%.*} ${header%.*}" >>"$edges"
done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p; T; F' "${files[@]}" | paste -d: - - |
  awk -F: '{ print $2 ":" $1 }')

# A header and its source are one unit; tsort names any circle among units.
if ! grep -v -E '^(\S+) \1$' "$edges" | tsort >/dev/null 2>"$edges.loop"; then
  echo "layers: files include each other in a circle:"
  cat "$edges.loop"
  status=1
fi
[ $status -eq 0 ] && echo "layers: every include goes down or stays in its folder; no circles"
exit $status
