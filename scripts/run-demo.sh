#!/usr/bin/env bash
# Runs the card-reader service against a simulated terminal, with what
# ./run.sh built: the SQLite database (created once at the newest patch level)
# and "klcardreader.ini" live in the user's data folder; the terminal
# simulator plays one terminal on loopback; the service runs in the foreground
# with its log on the console. Ctrl-C stops both.
#
# KL_BUILD_DIR        the build folder (default build)
# KL_RUN_DIR          data folder (default: $XDG_DATA_HOME/vantrel/run)
# KL_SIM_PORT         the simulated terminal's port (default 18000)
# KL_SIM_CONTROL      the simulator's control port (default 7990)
# KL_SERVICE_NAME     the service name (default KLCardreaderService); a second
#                     run under a name that runs already refuses to start
# KL_SIM_CLOCK        the simulated terminal's clock, "yyyy-MM-dd hh:mm:ss", from
#                     which it runs on (default: the system's); its stamps carry it
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${KL_BUILD_DIR:-build}
service="$BUILD_DIR/src/service/klcardreaderservice"
sim="$BUILD_DIR/src/tools/kl-terminal-sim/kl-terminal-sim"
kldb="$BUILD_DIR/src/tools/kldb/kldb"
shmctl="$BUILD_DIR/src/tools/kl-shmctl/kl-shmctl"
for program in "$service" "$sim" "$kldb"; do
  if [ ! -x "$program" ]; then
    echo "run.sh: $program was not built" >&2
    exit 1
  fi
done

data_dir=${KL_RUN_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/vantrel/run}
sim_port=${KL_SIM_PORT:-18000}
control_port=${KL_SIM_CONTROL:-7990}
service_name=${KL_SERVICE_NAME:-KLCardreaderService}
mkdir -p "$data_dir"
chmod 700 "$data_dir"
database="$data_dir/klcardreader.sqlite"
ini="$data_dir/klcardreader.ini"

# One employee to stamp with: Max Muster, card 4711, employed under the week
# model "40 Stunden (Wochenende möglich)", whose every day takes stamps (the
# plain "40 Stunden" has no Saturday or Sunday: a weekend stamp would be
# refused), with the Berlin holiday calendar.
demo_user="{5A5A0000-0000-4000-8000-000000000001}"
demo_employment="{5A5A0000-0000-4000-8000-000000000002}"
week_model="{63EBA6B0-FF57-4C75-B819-E2C6B1765413}"
if [ ! -f "$database" ]; then
  echo "run.sh: creating the database $database"
  "$kldb" create --sqlite "$database" >/dev/null
  "$kldb" sql --sqlite "$database" \
    "insert into users (user_nr, firstname, lastname, active, cardnumber) values ('$demo_user', 'Max', 'Muster', 1, '4711')" >/dev/null
  "$kldb" sql --sqlite "$database" \
    "insert into employments (employment_nr, user_nr, date_start, holidaycalendar_nr, workmodelweek_nr, shortworkmodelweek_nr, employmenttype, shiftmode, supervisormode) values ('$demo_employment', '$demo_user', {d '2020-01-01'}, '{A99F30DD-A5DC-469F-8D95-455358EBBA33}', '$week_model', :emptyguid, 0, 0, 0)" >/dev/null
else
  # A database of an earlier run: the demo employee takes weekend stamps too.
  "$kldb" sql --sqlite "$database" \
    "update employments set workmodelweek_nr = '$week_model' where employment_nr = '$demo_employment' and workmodelweek_nr = '{DB74F1CA-A4AA-4DB9-BFC6-1E4969BD1702}'" >/dev/null
fi
echo "run.sh: database at patch level $("$kldb" level --sqlite "$database")"

# The settings: logging on, the SQLite database, one terminal on the simulator.
umask 077
cat >"$ini" <<INI
[General]
Logging=1
Port=8000
PollingInterval=3

[DBConfigSettings]
Active=1
Default=0

[DBConfig0]
Title=Kartenleser (run.sh)
Databasetype=3
Databasename=$database

[Reader1]
id=1
readername=Simulator
IP=127.0.0.1
Port=$sim_port
timeout=3000
INI

sim_pid=""
stop_sim() {
  if [ -n "$sim_pid" ] && kill -0 "$sim_pid" 2>/dev/null; then
    kill "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true
  fi
}
trap stop_sim EXIT

sim_clock=()
if [ -n "${KL_SIM_CLOCK:-}" ]; then
  sim_clock=(--clock "$KL_SIM_CLOCK")
fi
"$sim" run --control "$control_port" "${sim_clock[@]}" --terminal "127.0.0.1:$sim_port,serial=1001,firmware=V04.03.10" &
sim_pid=$!
# The service connects at start: wait until the simulator answers its control port.
for _ in $(seq 1 50); do
  if "$sim" ctl --control "$control_port" terminals >/dev/null 2>&1; then
    break
  fi
  sleep 0.1
done

name_switch=""
if [ "$service_name" != "KLCardreaderService" ]; then
  name_switch=" -name $service_name"
fi
echo "run.sh: service \"$service_name\" starting (Ctrl-C stops it and the simulator)"
echo "run.sh: status block: $shmctl status$name_switch"
echo "run.sh: simulator:    $sim ctl --control $control_port state 0"
echo "run.sh: a stamp:      $sim ctl --control $control_port inject-record 0 'user_nr=$demo_user' 'username=Max Muster' cardnumber=4711 stamptype=0"
status=0
"$service" -name "$service_name" -configdir "$data_dir" || status=$?
exit $status
