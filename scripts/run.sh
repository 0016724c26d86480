#!/usr/bin/env bash
# Builds Pelmora and starts it on the embedded demo database (created on the first start).
# Without a display it says so and runs the program's self-check instead.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display found; running 'pelmora --check' on the embedded demo database instead"
  exec build/release/src/app/pelmora --check "$@"
fi
exec build/release/src/app/pelmora "$@"
