#!/usr/bin/env bash
# scripts/on-virtual-screen, the run command's start without a display: with a display and port
# 5900 held by others, two starts at once each get a display and a port of their own, with a
# window manager on the display and the VNC server of that display on the port it names; the
# program's end and a Ctrl+C each stop everything that was started; and with no port to be had
# it says so and starts nothing. The program here is a stand-in that reports its display.
#
# Usage: tests/scripts/on-virtual-screen.sh (exits 77 when a tool is missing)
set -uo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/on-virtual-screen"
for tool in Xvfb icewm x11vnc xprop ss python3 pgrep; do
  command -v "$tool" >/dev/null || {
    echo "skipped: $tool is not installed (scripts/setup --headless installs the virtual screen)"
    exit 77
  }
done

work="$(mktemp -d)"
pids=()
declare -A pid=() display=() port=()
cleanup() {
  local p
  for p in "${pids[@]}"; do
    kill "$p" 2>/dev/null
    wait "$p" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "on-virtual-screen: $*" >&2
  local f
  for f in "$work"/*.out; do [ -f "$f" ] && sed "s|^|  ${f##*/}: |" "$f" >&2; done
  exit 1
}
unset DISPLAY WAYLAND_DISPLAY

# Listens on 127.0.0.1 on each free port from FIRST to LAST and says "holding" once it does.
hold_ports() {
  python3 -c '
import socket, sys, time
held = []
for port in range(int(sys.argv[1]), int(sys.argv[2]) + 1):
    s = socket.socket()
    try:
        s.bind(("127.0.0.1", port))
        s.listen(1)
        held.append(s)
    except OSError:
        s.close()
print("holding", flush=True)
time.sleep(600)
' "$1" "$2" >"$work/hold-$1.out" 2>&1 &
  pids+=($!)
  for ((i = 0; i < 100; i++)); do
    grep -q holding "$work/hold-$1.out" && return 0
    sleep 0.1
  done
  fail "ports $1 to $2 could not be held"
}

# Starts the script as a terminal starts a command, in a process group of its own that Ctrl+C
# reaches (a command put in the background here would ignore it), on the stand-in program, which
# writes its display and process id to NAME.program and waits.
start() {
  python3 -c 'import os, signal, sys
signal.signal(signal.SIGINT, signal.SIG_DFL)
os.setsid()
os.execv(sys.argv[1], sys.argv[1:])' "$script" sh -c 'echo "$DISPLAY $$" >"$1"; exec sleep 600' sh \
    "$work/$1.program" >"$work/$1.out" 2>&1 &
  pids+=($!)
  pid[$1]=$!
}

# Waits at most 20s for start NAME to end; sets status to its exit status.
ended() {
  for ((i = 0; i < 200; i++)); do
    kill -0 "${pid[$1]}" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "${pid[$1]}" 2>/dev/null && fail "start $1 did not end within 20s"
  wait "${pid[$1]}"
  status=$?
}

# Waits until start NAME has said where it runs and its program runs; notes its display and port.
started() {
  local line
  for ((i = 0; i < 300; i++)); do
    line="$(grep -E 'virtual screen \(:[0-9]+\).* port [0-9]+\.$' "$work/$1.out")"
    [ -n "$line" ] && [ -s "$work/$1.program" ] && break
    kill -0 "${pid[$1]}" 2>/dev/null || fail "start $1 ended before its program ran"
    sleep 0.1
  done
  [ -n "$line" ] || fail "start $1 named no display and port within 30s"
  [[ "$line" =~ \((:[0-9]+)\).*port\ ([0-9]+)\.$ ]]
  display[$1]="${BASH_REMATCH[1]}"
  port[$1]="${BASH_REMATCH[2]}"
  [ "$(cut -d' ' -f1 "$work/$1.program")" = "${BASH_REMATCH[1]}" ] ||
    fail "the program of start $1 runs on $(cut -d' ' -f1 "$work/$1.program"), not ${BASH_REMATCH[1]}"
}

# The display of start NAME runs a window manager, and its port is held by the VNC server of that
# display.
serves() {
  local d="${display[$1]}" p="${port[$1]}" wm listener server
  wm="$(DISPLAY="$d" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -o '0x[0-9a-f]*')"
  [ -n "$wm" ] || fail "no window manager on $d"
  DISPLAY="$d" xprop -id "$wm" _NET_WM_NAME | grep -q '"IceWM' || fail "the window manager on $d is not IceWM"
  listener="$(ss -ltnpH "sport = :$p")"
  server="$(grep -o 'pid=[0-9]*' <<<"$listener" | head -n 1 | cut -d= -f2)"
  [ -n "$server" ] && tr '\0' ' ' </proc/"$server"/cmdline | grep -q "^x11vnc -display $d " ||
    fail "port $p is not held by the VNC server of $d: $listener"
}

# Start NAME has ended, and nothing it started is left: no process of its group, no display.
stopped() {
  for ((i = 0; i < 100; i++)); do
    pgrep -g "${pid[$1]}" >/dev/null || break
    sleep 0.1
  done
  pgrep -g "${pid[$1]}" >/dev/null && fail "start $1 left $(pgrep -g "${pid[$1]}" -l | tr '\n' ' ')"
  if [ -n "${display[$1]:-}" ] && DISPLAY="${display[$1]}" xprop -root >/dev/null 2>&1; then
    fail "display ${display[$1]} of start $1 still answers"
  fi
}

# Another server on a display and another listener on port 5900.
exec 3>"$work/held.display"
Xvfb -displayfd 3 -screen 0 320x240x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
exec 3>&-
for ((i = 0; i < 100; i++)); do
  [ -s "$work/held.display" ] && break
  sleep 0.1
done
held=":$(head -n 1 "$work/held.display")"
[ "$held" != ":" ] || fail "no display could be held"
hold_ports 5900 5900

start a
start b
started a
started b
[ "${display[a]}" != "${display[b]}" ] || fail "both starts run on ${display[a]}"
[ "${port[a]}" != "${port[b]}" ] || fail "both starts say port ${port[a]}"
for d in "${display[@]}"; do [ "$d" != "$held" ] || fail "a start took the held display $held"; done
for p in "${port[@]}"; do [ "$p" != 5900 ] || fail "a start says the held port 5900"; done
serves a
serves b

# The program ends: the start ends with its status and stops the rest.
kill "$(cut -d' ' -f2 "$work/a.program")"
ended a
[ $status = 143 ] || fail "start a ended with $status, not with its program's 143"
stopped a
# Ctrl+C reaches the whole group.
kill -INT -- "-${pid[b]}"
ended b
[ $status = 130 ] || fail "start b ended with $status after Ctrl+C, not with 130"
stopped b

# No free port from 5900 on (the VNC server looks at 5900 to 6100).
hold_ports 5901 6199
start c
ended c
[ $status != 0 ] || fail "start c ended well without a port"
grep -q "no free port for the VNC server" "$work/c.out" || fail "start c did not say that no port was free"
[ -e "$work/c.program" ] && fail "the program of start c ran without a port"
stopped c
