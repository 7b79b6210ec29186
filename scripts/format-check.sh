#!/usr/bin/env bash
# Fails when a C++ file of the project differs from the format .clang-format
# gives it; prints the files that do.  Format one with `clang-format -i FILE`.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
status=0
while IFS= read -r -d '' file; do
  if ! clang-format --dry-run -Werror "$file" >/dev/null 2>&1; then
    echo "format-check: $file differs from .clang-format"
    status=1
  fi
done < <(git ls-files -z -- '*.cpp' '*.h')
exit $status
