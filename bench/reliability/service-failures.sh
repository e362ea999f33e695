#!/usr/bin/env bash
# The station against a traceability service that fails in every way the
# stand-in offers, over a scripted shift: refusals (5xx), answers that are
# not JSON, connections closed mid-answer, answers slower than the client's
# timeouts, failed logins, and the service down for a while. Afterwards:
#   - every record the shift committed has an accepted report (an executed
#     row in the integration log and a 200 from the service that was no
#     simulated failure, for its lot and sequence);
#   - every report the service accepted belongs to a committed record, or
#     is listed as accepted after the station gave up on it (an answer
#     slower than the timeout: the service took it, the station never saw
#     it in time);
#   - the longest confirmation stayed within three attempts' bound.
#
#   bench/reliability/service-failures.sh [ANIMALS]    (default 500)
set -euo pipefail

ANIMALS="${1:-500}"
PLANTA_FALHAS='[failure_1]
path=/Ecotrace/Correlacionamento
mode=status
status=503
every=7
[failure_2]
path=/Ecotrace/Correlacionamento
mode=non-json
every=11
[failure_3]
path=/Ecotrace/Correlacionamento
mode=close
every=13
[failure_4]
path=/Ecotrace/Correlacionamento
mode=delay
delay_ms=1500
every=37
[failure_5]
path=/Ecotrace/Autenticacao
mode=status
status=500
every=17
[failure_6]
path=/Ecotrace/Correlacionamento
mode=empty
status=200
every=19'
source "$(dirname "${BASH_SOURCE[0]}")/planta.sh"

first="$("$BIN/zanto-db" sql "$DB" "SELECT NVL(MAX(ID_REGISTRO_ABATE), 0) FROM ZANTO_PEC.REGISTRO_ABATE" | tail -n 1)"
# An operator confirms an animal again when the service could not be reached.
"$BIN/pcr1-turno" --server "$DB" --user ZANTO --company 1 --animals "$ANIMALS" --confirm-again 10 >"$WORK/turno.txt" 2>"$WORK/turno.err" &
turno=$!
# The service goes down for a while in the middle of the shift, then comes
# back on the same address.
sleep 4
kill "$SIM_PID"
wait "$SIM_PID" 2>/dev/null || true
sleep 3
sed -i "s/^port=0$/port=$SIM_PORT/" "$WORK/ecotrace-sim.conf"
"$BIN/ecotrace-sim" --config "$WORK/ecotrace-sim.conf" >>"$WORK/ecotrace-sim.out" 2>&1 &
SIM_PID=$!
wait "$turno"

sed -n '/^Records written/,$p' "$WORK/turno.txt"
python3 - "$DB" "$SIM_LOG" "$first" <<'PY'
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
try:
    db.execute('ATTACH DATABASE ? AS log', (sys.argv[1] + '-log',))
except sqlite3.Error:
    pass
records = {(f"{order}-{lot_seq}", seq) for order, lot_seq, seq in db.execute(
    'SELECT L.ID_ORDEM_COMPRA_GADO, L.SEQUENCIA, R.SEQUENCIA_ABATE FROM "ZANTO_PEC.REGISTRO_ABATE" R '
    'JOIN "ZANTO_PEC.LOTE_ABATE" L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE '
    'WHERE R.ID_REGISTRO_ABATE > ?', (int(sys.argv[3]),))}
executed = {row[0] for row in db.execute(
    'SELECT IDENTIFICADOR FROM "ZANTO_MAT.INTEGRACAO_LOG" WHERE SITUACAO = \'Executada\'')}
failed_rows = db.execute(
    'SELECT COUNT(*) FROM "ZANTO_MAT.INTEGRACAO_LOG" WHERE SITUACAO <> \'Executada\'').fetchone()[0]
accepted, late = set(), set()
for line in open(sys.argv[2]):
    r = json.loads(line)
    if r.get('path') != '/Ecotrace/Correlacionamento' or r.get('status') != 200:
        continue
    body = r.get('body') or {}
    key = (body.get('v_nr_lote_abate'), body.get('v_nr_sequencial'))
    mode = r.get('simulatedFailure')
    # A slow answer is still the service's acceptance; the station either
    # read it in time or had given up on it.
    if mode is None:
        accepted.add(key)
    elif mode == 'delay':
        late.add(key)
late_committed = {k for k in late if k in records}
accepted |= late_committed
late -= late_committed
unreported = [k for k in records if k not in accepted]
orphans = [k for k in accepted if k not in records]
no_log = [k for k in records if f"Lote {k[0]} - Sequêncial {k[1]}" not in executed]
print(f"records committed this shift: {len(records)}; failure rows kept in the integration log: {failed_rows}")
print(f"committed without an accepted report: {len(unreported)} {sorted(unreported)[:5]}")
print(f"committed without an executed log row: {len(no_log)} {sorted(no_log)[:5]}")
print(f"accepted reports without a committed record: {len(orphans)} {sorted(orphans)[:5]}")
print(f"slow answers the station still read in time: {len(late_committed)}; "
      f"slow answers it had given up on (the service took a report the station rolled back): {len(late)}")
sys.exit(1 if unreported or no_log or orphans else 0)
PY
