#!/usr/bin/env python3
"""Loopback case server for the case-server client's tests: HTTPS (or HTTP) on 127.0.0.1.

  case_server.py --dir D --cert C --key K [--plain] [--verbose]

Prints the port (chosen by the system) as the first line on stdout, then serves until its
standard input closes or SIGTERM comes. Every request is appended as one JSON line to
D/requests.jsonl: method, path, query (raw), params (parse_qs, blank values kept), headers.
Replies come from D/replies.json, read again for every request: an object mapping a path
(without the query) to a reply:
  status (200), reason, headers {}, body (UTF-8 text) or body_file (a file streamed), mode:
    normal    Content-Length set, unless no_length: true (then the connection ends the body)
    continue  "100 Continue" first, then the reply
    stall     Content-Length of the body + 1000, the body, then silence for stall_seconds (30)
    truncate  Content-Length of the body + 1000, the body, then the connection closes
    close     the connection closes without a reply
    trickle   Content-Length of the body, then the body trickle_bytes (1) at a time, one piece
              every trickle_seconds (0.5)
A path without a reply gets 404.
"""
import argparse
import json
import os
import shutil
import signal
import socket
import ssl
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

CHUNK = 1 << 20
SHORT_BY = 1000


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    timeout = 120  # an idle connection does not hold its thread for ever

    def log_message(self, fmt, *args):
        if self.server.verbose:
            sys.stderr.write("case_server: %s - %s\n" % (self.address_string(), fmt % args))

    def do_GET(self):
        self.handle_any()

    do_POST = do_PUT = do_DELETE = do_HEAD = do_GET

    def handle_any(self):
        length = int(self.headers.get("Content-Length") or 0)
        if length > 0:
            self.rfile.read(length)  # a request body is read and dropped; the connection stays usable
        path, _, query = self.path.partition("?")
        self.server.record({
            "method": self.command,
            "path": path,
            "query": query,
            "params": urllib.parse.parse_qs(query, keep_blank_values=True),
            "headers": dict(self.headers.items()),
        })
        try:
            replies = self.server.replies()
        except (OSError, ValueError) as e:
            self.send_simple(500, "replies.json unreadable: %s\n" % e)
            return
        reply = replies.get(path)
        if not isinstance(reply, dict):
            self.send_simple(404, "no reply for %s\n" % path)
            return
        self.send_reply(reply)

    def send_simple(self, status, text):
        data = text.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(data)

    def send_reply(self, reply):
        mode = reply.get("mode", "normal")
        if mode == "close":
            self.close_connection = True
            return
        body_file = reply.get("body_file")
        if body_file is not None:
            size = os.path.getsize(body_file)
            data = None
        else:
            data = str(reply.get("body", "")).encode("utf-8")
            size = len(data)
        if mode == "continue":
            self.wfile.write(b"HTTP/1.1 100 Continue\r\n\r\n")
        self.send_response(int(reply.get("status", 200)), reply.get("reason"))
        own = {str(k).lower() for k in reply.get("headers", {})}
        for name, value in reply.get("headers", {}).items():
            self.send_header(str(name), str(value))
        if mode in ("stall", "truncate"):
            self.send_header("Content-Length", str(size + SHORT_BY))
        elif reply.get("no_length"):
            self.send_header("Connection", "close")
            self.close_connection = True
        elif "content-length" not in own:
            self.send_header("Content-Length", str(size))
        self.end_headers()
        if self.command != "HEAD":
            if mode == "trickle":
                if data is None:
                    with open(body_file, "rb") as f:
                        data = f.read()
                step = max(1, int(reply.get("trickle_bytes", 1)))
                for at in range(0, len(data), step):
                    self.wfile.write(data[at:at + step])
                    self.wfile.flush()
                    time.sleep(float(reply.get("trickle_seconds", 0.5)))
            elif data is not None:
                self.wfile.write(data)
            else:
                with open(body_file, "rb") as f:
                    shutil.copyfileobj(f, self.wfile, CHUNK)
        self.wfile.flush()
        if mode == "stall":
            time.sleep(float(reply.get("stall_seconds", 30)))
            self.close_connection = True
        elif mode == "truncate":
            self.close_connection = True


class Server(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = False

    def __init__(self, folder, context, verbose):
        self.folder = folder
        self.context = context
        self.verbose = verbose
        self.lock = threading.Lock()
        super().__init__(("127.0.0.1", 0), Handler)

    def finish_request(self, request, client_address):
        # The TLS handshake runs in the connection's own thread, so a slow or failing client
        # never holds up the others.
        if self.context is not None:
            request.settimeout(10)
            try:
                request = self.context.wrap_socket(request, server_side=True)
            except (OSError, ssl.SSLError) as e:
                if self.verbose:
                    sys.stderr.write("case_server: handshake failed: %s\n" % e)
                return
            request.settimeout(None)
        try:
            self.RequestHandlerClass(request, client_address, self)
        finally:
            if self.context is not None:
                try:
                    request.close()
                except OSError:
                    pass

    def handle_error(self, request, client_address):
        if self.verbose:
            super().handle_error(request, client_address)

    def record(self, entry):
        line = json.dumps(entry, ensure_ascii=False) + "\n"
        with self.lock:
            with open(os.path.join(self.folder, "requests.jsonl"), "a", encoding="utf-8") as f:
                f.write(line)

    def replies(self):
        try:
            with open(os.path.join(self.folder, "replies.json"), encoding="utf-8") as f:
                value = json.load(f)
        except FileNotFoundError:
            return {}
        if not isinstance(value, dict):
            raise ValueError("not a JSON object")
        return value


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--plain", action="store_true")
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()

    context = None
    if not args.plain:
        if not args.cert or not args.key:
            parser.error("--cert and --key are needed without --plain")
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)

    server = Server(args.dir, context, args.verbose)
    stop = threading.Event()

    def watch_stdin():
        try:
            while os.read(0, 4096):
                pass
        except OSError:
            pass
        stop.set()

    def stopper():
        stop.wait()
        server.shutdown()

    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    threading.Thread(target=watch_stdin, daemon=True).start()
    threading.Thread(target=stopper, daemon=True).start()

    sys.stdout.write("%d\n" % server.server_address[1])
    sys.stdout.flush()
    sys.stdout = sys.stderr  # nothing else reaches stdout
    try:
        server.serve_forever(poll_interval=0.1)
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
