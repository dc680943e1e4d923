"""The rasterizer's frames on the wire: a pool over TCP on the loopback address (the program
given as argument, with fake pages) driven by a client made of Python's zmq alone."""
import json
import socket
import subprocess
import sys
import time
import uuid

try:
    import zmq
except ImportError:
    sys.exit(77)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def main(program):
    request = f"tcp://127.0.0.1:{free_port()}"
    reply = f"tcp://127.0.0.1:{free_port()}"
    context = zmq.Context()
    pub = context.socket(zmq.PUB)
    pub.setsockopt(zmq.LINGER, 0)
    pub.bind(request)
    sub = context.socket(zmq.SUB)
    sub.setsockopt(zmq.LINGER, 0)
    sub.connect(reply)
    sub.setsockopt(zmq.SUBSCRIBE, b"")
    pool = subprocess.Popen([program, request, reply])
    failures = []

    def send(key, rid="", data=""):
        pub.send_multipart([key.encode(), rid.encode(), data.encode()])

    def receive(timeout_ms=50):
        if sub.poll(timeout_ms):
            return sub.recv_multipart()
        return None

    def wait_for(match, seconds=10):
        until = time.time() + seconds
        seen = []
        while time.time() < until:
            frames = receive()
            if frames is None:
                continue
            seen.append(frames)
            if match(frames):
                return frames, seen
        failures.append(f"no matching reply; seen {seen[-5:]}")
        return None, seen

    try:
        ready = False
        until = time.time() + 10
        while not ready and time.time() < until:
            send("config", "", json.dumps({"heartbeatMs": 0, "verbose": True}))
            frames = receive()
            if frames and frames[0] == b"socketsReady":
                if frames != [b"socketsReady", b"", b"", b""]:
                    failures.append(f"socketsReady frames {frames}")
                send("ready")
                ready = True
        if not ready:
            failures.append("no socketsReady")
            return failures
        _, seen = wait_for(lambda f: f[0] == b"rasterizerReady")
        online = f"Server reply socket online: {reply}".encode()
        if [b"status", b"", online, b""] not in seen:
            failures.append(f"no reply socket status in {seen}")

        rid = str(uuid.uuid4())
        options = {"image": True, "format": "image/png", "data": "<svg/>", "requestId": rid}
        send("diagramRasterize", rid, json.dumps(options))
        frames, _ = wait_for(lambda f: f[0] in (b"diagramImage", b"exception"))
        expected = [b"diagramImage", rid.encode(), b"data:image/png;base64,aGVsbG8=",
                    b'{"function":"diagramRasterize"}']
        if frames != expected:
            failures.append(f"image reply {frames}")

        rid = str(uuid.uuid4())
        send("diagramRasterize", rid, json.dumps({"fail": True, "requestId": rid}))
        frames, _ = wait_for(lambda f: f[0] in (b"diagramImage", b"exception"))
        if frames != [b"exception", rid.encode(), b'{"message":"page failed"}', b""]:
            failures.append(f"exception reply {frames}")

        send("close")
        frames, _ = wait_for(lambda f: f[0] == b"closing")
        if frames != [b"closing", b"", b"", b""]:
            failures.append(f"closing reply {frames}")
        if pool.wait(timeout=10) != 0:
            failures.append(f"pool exit code {pool.returncode}")
    finally:
        if pool.poll() is None:
            pool.kill()
            pool.wait()
        context.destroy(linger=0)
    return failures


if __name__ == "__main__":
    problems = main(sys.argv[1])
    for problem in problems:
        print(problem)
    sys.exit(1 if problems else 0)
