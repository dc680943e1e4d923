#!/usr/bin/env python3
"""Writes the seeds of NmeaFuzz into fuzz/corpus/NmeaFuzz: a wanted-type byte (0 any sentence,
1 RMC, 2 GGA, 3 GLL, 4 GSV, 5 VTG, 6 BOD, 7 WPL, 8 GSA) and sentences as a receiver sends them:
fixes and no fixes of RMC, GGA and GLL, satellites, a bad checksum, empty coordinates, a line
too long for a sentence, CR LF and bare LF line ends."""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "NmeaFuzz")


def nmea(body):
    total = 0
    for c in body.encode("ascii"):
        total ^= c
    return "$%s*%02X" % (body, total)


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {
        "rmc-fix.txt": (1, [nmea("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W")]),
        "rmc-void.txt": (1, [nmea("GPRMC,123519,V,,,,,,,230394,,")]),
        "gga-fix.txt": (2, [nmea("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,")]),
        "gga-empty.txt": (2, [nmea("GPGGA,100009,,,,,1,08,0.9,1,M,1,M,,")]),
        "gll.txt": (3, [nmea("GPGLL,4916.45,N,12311.12,W,225444,A")]),
        "gsv-gsa.txt": (0, [nmea("GPGSV,2,1,08,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45"),
                            nmea("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1")]),
        "vtg-bod-wpl.txt": (5, [nmea("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K"),
                                nmea("GPBOD,099.3,T,105.6,M,POINTB,POINTA"),
                                nmea("GPWPL,4807.038,N,01131.000,E,WPTNME")]),
        "bad-checksum.txt": (2, ["$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*00"]),
        "too-long.txt": (0, ["$GPRMC," + "9" * 300, nmea("GPGLL,4916.45,N,12311.12,W,225444,A")]),
    }
    for name, (wanted, lines) in seeds.items():
        end = "\n" if name == "too-long.txt" else "\r\n"
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(bytes([wanted]) + end.join(lines).encode("ascii") + end.encode("ascii"))


if __name__ == "__main__":
    main()
