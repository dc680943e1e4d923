# Loopback servers for end-to-end scripts (source this file):
#   make_test_tls <dir>                         the test CA and certificates in <dir> (sets tls_dir)
#   start_case_server <dir> [--plain]           case_server.py on <dir> (sets case_port, case_pid)
#   start_ftps_server <root> <user> <password>  ftps_server.py rooted at <root> (sets ftp_port, ftp_pid)
#   stop_servers                                stops every server started here
# The servers run on $servers_python (default /usr/bin/python3). Each one's standard input is a
# fifo this shell holds open, so a server also ends when the script does.

servers_lib_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
servers_python=${servers_python:-/usr/bin/python3}
servers_state=""
servers_pids=()
servers_fds=()

# Folder for the fifos and port files, made on first use.
_servers_state() {
  [[ -n $servers_state ]] && return 0
  servers_state=$(mktemp -d "${TMPDIR:-/tmp}/servers.XXXXXX")
}

make_test_tls() {
  local dir=${1:?make_test_tls <dir>}
  bash "$servers_lib_dir/make_tls.sh" "$dir" || { echo "make_test_tls: make_tls.sh failed" >&2; return 1; }
  tls_dir=$(cd "$dir" && pwd)
}

# _start_server <name> <args...>: starts one server; sets _server_pid and _server_port.
_start_server() {
  local name=$1
  shift
  _servers_state || return 1
  local n=${#servers_pids[@]}
  local fifo="$servers_state/$name.$n.in" portfile="$servers_state/$name.$n.port" fd
  mkfifo "$fifo" || return 1
  # The server does not hold the other servers' fifos open.
  (
    for fd in "${servers_fds[@]}"; do exec {fd}>&-; done
    exec "$servers_python" "$@"
  ) <"$fifo" >"$portfile" &
  _server_pid=$!
  exec {fd}>"$fifo"  # opens once the server has opened its end
  servers_pids+=("$_server_pid")
  servers_fds+=("$fd")
  local i
  for ((i = 0; i < 100; i++)); do
    if [[ $(wc -l <"$portfile") -ge 1 ]]; then
      _server_port=$(head -n 1 "$portfile")
      [[ $_server_port =~ ^[0-9]+$ ]] && return 0
      echo "$name: not a port line" >&2
      return 1
    fi
    kill -0 "$_server_pid" 2>/dev/null || { echo "$name: ended before giving its port" >&2; return 1; }
    sleep 0.1
  done
  echo "$name: gave no port within 10 s" >&2
  return 1
}

start_case_server() {
  local dir=${1:?start_case_server <dir> [--plain]}
  local args=(--dir "$dir")
  if [[ ${2:-} == --plain ]]; then
    args+=(--plain)
  else
    [[ -n ${tls_dir:-} ]] || { echo "start_case_server: run make_test_tls first" >&2; return 1; }
    args+=(--cert "$tls_dir/server.pem" --key "$tls_dir/server.key")
  fi
  _start_server case_server "$servers_lib_dir/case_server.py" "${args[@]}" || return 1
  case_pid=$_server_pid
  case_port=$_server_port
}

start_ftps_server() {
  local root=${1:?start_ftps_server <root> <user> <password>} user=${2:?user} rc=0
  [[ -n ${tls_dir:-} ]] || { echo "start_ftps_server: run make_test_tls first" >&2; return 1; }
  # The password never reaches a trace of this shell.
  local traced=0
  [[ $- == *x* ]] && traced=1 && set +x
  _start_server ftps_server "$servers_lib_dir/ftps_server.py" --root "$root" --cert "$tls_dir/server.pem" \
    --key "$tls_dir/server.key" --user "$user" --password "${3:?password}" || rc=1
  ((traced)) && set -x
  ((rc == 0)) || return 1
  ftp_pid=$_server_pid
  ftp_port=$_server_port
}

stop_servers() {
  local fd pid
  for fd in "${servers_fds[@]}"; do exec {fd}>&-; done
  for pid in "${servers_pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  for pid in "${servers_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  servers_fds=()
  servers_pids=()
  [[ -n $servers_state ]] && rm -rf "$servers_state"
  servers_state=""
}
