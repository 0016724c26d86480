#!/usr/bin/env bash
# Checks the sources against .clang-format, builds Pelmora and runs every test: on SQLite, and on
# a private PostgreSQL server that this script starts in a temporary folder on a free local port
# and always stops again.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
scripts/format.sh --check

preset="${PELMORA_PRESET:-dev}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"

pgbin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$pgbin/initdb" ] || { echo "test.sh: PostgreSQL server programs not found" >&2; exit 1; }

pgdir=$(mktemp -d -t pelmora-pg.XXXXXX)
as_pg=()
pguser=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
  chown postgres: "$pgdir"
  as_pg=(runuser -u postgres --)
  pguser=postgres
fi

port=""
for candidate in $(shuf -i 20000-45000 -n 50); do
  if ! (exec 3<>"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null; then port=$candidate; break; fi
done
[ -n "$port" ] || { echo "test.sh: no free local port" >&2; exit 1; }

stop_pg() {
  "${as_pg[@]}" "$pgbin/pg_ctl" -D "$pgdir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$pgdir"
}
trap stop_pg EXIT

"${as_pg[@]}" "$pgbin/initdb" -D "$pgdir/data" -U "$pguser" --auth=trust -E UTF8 --locale=C.UTF-8 >/dev/null
"${as_pg[@]}" "$pgbin/pg_ctl" -D "$pgdir/data" -l "$pgdir/server.log" -w \
  -o "-p $port -k $pgdir -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200" start >/dev/null

export PELMORA_TEST_PG="postgresql://$pguser@127.0.0.1:$port/postgres"
echo "test.sh: PostgreSQL test server on port $port"

ctest --preset "$preset" -j "$(nproc)"
