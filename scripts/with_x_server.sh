#!/usr/bin/env bash
# Runs a command under an X server of its own (Xvfb) and exits with the
# command's status. The server takes a free display itself (no display is
# guessed or raced for) and ends with the command; it also gets SIGKILL when
# this script dies, however it dies, and so does the command: no X server
# outlives the run that started it.
#
#   bash scripts/with_x_server.sh command [arguments...]
#
# ZP_X_SCREEN: the screen's size and depth (default 1920x1080x24).
set -uo pipefail
if [ $# -eq 0 ]; then
  echo "usage: $0 command [arguments...]" >&2
  exit 2
fi
dir=$(mktemp -d)
server=
stop_server() {
  if [ -n "$server" ]; then
    # SIGTERM first: the server then removes its lock file and socket.
    kill "$server" 2>/dev/null
    for _ in $(seq 100); do
      kill -0 "$server" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$dir"
}
trap stop_server EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

cookie=$(mcookie)
# The server accepts every cookie its file holds, whatever display it names.
: >"$dir/auth"
xauth -q -f "$dir/auth" add :0 . "$cookie"
coproc XSERVER {
  exec setpriv --pdeathsig KILL Xvfb -displayfd 1 -screen 0 "${ZP_X_SCREEN:-1920x1080x24}" -nolisten tcp \
    -auth "$dir/auth" 2>"$dir/Xvfb.log"
}
server=$XSERVER_PID
# The display's number, written once the server accepts connections.
if ! read -r -t 120 number <&"${XSERVER[0]}" || ! [[ "$number" =~ ^[0-9]+$ ]]; then
  echo "with_x_server: Xvfb did not start:" >&2
  cat "$dir/Xvfb.log" >&2
  exit 1
fi
xauth -q -f "$dir/auth" add ":$number" . "$cookie"
# In the background, so that a signal to this script is handled at once (bash
# runs its traps only once a foreground command has ended); the command keeps
# this script's standard input.
DISPLAY=":$number" XAUTHORITY="$dir/auth" setpriv --pdeathsig KILL "$@" <&0 &
wait $!
exit $?
