#!/usr/bin/env python3
"""Loopback FTP store with explicit TLS for the case-server client's tests (pyftpdlib).

  ftps_server.py --root R --cert C --key K --user U --password P [--plain] [--verbose]

Listens on 127.0.0.1 (port chosen by the system; passive ports too), one user with full rights
rooted at R, no anonymous login. TLS is required on the control and data connections unless
--plain. Prints the port as the first line on stdout, then serves until its standard input
closes or SIGTERM comes. Logs warnings to stderr (information with --verbose).
"""
import argparse
import logging
import os
import signal
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer


class DataHandler(TLS_DTPHandler):
    """A data connection whose client starts TLS right after connecting, before the transfer
    command (libcurl does): pyftpdlib would take the early bytes for a hang-up and drop the
    connection. While the handshake is pending the connection stays readable."""

    def readable(self):
        if self._ssl_requested and self._ssl_accepting:
            return True
        return super().readable()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--plain", action="store_true")
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()

    logging.basicConfig(stream=sys.stderr, level=logging.INFO if args.verbose else logging.WARNING,
                        format="ftps_server: %(levelname)s %(message)s")

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, os.path.abspath(args.root), perm="elradfmwMT")

    if args.plain:
        handler = type("Handler", (FTPHandler,), {})
    else:
        if not args.cert or not args.key:
            parser.error("--cert and --key are needed without --plain")
        handler = type("Handler", (TLS_FTPHandler,), {})
        handler.certfile = args.cert
        handler.keyfile = args.key
        handler.tls_control_required = True
        handler.tls_data_required = True
        handler.dtp_handler = DataHandler
    handler.authorizer = authorizer
    handler.passive_ports = None
    handler.permit_foreign_addresses = False
    handler.banner = "test store ready"
    handler.auth_failed_timeout = 0.1  # a refused login answers at once

    server = FTPServer(("127.0.0.1", 0), handler)

    def leave(*_):
        sys.stderr.flush()
        os._exit(0)

    def watch_stdin():
        try:
            while os.read(0, 4096):
                pass
        except OSError:
            pass
        leave()

    signal.signal(signal.SIGTERM, leave)
    threading.Thread(target=watch_stdin, daemon=True).start()

    sys.stdout.write("%d\n" % server.socket.getsockname()[1])
    sys.stdout.flush()
    sys.stdout = sys.stderr  # nothing else reaches stdout
    server.serve_forever(timeout=0.5, handle_exit=False)


if __name__ == "__main__":
    main()
