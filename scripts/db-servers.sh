#!/usr/bin/env bash
# Starts and stops private PostgreSQL, MariaDB and Firebird servers on loopback
# for the tests, each with its own data folder (in memory, see tmpfs_data) and
# a non-default port.
#
#   db-servers.sh start DIR   initialise (first time), start, wait until ready,
#                             create the login "kltest", write DIR/servers.env
#   db-servers.sh stop DIR    stop every server started from DIR
#   db-servers.sh env DIR     print the path of DIR/servers.env (source it with
#                             set -a; it holds the test password, so it is never
#                             printed)
#
# A cold start also drops the test databases (kl_t_*) a crashed run left behind.
# servers.env names the servers that accept connections in KL_SERVERS_STARTED;
# a server that fails to start is left out (its log tail is printed) and the
# script still exits 0: the tests decide. KL_SKIP_SERVERS (comma list, e.g.
# "mariadb,firebird") leaves servers out on purpose. Ports can be moved with
# KL_PG_PORT, KL_MARIADB_PORT and KL_FB_PORT; a taken port moves a server to
# the next free one (the choice is kept in DIR/*.port). Runs as root: each
# server runs as the unprivileged user its package created (postgres, mysql,
# firebird); without root no server starts.
# The servers' clocks run in KL_SERVER_TZ (default UTC), whatever the machine
# is set to, so results do not depend on where the tests run; the test
# programs themselves run in Europe/Berlin.
set -euo pipefail

readonly PG_PORT_DEFAULT=${KL_PG_PORT:-54329}
readonly MARIADB_PORT_DEFAULT=${KL_MARIADB_PORT:-33069}
readonly FB_PORT_DEFAULT=${KL_FB_PORT:-30509}
readonly SERVER_TZ=${KL_SERVER_TZ:-UTC}
readonly READY_TIMEOUT=60
readonly TEST_USER=kltest

usage() {
  echo "usage: $0 start|stop|env DIR" >&2
  exit 2
}

[ $# -eq 2 ] || usage
cmd=$1
if [ "$cmd" = start ]; then
  mkdir -p "$2"
elif [ ! -d "$2" ]; then
  [ "$cmd" = env ] && { echo "db-servers: no folder $2" >&2; exit 1; }
  exit 0   # nothing was started from there
fi
DIR=$(cd "$2" && pwd)
ORIG_DIR=$DIR

log() { echo "db-servers: $*"; }

# The server users must reach their data folders. When DIR lies below a folder
# they cannot pass (a build tree in /root, say), the servers keep their data in
# a folder of their own in /var/tmp, named after DIR so stop finds it again;
# DIR/servers.env then points there.
if [ "$(id -u)" -eq 0 ] && ! runuser -u nobody -- test -x "$DIR" 2>/dev/null; then
  DIR="/var/tmp/kl-dbservers-$(echo "$ORIG_DIR" | cksum | cut -d' ' -f1)"
  if [ "$cmd" = start ]; then
    mkdir -p "$DIR"
    chmod 755 "$DIR"
  fi
  [ -d "$DIR" ] || exit 0   # nothing was started from there
fi

skipped() {
  case ",${KL_SKIP_SERVERS:-}," in
    *",$1,"*) return 0 ;;
  esac
  return 1
}

# Runs a command as an unprivileged user without a login session, so the
# process id seen here is the server's own.
as_user() {
  local user=$1
  shift
  setpriv --reuid "$user" --regid "$user" --init-groups -- "$@"
}

# True when something accepts TCP connections on 127.0.0.1:PORT.
port_open() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# The port recorded for a server, or the first free one from the default up.
pick_port() {
  local name=$1 default=$2 file="$DIR/$1.port" port
  if [ -f "$file" ]; then
    port=$(cat "$file")
    if ! port_open "$port"; then
      echo "$port"
      return
    fi
  fi
  port=$default
  while port_open "$port" && [ "$port" -lt $((default + 50)) ]; do
    port=$((port + 1))
  done
  echo "$port" >"$file"
  echo "$port"
}

# Unix sockets have a short path limit; deep build trees use a folder in /tmp.
socket_dir() {
  local name=$1 dir="$DIR/$1"
  if [ ${#dir} -gt 80 ]; then
    local parent
    parent="/tmp/kl-dbservers-$(echo "$DIR" | cksum | cut -d' ' -f1)"
    mkdir -p "$parent" && chmod 755 "$parent"   # the server users pass through
    dir="$parent/$name"
  fi
  echo "$dir"
}

# Polls a readiness command every 0.2 s for up to READY_TIMEOUT seconds; gives
# up at once when the server process (pid file, may be empty) has ended.
wait_until() {
  local pidfile=$1 deadline=$((SECONDS + READY_TIMEOUT)) pid
  shift
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || return 1
    if [ -n "$pidfile" ]; then
      pid=$(cat "$pidfile" 2>/dev/null) || pid=
      [ -n "$pid" ] && ! running "$pid" && return 1
    fi
    sleep 0.2
  done
}

# A log of this start only: the previous one is kept beside it.
fresh_log() {
  [ -f "$1" ] && mv -f "$1" "$1.old"
  return 0
}

# True while the process exists and has not ended (a zombie has ended).
running() {
  local state
  state=$(sed -E 's/^[0-9]+ \(.*\) (.).*/\1/' "/proc/$1/stat" 2>/dev/null) || return 1
  [ -n "$state" ] && [ "$state" != Z ]
}

# True when the process in the pid file runs the named program (a stale file
# whose number was reused by another process does not count).
pid_alive() {
  local pid
  pid=$(cat "$1" 2>/dev/null) || return 1
  [ -n "$pid" ] && running "$pid" &&
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "$2" ]
}

# Ends the process in the pid file and waits (bounded) until it is gone.
stop_pid() {
  local pidfile=$1 pid
  pid_alive "$pidfile" "$2" || { rm -f "$pidfile"; return 0; }
  pid=$(cat "$pidfile")
  kill -TERM "$pid" 2>/dev/null || true
  local deadline=$((SECONDS + 30))
  while running "$pid"; do
    if [ $SECONDS -ge $deadline ]; then
      kill -KILL "$pid" 2>/dev/null || true
      break
    fi
    sleep 0.1
  done
  rm -f "$pidfile"
}

# The last lines of the logs of a server that did not start; the password
# never shows (setup statements carry it).
show_tail() {
  local what=$1 pw
  shift
  pw=$(cat "$DIR/password" 2>/dev/null) || pw=
  log "$what did not start; last log lines:"
  for f in "$@"; do
    [ -f "$f" ] || continue
    echo "  $f:"
    if [ -n "$pw" ]; then
      tail -n 25 "$f" | sed -e "s/$pw/******/g" -e 's/^/    /'
    else
      tail -n 25 "$f" | sed 's/^/    /'
    fi
  done
  return 0
}

password() {
  local file="$DIR/password"
  if [ ! -s "$file" ]; then
    (umask 077 && head -c 32 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 24 >"$file")
  fi
  cat "$file"
}

# ---------------------------------------------------------------- PostgreSQL

pg_bin() {
  local d
  for d in /usr/lib/postgresql/15/bin /usr/lib/postgresql/*/bin; do
    if [ -x "$d/pg_ctl" ]; then
      echo "$d"
      return 0
    fi
  done
  return 1
}

# The cluster lives in memory like the MariaDB and Firebird data (see
# tmpfs_data): a new one is made at each start.
pg_data() {
  tmpfs_data pg/data pg/data
}

pg_start() {
  local bin base="$DIR/pg" data sock port pw fresh=0
  data=$(pg_data)
  bin=$(pg_bin) || { log "PostgreSQL is not installed"; return 1; }
  sock=$(socket_dir pg)
  mkdir -p "$base" "$sock"
  chown postgres:postgres "$base" "$sock"
  chmod 700 "$base"
  if [ ! -f "$data/PG_VERSION" ]; then
    rm -rf "$data"
    case $data in
      "$DIR"/*) ;;   # below $base, made above
      *)
        mkdir -p "$(dirname "$data")"
        chmod 755 "$(dirname "$(dirname "$data")")"   # the server user passes through
        chown postgres:postgres "$(dirname "$data")"
        ;;
    esac
    # md5 rather than SCRAM over TCP: the password is still checked, without
    # SCRAM's thousands of hash rounds on each of the tests' connections.
    as_user postgres "$bin/initdb" -D "$data" -U postgres -E UTF8 --locale=C.UTF-8 \
      --auth-local=trust --auth-host=md5 >"$base/initdb.log" 2>&1 ||
      { show_tail PostgreSQL "$base/initdb.log"; return 1; }
    # Throwaway test data: durability off, room for parallel tests.
    cat >>"$data/postgresql.conf" <<EOF
listen_addresses = '127.0.0.1'
fsync = off
synchronous_commit = off
full_page_writes = off
max_connections = 300
password_encryption = md5
EOF
  fi
  if as_user postgres "$bin/pg_ctl" -D "$data" status >/dev/null 2>&1; then
    port=$(cat "$DIR/pg.port")
  else
    port=$(pick_port pg "$PG_PORT_DEFAULT")
    fresh=1
    fresh_log "$base/postgresql.log"
    # No autovacuum: its workers, owned by the superuser, would hold a test
    # database that the test login drops with FORCE ("must be a member of the
    # role whose process is being terminated").
    as_user postgres "$bin/pg_ctl" -D "$data" -l "$base/postgresql.log" -w -t "$READY_TIMEOUT" \
      -o "-p $port -k $sock -c timezone=$SERVER_TZ -c log_timezone=$SERVER_TZ -c autovacuum=off" start >"$base/pg_ctl.log" 2>&1 ||
      { show_tail PostgreSQL "$base/pg_ctl.log" "$base/postgresql.log"; return 1; }
  fi
  wait_until "" "$bin/pg_isready" -q -h 127.0.0.1 -p "$port" ||
    { show_tail PostgreSQL "$base/postgresql.log"; return 1; }
  pw=$(password)
  # The password travels on stdin only; the failing-statement log is off for it.
  as_user postgres "$bin/psql" -X -q -v ON_ERROR_STOP=1 -h "$sock" -p "$port" -U postgres \
    -d postgres >"$base/setup.log" 2>&1 <<EOF ||
SET log_min_error_statement = panic;
DO \$\$ BEGIN
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = '$TEST_USER') THEN
    CREATE ROLE $TEST_USER LOGIN CREATEDB CREATEROLE;
  END IF;
END \$\$;
ALTER ROLE $TEST_USER WITH LOGIN CREATEDB CREATEROLE PASSWORD '$pw';
EOF
    { show_tail PostgreSQL "$base/setup.log"; return 1; }
  if [ $fresh -eq 1 ]; then
    # Test databases a crashed run left behind (no test can be using them yet).
    echo "SELECT format('DROP DATABASE %I WITH (FORCE)', datname) FROM pg_database
          WHERE datname LIKE 'kl\_t\_%' \gexec" |
      as_user postgres "$bin/psql" -X -q -h "$sock" -p "$port" -U postgres -d postgres >/dev/null 2>&1 || true
  fi
  # The socket (trusted, see initdb above) is for the test support's own
  # administration; the code under test connects over TCP with the password.
  cat >"$DIR/pg.env" <<EOF
KL_TEST_PG_HOST=127.0.0.1
KL_TEST_PG_PORT=$port
KL_TEST_PG_SOCKET=$sock
KL_TEST_PG_USER=$TEST_USER
KL_TEST_PG_PASSWORD=$pw
EOF
}

pg_stop() {
  local bin data
  data=$(pg_data)
  bin=$(pg_bin) || return 0
  [ -f "$data/postmaster.pid" ] || return 0
  as_user postgres "$bin/pg_ctl" -D "$data" -m fast -w -t 30 stop >/dev/null 2>&1 ||
    log "PostgreSQL did not stop cleanly"
  tmpfs_drop "$data"
}

# ------------------------------------------------------------------- MariaDB

# PostgreSQL, MariaDB and Firebird keep their data in memory (a folder NAME on
# the tmpfs KL_DBSERVERS_TMPFS, default /dev/shm; set it empty to keep them
# under DIR/FALLBACK): MariaDB and Firebird sync the files of every new table
# and database to disk whatever the flush settings say, which made their tests
# several times slower than PostgreSQL's, and PostgreSQL writes each test
# database's copy of its template. The data is thrown away when the server
# stops.
tmpfs_data() {
  local name=$1 fallback=$2 root=${KL_DBSERVERS_TMPFS-/dev/shm}
  if [ -n "$root" ] && [ -d "$root" ] && [ -w "$root" ]; then
    echo "$root/kl-dbservers-$(echo "$DIR" | cksum | cut -d' ' -f1)/$name"
  else
    echo "$DIR/$fallback"
  fi
}

# Removes a data folder on the tmpfs (and its parent once empty); a folder
# under DIR stays.
tmpfs_drop() {
  case $1 in
    "$DIR"/*) return 0 ;;
  esac
  rm -rf "$1"
  rmdir "$(dirname "$1")" 2>/dev/null || true
}

mariadb_data() {
  tmpfs_data mariadb mariadb/data
}

template_dir() {
  tmpfs_data templates templates
}

mariadb_start() {
  local base="$DIR/mariadb" data sock port pw fresh=0
  data=$(mariadb_data)
  command -v mariadbd >/dev/null 2>&1 || [ -x /usr/sbin/mariadbd ] ||
    { log "MariaDB is not installed"; return 1; }
  sock="$(socket_dir mariadb)/sock"
  mkdir -p "$base" "$(dirname "$sock")"
  chown mysql:mysql "$base" "$(dirname "$sock")"
  chmod 750 "$base"
  if [ ! -d "$data/mysql" ]; then
    rm -rf "$data"
    mkdir -p "$(dirname "$data")"
    chmod 755 "$(dirname "$data")"   # the server user passes through
    mariadb-install-db --no-defaults --user=mysql --datadir="$data" --skip-test-db \
      --auth-root-authentication-method=socket >"$base/install.log" 2>&1 ||
      { show_tail MariaDB "$base/install.log"; return 1; }
  fi
  local admin=(mariadb-admin --no-defaults -S "$sock" -u root)
  if pid_alive "$base/server.pid" mariadbd && "${admin[@]}" ping >/dev/null 2>&1; then
    port=$(cat "$DIR/mariadb.port")
  else
    port=$(pick_port mariadb "$MARIADB_PORT_DEFAULT")
    fresh=1
    fresh_log "$base/error.log"
    # Throwaway test data: no flush per commit; utf8mb4 so every character fits;
    # the tables in the shared tablespace, since a test copies a template of
    # a hundred tables and drops them again, which costs a file per table;
    # no table statistics kept on disk or recalculated, which each new table
    # and each copied row would otherwise cost.
    # temporary tables in a folder of its own beside the data, not in the
    # machine's /tmp, where other programs may clean up behind the server
    local tmp
    tmp="$(dirname "$data")/mariadb-tmp"
    mkdir -p "$tmp"
    chown mysql:mysql "$tmp"
    chmod 700 "$tmp"
    TZ=$SERVER_TZ setsid /usr/sbin/mariadbd --no-defaults --user=mysql --datadir="$data" \
      --tmpdir="$tmp" --port="$port" --bind-address=127.0.0.1 --socket="$sock" \
      --pid-file="$base/mariadbd.pid" --log-error="$base/error.log" \
      --character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci \
      --skip-name-resolve --max-connections=300 \
      --innodb-buffer-pool-size=128M --innodb-flush-log-at-trx-commit=0 \
      --innodb-doublewrite=0 --skip-log-bin --innodb-file-per-table=0 \
      --innodb-stats-persistent=0 --innodb-stats-auto-recalc=0 \
      </dev/null >"$base/stdout.log" 2>&1 &
    echo $! >"$base/server.pid"   # ours: mariadbd writes its own file late
  fi
  wait_until "$base/server.pid" "${admin[@]}" ping ||
    { show_tail MariaDB "$base/error.log" "$base/stdout.log"; return 1; }
  wait_until "$base/server.pid" port_open "$port" ||
    { show_tail MariaDB "$base/error.log"; return 1; }
  pw=$(password)
  mariadb --no-defaults -S "$sock" -u root >"$base/setup.log" 2>&1 <<EOF ||
DELETE FROM mysql.global_priv WHERE User = '';
FLUSH PRIVILEGES;
CREATE USER IF NOT EXISTS '$TEST_USER'@'localhost';
CREATE USER IF NOT EXISTS '$TEST_USER'@'127.0.0.1';
ALTER USER '$TEST_USER'@'localhost' IDENTIFIED BY '$pw';
ALTER USER '$TEST_USER'@'127.0.0.1' IDENTIFIED BY '$pw';
GRANT ALL PRIVILEGES ON *.* TO '$TEST_USER'@'localhost' WITH GRANT OPTION;
GRANT ALL PRIVILEGES ON *.* TO '$TEST_USER'@'127.0.0.1' WITH GRANT OPTION;
EOF
    { show_tail MariaDB "$base/setup.log"; return 1; }
  if [ $fresh -eq 1 ]; then
    # Test databases a crashed run left behind (no test can be using them yet).
    mariadb --no-defaults -S "$sock" -u root -N -e "SELECT CONCAT('DROP DATABASE \`', schema_name, '\`;')
      FROM information_schema.schemata WHERE schema_name LIKE 'kl\\_t\\_%'" 2>/dev/null |
      mariadb --no-defaults -S "$sock" -u root >/dev/null 2>&1 || true
  fi
  cat >"$DIR/mariadb.env" <<EOF
KL_TEST_MARIADB_HOST=127.0.0.1
KL_TEST_MARIADB_PORT=$port
KL_TEST_MARIADB_USER=$TEST_USER
KL_TEST_MARIADB_PASSWORD=$pw
KL_TEST_MARIADB_DATADIR=$data
EOF
}

mariadb_stop() {
  local base="$DIR/mariadb" sock
  sock="$(socket_dir mariadb)/sock"
  [ -S "$sock" ] && { mariadb-admin --no-defaults -S "$sock" -u root shutdown >/dev/null 2>&1 || true; }
  stop_pid "$base/server.pid" mariadbd
  stop_pid "$base/mariadbd.pid" mariadbd
  if ! pid_alive "$base/server.pid" mariadbd && ! pid_alive "$base/mariadbd.pid" mariadbd; then
    tmpfs_drop "$(dirname "$(mariadb_data)")/mariadb-tmp"
    tmpfs_drop "$(mariadb_data)"
  fi
}

# ------------------------------------------------------------------ Firebird

# The server finds its configuration through $FIREBIRD, so a private root with
# its own firebird.conf gives it a private port, security database and locks.
fb_env() {
  local base="$DIR/firebird"
  echo "FIREBIRD=$base/root" "FIREBIRD_LOCK=$base/lock" "FIREBIRD_TMP=$base/tmp"
}

fb_lib() {
  local d
  for d in /usr/lib/*/firebird/3.0 /usr/lib/firebird/3.0; do
    if [ -f "$d/firebird.msg" ]; then
      echo "$d"
      return 0
    fi
  done
  return 1
}

# The folder of the test databases (on the tmpfs, see tmpfs_data).
fb_db_dir() {
  tmpfs_data firebird firebird/db
}

# The empty database every Firebird test database is copied from: UTF8, pages
# of 8 KiB, owned by the test login, no flush per commit (Firebird flushes
# each one by default, which makes a run of single-statement commits crawl).
# Made once per server start through the running server.
fb_template() {
  local base="$DIR/firebird" port=$1 pw=$2 db file target
  db=$(fb_db_dir)
  file="$db/kl_template.fdb"
  [ -f "$file" ] && return 0
  target="127.0.0.1/$port:$file"
  echo "create database '$target' page_size 8192 default character set UTF8;" |
    ISC_USER=$TEST_USER ISC_PASSWORD=$pw isql-fb -q -b >"$base/template.log" 2>&1 &&
    ISC_USER=$TEST_USER ISC_PASSWORD=$pw gfix -write async "$target" >>"$base/template.log" 2>&1 ||
    { rm -f "$file"; show_tail "Firebird (template database)" "$base/template.log"; return 1; }
}

firebird_start() {
  local base="$DIR/firebird" lib port pw db
  [ -x /usr/sbin/firebird ] && command -v isql-fb >/dev/null 2>&1 ||
    { log "Firebird is not installed"; return 1; }
  lib=$(fb_lib) || { log "Firebird message file not found"; return 1; }
  db=$(fb_db_dir)
  mkdir -p "$base/root" "$base/data" "$db" "$base/lock" "$base/tmp"
  chmod 755 "$(dirname "$db")"   # the server user passes through
  pw=$(password)
  if pid_alive "$base/firebird.pid" firebird && port_open "$(cat "$DIR/firebird.port" 2>/dev/null)"; then
    port=$(cat "$DIR/firebird.port")
  else
    stop_pid "$base/firebird.pid" firebird
    # Test databases a crashed run left behind (no test can be using them
    # yet), and the template of an earlier start.
    rm -f "$db"/kl_t_*.fdb "$db/kl_template.fdb"
    port=$(pick_port firebird "$FB_PORT_DEFAULT")
    # Loopback only, throwaway data: no wire encryption (its key exchange
    # and cipher cost a third of a log-in), and a small page cache, since
    # each test attaches a database file of its own and the server sets
    # up a cache per file.
    cat >"$base/root/firebird.conf" <<EOF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $base/data/security3.fdb
ServerMode = Super
WireCrypt = Disabled
DefaultDbCachePages = 256
UdfAccess = None
EOF
    echo "security.db = $base/data/security3.fdb" >"$base/root/databases.conf"
    ln -sfn "$lib/firebird.msg" "$base/root/firebird.msg"
    [ -f /etc/firebird/3.0/plugins.conf ] && cp /etc/firebird/3.0/plugins.conf "$base/root/"
    [ -f /etc/firebird/3.0/fbintl.conf ] && cp /etc/firebird/3.0/fbintl.conf "$base/root/"
    chown -R firebird:firebird "$base" "$db"
    chmod 700 "$base/data" "$db"
    # Users live in the private security database, written through the
    # embedded engine while the server is down (created on the first start).
    # The server keeps it open for an hour after a log-in (linger) instead of
    # opening it again for each of the many log-ins of a test run, which
    # costs four times the rest of a log-in.
    local sql="$base/tmp/init.sql" rc=0
    (
      umask 077
      if [ -f "$base/data/security3.fdb" ]; then
        echo "connect '$base/data/security3.fdb';"
      else
        echo "create database '$base/data/security3.fdb';"
      fi
      cat <<EOF
create or alter user SYSDBA password '$pw';
create or alter user KLTEST password '$pw';
commit;
grant create database to user KLTEST;
commit;
alter database set linger to 3600;
commit;
EOF
    ) >"$sql"
    chown firebird:firebird "$sql"
    # shellcheck disable=SC2046
    as_user firebird env $(fb_env) ISC_USER=SYSDBA isql-fb -q -i "$sql" >"$base/init.log" 2>&1 || rc=$?
    rm -f "$sql"
    if [ $rc -ne 0 ] || grep -q "Statement failed" "$base/init.log"; then
      show_tail Firebird "$base/init.log"
      return 1
    fi
    # shellcheck disable=SC2046
    setsid setpriv --reuid firebird --regid firebird --init-groups -- \
      env $(fb_env) TZ="$SERVER_TZ" /usr/sbin/firebird </dev/null >"$base/server.log" 2>&1 &
    echo $! >"$base/firebird.pid"
  fi
  wait_until "$base/firebird.pid" port_open "$port" ||
    { show_tail Firebird "$base/server.log" /var/log/firebird/firebird.log; return 1; }
  fb_template "$port" "$pw" || return 1
  cat >"$DIR/firebird.env" <<EOF
KL_TEST_FB_HOST=127.0.0.1
KL_TEST_FB_PORT=$port
KL_TEST_FB_USER=KLTEST
KL_TEST_FB_PASSWORD=$pw
KL_TEST_FB_DIR=$db
KL_TEST_FB_TEMPLATE=$db/kl_template.fdb
EOF
}

firebird_stop() {
  stop_pid "$DIR/firebird/firebird.pid" firebird
  pid_alive "$DIR/firebird/firebird.pid" firebird || tmpfs_drop "$(fb_db_dir)"
}

# --------------------------------------------------------------------- ODBC

odbc_driver() {
  local d
  for d in /usr/lib/*/odbc /usr/lib/odbc /usr/lib64; do
    if [ -f "$d/$1" ]; then
      echo "$d/$1"
      return 0
    fi
  done
  return 1
}

# Private driver and DSN lists, so the tests do not depend on /etc/odbcinst.ini.
odbc_setup() {
  local dir="$DIR/odbc" so
  mkdir -p "$dir"
  : >"$dir/odbcinst.ini"
  : >"$dir/odbc.ini"
  : >"$DIR/odbc.env"
  if so=$(odbc_driver psqlodbcw.so); then
    printf '[PostgreSQL Unicode]\nDescription=PostgreSQL ODBC driver (Unicode)\nDriver=%s\n\n' \
      "$so" >>"$dir/odbcinst.ini"
    echo "KL_TEST_ODBC_PG_DRIVER=PostgreSQL Unicode" >>"$DIR/odbc.env"
    if [ -f "$DIR/pg.env" ]; then
      printf '[kl_postgresql]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=%s\nDatabase=postgres\n\n' \
        "$(cat "$DIR/pg.port")" >>"$dir/odbc.ini"
    fi
  fi
  if so=$(odbc_driver libmaodbc.so); then
    printf '[MariaDB Unicode]\nDescription=MariaDB Connector/ODBC (Unicode)\nDriver=%s\nThreading=0\n\n' \
      "$so" >>"$dir/odbcinst.ini"
    echo "KL_TEST_ODBC_MARIADB_DRIVER=MariaDB Unicode" >>"$DIR/odbc.env"
    if [ -f "$DIR/mariadb.env" ]; then
      printf '[kl_mariadb]\nDriver=MariaDB Unicode\nServer=127.0.0.1\nPort=%s\n\n' \
        "$(cat "$DIR/mariadb.port")" >>"$dir/odbc.ini"
    fi
  fi
  {
    echo "ODBCSYSINI=$dir"
    echo "ODBCINI=$dir/odbc.ini"
  } >>"$DIR/odbc.env"
}

# ----------------------------------------------------------------- commands

# servers.env: the started servers and the variables of each of them.
write_env() {
  local started=$1 name f tmp="$DIR/servers.env.tmp"
  (
    umask 077
    {
      echo "# Written by scripts/db-servers.sh; holds the test password."
      echo "KL_SERVERS_STARTED=$started"
      [ -n "${TEMPLATE_DIR:-}" ] && echo "KL_TEST_TEMPLATE_DIR='$TEMPLATE_DIR'"
      for name in postgresql mariadb firebird; do
        case ",$started," in *",$name,"*) ;; *) continue ;; esac
        f="$DIR/$(env_stem "$name").env"
        [ -f "$f" ] && sed -E "s/^([A-Z_]+)=(.*)$/\1='\2'/" "$f"
      done
      [ "$started" != sqlite ] && [ -f "$DIR/odbc.env" ] &&
        sed -E "s/^([A-Z_]+)=(.*)$/\1='\2'/" "$DIR/odbc.env"
      true
    } >"$tmp"
  )
  mv "$tmp" "$DIR/servers.env"
}

env_stem() {
  case $1 in
    postgresql) echo pg ;;
    *) echo "$1" ;;
  esac
}

# Milliseconds since the epoch (bash 5), for the time each server took.
now_ms() {
  local t=${EPOCHREALTIME//[!0-9]/}
  echo $((t / 1000))
}

seconds_since() {
  local ms=$(($(now_ms) - $1))
  printf '%d.%01d' $((ms / 1000)) $((ms % 1000 / 100))
}

do_start() {
  umask 077   # the env files hold the test password
  if [ "$(id -u)" -ne 0 ]; then
    # The servers run as their own users, which only root can arrange.
    log "not root: no servers started (their tests fail unless KL_SKIP_SERVERS names them)"
    write_env sqlite
    return 0
  fi
  local t0 started=sqlite name
  t0=$(now_ms)
  chmod 755 "$DIR"
  password >/dev/null   # made once, before the servers start side by side
  rm -f "$DIR"/{pg,mariadb,firebird,odbc}.env "$DIR"/*.status "$DIR"/*.out
  # The three servers start side by side; each reports through a status file.
  for name in postgresql mariadb firebird; do
    skipped "$name" && continue
    (
      t=$(now_ms)
      if "$(env_stem "$name")_start" >"$DIR/$name.out" 2>&1; then
        echo "ok $(seconds_since "$t")"
      else
        echo "failed $(seconds_since "$t")"
      fi >"$DIR/$name.status"
    ) &
  done
  wait
  for name in postgresql mariadb firebird; do
    if skipped "$name"; then
      log "$name: skipped (KL_SKIP_SERVERS)"
      continue
    fi
    cat "$DIR/$name.out" 2>/dev/null || true
    local status=(failed 0)
    read -r -a status <"$DIR/$name.status" || true
    if [ "${status[0]}" = ok ]; then
      started+=",$name"
      log "$name: ready on port $(cat "$DIR/$(env_stem "$name").port") (${status[1]} s)"
    else
      log "$name: NOT started (${status[1]} s)"
      rm -f "$DIR/$(env_stem "$name").env"
    fi
    rm -f "$DIR/$name.status" "$DIR/$name.out"
  done
  # Template databases that tests keep for the tests after them (test data
  # built once): a start begins without any, a stop throws them away.
  TEMPLATE_DIR=$(template_dir)
  rm -rf "$TEMPLATE_DIR"
  mkdir -p "$TEMPLATE_DIR"
  chmod 700 "$TEMPLATE_DIR"
  odbc_setup
  write_env "$started"
  [ "$DIR" = "$ORIG_DIR" ] || ln -sfn "$DIR/servers.env" "$ORIG_DIR/servers.env"
  log "started: $started ($(seconds_since "$t0") s)"
}

do_stop() {
  local t0
  t0=$(now_ms)
  pg_stop &
  mariadb_stop &
  firebird_stop &
  wait
  tmpfs_drop "$(template_dir)"
  # Stopped servers must not be taken for running ones by a later test run.
  [ -f "$DIR/servers.env" ] && write_env sqlite
  log "stopped ($(seconds_since "$t0") s)"
}

case $cmd in
  start) do_start ;;
  stop) do_stop ;;
  env)
    [ -f "$DIR/servers.env" ] || { log "no $DIR/servers.env; run start first" >&2; exit 1; }
    echo "$DIR/servers.env"
    ;;
  *) usage ;;
esac
