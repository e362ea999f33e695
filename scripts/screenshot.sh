#!/usr/bin/env bash
# Takes a picture of the station on the demo plant under a virtual X server
# (Xvfb) and saves it as a PNG, for the README and for review.
#
#   scripts/screenshot.sh [OUTPUT.png]          # default docs/station.png
#
# It runs "./run demo --modeless" (which sets up, builds and creates the demo
# database when needed), waits for the station's window, takes it with
# ImageMagick's import and stops the host. With SCREENSHOT_NO_SETUP=1 it
# skips the set-up and starts the already built host on the existing demo
# database directly. SCREENSHOT_XDOTOOL, when set, is an xdotool command
# chains run on the station's window before the picture, separated by ";"
# (for example "key F3 sleep 2 key F2; type 105350...; key Return").
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TITLE="Ponto de Controle da Rastreabilidade #1"
WAIT_SECONDS="${SCREENSHOT_WAIT_SECONDS:-600}"

missing=()
command -v xvfb-run >/dev/null || missing+=(xvfb xauth)
command -v import >/dev/null || missing+=(imagemagick)
command -v xwininfo >/dev/null || missing+=(x11-utils)
if [[ -n "${SCREENSHOT_XDOTOOL:-}" ]]; then command -v xdotool >/dev/null || missing+=(xdotool); fi
if ((${#missing[@]})); then
  echo "screenshot: installing ${missing[*]}"
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [[ "${1:-}" != "--inside-xvfb" ]]; then
  OUT="$(realpath -m -- "${1:-$ROOT/docs/station.png}")"
  mkdir -p "$(dirname "$OUT")"
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside-xvfb "$OUT"
fi
OUT="$2"

log="$(mktemp)"
if [[ "${SCREENSHOT_NO_SETUP:-}" == 1 ]]; then
  DEMO_DIR="${ZANTO_DEMO_DIR:-$ROOT/demo}"
  PCR1_CONFIG="${ZANTO_DEMO_CONFIG:-$DEMO_DIR/pcr1.conf}" \
    ZANTO_PASSWORD="${ZANTO_DEMO_PASSWORD:-demo}" \
    "$ROOT/build/bin/zanto-host" --server "$DEMO_DIR/zanto-demo.db" --user "${ZANTO_DEMO_USER:-ZANTO}" \
    --company 1 --modeless >"$log" 2>&1 &
else
  "$ROOT/run" demo --modeless >"$log" 2>&1 &
fi
host=$!
trap 'kill "$host" 2>/dev/null || true; rm -f "$log"' EXIT

# The set-up may build first; the window appears once the show handler ran.
window=""
for ((i = 0; i < WAIT_SECONDS * 2; i++)); do
  if ! kill -0 "$host" 2>/dev/null; then
    echo "screenshot: the station ended before its window appeared:" >&2
    cat "$log" >&2
    exit 1
  fi
  # The module's hidden owner window carries the same title: take the
  # one that is mapped.
  for id in $(xwininfo -root -tree 2>/dev/null | grep -F "\"$TITLE\"" | awk '{print $1}' || true); do
    if xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable"; then
      window="$id"
      break
    fi
  done
  [[ -n "$window" ]] && break
  sleep 0.5
done
if [[ -z "$window" ]]; then
  echo "screenshot: no station window after ${WAIT_SECONDS} s" >&2
  cat "$log" >&2
  exit 1
fi
# Let the first paint finish.
sleep 2
if [[ -n "${SCREENSHOT_XDOTOOL:-}" ]]; then
  # No window manager under Xvfb: the keyboard focus is set directly. Each
  # ";"-separated part is one xdotool command chain ("type" takes the rest
  # of its chain as text).
  xdotool windowfocus --sync "$window"
  IFS=';' read -ra chains <<<"$SCREENSHOT_XDOTOOL"
  for chain in "${chains[@]}"; do
    # shellcheck disable=SC2086 # the chain is split into xdotool's words
    xdotool $chain
    sleep 0.5
  done
  sleep 1
fi
import -window "$window" "$OUT"
echo "screenshot: $OUT"
