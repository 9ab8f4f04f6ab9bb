#!/bin/sh
# Runs a command on an X server of its own with no window manager, the way a bare X session is.
# Exit 77 (skipped) when Xvfb is not installed.
# Usage: without_window_manager.sh COMMAND [ARGUMENT ...]
set -u
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (package xvfb): skipped"; exit 77; }
ready=$(mktemp)
# -displayfd picks a free display number and writes it once the server takes connections.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
server=$!
for _ in $(seq 50); do
  [ -s "$ready" ] && break
  sleep 0.1
done
if [ ! -s "$ready" ]; then
  echo "Xvfb did not start"
  kill "$server" 2>/dev/null
  rm -f "$ready"
  exit 1
fi
display=$(cat "$ready")
rm -f "$ready"
env -u SDL_VIDEODRIVER DISPLAY=":$display" SDL_AUDIODRIVER=dummy "$@"
status=$?
kill "$server"
wait "$server" 2>/dev/null
exit $status
