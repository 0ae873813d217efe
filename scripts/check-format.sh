#!/usr/bin/env bash
# Fails when a tracked C++ source is not in the project's format (.clang-format).
set -euo pipefail
cd "$(dirname "$0")/.."
CF=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$CF" ]; then
  echo "check-format: clang-format-14 is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi
out=$(git ls-files -co --exclude-standard -z '*.cpp' '*.h' |
  xargs -0 -r -n 50 -P "$(nproc)" "$CF" --dry-run -Werror 2>&1 >/dev/null || true)
if [ -n "$out" ]; then
  echo "check-format: not formatted (run 'make format'):" >&2
  echo "$out" | grep -oE '^[^:]+\.(cpp|h)' | sort -u | sed 's/^/  /' >&2
  exit 1
fi
