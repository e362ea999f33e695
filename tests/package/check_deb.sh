#!/usr/bin/env bash
# Checks a built package: what it installs where, what it depends on, then
# unpacks it and runs the installed programs (smoke.sh).
#   check_deb.sh DEB_OR_FOLDER WITH_REPORT
# DEB_OR_FOLDER is the .deb, or the folder ./run package leaves it in (the
# newest .deb there); none there means no package was built: skipped (77).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
deb="$1" with_report="$2"
if [[ -d "$deb" ]]; then
  deb="$(ls -t "$deb"/*.deb 2>/dev/null | head -n 1 || true)"
fi
if [[ -z "$deb" || ! -f "$deb" ]]; then
  echo "no package built (./run package makes one): skipped"
  exit 77
fi
echo "checking $deb"
fail() { echo "FAIL: $*" >&2; exit 1; }

contents="$(dpkg-deb -c "$deb" | awk '{print $NF}')"
expected=(./usr/bin/zanto-host ./usr/bin/zanto-db ./usr/bin/ecotrace-sim)
if [[ "$with_report" == ON ]]; then expected+=(./usr/bin/pcr1-report); fi
for path in "${expected[@]}"; do
  grep -qxF "$path" <<<"$contents" || fail "$path is not in the package"
done
# The module in the library folder (multiarch or not), where zanto-host looks.
grep -qE '^\./usr/lib/([^/]+/)?libPontoControleRastreabilidade1\.so$' <<<"$contents" ||
  fail "the module is not in the library folder"
# Nothing for building against or testing the code.
if grep -E '\.a$|/include/|/bin/(test_|bench_)|\.cmake$' <<<"$contents"; then
  fail "the package holds files that are not needed to run"
fi

[[ "$(dpkg-deb -f "$deb" Package)" == pcr1 ]] || fail "package name"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
for needed in libqt6core6 libqt6widgets6 libqt6gui6 libsqlite3-0 libssl3 libc6 fonts-dejavu-core; do
  grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed"
done

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
"$here/smoke.sh" "$root"
