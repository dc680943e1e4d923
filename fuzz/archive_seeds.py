"""Pieces of the archive's form for the seed scripts: counted UTF-16 texts, short points, and a
record that numbers its classes and objects as the archive reads them (each new class and each
object takes the next index)."""
import struct


def text16(text):
    return struct.pack("<BHB", 0xFF, 0xFFFE, len(text)) + text.encode("utf-16-le")


def point(x, y):
    return struct.pack("<Bhh", 1, x, y)


class Record:
    def __init__(self):
        self.data = b""
        self.classes = {}
        self.entries = 0

    def add(self, data):
        self.data += data
        return self

    def obj(self, name, schema=1):
        if name in self.classes:
            self.add(struct.pack("<H", 0x8000 | self.classes[name]))
        else:
            self.add(struct.pack("<HHH", 0xFFFF, schema, len(name)) + name.encode("ascii"))
            self.entries += 1
            self.classes[name] = self.entries
        self.entries += 1
        return self
