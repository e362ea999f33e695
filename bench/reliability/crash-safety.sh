#!/usr/bin/env bash
# Crash safety of the confirmation: a scripted shift at the station is
# killed with SIGKILL at random moments, again and again, until at least
# TARGET animals are confirmed. After every kill the database must pass
# SQLite's integrity check, hold no history row without its record, no
# disqualified record ("NE") without its history rows and no slaughter
# sequence used twice in a day; the next shift resumes where it stopped.
#
#   bench/reliability/crash-safety.sh [TARGET]     (default 1000)
#
# Uses the built pcr1-turno and zanto-db (./run test or the bootstrap
# builds them) on a demo plant of its own in a temporary folder.
set -euo pipefail

TARGET="${1:-1000}"
source "$(dirname "${BASH_SOURCE[0]}")/planta.sh"

check() {
  python3 - "$DB" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
def one(sql):
    return db.execute(sql).fetchone()[0]
assert one("PRAGMA integrity_check") == "ok", "integrity check failed"
orphans = one('SELECT COUNT(*) FROM "ZANTO_PEC.HISTORICO_ANOMALIA" H WHERE NOT EXISTS '
              '(SELECT 1 FROM "ZANTO_PEC.REGISTRO_ABATE" R WHERE R.ID_REGISTRO_ABATE = H.ID_REGISTRO_ABATE)')
assert orphans == 0, f"{orphans} history rows without their record"
bare = one('SELECT COUNT(*) FROM "ZANTO_PEC.REGISTRO_ABATE" R WHERE R.RESULTADO_CLASSIFICACAO = \'NE\' AND '
           'NOT EXISTS (SELECT 1 FROM "ZANTO_PEC.HISTORICO_ANOMALIA" H WHERE H.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE)')
assert bare == 0, f"{bare} disqualified records without history"
twice = one('SELECT COUNT(*) FROM (SELECT 1 FROM "ZANTO_PEC.REGISTRO_ABATE" GROUP BY DATA_ABATE, CODIGO_EMPRESA, '
            'SEQUENCIA_ABATE HAVING COUNT(*) > 1)')
assert twice == 0, f"{twice} sequences used twice"
print(one('SELECT COUNT(*) FROM "ZANTO_PEC.REGISTRO_ABATE" WHERE DATA_ABATE = '
          '(SELECT MAX(DATA_ABATE) FROM "ZANTO_PEC.REGISTRO_ABATE")'))
PY
}

start="$(check)"
done_now=0
kills=0
while ((done_now < TARGET)); do
  "$BIN/pcr1-turno" --server "$DB" --user ZANTO --company 1 --animals 100000 >/dev/null 2>&1 &
  pid=$!
  sleep "$(python3 -c 'import random; print(round(random.uniform(0.2, 1.2), 2))')"
  if kill -9 "$pid" 2>/dev/null; then kills=$((kills + 1)); fi
  wait "$pid" 2>/dev/null || true
  now="$(check)"
  done_now=$((now - start))
  echo "kill $kills: $done_now confirmed so far, database consistent"
  if ((kills > 200)); then echo "crash-safety: no progress" >&2; exit 1; fi
done
echo "crash-safety: $done_now confirmations over $kills kills, every check passed"
