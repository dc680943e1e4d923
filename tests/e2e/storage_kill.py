#!/usr/bin/env python3
"""Kill test of the case file's saves: storage_generations (tests/fw/core/StorageGenerations.cpp)
writes and commits generation after generation of a case file and is killed at random points;
after every kill, olefile and libgsf's gsf tool read the file whole, at exactly the generation
last recorded or the one after it, every stream as that generation's schedule makes it.

Cases: damaged files and files at another generation fail the check; kills during the first
create; kills while writing before a commit (the process kills itself at a chosen write); then
one file through many runs under `timeout -s KILL <fraction of a second>`, each continuing from
what the last one left, and a last run that ends by itself and leaves nothing beside the case.

Usage: storage_kill.py <storage_generations> [--runs N] [--seed S]
Exit 77 (skip) when gsf, timeout or olefile is missing; under CI=true that fails instead.
"""
import argparse
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import time

BLOCK = 1024
STORAGES = ["Alpha", "Beta", "Gamma", "Delta/Inner"]
STREAMS_PER_STORAGE = 8
MASK = (1 << 64) - 1
RAMP = bytes(i & 0xFF for i in range(2 * BLOCK))


class Fault(Exception):
    pass


def need(what, present):
    if present:
        return
    if os.environ.get("CI") == "true":
        print(f"{what} is not installed (required when CI=true)")
        sys.exit(1)
    print(f"{what} is not installed: skipped")
    sys.exit(77)


def split_mix(x):
    z = (x + 0x9E3779B97F4A7C15) & MASK
    z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
    z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
    return z ^ (z >> 31)


def mix(a, b, c):
    return split_mix(split_mix(split_mix(a) ^ b) ^ c)


def new_size(r):
    if r % 3 == 0:
        return 1 + (r >> 8) % 4095
    return 4096 + (r >> 8) % (160 * 1024)


def blocks_of(size):
    return (size + BLOCK - 1) // BLOCK


class Schedule:
    """The driver's schedule replayed: per stream k its size and the generation that last wrote
    each block (None for a missing stream), at generation self.g."""

    def __init__(self):
        self.g = 0
        self.streams = [None] * (len(STORAGES) * STREAMS_PER_STORAGE)

    def advance_to(self, target):
        if target < self.g:
            raise Fault(f"generation went back from {self.g} to {target}")
        while self.g < target:
            self.g += 1
            self._step(self.g)

    def _step(self, g):
        for s in range(3):
            if mix(1000 + s, g, 7) % 10 == 0:
                for i in range(STREAMS_PER_STORAGE):
                    self.streams[s * STREAMS_PER_STORAGE + i] = None
        for k, state in enumerate(self.streams):
            op = mix(k, g, 1) % 10
            if op == 0:
                self.streams[k] = None
            elif op <= 2 or (op <= 5 and state is None):
                size = new_size(mix(k, g, 2))
                self.streams[k] = (size, [g] * blocks_of(size))
            elif op <= 5:
                size, gens = state
                blocks = len(gens)
                b0 = mix(k, g, 3) % blocks
                n = 1 + mix(k, g, 4) % min(blocks - b0, 8)
                gens[b0:b0 + n] = [g] * n
                e = mix(k, g, 5) % 4
                if e == 0:
                    size += mix(k, g, 6) % 20000
                    gens[blocks - 1:] = [g] * (blocks_of(size) - blocks + 1)
                elif e == 1:
                    size -= mix(k, g, 6) % (size // 2 + 1)
                    del gens[blocks_of(size):]
                self.streams[k] = (size, gens)

    def expected(self):
        """Path -> bytes of every stream, and the storages, at the current generation."""
        streams = {}
        if self.g == 0:
            return streams, set()
        for k, state in enumerate(self.streams):
            if state is None:
                continue
            size, gens = state
            parts = []
            for b, w in enumerate(gens):
                s = mix(k, b, w) & 0xFF
                parts.append(struct.pack("<IIQ", k, b, w) + RAMP[s + 16:s + BLOCK])
            path = f"{STORAGES[k // STREAMS_PER_STORAGE]}/s{k % STREAMS_PER_STORAGE}"
            streams[path] = b"".join(parts)[:size]
        streams["Generation"] = struct.pack("<Q", self.g)
        return streams, {"Alpha", "Beta", "Gamma", "Delta", "Delta/Inner"}


def read_olefile(path):
    import olefile
    try:
        ole = olefile.OleFileIO(path, raise_defects=olefile.DEFECT_INCORRECT)
    except Exception as e:  # olefile raises several kinds for damaged files
        raise Fault(f"olefile cannot open {path}: {e}")
    streams, storages = {}, set()
    try:
        for entry in ole.listdir(streams=True, storages=True):
            name = "/".join(entry)
            if ole.get_type(entry) == olefile.STGTY_STORAGE:
                storages.add(name)
            else:
                data = ole.openstream(entry).read()
                if len(data) != ole.get_size(entry):
                    raise Fault(f"olefile: {name} reads {len(data)} of {ole.get_size(entry)} bytes")
                streams[name] = data
    except Fault:
        raise
    except Exception as e:
        raise Fault(f"olefile cannot read {path}: {e}")
    finally:
        ole.close()
    return streams, storages


def read_gsf(gsf, path, known_storages):
    """Sizes of the streams and the storages by gsf list, and every stream's bytes in one gsf
    cat. gsf lists an empty storage as an empty file: one of known_storages counts as storage."""
    listing = subprocess.run([gsf, "list", path], capture_output=True)
    if listing.returncode != 0:
        raise Fault(f"gsf list failed on {path}: {listing.stderr.decode(errors='replace')}")
    sizes, storages = {}, set()
    for line in listing.stdout.decode().splitlines()[1:]:
        kind, size, name = line.split(None, 2)
        if name == "*root*":
            continue
        if kind == "d" or (size == "0" and name in known_storages):
            storages.add(name)
        else:
            sizes[name] = int(size)
    data = b""
    if sizes:
        cat = subprocess.run([gsf, "cat", path, *sizes], capture_output=True)
        if cat.returncode != 0:
            raise Fault(f"gsf cat failed on {path}: {cat.stderr.decode(errors='replace')}")
        data = cat.stdout
    return sizes, storages, data


def check(gsf, path, schedule, lowest, highest):
    """The generation of the file at path, which must be whole and lie in [lowest, highest]."""
    streams, storages = read_olefile(path)
    generation = streams.get("Generation")
    g = struct.unpack("<Q", generation)[0] if generation is not None and len(generation) == 8 else 0
    if not lowest <= g <= highest:
        raise Fault(f"{path} is at generation {g}, expected {lowest}..{highest}")
    schedule.advance_to(g)
    expected, expected_storages = schedule.expected()
    if storages != expected_storages:
        raise Fault(f"generation {g}: olefile lists storages {sorted(storages)}")
    if streams.keys() != expected.keys():
        raise Fault(f"generation {g}: olefile lists {sorted(streams)}, expected {sorted(expected)}")
    for name, data in expected.items():
        if streams[name] != data:
            raise Fault(f"generation {g}: olefile reads other bytes in {name}")
    sizes, gsf_storages, joined = read_gsf(gsf, path, expected_storages)
    if gsf_storages != expected_storages:
        raise Fault(f"generation {g}: gsf lists storages {sorted(gsf_storages)}")
    if sizes != {name: len(data) for name, data in expected.items()}:
        raise Fault(f"generation {g}: gsf lists other streams or sizes: {sizes}")
    if joined != b"".join(expected[name] for name in sizes):
        raise Fault(f"generation {g}: gsf reads other bytes")
    return g


def recorded(record):
    """The last generation the driver recorded as committed, or None."""
    try:
        with open(record) as f:
            lines = f.read().split()
    except FileNotFoundError:
        return None
    return int(lines[-1]) if lines else None


class Runner:
    def __init__(self, driver, gsf, timeout):
        self.driver, self.gsf, self.timeout = driver, gsf, timeout

    def run(self, case, record, *options, kill_after=None, expect_killed=True):
        command = [self.driver, case, record, *map(str, options)]
        if kill_after is not None:
            # In the foreground, timeout kills the driver alone and waits until it is gone;
            # otherwise it kills its process group, itself included, and the check could see
            # the file while the driver is still dying.
            command = [self.timeout, "--foreground", "-s", "KILL", f"{kill_after:.3f}", *command]
        result = subprocess.run(command, capture_output=True)
        # timeout reports a child it killed as 128 + 9; a self-kill ends with the signal.
        killed = result.returncode in (-9, 137)
        if killed != expect_killed or (not killed and result.returncode != 0):
            raise Fault(f"{' '.join(command)} exited {result.returncode}: "
                        f"{result.stderr.decode(errors='replace')}")


def first_create(runner, root, rng, rounds):
    """Killed within the first create: no file, or a whole one that the next run continues.
    The kills spread over the time a whole create takes."""
    span = float("inf")
    for n in range(3):
        folder = os.path.join(root, f"whole-create{n}")
        os.mkdir(folder)
        start = time.monotonic()
        runner.run(os.path.join(folder, "case.qtv"), os.path.join(root, f"whole-create{n}.txt"),
                   "--generations", 0, expect_killed=False)
        span = min(span, time.monotonic() - start)
    span_us = int(1e6 * span) + 1
    absent = 0
    for n in range(rounds):
        folder = os.path.join(root, f"create{n}")
        os.mkdir(folder)
        case, record = os.path.join(folder, "case.qtv"), os.path.join(root, f"create{n}.txt")
        runner.run(case, record, "--kill-after-us", rng.randrange(0, span_us))
        schedule = Schedule()
        last = recorded(record) or 0
        if os.path.exists(case):
            check(runner.gsf, case, schedule, last, last + 1)
        else:
            absent += 1
            if last:
                raise Fault(f"{case} is gone after recording generation {last}")
        runner.run(case, record, "--generations", 2, expect_killed=False)
        check(runner.gsf, case, schedule, schedule.g + 2, schedule.g + 2)
    return absent


def before_commit(runner, root):
    """Killed while writing a generation: the file stays at the one before; a new file killed
    before its first commit is not there at all."""
    for n, (committed, write) in enumerate([(0, 1), (0, 40), (0, 400), (3, 1), (3, 250)]):
        folder = os.path.join(root, f"write{n}")
        os.mkdir(folder)
        case, record = os.path.join(folder, "case.qtv"), os.path.join(root, f"write{n}.txt")
        schedule = Schedule()
        if committed:
            runner.run(case, record, "--generations", committed, expect_killed=False)
        runner.run(case, record, "--die-at-write", write)
        if recorded(record) != (committed or None):
            raise Fault(f"a run killed at write {write} recorded {recorded(record)}")
        if committed:
            check(runner.gsf, case, schedule, committed, committed)
        elif os.path.exists(case):
            raise Fault(f"a run killed at write {write} before its first commit left {case}")


def random_kills(runner, root, rng, runs):
    """One file through runs killed after a random fraction of a second; then a run that ends
    by itself leaves the case file alone in its folder."""
    folder = os.path.join(root, "kills")
    os.mkdir(folder)
    case, record = os.path.join(folder, "case.qtv"), os.path.join(root, "kills.txt")
    schedule = Schedule()
    for _ in range(runs):
        before = schedule.g
        runner.run(case, record, kill_after=rng.uniform(0.005, 0.3))
        # A run may commit and die before recording; the next one goes on from the file.
        lowest = max(before, recorded(record) or 0)
        if recorded(record) is None and not os.path.exists(case):
            continue
        check(runner.gsf, case, schedule, lowest, lowest + 1)
    start = schedule.g
    runner.run(case, record, "--generations", 3, expect_killed=False)
    if recorded(record) != start + 3:
        raise Fault(f"a whole run from generation {start} recorded {recorded(record)}")
    check(runner.gsf, case, schedule, start + 3, start + 3)
    left = sorted(os.listdir(folder))
    if left != ["case.qtv"]:
        raise Fault(f"files beside the case after a whole run: {left}")
    return schedule.g


def self_test(runner, root):
    """The check refuses damaged files and files at another generation."""
    folder = os.path.join(root, "self-test")
    os.mkdir(folder)
    case, record = os.path.join(folder, "case.qtv"), os.path.join(root, "self-test.txt")
    runner.run(case, record, "--generations", 4, expect_killed=False)
    check(runner.gsf, case, Schedule(), 4, 4)
    with open(case, "rb") as f:
        whole = f.read()
    schedule = Schedule()
    schedule.advance_to(4)
    streams, _ = schedule.expected()
    name = max(streams, key=lambda n: len(streams[n]))
    at = whole.find(streams[name][BLOCK:BLOCK + 16])
    if at < 0:
        raise Fault(f"self-test: block 1 of {name} is not in the file")
    flipped = bytearray(whole)
    flipped[at + 100] ^= 0xFF
    damaged = [("a byte of a stream changed", bytes(flipped), 4, 4),
               ("the file cut in half", whole[:len(whole) // 2], 4, 4),
               ("a whole file at another generation", whole, 5, 6)]
    for what, data, lowest, highest in damaged:
        with open(case, "wb") as f:
            f.write(data)
        try:
            check(runner.gsf, case, Schedule(), lowest, highest)
        except Fault:
            continue
        raise Fault(f"self-test: the check passed {what}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("driver")
    parser.add_argument("--runs", type=int, default=60)
    parser.add_argument("--seed", type=int, default=20)
    args = parser.parse_args()
    gsf, timeout = shutil.which("gsf"), shutil.which("timeout")
    need("gsf (libgsf-bin)", gsf)
    need("timeout (coreutils)", timeout)
    try:
        import olefile  # noqa: F401
        have_olefile = True
    except ImportError:
        have_olefile = False
    need("olefile (python3-olefile)", have_olefile)
    rng = random.Random(args.seed)
    runner = Runner(os.path.abspath(args.driver), gsf, timeout)
    with tempfile.TemporaryDirectory(prefix="storage-kill-") as root:
        try:
            self_test(runner, root)
            absent = first_create(runner, root, rng, 12)
            before_commit(runner, root)
            reached = random_kills(runner, root, rng, args.runs)
        except Fault as fault:
            print(f"FAIL (seed {args.seed}): {fault}")
            return 1
    print(f"first create killed: {absent} of 12 left no file; "
          f"{args.runs} killed runs reached generation {reached}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
