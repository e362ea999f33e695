#!/usr/bin/env bash
# Installs the build into a throw-away root as the package lays it out, and
# runs the installed programs there (smoke.sh).
#   installed_tree.sh CMAKE BUILD_DIR
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" "$1" --install "$2" --prefix /usr >/dev/null
"$here/smoke.sh" "$root"
