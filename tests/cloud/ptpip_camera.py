#!/usr/bin/python3
"""A small PTP/IP camera for tests, on 127.0.0.1.

Both channels (command and event) connect to the one listening port, so libgphoto2 reaches it as
"ptpip:127.0.0.1:P:P". Every new object holds the bytes of --picture; it is added by a capture
(InitiateCapture) and by a press of the camera's own button (SIGUSR1), and announced with an
ObjectAdded event. Every operation request is written to --log as one line "op 0x100E 0 0"
(code, then the parameters in decimal). The camera ends after --timeout seconds or --max-requests
requests, whatever comes first.
"""

import argparse
import os
import signal
import socket
import struct
import sys
import threading
import time

# Packet types of PTP/IP.
INIT_COMMAND_REQUEST = 1
INIT_COMMAND_ACK = 2
INIT_EVENT_REQUEST = 3
INIT_EVENT_ACK = 4
OPERATION_REQUEST = 6
OPERATION_RESPONSE = 7
EVENT = 8
START_DATA = 9
DATA = 10
END_DATA = 12

# Operations.
OP_GET_DEVICE_INFO = 0x1001
OP_OPEN_SESSION = 0x1002
OP_CLOSE_SESSION = 0x1003
OP_GET_STORAGE_IDS = 0x1004
OP_GET_STORAGE_INFO = 0x1005
OP_GET_NUM_OBJECTS = 0x1006
OP_GET_OBJECT_HANDLES = 0x1007
OP_GET_OBJECT_INFO = 0x1008
OP_GET_OBJECT = 0x1009
OP_INITIATE_CAPTURE = 0x100E
OP_GET_PARTIAL_OBJECT = 0x101B
OPERATIONS = [OP_GET_DEVICE_INFO, OP_OPEN_SESSION, OP_CLOSE_SESSION, OP_GET_STORAGE_IDS,
              OP_GET_STORAGE_INFO, OP_GET_NUM_OBJECTS, OP_GET_OBJECT_HANDLES, OP_GET_OBJECT_INFO,
              OP_GET_OBJECT, OP_INITIATE_CAPTURE, OP_GET_PARTIAL_OBJECT]

# Responses.
RC_OK = 0x2001
RC_OPERATION_NOT_SUPPORTED = 0x2005
RC_INVALID_STORAGE_ID = 0x2008
RC_INVALID_OBJECT_HANDLE = 0x2009

# Events.
EV_OBJECT_ADDED = 0x4002
EV_CAPTURE_COMPLETE = 0x400D

STORAGE_ID = 0x00010001
FORMAT_EXIF_JPEG = 0x3801
CHUNK = 64 * 1024


def ptp_string(text):
    if not text:
        return b"\x00"
    data = (text + "\x00").encode("utf-16-le")
    return struct.pack("<B", len(text) + 1) + data


def u16_array(values):
    return struct.pack("<I", len(values)) + b"".join(struct.pack("<H", v) for v in values)


def u32_array(values):
    return struct.pack("<I", len(values)) + b"".join(struct.pack("<I", v) for v in values)


def read_exact(sock, size):
    data = b""
    while len(data) < size:
        block = sock.recv(size - len(data))
        if not block:
            raise EOFError
        data += block
    return data


def read_packet(sock):
    length, kind = struct.unpack("<II", read_exact(sock, 8))
    return kind, read_exact(sock, length - 8)


def packet(kind, payload=b""):
    return struct.pack("<II", len(payload) + 8, kind) + payload


class Camera:
    def __init__(self, args):
        self.args = args
        self.lock = threading.Lock()
        self.event_sock = None
        self.objects = {}  # handle -> name
        self.next_handle = 1
        self.names = list(args.name)
        self.requests = 0
        self.log = open(args.log, "a", buffering=1) if args.log else None
        with open(args.picture, "rb") as f:
            self.picture = f.read()
        for _ in range(args.preload):
            self.add_object()

    def note(self, line):
        if self.log:
            self.log.write(line + "\n")

    def add_object(self):
        with self.lock:
            handle = self.next_handle
            self.next_handle += 1
            name = self.names.pop(0) if self.names else "IMG_%04d.JPG" % handle
            self.objects[handle] = name
        return handle

    def send_event(self, code, *params):
        payload = struct.pack("<HI", code, 0xFFFFFFFF) + b"".join(struct.pack("<I", p) for p in params)
        with self.lock:
            sock = self.event_sock
        if sock is not None:
            sock.sendall(packet(EVENT, payload))
            self.note("event 0x%04X %s" % (code, " ".join(str(p) for p in params)))

    def new_picture(self):
        handle = self.add_object()
        self.send_event(EV_OBJECT_ADDED, handle)
        return handle

    # Data sets.
    def device_info(self):
        return (struct.pack("<HIH", 100, 0, 100) + ptp_string("") + struct.pack("<H", 0) +
                u16_array(OPERATIONS) + u16_array([EV_OBJECT_ADDED, EV_CAPTURE_COMPLETE]) +
                u16_array([]) + u16_array([FORMAT_EXIF_JPEG]) + u16_array([FORMAT_EXIF_JPEG]) +
                ptp_string("Pyrelta") + ptp_string(self.args.model) + ptp_string("1.0") +
                ptp_string("0001"))

    def storage_info(self):
        return (struct.pack("<HHHQQI", 3, 2, 0, 1 << 30, 1 << 29, 1000) + ptp_string("Card") +
                ptp_string("CARD"))

    def object_info(self, handle):
        name = self.objects[handle]
        size = len(self.picture)
        return (struct.pack("<IHHI", STORAGE_ID, FORMAT_EXIF_JPEG, 0, size) +
                struct.pack("<HIIIIIIIHII", 0, 0, 0, 0, 640, 480, 24, 0, 0, 0, 0) +
                ptp_string(name) + ptp_string("20260101T120000") +
                ptp_string("20260101T120000") + ptp_string(""))

    def send_data(self, sock, tid, data):
        sock.sendall(packet(START_DATA, struct.pack("<IQ", tid, len(data))))
        sent = 0
        stall = self.args.stall_after
        while len(data) - sent > CHUNK:
            if stall >= 0 and sent >= stall:
                self.stall()
            sock.sendall(packet(DATA, struct.pack("<I", tid) + data[sent:sent + CHUNK]))
            sent += CHUNK
        if stall >= 0 and sent >= stall:
            self.stall()
        sock.sendall(packet(END_DATA, struct.pack("<I", tid) + data[sent:]))

    def stall(self):
        # The test kills the camera here, in the middle of a transfer.
        self.note("stalled")
        while True:
            time.sleep(1)

    def operation(self, sock, code, tid, params):
        p = params + [0] * (5 - len(params))
        data = None
        reply = []
        rc = RC_OK
        if code == OP_GET_DEVICE_INFO:
            data = self.device_info()
        elif code in (OP_OPEN_SESSION, OP_CLOSE_SESSION):
            pass
        elif code == OP_GET_STORAGE_IDS:
            data = u32_array([STORAGE_ID])
        elif code == OP_GET_STORAGE_INFO:
            if p[0] == STORAGE_ID:
                data = self.storage_info()
            else:
                rc = RC_INVALID_STORAGE_ID
        elif code in (OP_GET_OBJECT_HANDLES, OP_GET_NUM_OBJECTS):
            with self.lock:
                handles = sorted(self.objects) if p[2] in (0, 0xFFFFFFFF) else []
            if code == OP_GET_NUM_OBJECTS:
                reply = [len(handles)]
            else:
                data = u32_array(handles)
        elif code in (OP_GET_OBJECT_INFO, OP_GET_OBJECT, OP_GET_PARTIAL_OBJECT):
            with self.lock:
                known = p[0] in self.objects
            if not known:
                rc = RC_INVALID_OBJECT_HANDLE
            elif code == OP_GET_OBJECT_INFO:
                data = self.object_info(p[0])
            elif code == OP_GET_OBJECT:
                data = self.picture
            else:
                data = self.picture[p[1]:p[1] + p[2]]
                reply = [len(data)]
        elif code == OP_INITIATE_CAPTURE:
            sock.sendall(packet(OPERATION_RESPONSE, struct.pack("<HI", RC_OK, tid)))
            self.new_picture()
            self.send_event(EV_CAPTURE_COMPLETE, tid)
            return
        else:
            rc = RC_OPERATION_NOT_SUPPORTED
        if data is not None and rc == RC_OK:
            self.send_data(sock, tid, data)
        sock.sendall(packet(OPERATION_RESPONSE, struct.pack("<HI", rc, tid) +
                            b"".join(struct.pack("<I", v) for v in reply)))

    def serve_commands(self, sock):
        while True:
            kind, payload = read_packet(sock)
            if kind != OPERATION_REQUEST:
                continue
            _, code, tid = struct.unpack("<IHI", payload[:10])
            params = [struct.unpack("<I", payload[i:i + 4])[0] for i in range(10, len(payload), 4)]
            self.note("op 0x%04X %s" % (code, " ".join(str(v) for v in params)))
            self.requests += 1
            if self.requests > self.args.max_requests:
                self.note("too many requests")
                os._exit(3)
            self.operation(sock, code, tid, params)

    def connection(self, sock):
        try:
            kind, payload = read_packet(sock)
            if kind == INIT_COMMAND_REQUEST:
                ack = struct.pack("<I", 1) + b"\x11" * 16 + ("PyreltaCam\x00").encode("utf-16-le") + \
                    struct.pack("<I", 0x00010000)
                sock.sendall(packet(INIT_COMMAND_ACK, ack))
                self.serve_commands(sock)
            elif kind == INIT_EVENT_REQUEST:
                with self.lock:
                    self.event_sock = sock
                sock.sendall(packet(INIT_EVENT_ACK))
                while sock.recv(4096):
                    pass
        except (EOFError, OSError):
            pass
        finally:
            with self.lock:
                if self.event_sock is sock:
                    self.event_sock = None
            sock.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--picture", required=True, help="the bytes every new object holds")
    parser.add_argument("--port-file", required=True, help="receives the listening port")
    parser.add_argument("--log", help="receives one line per request and event")
    parser.add_argument("--name", action="append", default=[], help="names of new objects, in turn")
    parser.add_argument("--model", default="Pyrelta Test Camera")
    parser.add_argument("--preload", type=int, default=0, help="objects present at start")
    parser.add_argument("--stall-after", type=int, default=-1,
                        help="stop sending object data after this many bytes")
    parser.add_argument("--timeout", type=float, default=60)
    parser.add_argument("--max-requests", type=int, default=5000)
    args = parser.parse_args()

    camera = Camera(args)
    button = threading.Event()
    signal.signal(signal.SIGUSR1, lambda *_: button.set())
    # SIGUSR1 is blocked in the serving threads so that only this thread takes it.
    signal.pthread_sigmask(signal.SIG_BLOCK, [signal.SIGUSR1])

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(4)

    def accept():
        while True:
            sock, _ = listener.accept()
            sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            threading.Thread(target=camera.connection, args=(sock,), daemon=True).start()

    threading.Thread(target=accept, daemon=True).start()
    signal.pthread_sigmask(signal.SIG_UNBLOCK, [signal.SIGUSR1])

    temp = args.port_file + ".tmp"
    with open(temp, "w") as f:
        f.write("%d\n" % listener.getsockname()[1])
    os.rename(temp, args.port_file)

    deadline = time.monotonic() + args.timeout
    while time.monotonic() < deadline:
        if button.wait(0.05):
            button.clear()
            camera.note("button")
            camera.new_picture()
    camera.note("timeout")
    os._exit(0)


if __name__ == "__main__":
    sys.exit(main())
