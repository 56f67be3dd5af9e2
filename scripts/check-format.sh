#!/usr/bin/env bash
# Checks every C++ file of the repository against .clang-format, with the
# clang-format that scripts/install-deps.sh installs. Prints the files that
# differ and exits 1 when there are any; `clang-format -i FILE` mends one.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
unformatted=()
while IFS= read -r -d '' file; do
  clang-format --dry-run --Werror "$file" > /dev/null 2>&1 || unformatted+=("$file")
done < <(git ls-files -z '*.cpp' '*.h')
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "Not formatted as .clang-format says ($(clang-format --version)):"
  printf '  %s\n' "${unformatted[@]}"
  exit 1
fi
echo "Formatting: every C++ file as .clang-format says."
