#!/usr/bin/env bash
# Formats the C++ sources of src, tests and bench with .clang-format.
#
#   scripts/format.sh           rewrites every file that differs from the format
#   scripts/format.sh --check   changes nothing; names each file that differs and fails
set -euo pipefail
cd "$(dirname "$0")/.."

mode=(-i)
case "${1:-}" in
  "") ;;
  --check) mode=(--dry-run --Werror) ;;
  *) echo "format.sh: unknown option $1" >&2; exit 2 ;;
esac

find src tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z | xargs -0 -n 100 -P "$(nproc)" clang-format "${mode[@]}"
