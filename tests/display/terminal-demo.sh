#!/usr/bin/env bash
# Runs the demonstration program in a terminal that tmux provides, goes
# through its wizard with the keyboard and the mouse as a person would, and
# reads what the screen shows; then checks that the terminal is given back as
# it was, at the end of the program and when a signal stops it.
# Usage: terminal-demo.sh PROGRAM
set -euo pipefail
export LC_ALL=C.UTF-8  # the screen holds box-drawing characters; columns count characters
program=$1
work=$(mktemp -d)
socket="vx-terminal-test-$$"

tm() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() { tm kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

screen() { tm capture-pane -p -t demo; }
fail() {
  echo "FAIL: $*" >&2
  echo "---- the screen ----" >&2
  screen >&2 || true
  exit 1
}
# Runs the check until it holds, for 30 s at most (the sanitizers take their time).
eventually() {
  local failure=$1 deadline=$((SECONDS + 30))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || fail "$failure"
    sleep 0.05
  done
}
shows() { screen | grep -qF -- "$1"; }
matches() { screen | grep -q -- "$1"; }
wait_for() { eventually "the screen never showed '$1'" shows "$1"; }
wait_for_match() { eventually "no line of the screen ever matched '$1'" matches "$1"; }
hides() { ! shows "$1"; }
wait_gone() { eventually "the screen still shows '$1'" hides "$1"; }
expect_line() {  # a line of the screen that holds all of the texts, in order
  local pattern=""
  for text in "$@"; do pattern+="$(printf '%s' "$text" | sed 's/[][\.*^$/]/\\&/g').*"; done
  screen | grep -q -- "$pattern" || fail "no line shows: $*"
}
keys() { tm send-keys -t demo "$@"; }
# A click of the left button on the first place the screen shows the text.
click() {
  local found row text before
  found=$(screen | grep -nF -- "$1" | head -1) || fail "nothing to click shows '$1'"
  row=${found%%:*}
  text=${found#*:}
  before=${text%%"$1"*}
  local at="$((${#before} + 2));$row"
  keys -l $'\e[<0;'"$at"M $'\e[<0;'"$at"m
}
# Starts the program in a new terminal of 100×30 cells; its process id goes to $work/pid.
start() {
  rm -f "$work/pid" "$work/after"
  tm new-session -d -s demo -x 100 -y 30 \
    "sh -c 'echo \$\$ >$work/pid; exec env -u DISPLAY $program'; echo \"exit status \$?\"; stty -a >$work/after; sleep 600"
}
# The terminal is as the shell left it: the program's screen is gone, lines are edited and echoed.
expect_restored() {
  wait_for "exit status $1"
  eventually "stty never ran after the program" test -s "$work/after"
  screen | grep -qF "│" && fail "the program's picture stayed on the screen"
  grep -qw -- "icanon" "$work/after" && grep -qw -- "echo" "$work/after" ||
    fail "the terminal was left in raw mode: $(cat "$work/after")"
}

# ---- the main form and the first page, by keys ---------------------------------------
start
wait_for "Vexmora Wizards Demo"
expect_line "[" "Start Wizard" "]"
expect_line "[" "Close" "]"
keys Enter
wait_for "Wizard: - Demo wizard - Step 1"
expect_line "Inroducing wizard page"
expect_line "Wizard is a form with a list of panels onto it."
expect_line "[" "< Back" "]" "[" "Next >" "]" "[" "Cancel" "]"
expect_line "└──" "──┘"

# ---- Next by a click; the edit box and validation -------------------------------------
click "Next >"
wait_for "Demo wizard - Step 2"
expect_line "To enable Next button enter 123 in the edit below"
expect_line "321"
keys Enter BSpace 1 2 4 BSpace 3  # Next is disabled until the edit box holds 123
wait_gone "321"
expect_line "Demo wizard - Step 2"
keys Enter
wait_for "Demo wizard - Finish"

# ---- radio buttons by arrows, Next by its accelerator ------------------------------------
expect_line "(•) Finish..."
keys Down
wait_for "(•) Continue..."
expect_line "( ) Finish..."
keys M-n
wait_for "DemoWizard - Second Finish"
expect_line "(•) Third page"

# ---- a click on a radio button, Back by Alt+B, a resize -----------------------------------
click "First page"
wait_for "(•) First page"
keys M-b
wait_for "Demo wizard - Step 1"
tm resize-window -t demo -x 80 -y 24
wait_for_match "^└─*┘$"  # the wizard is redrawn to fill the smaller terminal
expect_line "Wizard: - Demo wizard - Step 1" "[?][×]"
expect_line "Next >"
expect_line "└──" "──┘"

# ---- Tab and Shift+Tab move the focus; Escape twice ends the program -----------------
keys Tab BTab Escape
wait_for "Start Wizard"
wait_gone "Wizard: - Demo"
keys Escape
expect_restored 0

# ---- a signal ends the program: the terminal still comes back ---------------------------
tm kill-session -t demo
start
wait_for "Start Wizard"
kill -TERM "$(cat "$work/pid")"
expect_restored 143

echo "The demonstration program works in the terminal."
