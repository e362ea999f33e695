#!/usr/bin/env bash
# What a plant does with a fresh install, on an installed tree ROOT (its usr/
# folder as the package lays it out): zanto-db demo makes a database, then
# zanto-host, given no --library, must find the installed module, reach the
# database through it and open the station; pcr1-report, where installed,
# writes the day's report of that database.
#   smoke.sh ROOT
set -euo pipefail

root="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

export QT_QPA_PLATFORM=offscreen
export ZANTO_DEMO_USER=ZANTO ZANTO_DEMO_PASSWORD=demo ZANTO_DEMO_ROLE_PASSWORD=demo-role
export ZANTO_DEMO_SERVICE_PASSWORD=demo-service
"$root/usr/bin/zanto-db" demo "$work/demo.db" --history-days 1 >"$work/demo.log" 2>&1 ||
  { cat "$work/demo.log" >&2; fail "zanto-db demo"; }

(
  umask 077
  printf '[database]\nrole=ZANTO_USER\nrole_password=demo-role\n' >"$work/pcr1.conf"
)
export PCR1_CONFIG="$work/pcr1.conf"
host=("$root/usr/bin/zanto-host" --server "$work/demo.db" --user ZANTO --company 1)

# A wrong password is refused by the database, so the module was loaded.
status=0
ZANTO_PASSWORD=wrong "${host[@]}" >"$work/wrong.log" 2>&1 || status=$?
[[ $status -ne 0 ]] || fail "zanto-host accepted a wrong password"
grep -q 'ORA-01017' "$work/wrong.log" || { cat "$work/wrong.log" >&2; fail "no logon refusal from the module"; }

# The right one opens the station, which waits for the operator: still
# running when the time is up, and nothing reported.
status=0
ZANTO_PASSWORD=demo timeout 20 "${host[@]}" >"$work/host.log" 2>&1 || status=$?
if [[ $status -ne 124 ]] || grep -q 'zanto-host:' "$work/host.log"; then
  cat "$work/host.log" >&2
  fail "zanto-host ended with $status instead of keeping the station open"
fi
if [[ -x "$root/usr/bin/pcr1-report" ]]; then
  report=("$root/usr/bin/pcr1-report" --server "$work/demo.db" --user ZANTO --company 1)
  ZANTO_PASSWORD=demo "${report[@]}" --date "$(date +%F)" --csv "$work/dia.csv" --pdf "$work/dia.pdf" \
    >"$work/report.log" 2>&1 || { cat "$work/report.log" >&2; fail "pcr1-report"; }
  # The demo's day has slaughtered lots: their rows follow the lots' header.
  grep -q '^Lote;Escala;' "$work/dia.csv" || fail "pcr1-report wrote no lot table"
  [[ "$(grep -A1 '^Lote;Escala;' "$work/dia.csv" | tail -n 1)" =~ ^[0-9]+\;1\; ]] ||
    fail "pcr1-report's lot table has no first lot"
  [[ "$(head -c 5 "$work/dia.pdf")" == "%PDF-" ]] || fail "pcr1-report wrote no PDF"
  status=0
  ZANTO_PASSWORD=demo "${report[@]}" --date 2026-13-45 --csv "$work/x.csv" >"$work/bad.log" 2>&1 || status=$?
  [[ $status -ne 0 && ! -e "$work/x.csv" ]] && grep -q 'not a date' "$work/bad.log" ||
    fail "pcr1-report took a date that is none"
fi
echo "installed programs and module work together"
