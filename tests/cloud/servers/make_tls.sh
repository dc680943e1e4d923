#!/usr/bin/env bash
# Test TLS files for the loopback servers, made once in <dir>:
#   ca.pem/ca.key              the test CA
#   server.pem/server.key      signed by the CA, for IP:127.0.0.1 and DNS:localhost
#   wronghost.pem/wronghost.key signed by the CA, for DNS:wrong.example only
#   untrusted.pem/untrusted.key signed by another CA (not in ca.pem), for IP:127.0.0.1
# Files already there are kept. Prints nothing on success.
set -euo pipefail
dir=${1:?usage: make_tls.sh <dir>}
mkdir -p "$dir"
cd "$dir"

if [[ -s ca.pem && -s server.pem && -s wronghost.pem && -s untrusted.pem &&
      -s ca.key && -s server.key && -s wronghost.key && -s untrusted.key ]]; then
  exit 0
fi

work=$(mktemp -d "./.tls.XXXXXX")
trap 'rm -rf "$work"' EXIT

key() { openssl ecparam -name prime256v1 -genkey -noout -out "$1" 2>/dev/null; chmod 600 "$1"; }

ca() {  # ca <name> <subject>
  key "$work/$1.key"
  openssl req -x509 -new -key "$work/$1.key" -sha256 -days 3650 -subj "$2" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
    -out "$work/$1.pem" 2>/dev/null
}

leaf() {  # leaf <name> <ca name> <subject alt names>
  key "$work/$1.key"
  openssl req -new -key "$work/$1.key" -subj "/CN=$1" -out "$work/$1.csr" 2>/dev/null
  printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\nsubjectAltName=%s\n' \
    "$3" >"$work/$1.ext"
  openssl x509 -req -in "$work/$1.csr" -CA "$work/$2.pem" -CAkey "$work/$2.key" -CAcreateserial \
    -sha256 -days 3650 -extfile "$work/$1.ext" -out "$work/$1.pem" 2>/dev/null
}

ca ca "/CN=Pyrelta test CA"
ca other "/CN=Pyrelta other test CA"
leaf server ca "IP:127.0.0.1,DNS:localhost"
leaf wronghost ca "DNS:wrong.example"
leaf untrusted other "IP:127.0.0.1"

for name in ca server wronghost untrusted; do
  mv -f "$work/$name.key" "$name.key"
  mv -f "$work/$name.pem" "$name.pem"
done
