#!/usr/bin/env bash
# Starts the local web-services stand-in (when built) and the game in a window.
set -euo pipefail
BUILD="${1:-build/release}"
shift || true
SERVER_PID=""
if [ -x "$BUILD/server/vorna-server" ]; then
  "$BUILD/server/vorna-server" &
  SERVER_PID=$!
fi
cleanup() { if [ -n "$SERVER_PID" ]; then kill "$SERVER_PID" 2>/dev/null || true; fi; }
trap cleanup EXIT
"$BUILD/main/vorna" "$@"
