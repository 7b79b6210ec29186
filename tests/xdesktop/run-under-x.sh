#!/usr/bin/env bash
# Runs a test program on a private X server (Xvfb) with the openbox window
# manager, so that window activation, focus and stacking behave as on a
# desktop.  Usage: run-under-x.sh PROGRAM [ARGS...]
set -euo pipefail
for tool in xvfb-run openbox xprop xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "run-under-x.sh: $tool is missing (scripts/install-deps.sh installs it)" >&2
    exit 1
  fi
done
if [ "${1:-}" != "--inside" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" --inside "$@"
fi
shift
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true' EXIT
# The window manager is up once it has announced itself on the root window.
for _ in $(seq 1 100); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    break
  fi
  sleep 0.05
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  echo "run-under-x.sh: openbox did not start" >&2
  exit 1
fi
export QT_QPA_PLATFORM=xcb
"$@"
