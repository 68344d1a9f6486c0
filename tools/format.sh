#!/usr/bin/env bash
# Formats the C++ sources with the tree's .clang-format, or with --check only says which files differ
# (the test command's first stage runs the check).
#
#   tools/format.sh           rewrite every tracked .cpp and .h in place
#   tools/format.sh --check   change nothing; fail and list the files that need formatting
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
  report=$(mktemp)
  trap 'rm -f "$report"' EXIT
  if ! clang-format --dry-run -Werror "${files[@]}" 2>"$report"; then
    grep -o '^[^:]*:[0-9]*:[0-9]*: error' "$report" | cut -d: -f1 | sort -u | sed 's/^/  /' >&2
    echo "format check FAILED: the files above are not formatted; run ./tools/format.sh and commit the result" >&2
    exit 1
  fi
  echo "format check passed: ${#files[@]} files"
else
  clang-format -i "${files[@]}"
fi
