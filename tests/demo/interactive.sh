#!/usr/bin/env bash
# The line mode as a person meets it: the demonstration program in a terminal
# (a tmux pane) with `--script -`; a line with a typo, `help`, then a whole
# run to the end. Usage: interactive.sh PROGRAM
set -euo pipefail
program=$1
command -v tmux >/dev/null || { echo "tmux is missing (tools/setup installs it)"; exit 77; }

unset TMUX  # a server of its own, also when the tests run inside tmux
server=vx-interactive-$$
tmux_() { tmux -L "$server" "$@"; }
trap 'tmux_ kill-server 2>/dev/null || true' EXIT
tmux_ new-session -d -x 250 -y 50 \
  "'$program' --script -; echo \"[exited with \$?]\"; sleep 600"
tmux_ set-option -g history-limit 10000 >/dev/null

screen() { tmux_ capture-pane -p -J -S - -E -; }
wait_for() {
  for _ in $(seq 600); do
    [[ "$(screen)" == *"$1"* ]] && return 0
    sleep 0.1
  done
  echo "Never shown: $1"; echo "--- the terminal:"; screen; exit 1
}
type_line() { tmux_ send-keys -l -- "$1"; tmux_ send-keys Enter; }
expect() { [[ "$(screen)" == *"$1"* ]] || { echo "Not shown: $1"; echo "--- the terminal:"; screen; exit 1; }; }

wait_for 'vxWizardsDemoForm "Vexmora Wizards Demo"'
type_line "clik Start Wizard"
wait_for "! unknown command 'clik' (help lists the lines)"
type_line "help"
wait_for "help                    lists these lines"
type_line "click Start Wizard"
wait_for 'vxWizard1 "Wizard: - Demo wizard - Step 1"'
type_line "click Next"
wait_for 'vxWizard1 "Wizard: - Demo wizard - Step 2"'
type_line "type 123"
wait_for 'TEdit Edit123 "123" focused'
type_line "click Next"
wait_for 'vxWizard1 "Wizard: - Demo wizard - Finish"'
type_line "click Finish"
wait_for 'TButton Button2 "Start Wizard" focused default'
type_line "click Close"
wait_for "[exited with 0]"

# Each line shows once, as it was typed: the program does not echo it again.
count=$(screen | grep -cF -- "click Start Wizard" || true)
[ "$count" -eq 1 ] || { echo "'click Start Wizard' shows $count times"; screen; exit 1; }
expect "> click Start Wizard"
echo "The line mode held up."
