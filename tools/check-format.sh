#!/usr/bin/env bash
# Checks the formatting (.clang-format) of the lines this branch changes against main:
# the lines since the merge base with origin/main, or main when there is no remote. The
# code written before the .clang-format is not reformatted wholesale; what a change
# touches comes out formatted. Fix with: git clang-format <merge base>
set -euo pipefail
cd "$(dirname "$0")/.."
base=""
for ref in origin/main main; do
  if git rev-parse -q --verify "$ref^{commit}" >/dev/null; then
    base=$(git merge-base HEAD "$ref")
    break
  fi
done
if [ -z "$base" ]; then
  echo "check-format: no main branch to compare with; nothing checked"
  exit 0
fi
out=$(git clang-format --binary "$(command -v clang-format-14 || command -v clang-format)" --diff "$base" -- '*.cpp' '*.h')
case "$out" in
  "" | "no modified files to format" | "clang-format did not modify any files") echo "check-format: clean" ;;
  *)
    echo "$out"
    echo "check-format: the lines above are not formatted as .clang-format says (fix: git clang-format $base)"
    exit 1
    ;;
esac
