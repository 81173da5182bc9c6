#!/usr/bin/env bash
# The accessibility test: a session bus of its own, the accessibility bus and
# registry it starts on demand, and walk_demo.py driving the demo in a window
# of the X server that DISPLAY names. Usage: walk-demo.sh PROGRAM
set -euo pipefail
here=$(dirname "$0")
[ -n "${DISPLAY:-}" ] || { echo "no X display: skipped"; exit 77; }
for tool in dbus-run-session /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (tools/setup installs it)"; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "pyatspi is missing (tools/setup installs it)"; exit 77; }
# The bus starts without DISPLAY, so that it leaves no address on the X
# server's root window for the programs of other tests to find.
display=$DISPLAY
exec env -u DISPLAY -u AT_SPI_BUS_ADDRESS dbus-run-session -- \
  env DISPLAY="$display" /usr/bin/python3 "$here/walk_demo.py" "$1"
