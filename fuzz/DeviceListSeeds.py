#!/usr/bin/env python3
"""Writes the seeds of DeviceListFuzz into fuzz/corpus/DeviceListFuzz: a udev event's bus and
device numbers (zero-separated) and a port listing, one "id<TAB>model" a line: a camera, a
phone over PTP/IP, a card folder and a second entry of one identifier; numbers that are not
numbers; a bus number beyond 32 bits."""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "DeviceListFuzz")

SEEDS = {
    "listing.txt": b"001\x00005\x00usb:001,005\tCanon EOS 5D\nptpip:10.0.0.5\tPhone\n"
                   b"disk:/media/card\tCard\nusb:001,005\tSecond\n",
    "bad-number.txt": b"12\x00x\x00usb:012,000\tBad\n",
    "overflow.txt": b"4294967296\x004\x00",
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
