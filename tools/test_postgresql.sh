#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the class server's tests: made in a new temporary
# folder, listening on a Unix socket in that folder only (no TCP), stopped and removed again.
#   test_postgresql.sh start STATE   makes and starts it; STATE (a file) then holds the folder
#                                    and the libpq keyword string of its "postgres" database,
#                                    or, when no cluster can be had, why not.
#   test_postgresql.sh stop STATE    stops and removes the cluster STATE names.
# As root (CI) initdb and pg_ctl run as the "postgres" user the Debian package makes.
set -u
action=${1:-}
state=${2:-}
if [ -z "$action" ] || [ -z "$state" ]; then
    echo "usage: $0 start|stop STATE" >&2
    exit 2
fi

as_owner() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

stop_cluster() {
    [ -f "$state" ] || return 0
    local folder
    folder=$(sed -n 's/^folder=//p' "$state")
    if [ -n "$folder" ] && [ -d "$folder" ]; then
        as_owner "$bin/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null 2>&1
        rm -rf "$folder"
    fi
    rm -f "$state"
}

# The newest PostgreSQL installed (Debian keeps each major version in a folder of its own).
bin=$(find /usr/lib/postgresql -mindepth 2 -maxdepth 2 -name bin -type d 2>/dev/null | sort -V | tail -n 1)

case "$action" in
stop)
    stop_cluster
    echo "The test cluster is stopped and removed."
    ;;
start)
    stop_cluster  # one a failed run left behind
    if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
        echo "skip=PostgreSQL is not installed (the Debian package postgresql; ./test.sh installs it)" >"$state"
        echo "No PostgreSQL here: its tests will be skipped."
        exit 0
    fi
    if [ "$(id -u)" -eq 0 ] && ! id postgres >/dev/null 2>&1; then
        echo "skip=there is no postgres user to run the test cluster as" >"$state"
        exit 0
    fi
    folder=$(mktemp -d "${TMPDIR:-/tmp}/kalvemont-pg.XXXXXX")
    chmod 755 "$folder"
    [ "$(id -u)" -eq 0 ] && chown postgres "$folder"
    if ! as_owner "$bin/initdb" -D "$folder/data" -U postgres -A trust -E UTF8 --locale=C >"$folder/initdb.log" 2>&1; then
        echo "skip=initdb failed: $(tail -n 1 "$folder/initdb.log")" >"$state"
        cat "$folder/initdb.log" >&2
        rm -rf "$folder"
        exit 1
    fi
    # A socket in the folder only, small and quick (the cluster is thrown away at the end);
    # in its settings file, so the tests that stop and start it again keep them.
    cat >>"$folder/data/postgresql.conf" <<SETTINGS
listen_addresses = ''
unix_socket_directories = '$folder'
fsync = off
max_connections = 200
shared_buffers = 32MB
SETTINGS
    if ! as_owner "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w start >/dev/null; then
        echo "skip=the test cluster did not start: $(tail -n 1 "$folder/server.log")" >"$state"
        cat "$folder/server.log" >&2
        rm -rf "$folder"
        exit 1
    fi
    {
        echo "folder=$folder"
        echo "bin=$bin"
        echo "conninfo=host=$folder user=postgres dbname=postgres"
    } >"$state"
    echo "The test cluster listens in $folder."
    ;;
*)
    echo "usage: $0 start|stop STATE" >&2
    exit 2
    ;;
esac
