#!/usr/bin/env python3
"""Writes the seeds of CaseServerReplyFuzz into fuzz/corpus/CaseServerReplyFuzz: a request byte
(0 name, 1 upload location, 2 sign-in, 3 check-out, 4 cancel, 5 check-out user, 6 formsets,
7 inbox) and the raw reply the server sends: accepted "return" elements of each request, a
refusal, an interim "100 Continue", a chunked reply, an HTML error page, a Windows-1252 header,
a status line alone and no status line at all."""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "CaseServerReplyFuzz")


def http(body, status="200 OK", headers=(), interim=False):
    head = b""
    if interim:
        head += b"HTTP/1.1 100 Continue\r\n\r\n"
    head += b"HTTP/1.1 " + status.encode() + b"\r\nContent-Type: text/xml; charset=utf-8\r\n"
    for header in headers:
        head += header + b"\r\n"
    head += b"Content-Length: %d\r\n\r\n" % len(body)
    return head + body


def ret(children):
    return (b'<?xml version="1.0" encoding="utf-8"?><return><code>0</code>'
            b"<message>OK</message>" + children + b"</return>")


def main():
    os.makedirs(OUT, exist_ok=True)
    chunked = ret(b"<QXTVName>Main \xc3\xa9</QXTVName>")
    seeds = {
        "name.bin": (0, http(ret(b"<QXTVName>Main server</QXTVName>"))),
        "upload.bin": (1, http(ret(b"<FileLocationPUT>ftp://h/up/</FileLocationPUT>"))),
        "signin.bin": (2, http(ret(b""))),
        "signin-refused.bin": (2, http(b"<return><code>17</code><message>Bad password</message>"
                                       b"</return>")),
        "checkout.bin": (3, http(ret(b"<FileLocationGET>/cases/a.qtv</FileLocationGET>"),
                                 interim=True)),
        "cancel-html.bin": (4, http(b"<!DOCTYPE html><html><body>Error</body></html>",
                                    status="500 Internal Server Error")),
        "user-1252-header.bin": (5, http(ret(b"<CheckoutUser>jd</CheckoutUser>"),
                                         headers=(b"X-Note: caf\xe9",))),
        "formsets.bin": (6, http(ret(b'<ValueList><item label="Traffic">{1}</item>'
                                     b'<item label="No id"></item><item label="Scene">{2}</item>'
                                     b"</ValueList>"))),
        "inbox-chunked.bin": (7, b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" +
                              b"%x\r\n" % len(chunked) + chunked + b"\r\n0\r\n\r\n"),
        "status-only.bin": (0, b"HTTP/1.0 204 No Content\r\n\r\n"),
        "no-status.bin": (3, b"<return><code>0</code></return>"),
    }
    for name, (request, data) in seeds.items():
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(bytes([request]) + data)


if __name__ == "__main__":
    main()
