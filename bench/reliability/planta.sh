# Sourced by the reliability tools: a demo plant of today in a temporary
# folder (removed at exit), the stand-in traceability service it reports
# every confirmed animal to (stopped at exit), and the environment
# pcr1-turno runs in on it. Sets ROOT, BIN, WORK, DB and SIM_LOG.
# PLANTA_FALHAS, when set, is appended to the service's configuration
# (failure sections, as the README shows).
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BIN="${BUILD_DIR:-$ROOT/build}/bin"
WORK="$(mktemp -d)"
SIM_PID=
trap '[[ -n "$SIM_PID" ]] && kill "$SIM_PID" 2>/dev/null; wait 2>/dev/null; rm -rf "$WORK"' EXIT
DB="$WORK/plant.db"
export ZANTO_DEMO_PASSWORD=demo ZANTO_DEMO_ROLE_PASSWORD=demo-role ZANTO_DEMO_SERVICE_PASSWORD=demo-service
# Company 1's working day holds PLANTA_CABECAS heads (2,000 by default:
# room for the long shifts the tools run); PLANTA_HISTORIA working days of
# history come before it (none by default).
"$BIN/zanto-db" demo "$DB" --workstation BANCADA01 --day-heads "${PLANTA_CABECAS:-2000}" \
  --history-days "${PLANTA_HISTORIA:-0}" >/dev/null

SIM_LOG="$WORK/ecotrace-requests.jsonl"
value() { "$BIN/zanto-db" sql "$DB" "$1" | tail -n 1; }
(
  umask 077
  printf '[server]\nhost=127.0.0.1\nport=0\ncert_dir=%s\nlog=%s\n[login]\ncnpj=%s\nemail=%s\npassword_hash=%s\n%s\n' \
    "$WORK/ca" "$SIM_LOG" \
    "$(value "SELECT CGC FROM ZANTO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1" | tr -d './-')" \
    "$(value "SELECT USUARIO FROM ZANTO_MAT.INTEGRACAO_API WHERE NOME = 'ECOTRACE'")" \
    "$(value "SELECT SENHA FROM ZANTO_MAT.INTEGRACAO_API WHERE NOME = 'ECOTRACE'" | "$BIN/ecotrace-sim" --hash-password)" \
    "${PLANTA_FALHAS:-}" >"$WORK/ecotrace-sim.conf"
)
"$BIN/ecotrace-sim" --config "$WORK/ecotrace-sim.conf" >"$WORK/ecotrace-sim.out" 2>&1 &
SIM_PID=$!
SIM_PORT=
for _ in $(seq 100); do
  SIM_PORT="$(sed -n 's|.*atendendo em https://127.0.0.1:\([0-9]*\).*|\1|p' "$WORK/ecotrace-sim.out")"
  [[ -n "$SIM_PORT" ]] && break
  kill -0 "$SIM_PID" 2>/dev/null || { cat "$WORK/ecotrace-sim.out" >&2; exit 1; }
  sleep 0.1
done
[[ -n "$SIM_PORT" ]] || { echo "ecotrace-sim did not start" >&2; exit 1; }
"$BIN/zanto-db" sql "$DB" "UPDATE ZANTO_MAT.INTEGRACAO_API SET URL = 'https://127.0.0.1:$SIM_PORT' WHERE NOME = 'ECOTRACE'" >/dev/null

(umask 077 && printf '[database]\nrole=ZANTO_USER\nrole_password=demo-role\n[service]\nca_file=%s\n[printer_ports]\nTSPRN=%s\nLPT2=%s\n' "$WORK/ca/ca.pem" "$WORK/TSPRN.zpl" "$WORK/LPT2.zpl" >"$WORK/pcr1.conf")
export PCR1_CONFIG="$WORK/pcr1.conf" ZANTO_PASSWORD=demo ClientName=BANCADA01 QT_LOGGING_RULES='*=false'
