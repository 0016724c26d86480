#!/usr/bin/env bash
# Builds the optimised (release) build and runs pelmora-bench, which measures the job save, the
# job load, a 50,000-row list and a PDF report against their bare database floors and prints the
# ratios, then the other benchmark programs of bench/.
#
#   scripts/bench.sh [--years N] [--seed S] [--engine sqlite|postgresql|both] [--filter REGEX]
#
# Each engine's laboratory is generated once per (years, seed) by pelmora-datagen and kept in
# build/release/bench-data (PostgreSQL in a server folder of its own there, started on a free local
# port for the run and always stopped again); every run works on a copy of it. When the monitoring
# list (P3) is measured, the laboratory of twice the years is prepared as well: the list is
# measured on both to show how it grows with the database.
set -euo pipefail
cd "$(dirname "$0")/.."

years=1 seed=1 engine=both filter=""
while [ $# -gt 0 ]; do
  case "$1" in
    --years) years="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --engine) engine="$2"; shift 2 ;;
    --filter) filter="$2"; shift 2 ;;
    *) echo "bench.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
case "$engine" in sqlite|postgresql|both) ;; *) echo "bench.sh: --engine sqlite, postgresql or both" >&2; exit 2 ;; esac

scripts/deps.sh

cmake --preset release -DPELMORA_BUILD_BENCH=ON >/dev/null
programs=(pelmora-bench pelmora-datagen)
for source in bench/bench_*.cpp; do
  programs+=("$(basename "$source" .cpp)")
done
cmake --build --preset release --target "${programs[@]}"

data=build/release/bench-data
mkdir -p "$data"
work=$(mktemp -d -t pelmora-bench.XXXXXX)
as_pg=()
pguser=$(id -un)
pgbin=""
work_databases=()
cleanup() {
  if [ -n "$pgbin" ]; then
    for database in "${work_databases[@]}"; do
      "${psql[@]}" -d postgres -c "DROP DATABASE IF EXISTS $database" >/dev/null 2>&1 || true
    done
    "${as_pg[@]}" "$pgbin/pg_ctl" -D "$data/pg" -m fast stop >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
unset PELMORA_BENCH_SQLITE PELMORA_BENCH_PG PELMORA_BENCH_YEARS
unset PELMORA_BENCH_GROWN_SQLITE PELMORA_BENCH_GROWN_PG PELMORA_BENCH_GROWN_YEARS

if [ "$engine" != sqlite ]; then
  pgbin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  [ -x "$pgbin/initdb" ] || { echo "bench.sh: PostgreSQL server programs not found" >&2; exit 1; }
  if [ "$(id -u)" -eq 0 ]; then
    as_pg=(runuser -u postgres --)
    pguser=postgres
  fi
  if [ ! -d "$data/pg" ]; then
    mkdir -p "$data/pg"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$data/pg"
    "${as_pg[@]}" "$pgbin/initdb" -D "$data/pg" -U "$pguser" --auth=trust -E UTF8 --locale=C.UTF-8 >/dev/null
  fi
  port=""
  for candidate in $(shuf -i 20000-45000 -n 50); do
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null; then port=$candidate; break; fi
  done
  [ -n "$port" ] || { echo "bench.sh: no free local port" >&2; exit 1; }
  [ "$(id -u)" -eq 0 ] && chown postgres: "$work"
  "${as_pg[@]}" "$pgbin/pg_ctl" -D "$data/pg" -l "$work/server.log" -w \
    -o "-p $port -k $work -c listen_addresses=127.0.0.1" start >/dev/null
  server="postgresql://$pguser@127.0.0.1:$port"
  psql=("$pgbin/psql" -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$port" -U "$pguser")
fi

# Generates the laboratory of $1 years unless it is kept already, and hands a working copy of it to
# the benchmarks in the environment variables named by $2 (PELMORA_BENCH or PELMORA_BENCH_GROWN).
prepare_laboratory() {
  local years=$1 variables=$2
  local name="laboratory_y${years}_s${seed}"
  local datagen=(build/release/bench/datagen/pelmora-datagen --years "$years" --seed "$seed")
  export "${variables}_YEARS=$years"
  if [ "$engine" != postgresql ]; then
    if [ ! -f "$data/$name.db" ]; then
      "${datagen[@]}" --db "sqlite:$work/generated.db"
      mv "$work/generated.db" "$data/$name.db"
    fi
    cp "$data/$name.db" "$work/$name.db"
    export "${variables}_SQLITE=$work/$name.db"
  fi
  if [ "$engine" != sqlite ]; then
    if [ "$("${psql[@]}" -tA -d postgres -c "SELECT count(*) FROM pg_database WHERE datname = '$name'")" = 0 ]; then
      "${psql[@]}" -d postgres -c "DROP DATABASE IF EXISTS ${name}_new" -c "CREATE DATABASE ${name}_new"
      "${datagen[@]}" --db "$server/${name}_new"
      "${psql[@]}" -d postgres -c "ALTER DATABASE ${name}_new RENAME TO $name"
    fi
    "${psql[@]}" -d postgres -c "DROP DATABASE IF EXISTS work_$name" -c "CREATE DATABASE work_$name TEMPLATE $name"
    work_databases+=("work_$name")
    export "${variables}_PG=$server/work_$name"
  fi
}

# Whether the filter lets the monitoring list's benchmarks run.
measures_monitoring() {
  [ -z "$filter" ] && return 0
  local size
  for size in "${years}y" "$((years * 2))y"; do
    printf '%s\n' "P3 $size page/SQLite" "P3 $size page/PostgreSQL" "P3c $size count/SQLite" "P3s $size sort/PostgreSQL" \
      "P3 $size selective/SQLite" | grep -Eq -- "$filter" && return 0
  done
  return 1
}

prepare_laboratory "$years" PELMORA_BENCH
if measures_monitoring; then
  prepare_laboratory "$((years * 2))" PELMORA_BENCH_GROWN
fi

bench_args=()
[ -n "$filter" ] && bench_args+=("--benchmark_filter=$filter")
echo "== pelmora-bench (years $years, seed $seed)"
build/release/bench/pelmora-bench "${bench_args[@]}"
for program in "${programs[@]:2}"; do
  echo "== $program"
  "build/release/bench/$program" "${bench_args[@]}"
done
