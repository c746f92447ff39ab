#!/usr/bin/env bash
# New machine to tested: install what is missing, then build and run every test twice, once optimised and
# once under the address and undefined-behaviour sanitizers, then check every content file once. Each stage
# prints how long it took, so a slower build or test run shows in every log.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
summary=()

# Tenths of a second since the epoch.
now() {
  local t=${EPOCHREALTIME/[.,]/}
  echo $((t / 100000))
}
# seconds SINCE: the time since SINCE (from now) as "12.3 s".
seconds() {
  local d=$(($(now) - $1))
  echo "$((d / 10)).$((d % 10)) s"
}
start=$(now)

# stage NAME COMMAND...: runs it and keeps "NAME 12.3 s" for the preset's line.
stage() {
  local name=$1 began
  began=$(now)
  shift
  "$@"
  times+=("$name $(seconds "$began")")
}

for preset in default sanitize; do
  times=()
  echo "=== $preset: configure"
  stage configure cmake --preset "$preset" >/dev/null
  echo "=== $preset: build"
  stage build cmake --build --preset "$preset" -j "$jobs"
  echo "=== $preset: tests"
  stage tests ctest --preset "$preset" -j "$jobs"
  line="=== $preset: $(IFS=,; echo "${times[*]}" | sed 's/,/, /g')"
  echo "$line"
  summary+=("$line")
done

times=()
echo "=== content check"
stage "content check" build/default/stagshift --check-content
summary+=("=== ${times[0]}")

echo
printf '%s\n' "${summary[@]}"
echo "=== total $(seconds "$start") on $jobs cores"
