# The shared start of the end-to-end shell tests on the example's case: the
# program, the case's files and command line, a fresh work folder, and the
# checks a row makes. Sourced with the script's own arguments:
# PROGRAM CASE_DIRECTORY WORK_DIRECTORY.
program=$(realpath "$1")
case_dir=$(realpath "$2")
work=$3
rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")
chmod 755 "$work"

read -ra tokens <"$case_dir/command"
answer=$case_dir/after/drawing.txt
drawing=$case_dir/before/drawing.txt
fits=$case_dir/before/fits.txt
failures=0

# A row: its name and the command that checks it; a failure shows the run's
# status, the time it took where the runner measures it, and its error text.
check() {
  local name=$1
  shift
  if "$@"; then
    echo "passed: $name"
  else
    echo "FAILED: $name (status $status${took:+, $took ms}: $error)"
    failures=$((failures + 1))
  fi
}

same() { cmp -s "$1" "$2"; }

# The folder holds exactly the named files.
only() {
  local folder=$1
  shift
  [ "$(cd "$folder" && ls -A | LC_ALL=C sort | tr '\n' ' ')" = "$(printf '%s\n' "$@" | LC_ALL=C sort | tr '\n' ' ')" ]
}
