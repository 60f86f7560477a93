#!/usr/bin/env python3
"""Writes the fuzz targets' seed inputs into corpus/<target>/ from the files' and streams' byte
layouts, independently of the program's own writers. Run by hand when a layout changes; the
inputs a target once failed on stay beside the seeds under names of their own."""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def put(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "seed_" + name), "wb") as f:
        f.write(data)


class Record:
    """A zero-filled record with little-endian fields at given offsets."""

    def __init__(self, size):
        self.b = bytearray(size)

    def at(self, offset, fmt, *values):
        struct.pack_into("<" + fmt, self.b, offset, *values)
        return self

    def text(self, offset, length, value):
        self.b[offset:offset + length] = value.encode("cp1252").ljust(length, b" ")
        return self

    def bytes(self):
        return bytes(self.b)


def rgb(r, g, b):
    return r + 256 * g + 65536 * b


# The options-and-colours record, 2,096 bytes.
def options(system_colours=False):
    r = Record(2096)
    button_face = -0x7FFFFFF1  # 0x8000000F
    r.at(0, "ii", -0x7FFFFFEC, button_face).at(8, "h", 0)
    r.at(10, "ii", rgb(192, 192, 192), rgb(255, 255, 255)).at(18, "hh", 1, 0)
    r.at(232, "hhh", 2, 1, 3)
    r.text(238, 200, "Untitled.EST").text(438, 200, "Untitled.EAM").text(638, 200, "Meas 1.EST")
    r.at(838, "ihhhfhh", 80, 0, 1, 2, 6.0, 0, 3)
    r.at(1054, "ff", 0.0, 400.0)
    r.at(1458, "iii", rgb(192, 192, 192), 0, button_face)
    r.at(1470, "ii", rgb(128, 0, 0), rgb(128, 0, 0))
    r.at(1478, "ii", rgb(212, 224, 235), rgb(212, 224, 235))
    r.at(1486, "ii", rgb(0, 0, 170), rgb(0, 0, 170)).at(1494, "h", 0)
    for offset in (1496, 1504, 1512):
        r.at(offset, "ii", rgb(164, 164, 255), rgb(164, 164, 255))
    detectors = [rgb(244, 151, 23), rgb(255, 0, 0), rgb(0, 251, 0), rgb(255, 0, 128),
                 rgb(0, 0, 255), rgb(53, 57, 106)]
    r.at(1520, "12i", *(detectors * 2))
    r.at(1568, "12i", *(detectors * 2))
    limits = [rgb(255, 0, 0), rgb(255, 255, 0), rgb(0, 255, 0), rgb(0, 255, 255),
              rgb(0, 0, 255), rgb(255, 0, 255), 0, 0, 0, 0]
    r.at(1616, "20i", *(limits * 2))
    r.text(1696, 200, "Untitled").text(1896, 200, "Untitled")
    if system_colours:
        r.at(1478, "ii", button_face, button_face).at(842, "h", 23).at(236, "h", 100)
        r.at(1054, "ff", 300.0, 0.0).at(1616, "20i", *([0] * 20))
    return r.bytes()


# The general settings, 5,098 bytes.
def panel(mark=-1, hold_ma=10.0, hold_ma_old=0):
    r = Record(5098)
    r.at(0, "ddhf", 0.15, 30.0, 3, 10.0).at(22, "ff", 1.0, 10.0).at(30, "hhhh", 0, 1, 0, 1)
    r.at(642, "dfhhhhhhhhh", 150.1234567, 0.01, 5, 0, hold_ma_old, 0, 1, 0, 1, 0, 5)
    r.at(866, "ff", hold_ma, 1000.0)
    r.text(1270, 20, "9 kHz").at(1290, "hhhhh", 3, 0, 2, 0, 1).at(1300, "4h", -1, 0, 0, 0)
    r.at(1308, "10h", 1, *([0] * 9)).text(1328, 60, "EN55022B")
    r.at(1928, "hh", -1, 0).at(2534, "hhhh", 1, mark, 0, 0).at(2542, "dhdh", -20.0, 0, 100.0, 0)
    r.text(2562, 60, "ANT1").at(2982, "7h", 1, 0, 0, 0, 0, 0, 0).at(2996, "hhh", 0, 2, 2)
    return r.bytes()


def scan_row(start, stop, step, hold_ms, detectors, table="NONE", step_from_table=0):
    r = Record(1200)
    r.at(0, "hhdd", 0, 1, start, stop).at(20, "hhd", step_from_table, 0, step)
    r.text(32, 60, table).at(92, "hff", 0, hold_ms, 6.0).at(102, "4h", -1, 0, 0, 0)
    r.at(110, "h6h", 0, *detectors).at(326, "h", 1).text(328, 60, "EN55022B")
    r.at(388, "h", 0).text(390, 200, "").at(590, "hhhhf", 3, 1, -1, 0, 0.0)
    r.text(604, 60, "NONE").at(664, "dh", 0.0, 0)
    return r.bytes()


# The scan table, 12,676 bytes.
def scan_table():
    rows = scan_row(0.15, 30.0, 0.005, 10.0, [1, 0, 0, 1, 0, 0])
    rows += scan_row(30.0, 1000.0, 0.05, 100.0, [1, 1, 0, 0, 0, 0])
    rows += scan_row(0.15, 30.0, 0.0, 10.0, [1, 0, 0, 0, 0, 0], "T1", 1)
    rows += bytes(1200 * 7)
    r = Record(676)
    r.at(0, "hi", 1, 3).text(6, 60, "Untitled").at(66, "hhi", 0, 3, 7)
    return rows + r.bytes()


def level_bytes(levels):
    return b"".join(struct.pack("<h", v) for v in levels)


def bmp(width, height, bits, pixel):
    palette = b"" if bits == 24 else b"".join(
        struct.pack("<BBBB", (i * 37) & 255, (i * 91) & 255, (i * 13) & 255, 0)
        for i in range(1 << bits))
    row = ((width * bits + 31) // 32) * 4
    pixels = b"".join(bytes(pixel(x, y) for x in range(row)) for y in range(height))
    offset = 14 + 40 + len(palette)
    head = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixels), 2835, 2835,
                       0, 0)
    return head + info + palette + pixels


def main():
    put("options_record", "defaults", options())
    put("options_record", "system_colours", options(True))
    put("options_record", "cut", options()[:37])
    put("options_record", "longer", options() + b"\x01" * 10)

    put("panel_record", "current", panel())
    put("panel_record", "older_layout", panel(mark=2, hold_ma=0.0, hold_ma_old=300))
    put("panel_record", "mark_overflow", panel(mark=32767))
    put("panel_record", "cut", panel()[:1000])

    put("scan_table_record", "three_rows", scan_table())
    put("scan_table_record", "cut", scan_table()[:1300])

    put("measure_header", "whole", scan_table() + panel())
    put("measure_header", "older_layout", scan_table() + panel(mark=1))
    put("measure_header", "cut", (scan_table() + panel())[:12700])

    vsf = b"".join(struct.pack("<dh", f, l) for f, l in [(0.15, 4000), (1.0, 3500), (30.0, 3000)])
    put("frequency_file", "vsf", vsf.ljust(2020, b"\0"))
    ftm = b"".join(struct.pack("<dhhh", f, l, m, a)
                   for f, l, m, a in [(30.0, 3000, 100, 0), (100.0, 2500, 400, 90)])
    put("frequency_file", "ftm", ftm.ljust(2828, b"\0"))

    fsr = b"".join(struct.pack("<ddhf", a, b, n, m)
                   for a, b, n, m in [(10.0, 20.0, 5, 6.0), (30.0, 100.0, 3, 0.0)])
    put("sub_range_file", "two_bands", fsr.ljust(220, b"\0"))
    put("sub_range_file", "cut", fsr)
    put("sub_range_file", "nan", struct.pack("<ddhf", float("nan"), 1.0, 1, 0.0).ljust(220, b"\0"))
    single = b"".join(struct.pack("<dh", f, l) for f, l in [(0.2, 4000), (100.0, 3500)])
    put("sub_range_vsf", "single_frequencies", single.ljust(2020, b"\0"))
    full = b"".join(struct.pack("<dh", 30.0 + i, 0) for i in range(202))
    put("sub_range_vsf", "full", full)
    # A NaN frequency in the list is no range's: the list stays as it was.
    nan = struct.pack("<dh", 5.0, 0) + struct.pack("<dh", float("nan"), 0)
    put("sub_range_vsf", "nan_entry", nan.ljust(2020, b"\0"))

    freqs = [150e3, 500e3, 500e3, 5e6, 30e6]
    levels = [6600, 5600, 6000, 6000, 6000]
    lim = Record(1972)
    lim.at(0, "5f", *freqs).at(808, "5h", *levels).text(1212, 50, "EN55022B").at(1262, "hh", 0, 1)
    put("limit_factor_file", "limit", lim.bytes())
    put("limit_factor_file", "linear", lim.at(1262, "h", 1).bytes())
    old = Record(1262)
    old.at(0, "5f", *freqs).at(808, "5h", *levels).text(1212, 50, "OLD")
    put("limit_factor_file", "older_form", old.bytes())

    put("rs_file", "three_records",
        level_bytes([4000, 3800, -20000, -20000, -20000, -20000] * 3))
    put("rs_file", "cut_record", level_bytes([4000, 3800, 100, 90, 80, 70])[:7] + b"")
    put("rs_file", "empty", b"")

    put("bmp", "rgb24", bmp(3, 2, 24, lambda x, y: (x * 40 + y * 7) & 255))
    put("bmp", "indexed8", bmp(5, 3, 8, lambda x, y: (x + y) & 255))
    put("bmp", "indexed4", bmp(7, 4, 4, lambda x, y: (x * 17) & 255))
    put("bmp", "mono", bmp(9, 2, 1, lambda x, y: 0xA5))

    replies = {
        "idn_vr41": "IDN=VR41-FW - 2.13\r\n",
        "idn_lt52": "IDN=LT52/02-FW - 1.05\r\n",
        "idn_tq70": "IDN=TQ70-FW - Opt.1 3.20\r\n",
        "battery": "BAT=12.1,1.5;2\r\n",
        "links": "LNK=0;0.009,30(LISN);LNK=1;30,6000(ANT)\r\n",
        "limits": "LIN=1,EN55022B;2,EN55011A;3,CISPR25;\r\n",
        "rbw": "RBW=AUTO 05\r\n",
        "rbw_list": "BWL=200 Hz;9 kHz;120 kHz;1 MHz;\r\n",
        "attenuation": "MAT;25\r\n",
        "max_attenuation": "MAA=55\r\n",
        "radiated": "RAD;30,1000\r\n",
        "detectors": "DET=45.1;40,2;--;38.0;OVER 37.5;36.1;\r\n",
        "analyzer": "ANA 150000;30000000;5000;0;10;1;9 kHz;0;PK;0;A;B;C;x;2000\r\n",
    }
    for name, text in replies.items():
        put("receiver_replies", name, text.encode("latin-1"))

    levels = level_bytes([-5000, -4000, 3000, -2000] * 4)
    put("level_stream", "peak_avg", bytes([0b001001, 31]) + levels + b"SFD_END")
    put("level_stream", "table_row", bytes([0b000001 | 0x40, 2]) + levels + b"SFD_END")
    put("level_stream", "all_detectors", bytes([0x3F, 0]) + level_bytes(range(-60, 0)) + b"SFD_")

    # The base family's sweep answer: "AGO=OK" CR LF opens a 48-byte header with start, stop
    # and step in Hz (singles at 8, 12, 16) and the attenuation in dB (int16 at 26).
    head = Record(48)
    head.b[0:8] = b"AGO=OK\r\n"
    head.at(8, "fff", 30e6, 1000e6, 1e6).at(26, "h", 10)
    sweep = level_bytes([-3000 + (i * 37) % 900 for i in range(971)])
    put("analyzer_stream", "base_sweep", bytes([0, 15]) + head.bytes() + sweep)
    put("analyzer_stream", "base_cut", bytes([0, 0]) + head.bytes() + sweep[:301])
    # A newer receiver's frame: 0xFE 0x3F, attenuation, battery in hundredths, four bytes, the
    # levels, 0xFD 0x3F.
    frame = b"\xFE\x3F" + struct.pack("<hh", 10, 1234) + b"\x11" * 4 + sweep + b"\xFD\x3F"
    put("analyzer_stream", "tq_frame", bytes([1, 15]) + frame + frame[:40])
    put("analyzer_stream", "tq_two_frames", bytes([1, 3]) + frame[:700] + frame)

    # The remembered folders: slots of 300 blank-padded characters; the port map's lines
    # "n=device path"; a recording's head before its first frame marker.
    put("program_files", "paths", ("/home/op/Reports/".ljust(300) + "/home/op/Pictures/".ljust(300))
        .encode("cp1252"))
    put("program_files", "port_map", b"1=/dev/serial/by-id/usb-0403_6001-if00\n2=/dev/ttyS0\n")
    put("program_files", "replay_head",
        b"ANA 150000;30000000;5000;0;10;1;9 kHz;0;PK;0;A;B;C;x;20\r\n\xFE\x3F" + bytes(50))

    # Points as text: a frequency and a level per line, split by a blank, tab, ";" or ":".
    put("table_text_import", "limit", b"\x00" + b"0.15 66\r\n0.5 56\r\n0.5;60\r\n30\t60\r\n")
    put("table_text_import", "factor", b"\x01" + b"30:12.5\n1000 -3,5\nx y\n\n")
    put("table_text_import", "frequency_table", b"\x02" + b"150000 40\n1e6 35\n")


if __name__ == "__main__":
    main()
