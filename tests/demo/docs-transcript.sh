#!/usr/bin/env bash
# The transcript examples of docs/scripting.md are what the program prints:
# the fenced blocks that start with a "> " line. Their "> " lines, run as one
# script, give a transcript in which each block must appear as it stands.
# Usage: docs-transcript.sh PROGRAM DOC
set -euo pipefail
program=$1
doc=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# state: 0 outside a block, 1 at a block's first line, 2 in an example, 3 in another block
awk -v dir="$work" '
  /^```/ {
    if (state == 0) { state = 1 } else { if (state == 2) close(file); state = 0 }
    next
  }
  state == 1 {
    if ($0 ~ /^> /) { state = 2; file = sprintf("%s/block%03d", dir, ++n) } else { state = 3 }
  }
  state == 2 {
    print > file
    if ($0 ~ /^> /) print substr($0, 3) > (dir "/script")
  }
' "$doc"

blocks=("$work"/block*)
[[ -e ${blocks[0]} ]] || { echo "FAIL: $doc has no transcript example" >&2; exit 1; }
transcript=$("$program" --script "$work/script")
for block in "${blocks[@]}"; do
  example=$(cat "$block")
  if [[ $transcript != *"$example"* ]]; then
    echo "FAIL: this example of $doc is not what the program prints:" >&2
    echo "$example" >&2
    echo "---- the transcript ----" >&2
    echo "$transcript" >&2
    exit 1
  fi
done
