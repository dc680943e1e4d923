"""Readers of the case file's archive forms that the end-to-end scripts share."""
import struct


def archive_string(data, at):
    """The wide archive string at the offset and the offset after it.

    The writer's form: FF FFFE, the length in UTF-16 units (one byte, or FF and two bytes), then
    the UTF-16LE text."""
    if data[at:at + 3] != b"\xff\xfe\xff":
        raise ValueError(f"no wide string at {at}")
    at += 3
    n = data[at]
    at += 1
    if n == 0xFF:
        n = struct.unpack_from("<H", data, at)[0]
        at += 2
    return data[at:at + 2 * n].decode("utf-16-le"), at + 2 * n
