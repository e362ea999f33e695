#!/usr/bin/env bash
# Two stations at once: two scripted shifts on one database file confirm
# the same lots' animals as fast as they can, the stations taking the lots'
# animals in turn (pcr1-turno --share). Afterwards no sequence may be
# used twice in the day, every animal a station confirmed must be a record
# (none lost), and no operator may have been shown a locked database.
#
#   bench/reliability/two-stations.sh [ANIMALS]    (default 500 per station)
set -euo pipefail

ANIMALS="${1:-500}"
source "$(dirname "${BASH_SOURCE[0]}")/planta.sh"

count() {
  python3 -c 'import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute(
    "SELECT COUNT(*) FROM \"ZANTO_PEC.REGISTRO_ABATE\"").fetchone()[0])' "$DB"
}
before="$(count)"
k=0
for s in A B; do
  k=$((k + 1))
  "$BIN/pcr1-turno" --server "$DB" --user ZANTO --company 1 --animals "$ANIMALS" --share "$k/2" \
    >"$WORK/$s.txt" 2>"$WORK/$s.err" &
  eval "pid_$s=$!"
done
wait "$pid_A"
wait "$pid_B"
after="$(count)"

confirmed() { sed -n 's/^Animals confirmed: \([0-9]*\),.*/\1/p' "$1"; }
a="$(confirmed "$WORK/A.txt")"
b="$(confirmed "$WORK/B.txt")"
echo "station A confirmed $a, station B $b; records added: $((after - before))"
grep -h "refused with" "$WORK/A.txt" "$WORK/B.txt" | sed 's/^/  /' | sort | uniq -c || true
status=0
if ((a + b != after - before)); then echo "two-stations: records lost or invented" >&2; status=1; fi
twice="$(python3 -c 'import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute(
  "SELECT COUNT(*) FROM (SELECT 1 FROM \"ZANTO_PEC.REGISTRO_ABATE\" GROUP BY DATA_ABATE, CODIGO_EMPRESA, "
  "SEQUENCIA_ABATE HAVING COUNT(*) > 1)").fetchone()[0])' "$DB")"
if ((twice != 0)); then echo "two-stations: $twice sequences used twice" >&2; status=1; fi
if grep -qi -E "locked|bloqueado" "$WORK/A.txt" "$WORK/B.txt" "$WORK/A.err" "$WORK/B.err"; then
  echo "two-stations: a station met a locked database" >&2
  status=1
fi
((status == 0)) && echo "two-stations: no sequence twice, no record lost, no locked database shown"
exit "$status"
