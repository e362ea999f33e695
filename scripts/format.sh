#!/usr/bin/env bash
# The repository's own .clang-format over every C++ file git knows.
#   scripts/format.sh          reformat in place
#   scripts/format.sh --check  list the files that differ; exit 1 if any
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"

CLANG_FORMAT="${CLANG_FORMAT:-clang-format}"
if ! command -v "$CLANG_FORMAT" >/dev/null; then
  echo "format: $CLANG_FORMAT is not installed (scripts/bootstrap.sh installs it)" >&2
  exit 2
fi

mapfile -t files < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h')

if [[ "${1:-}" == "--check" ]]; then
  differ=()
  for f in "${files[@]}"; do
    [[ -f "$f" ]] || continue
    if ! "$CLANG_FORMAT" --style=file "$f" | cmp -s - "$f"; then
      differ+=("$f")
    fi
  done
  if ((${#differ[@]})); then
    echo "format: ${#differ[@]} file(s) differ from .clang-format (run scripts/format.sh):" >&2
    printf '  %s\n' "${differ[@]}" >&2
    exit 1
  fi
  echo "format: ${#files[@]} files follow .clang-format"
else
  printf '%s\0' "${files[@]}" | xargs -0 -r "$CLANG_FORMAT" --style=file -i
fi
