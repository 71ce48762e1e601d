#!/usr/bin/env bash
# Starts the game in a window when there is a display, else one headless autoplay match.
set -euo pipefail
bin=${1:-build/release/app/vantorel}
shift || true
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$bin" "$@"
fi
echo "No display found: simulating one match headless instead."
exec "$bin" --headless --autoplay --matches 1 "$@"
