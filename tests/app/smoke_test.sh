#!/usr/bin/env bash
# The real program in a real window: it starts under a virtual X server,
# shows its 470 x 410 window titled ぴよぷく (the menu bar above the content
# area), quits on Ctrl+Q and leaves its settings file with the first run's
# bytes in a fresh configuration folder. Every wait is bounded.
# Usage: smoke_test.sh EXECUTABLE
set -u
exe=$1

if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
  echo "skipped: xvfb-run and xdotool are needed (scripts/install-deps)"
  exit 77
fi
if [ -z "${PIYOPUKU_SMOKE_DISPLAY:-}" ]; then
  PIYOPUKU_SMOKE_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

home=$(mktemp -d)
trap 'kill $pid 2>/dev/null; rm -rf "$home"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

export QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
"$exe" >"$home/log" 2>&1 &
pid=$!

window=""
for _ in $(seq 1 200); do
  window=$(xdotool search --onlyvisible --name 'ぴよぷく' 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  kill -0 $pid 2>/dev/null || fail "the program ended before showing a window: $(cat "$home/log")"
  sleep 0.05
done
[ -n "$window" ] || fail "no window within 10 s"

title=$(xdotool getwindowname "$window")
[ "$title" = "ぴよぷく" ] || fail "title \"$title\""
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 470 ] || fail "width $WIDTH"
# The content area is 410 high; the menu bar lies above it.
{ [ "$HEIGHT" -gt 410 ] && [ "$HEIGHT" -lt 460 ]; } || fail "height $HEIGHT"

# The program quits on the key's press, so the release finds no window.
xdotool key --window "$window" ctrl+q 2>/dev/null
for _ in $(seq 1 200); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.05
done
kill -0 $pid 2>/dev/null && fail "still running 10 s after Ctrl+Q"
wait $pid
code=$?
[ $code = 0 ] || fail "exit code $code: $(cat "$home/log")"

settings="$XDG_CONFIG_HOME/ぴよぷくの設定"
[ -f "$settings" ] || fail "no settings file"
bytes=$(cat "$settings")
[ "$bytes" = "001100000000" ] || fail "settings \"$bytes\""
echo "window $WIDTH x $HEIGHT titled $title; settings $bytes"
