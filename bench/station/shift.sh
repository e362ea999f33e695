#!/usr/bin/env bash
# A long shift at the station on a plant with a year of history, without
# the traceability service: the whole shift's time, each confirmation's
# time ("900000" to "CONFIRMADO!", durable commit included), the station's
# memory as the shift goes on, and this machine's bare durable commit
# (SQLite, WAL, synchronous=FULL) to set the figures beside.
#
#   bench/station/shift.sh [ANIMALS] [HISTORY_DAYS]   (default 1500 and 312)
set -euo pipefail

ANIMALS="${1:-1500}"
export PLANTA_HISTORIA="${2:-312}"
echo "making the plant (${PLANTA_HISTORIA} working days of history)..."
source "$(dirname "${BASH_SOURCE[0]}")/../reliability/planta.sh"
"$BIN/zanto-db" sql "$DB" "DELETE FROM ZANTO_MAT.INTEGRACAO_API WHERE NOME = 'ECOTRACE'" >/dev/null

python3 - "$WORK/durable.db" <<'PY'
import sqlite3, sys, time, statistics
db = sqlite3.connect(sys.argv[1], isolation_level=None)
db.execute("PRAGMA journal_mode=WAL"); db.execute("PRAGMA synchronous=FULL")
db.execute("CREATE TABLE t (a INTEGER, b TEXT)")
times = []
for i in range(300):
    t = time.perf_counter()
    db.execute("BEGIN"); db.execute("INSERT INTO t VALUES (?, ?)", (i, "x" * 100)); db.execute("COMMIT")
    times.append((time.perf_counter() - t) * 1000)
print(f"bare durable commit (begin, insert, commit): median {statistics.median(times):.2f} ms")
PY

start=$(date +%s.%N)
"$BIN/pcr1-turno" --server "$DB" --user ZANTO --company 1 --animals "$ANIMALS" >"$WORK/shift.txt" 2>/dev/null &
pid=$!
echo "resident memory as the shift goes on:"
while kill -0 "$pid" 2>/dev/null; do
  rss="$(sed -n 's/^VmRSS:[[:space:]]*//p' "/proc/$pid/status" 2>/dev/null || true)"
  [[ -n "$rss" ]] && echo "  $(awk -v s="$start" -v n="$(date +%s.%N)" 'BEGIN { printf "%5.1f s", n - s }'): $rss"
  sleep 2
done
wait "$pid"
end=$(date +%s.%N)
grep -E "^Animals|^Time|^Confirmation|^Slowest" "$WORK/shift.txt"
awk -v s="$start" -v e="$end" -v n="$ANIMALS" 'BEGIN { printf "%d animals end to end in %.1f s\n", n, e - s }'
