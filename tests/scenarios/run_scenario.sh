#!/usr/bin/env bash
# Runs one console script against the game binary with a fresh data folder.
# Directives in the script's comment lines:
#   # args: FLAGS          extra command-line flags
#   # exit: N              the exit status the run must end with (default 0)
#   # output: TEXT         a line the run must print on standard output (may repeat)
#   # stderr: TEXT         text the run must print on standard error (may repeat)
# In `# args:`, @SRC@ stands for the source folder (fixture content lives under tests/fixtures).
set -u
binary=$1
script=$2
source_dir=${3:-$(cd "$(dirname "$0")/../.." && pwd)}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

args=$(sed -n 's/^# args: //p' "$script" | tr '\n' ' ')
args=${args//@SRC@/$source_dir}
want_exit=$(sed -n 's/^# exit: //p' "$script" | head -n1)
want_exit=${want_exit:-0}

# shellcheck disable=SC2086
"$binary" --headless --data-dir "$data" $args --script "$script" >"$data/out" 2>"$data/err"
status=$?
fail=0
if [ "$status" != "$want_exit" ]; then
  echo "exit status $status, expected $want_exit"
  fail=1
fi
while IFS= read -r line; do
  grep -qxF -- "$line" "$data/out" || { echo "missing output line: $line"; fail=1; }
done < <(sed -n 's/^# output: //p' "$script")
while IFS= read -r line; do
  grep -qF -- "$line" "$data/err" || { echo "missing on stderr: $line"; fail=1; }
done < <(sed -n 's/^# stderr: //p' "$script")
if [ "$fail" != 0 ]; then
  echo "--- stdout"; cat "$data/out"; echo "--- stderr"; cat "$data/err"
  exit 1
fi
