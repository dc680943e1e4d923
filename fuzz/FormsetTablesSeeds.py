#!/usr/bin/env python3
"""Writes the seeds of FormsetTablesFuzz into fuzz/corpus/FormsetTablesFuzz: a reader byte
(0 tables file with comments, 1 without, 2 a table's XML) and its text: a tables file as the
program ships one (tab-separated code, item and group, comments, a table opened twice, an
empty name, rows without tabs), the same as RTF, in Windows-1252, and a table's XML."""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "FormsetTablesFuzz")

TABLES = ("[Weather]\r\nCLR\tClear\r\nCLD\tCloudy\tSky\r\n; a comment\r\nRAN\tRain\tWet\r\n"
          "\r\n[Bodies]\r\nSED\tSedan\tCar\r\nSUV\tSport utility\tCar\r\nTRK\tTruck\r\n"
          "Bare item\r\n[]\r\nlost\tin no table\r\n[Weather]\r\nSNW\tSnow\tWet\r\n")
RTF = ("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 [Weather]\\par CLR\\tab Clear\\par "
       "CAF\\tab Caf\\'e9\\tab Cold\\par [Bodies]\\par VAN\\tab Van\\par}")
XML = ('<?xml version="1.0"?><TABLE><ITEM CODE="CLR">Clear</ITEM><ITEM CODE="CLD">Cloudy</ITEM>'
       '<ITEM>no code</ITEM><ITEM CODE="CLR">again</ITEM></TABLE>')


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {
        "tables.txt": (0, TABLES.encode("utf-8")),
        "tables-no-comments.txt": (1, TABLES.encode("utf-8")),
        "tables.rtf": (0, RTF.encode("ascii")),
        "tables-1252.txt": (0, "[Météo]\r\nSOL\tSoleil\tBeau\r\n".encode("cp1252")),
        "table.xml": (2, XML.encode("utf-8")),
    }
    for name, (reader, data) in seeds.items():
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(bytes([reader]) + data)


if __name__ == "__main__":
    main()
