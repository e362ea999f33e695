# Sourced by the reliability tools: a demo plant of today in a temporary
# folder (removed at exit), and the environment pcr1-turno runs in on it.
# Sets ROOT, BIN, WORK and DB.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BIN="${BUILD_DIR:-$ROOT/build}/bin"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
DB="$WORK/plant.db"
export ZANTO_DEMO_PASSWORD=demo ZANTO_DEMO_ROLE_PASSWORD=demo-role ZANTO_DEMO_SERVICE_PASSWORD=demo-service
"$BIN/zanto-db" demo "$DB" --workstation BANCADA01 >/dev/null
(umask 077 && printf '[database]\nrole=ZANTO_USER\nrole_password=demo-role\n' >"$WORK/pcr1.conf")
export PCR1_CONFIG="$WORK/pcr1.conf" ZANTO_PASSWORD=demo ClientName=BANCADA01 QT_LOGGING_RULES='*=false'
