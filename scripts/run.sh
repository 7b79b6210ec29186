#!/usr/bin/env bash
# Installs what is missing, builds Kinfold and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" -DKINFOLD_BUILD_TESTS=OFF -DKINFOLD_BUILD_BENCH=OFF
exec "$root/build/bin/kinfold" "$@"
