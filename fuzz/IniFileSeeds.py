#!/usr/bin/env python3
"""Writes the seeds of IniFileFuzz into fuzz/corpus/IniFileFuzz: a mode byte (0 profile,
1 secrets, 2 recent lists, 3 job file) and a file of that kind, in each encoding the reader
takes: UTF-8 without and with its mark, Windows-1252, and UTF-16LE with its mark; and a
Windows-1252 file that setting one key leaves valid UTF-8."""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "IniFileFuzz")

SEEDS = {
    "profile.ini": (0, b"[Explorer]\r\nExplorerNoSsl=1\r\nExplorerCacheFolder = \"/tmp/cache\" \r\n"
                       b"[Settings]\r\nLocale=en-US\r\n; comment\r\n[Options]\r\nAutoSave=10\r\n"
                       b"AutoSave=20\r\n"),
    "secrets.ini": (1, b"[Explorer]\nFtpPassword=\"se=cret\"\nFtpUrl=ftp://u:p@host/\n\n[Secrets]\n"
                       b"Password=\n"),
    "recent-utf8-bom.ini": (2, b"\xef\xbb\xbf" + "[RecentFiles]\nFile1=/home/u/Cases/été.qtv\n"
                               "File2=/home/u/b.qtv\n[RecentFolders]\nFolder1=/home/u\n"
                               .encode("utf-8")),
    "recent-cp1252.ini": (2, "[RecentFiles]\nFile1=C:\\Cases\\café.qtv\n".encode("cp1252")),
    # Windows-1252 whose only bytes that are no UTF-8 go with the key that is set.
    "cp1252-edit-leaves-utf8.ini": (1, b"[Explorer]\nFtpPassword!=\"se=cr\xef\xbb\xbf\nFtpUrl=ft"
                                       b"\xe4\xe4\xe4\xe4\xe4\xe4\xe4\xe4\xe4\xfe\xff\xff\xff\xe4\xe4\xe4"
                                       b"\xe4st1/\n\n[Secrets]\nPassword=\n"),
    "job-utf16.ini": (3, b"\xff\xfe" + ("[HostApp]\r\nDKVFileName=deck.pptx\r\n[FormText]\r\n"
                                        "ItemCount=2\r\n[FormItem1]\r\nName=SlideSelector\r\n"
                                        "LinkReferenceCount=1\r\n[Photo1]\r\n"
                                        "MetaItem1=PhotoSecurityClass\r\n[Logo]\r\npath=l.png\r\n")
                      .encode("utf-16-le")),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (mode, data) in SEEDS.items():
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(bytes([mode]) + data)


if __name__ == "__main__":
    main()
