#!/usr/bin/env bash
# The terminal display as a console screen reader meets it (a tmux pane):
# the cursor stays on the focused control; with --plain (or
# VX_TERMINAL_PLAIN=1) the screen has no colours and no box drawing, and its
# last line says the page's title and the focused control in words.
# Usage: terminal-plain.sh PROGRAM
set -euo pipefail
export LC_ALL=C.UTF-8
program=$1
command -v tmux >/dev/null || { echo "tmux is missing (tools/setup installs it)"; exit 77; }
runs=0
socket="vx-plain-test-$$-$runs"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tm kill-server 2>/dev/null || true' EXIT

screen() { tm capture-pane -p -t demo; }
fail() { echo "FAIL: $*" >&2; echo "---- the screen ----" >&2; screen >&2 || true; exit 1; }
wait_for() {
  local deadline=$((SECONDS + 30))
  until screen | grep -qF -- "$1"; do
    ((SECONDS < deadline)) || fail "the screen never showed '$1'"
    sleep 0.05
  done
}
# The cursor is on the first cell of the first place that shows the text.
cursor_on() {
  local found row line before col at
  found=$(screen | grep -nF -- "$1" | head -1) || fail "nothing shows '$1'"
  row=$((${found%%:*} - 1))
  line=${found#*:}
  before=${line%%"$1"*}
  col=${#before}  # in characters: the locale is UTF-8
  at=$(tm display -p -t demo '#{cursor_x},#{cursor_y},#{cursor_flag}')
  [ "$at" = "$col,$row,1" ] || fail "the cursor is at $at (x,y,shown), not on '$1' at $col,$row"
}
# Each run gets a server of its own: a new session on a server that is still
# going away would fail.
start() {
  tm kill-server 2>/dev/null || true
  runs=$((runs + 1))
  socket="vx-plain-test-$$-$runs"
  tm new-session -d -x 100 -y 32 -s demo "$*; sleep 600"
}

# The usual look keeps the cursor on the focused button too.
start "'$program' --display terminal"
wait_for "Start Wizard"
cursor_on "[  Start Wizard"

start "'$program' --display terminal --plain"
wait_for "Vexmora Wizards Demo. Focus: push button Start Wizard, default."
cursor_on "[  Start Wizard"
# Box drawing (U+2500-U+257F) and block elements (U+2580-U+259F), as UTF-8 bytes.
screen | LC_ALL=C grep -q $'\xe2\x94\|\xe2\x95\|\xe2\x96[\x80-\x9f]' && fail "the plain screen draws boxes"
tm capture-pane -e -p -t demo | grep -q $'\e\\[[0-9;]*[34]8;' && fail "the plain screen has colours"
tm send-keys -t demo Enter
wait_for "Page Demo wizard - Step 1. Focus: push button Next >, default."
cursor_on "[   Next >"
tm send-keys -t demo Enter
wait_for "Page Demo wizard - Step 2. Focus: text, holds 321."
tm send-keys -t demo End BSpace BSpace BSpace 1 2 3
wait_for "Page Demo wizard - Step 2. Focus: text, holds 123."
# The focus stays in the edit; Tab goes on to the enabled buttons.
tm send-keys -t demo Tab
wait_for "Focus: push button < Back."
tm send-keys -t demo Tab
wait_for "Focus: push button Next >, default."
tm send-keys -t demo Enter
wait_for "Page Demo wizard - Finish."

# The environment turns it on as well.
start "VX_TERMINAL_PLAIN=1 '$program' --display terminal"
wait_for "Vexmora Wizards Demo. Focus: push button Start Wizard, default."
echo "The plain terminal held up."
