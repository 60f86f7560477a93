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


# The scan table, 12,676 bytes: ten rows of 1,200, then the worst lines and the title.
def scan_table(rows=None):
    if rows is None:
        rows = [scan_row(0.15, 30.0, 0.005, 10.0, [1, 0, 0, 1, 0, 0]),
                scan_row(30.0, 1000.0, 0.05, 100.0, [1, 1, 0, 0, 0, 0]),
                scan_row(0.15, 30.0, 0.0, 10.0, [1, 0, 0, 0, 0, 0], "T1", 1)]
    r = Record(676)
    r.at(0, "hi", 1, 3).text(6, 60, "Untitled").at(66, "hhi", 0, 3, 7)
    return b"".join(rows) + bytes(1200 * (10 - len(rows))) + r.bytes()


# A measure's header (.ZEH): the scan table, then the general settings.
def header(rows=None, accessory=1):
    settings = bytearray(panel())
    struct.pack_into("<h", settings, 2534, accessory)
    return scan_table(rows) + bytes(settings)


def files(named, head=b""):
    """An input carrying files for fuzz::Files: "#FILE:" name LF bytes, one after another."""
    return head + b"".join(b"#FILE:" + name.encode() + b"\n" + data for name, data in named)


def level_bytes(levels):
    return b"".join(struct.pack("<h", v) for v in levels)


# A result file (.RS<n>): six 16-bit levels a point, -20000 for none.
def rs(points):
    return b"".join(struct.pack("<6h", *p) for p in points)


NONE = -20000


# The correlation's parameters, 1,292 bytes: folder 400, X Y Z and OUT 200 each, two spare
# texts of 40, the height and distance options, the EUT and septum heights; the older layout
# has names of 36 (636 bytes).
def correl_params(name=200, height=0, distance=0, eut=0.8, septum=1.0):
    r = Record(400 + 4 * name + 80 + 12)
    r.text(0, 400, "/home/op/Spectrane/Sweep/")
    for i, n in enumerate(["X", "Y", "Z", "correlated"]):
        r.text(400 + i * name, name, n)
    r.at(400 + 4 * name + 80, "hhff", height, distance, eut, septum)
    return r.bytes()


# A measure's scan-table file (.VSH), 612 bytes: the number of scans at offset 8.
def vsh(scans):
    return Record(612).at(8, "h", scans).bytes()


# A positioner preset (.DPT), 732 bytes.
def preset(model, ports=(10001, 10002), ip=(192, 168, 1, 10), swing=(90, 10, 100, 20)):
    r = Record(732)
    r.at(0, "16h", model, 0, 359, 1, 100, 400, 4, 5, 0, 1, 15, 50, 0, 2, 6, 1)
    r.text(32, 60, "EN55022B").at(92, "5h", 0, *swing).at(102, "6h", 1, 0, 0, 1, 0, 0)
    r.at(114, "ffh", 6.0, 100.0, 7).at(124, "i4hi4h", ports[0], *ip, ports[1], *ip[:3], 11)
    return r.bytes()


# The simulated GPIB bus's answer lines: the status word (END 0x2000, CMPL 0x100, ERR 0x8000,
# TIMO 0x4000), then a descriptor, the read bytes in hex ("-" for none) or a poll byte.
def bus(*answers):
    return b"".join(a.encode() + b"\n" for a in answers)


def rd(text):
    return "8448 " + (text.encode().hex() if text else "-")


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


# A click record: the 48-byte head every form shares, then the current form's ModoLq and three
# spare fields and 120 clicks of 10 bytes (1,260), the middle form's three 32-bit values and
# clicks of 10 bytes whose times carry nothing (1,260), or the old form's clicks of 6 (780).
def click_record(form, frequency, clicks, worst=0, threshold=0, outcome=0x0008, line=0):
    size = 780 if form == "old" else 1260
    r = Record(size)
    r.at(0, "HhhhhhhhhhhhHHffffHh", 0x1234, worst, 0, len(clicks), len(clicks), 0, 0, 13, 2,
         0, 0, 420, outcome, 0, 6.5, frequency, 46.5, 2.5, line, threshold)
    if form == "current":
        r.at(48, "hhii", 1, 0, 0, 0)
    for j, (time, duration, interval, delta) in enumerate(clicks):
        if form == "old":
            r.at(60 + 6 * j, "hhh", duration, interval, delta)
        else:
            r.at(60 + 10 * j, "ihhh", time, duration, interval, delta)
    return r.bytes()


def click_report(form, records):
    """The records of a dump: 10 old or middle ones, 16 current ones; empty slots zero."""
    count = 16 if form == "current" else 10
    size = 780 if form == "old" else 1260
    out = bytearray(count * size)
    for k, record in records.items():
        out[k * size:(k + 1) * size] = record
    return bytes(out)


def click_records(form):
    clicks = [(125, 3, 101, 150), (1234, 4, 601, -1), (10, 5, 2001, 32767), (50, 7, 201, -32768)]
    hz = [150e3, 150e3, 500e3, 500e3, 1.4e6, 30e6, 150e3, 150e3, 150e3, 150e3, 1.4e6, 30e6]
    records = {}
    for k in range(12 if form == "current" else 10):
        lq = 0x0400 if k in (0, 2, 10, 11) else 0x0008
        records[k] = click_record(form, hz[k], clicks[:1 + k % 4], worst=int(k == 7),
                                  threshold=k % 11, outcome=lq, line=0x1000 if k >= 6 else 0)
    return records


# A waterfall file: the 674-byte header (N, the trace count, start, stop, step, the coupled RBW,
# the RBW, FW, SW, identity and model texts, the lowest and highest level, 500 spare bytes),
# trace 0 at 674, trace k >= 1 at 1000 + k S, each the N + 1 levels and 620 settings bytes;
# then the trailer, the sum of every byte before it modulo 2^31 - 256.
def wfa_header(points, traces, start=30.0, step=0.5):
    r = Record(674)
    r.at(0, "iiddfh", points - 1, traces, start, start + step * (points - 1), step, 1)
    r.text(30, 20, "120 kHz").text(50, 30, "Rel. FW 2.13").text(80, 30, "Rel. SW 1.0")
    r.text(110, 30, "VR41-FW").text(140, 30, "VR41")
    return r.at(170, "hh", -9000, 0).bytes()


def wfa_settings(k):
    r = Record(620)
    r.text(0, 30, "01/02/2024 10:00:%02d.00" % (k % 60))
    r.at(30, "hfhhddhhh", 1, 10.0, 0, 0, -20.0, 100.0, 0, 1, 0).text(66, 10, "10 dB")
    r.at(76, "hhh", 0, 1, 2)
    for i in range(7):
        r.text(82 + 62 * i, 60, "ANT%d" % i if i < 2 else "").at(142 + 62 * i, "h", int(i < 2))
    return r.at(516, "hhhhBB", 0, 1, 100, 90, 0, 0).bytes()


def wfa(points, traces, level=lambda k, j: -5500 + 10 * j - k, trailer=True):
    length = 674 + (points * 2 + 620) if traces == 1 else 1000 + traces * (points * 2 + 620)
    out = bytearray(length)
    out[0:674] = wfa_header(points, traces)
    for k in range(traces):
        record = struct.pack("<%dh" % points, *(level(k, j) for j in range(points)))
        record += wfa_settings(k)
        at = 674 if k == 0 else 1000 + k * len(record)
        out[at:at + len(record)] = record
    if trailer:
        out += struct.pack("<i", sum(out) % 2147483392)
    return bytes(out)


# A VR41UT stored sweep: the FSS scan table (6,512 bytes), then the FSF data block: a 1,024-byte
# head (band count at 8, detector word at 10, band records of 32 bytes from 512) and the levels,
# two i16 a point.
def fss():
    r = Record(6512)
    r.at(16, "hhhhff", 10, 1, 1, 0, 123456789.0, -12.5).at(40, "h", 6)
    r.b[180:184] = b"ANT1"
    r.at(400, "fhh", 0.0125, 1, 2)
    return r.bytes()


def fsf(word, bands):
    head = Record(1024).at(0, "ff", 150.0, 1000000.0).at(8, "Hh", len(bands), word)
    levels = b""
    position = 512
    for k, (start, stop, step, band_word, points) in enumerate(bands):
        data = level_bytes(v for i in range(points) for v in (-1000 + i, -3000 - i))
        head.at(512 + 32 * k, "fffiih", start, stop, step, position, len(data) // 2, band_word)
        position += len(data) // 2
        levels += data
    return head.bytes() + levels


# A TQ70 measure: the 4,096-byte header (Q7S), then the data file (Q7D): n f32 frequencies in
# Hz, then an i16 level block per detector bit.
def q7s(name, ranges, hz, detector_bits):
    r = Record(4096)
    r.at(0, "HH", 4662, len(ranges))
    r.b[4:4 + len(name)] = name
    for k, (start, stop, step, bits, rbw) in enumerate(ranges):
        o = 68 + 136 * k
        r.at(o, "B", 1).at(o + 12, "ddf", start, stop, step).at(o + 48, "H", bits)
        r.at(o + 52, "fHH", 0.01, 0, 1).at(o + 112, "HHhh", 0, 10, 6, -1)
        r.b[2684 + 16 * k:2684 + 16 * k + len(rbw)] = rbw
    detectors = bin(detector_bits).count("1")
    r.at(614, "h", 5).at(1648, "II", len(hz), detector_bits)
    r.b[2664:2668] = b"NONE"
    r.at(2680, "i", 4 * len(hz) + 2 * len(hz) * detectors)
    r.b[2748:2752] = b"TQ70"
    return r.bytes()


def q7d(hz, detector_bits):
    data = b"".join(struct.pack("<f", f) for f in hz)
    for d in range(bin(detector_bits).count("1")):
        data += level_bytes(-16384 if i == 3 else -500 * d + i for i in range(len(hz)))
    return data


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

    # The first byte chooses the pass files (references L1, L2, measures L1, L2 of range 0,
    # then of range 5); the rest is split among eight pieces of equal length.
    piece = level_bytes([6000] * 6) + level_bytes([5000] * 6)
    put("ins_loss_files", "four_files", b"\x0f" + piece * 8)
    put("ins_loss_files", "odd_lengths", b"\xff" + (piece + b"\x01") * 8)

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

    # The correlation: the parameters as saved, in the older layout, cut, an option beyond its
    # buttons; and three measures of two rows each with their scan-table files.
    put("correl_param_file", "current", correl_params(height=1, distance=2))
    put("correl_param_file", "older_layout", correl_params(name=36, distance=1))
    put("correl_param_file", "cut", correl_params()[:700])
    put("correl_param_file", "option_beyond", correl_params(height=5, distance=-1))
    rows = [scan_row(30.0, 31.0, 0.25, 10.0, [1, 0, 1, 0, 0, 0]),
            scan_row(100.0, 130.0, 10.0, 10.0, [1, 1, 1, 1, 1, 1])]
    points = [[3000 + 10 * k, NONE, 2800, NONE, NONE, NONE] for k in range(5)]
    measures = []
    for name, offset in (("X", 0), ("Y", 300), ("Z", -300)):
        shifted = [[v + offset if v != NONE else v for v in p] for p in points]
        measures += [(name + "/" + name + ".RS0", rs(shifted)),
                     (name + "/" + name + ".RS1", rs(shifted[:4])), (name + ".VSH", vsh(3))]
    put("correl_run", "three_measures",
        files([("X/X.ZEH", header(rows))] + measures, correl_params(height=1, distance=1)))
    put("correl_run", "scans_differ",
        files([("X/X.ZEH", header(rows)), ("X/X.RS0", rs(points)), ("X.VSH", vsh(3)),
               ("Y.VSH", vsh(2))]))
    put("correl_run", "cut_records",
        files([("X/X.ZEH", header(rows)), ("X/X.RS0", rs(points)[:30]),
               ("Y/Y.RS0", rs(points)[:13]), ("Z/Z.RS0", rs(points))]))

    # The positioner presets: the FCU's, the 2090's, an older model code with endpoints and
    # swings beyond their ranges, cut, and longer than a record.
    put("positioner_preset", "fcu", preset(155))
    put("positioner_preset", "emco_2090", preset(151, swing=(400, 500, 1200, 5)))
    put("positioner_preset", "beyond_ranges",
        preset(3, ports=(70000, -1), ip=(300, -4, 1, 256), swing=(-5, 400, 30000, -1)))
    put("positioner_preset", "cut", preset(155)[:100])
    put("positioner_preset", "longer", preset(152) + b"\x7f" * 68)

    # The positioner replies: byte 0 the model (0 the 2090 … 4 the FCU … 7 the FC06_1, bit 3
    # horizontal), byte 1 the TCP piece size less one.
    fcu = [b"", b"POSSIM,MATURO FCU,0,1.0", b"1", b"", b"POSSIM,MATURO FCU,0,1.0", b"180",
           b"", b"POSSIM,MATURO FCU,0,1.0", b"0", b"", b"POSSIM,MATURO FCU,0,1.0", b"250"]
    put("positioner_replies", "fcu", bytes([4, 3]) + b"".join(r + b"\0" for r in fcu * 3))
    put("positioner_replies", "fcu_bytewise_flood",
        bytes([4 | 8, 0]) + b"\0POSSIM\0" + b"1234567890" * 40)
    # On the bus a command is an address and a write, a reply read a third call; the 2090 is
    # two controllers, the others one, the CO's answering each select.
    cmd = ["256", "256"]

    def asks(*texts):
        return sum((cmd + [rd(t + "\n")] for t in texts), [])

    poll = asks("0", "123", "1", "250", "0") + asks("90", "1", "300", "0")
    put("positioner_replies", "emco_2090",
        bytes([0, 0]) + bus("256 3", "256 4", *poll, *cmd, *cmd))
    co = asks("OK", "1") + asks("OK", "90", "OK", "0", "OK", "250", "OK", "1") * 2
    put("positioner_replies", "co2000", bytes([5, 0]) + bus("256 1", *co))
    put("positioner_replies", "co2000_missing_axis",
        bytes([5, 0]) + bus("256 1", *asks("E - D"), *cmd, "33024 -", "16640", "x y"))
    put("positioner_replies", "fc06_polarisation",
        bytes([7 | 8, 0]) + bus("256 2", *cmd, *asks("90"), *cmd, *cmd, *asks("-90"), *cmd,
                                *cmd, *asks("1")))
    put("positioner_replies", "mcu_horizontal",
        bytes([1 | 8, 0]) + bus("256 1", *cmd, *asks("1"), *cmd, *cmd, *cmd, *asks("45"),
                                *cmd, *asks("1")))

    # A stored measure: one row 1 to 100 MHz by 1 MHz with its points and positions; a TQ70
    # import with its frequency axis; a mast-table run with its sub-measure.
    archive_rows = [scan_row(1.0, 100.0, 1.0, 10.0, [1, 0, 0, 1, 0, 0]),
                    scan_row(100.0, 1000.0, 50.0, 10.0, [1, 0, 0, 1, 0, 0])]
    stored = rs([[-8000 + 10 * i, NONE, NONE, -9000 + 10 * i, NONE, NONE] for i in range(100)])
    put("archive_measure", "two_rows",
        files([("M.ZEH", header(archive_rows)), ("M.RS0", stored), ("M.RS1", stored[:216]),
               ("M.TM0", b"".join(struct.pack("<hh", 100 + i, 3 * i) for i in range(100)))]))
    put("archive_measure", "tq70_import",
        files([("M.ZEH", header(archive_rows[:1])), ("M.RS0", stored[:600]),
               ("M.FQ7", b"".join(struct.pack("<f", 1.0 + 2 * i) for i in range(50)))]))
    put("archive_measure", "mast_table",
        files([("M.ZEH", header(archive_rows[:1], accessory=5)), ("M.RS0", stored),
               ("Sub_Measure/MEASMT.RS0", stored[:120]), ("POSMEASMT.TM0", b"\x64\0\x5a\0" * 10)]))
    put("archive_measure", "no_results", files([("M.ZEH", header(archive_rows))]))

    # The setup file's last line, the hand-over file's first, the head of the options file.
    put("program_files", "setup_release", b"Spectrane setup\r\nRelease 2.14\r\n")
    put("program_files", "hand_over", b"M\r\nrest of the file")
    put("program_files", "style_head",
        struct.pack("<iihiihh", -0x7FFFFFEC, -0x7FFFFFF1, 3, rgb(192, 192, 192),
                    rgb(255, 255, 255), 7, 0))

    # Click files of each form by their length: old 7,801, middle 12,601, current 20,161, a cut
    # current dump 12,600, and one cut short.
    for form, tail, name in (("old", b"\0", "old"), ("middle", b"\0", "middle"),
                             ("current", b"\0", "current")):
        put("click_file", name, click_report(form, click_records(form)) + tail)
    current = click_report("current", click_records("current"))
    put("click_file", "cut_current", current[:12600])
    put("click_file", "short", current[:3000])

    # Click dumps: byte 0 the receiver (0 firmware 2.05, 1 2.10, 2 an F kind at 2.10, 3 a TQ70;
    # bit 2 the old-dump threshold cleared), byte 1 the piece size less one (64-byte units).
    put("click_dump", "old", bytes([0, 15]) + click_report("old", click_records("old")))
    put("click_dump", "middle", bytes([1, 31]) + click_report("middle", click_records("middle")))
    put("click_dump", "current", bytes([2, 63]) + current)
    cut = bytearray(current)
    cut[12600] = 255
    put("click_dump", "current_ten_records", bytes([2, 127]) + bytes(cut))
    put("click_dump", "tq70", bytes([3 | 4, 255]) + current)
    put("click_dump", "silent_early", bytes([1, 7]) + current[:5000])
    put("click_dump", "too_long", bytes([0, 255]) + current[:9000])

    # Waterfall files: byte 0 bit 0 the trailer put right, bits 1 to 3 the points slider, 4 to 7
    # the traces slider (times 7); bytes 1 to 4 the frequency looked up.
    def wf(flags, mhz, data):
        return bytes([flags]) + struct.pack("<f", mhz) + data

    put("waterfall_file", "three_traces", wf(0, 32.0, wfa(10, 3)))
    put("waterfall_file", "reduced", wf(2 << 1 | 5 << 4, 40.0, wfa(41, 12)))
    put("waterfall_file", "empty_points",
        wf(1 << 1 | 1 << 4, 30.0, wfa(20, 4, level=lambda k, j: -32000 if j % 3 else -4000)))
    put("waterfall_file", "more_than_shown", wf(15 << 4, 31.0, wfa(4, 110)))
    put("waterfall_file", "one_trace", wf(0, 30.0, wfa(10, 1)))
    put("waterfall_time_texts", "midnight",
        b"01/02/2024 23:59:58.50\n01/02/2024 23:59:59.99\n02/02/2024 00:00:00.40\n")
    put("waterfall_time_texts", "garbage", b"01/02/2024 12:xx\n\n99999999999:12:13.14\n")
    put("waterfall_trace_texts", "factors_levels",
        wfa_settings(3) + struct.pack("<4h", -5500, -5400, -32000, -5300))
    zf27 = bytearray(wfa_settings(7))
    zf27[30:32] = struct.pack("<h", 7)
    zf27[76:80] = struct.pack("<hh", 3, -1)
    zf27[516:528] = struct.pack("<hhhhBB", -1, 1, 120, 45, 2, 2)
    put("waterfall_trace_texts", "zf27_mast_codes_outside", bytes(zf27))
    put("waterfall_trace_texts", "cut", wfa_settings(1)[:100])
    put("waterfall_file", "wrong_trailer", wf(1, 30.0, wfa(10, 3, trailer=False) + b"\1\2\3\4"))

    # Points as text: a frequency and a level per line, split by a blank, tab, ";" or ":".
    put("table_text_import", "limit", b"\x00" + b"0.15 66\r\n0.5 56\r\n0.5;60\r\n30\t60\r\n")
    put("table_text_import", "factor", b"\x01" + b"30:12.5\n1000 -3,5\nx y\n\n")
    put("table_text_import", "frequency_table", b"\x02" + b"150000 40\n1e6 35\n")

    # Result-set titles of a Sub_Measure folder, one a line; the first byte: bit 0 a mast-table
    # measure, bit 1 the table first, bits 2 and 3 the worst-line mode, the high nibble the
    # ancillary.
    put("sub_measure_titles", "mast_first", b"\x51" + b"ENVMEASMT\nMEASMT\nPSM100_PST000\n"
        b"PSM100_PST090\nPSM150_PST000\nMEM100_MET000")
    put("sub_measure_titles", "table_first", b"\x53" + b"ENVMEASMT\nPST000_PSM100\n"
        b"PST090_PSM100")
    put("sub_measure_titles", "worst_lines", b"\x04" + b"W_01-L1\nW_01-N\nW_02-L1\nW_02-N")
    put("sub_measure_titles", "insertion_loss", b"\x02" + b"W_01^R\nW_01^M")
    put("sub_measure_titles", "stray", b"\x08" + b"W_\nPSM1\n-\n^\nW_9-Z\n\n")
    # A report: the first byte is the header's length; the header's and the text's lines end at
    # CR LF or CR, in Windows-1252.
    report_header = "Operator : Ada\r\nProduct : Meter \xb5 3\r\n".encode("cp1252")
    text = ("Report VR41_Analyzer\r\n\r\nFrequency  \t       Peak\r\n   MHz     \t       dB\xb5V"
            "\r\n   0.15000 \t   41.25\r\n{\\par}\r").encode("cp1252")
    put("report_texts", "header_and_text", bytes([len(report_header)]) + report_header + text)
    put("report_texts", "long_word", bytes([0]) + b"x" * 300 + b" " + b"y " * 60 + b"\r\n")
    # The report windows' cells: the choices byte (layout, limit lines, positions), the factor
    # bits, three detector bytes, the frequency reference, level offset, no-limit mark and margin,
    # the row count, then each row: frequency, level, six detector levels, two limits, mast,
    # table and seven factor values with their status.
    put("report_cells", "margin", b"12,5 dB\x19\x7f\x01\x02\x03")
    rows = bytes([0x38, 0x05, 1, 1, 3]) + struct.pack("<fhff", 30, -10700, 163.83, 6) + bytes([3])
    for i in range(3):
        rows += struct.pack("<df", 0.15 * (i + 1), 45.2)
        rows += struct.pack("<6f", 60, 52, 0, 38, -20000, float("nan"))
        rows += struct.pack("<ffhh", 56, 163.83, 45, 1200)
        rows += b"".join(struct.pack("<fB", 2.5, s) for s in (1, 2, 0, 3, 255, 1, 1))
    put("report_cells", "rows", rows)
    # A mast-table test's progress: 13 int16, the list name in 500 blank-padded characters at
    # 26, four int16 at 526, zero reserved blocks to 2546, the finished count and frequencies,
    # then (operator-driven) the total count M and M + 1 frequencies.
    progress = Record(2548).at(0, "hhhhhhhh", 100, 30, 100, 20, 100, 20, 150, 40)
    progress.text(26, 500, "Table.FTM")
    progress.at(532, "h", -1).at(2546, "h", 2)
    done = struct.pack("<dd", 30.5, 41.25)
    put("mast_table_progress", "automatic", progress.bytes() + done)
    put("mast_table_progress", "operator", progress.bytes() + done + struct.pack("<hddd", 2, 30.5,
        41.25, 50.0))
    put("mast_table_progress", "cut", (progress.bytes() + done)[:2560])
    # The measuring step's files, cut from one input at the lengths its first six bytes give
    # (times four, plus the file's number): first-step result and positions, maxima, envelope.
    levels = level_bytes([-2000 + 100 * i for i in range(18)])
    positions = struct.pack("<" + "hh" * 3, 100, 30, 150, 40, -20000, -20000)
    parts = [levels, positions, levels[:24], positions[:8], levels, positions]
    lengths = [(len(p) - i) // 4 for i, p in enumerate(parts)]
    parts = [p[:lengths[i] * 4 + i] for i, p in enumerate(parts)]
    put("sub_measure_files", "three_points", bytes(lengths) + b"".join(parts) + b"\x05")

    # The receivers' stored-sweep lists, one reply line each.
    put("remote_lists", "q7m", b"Q7M=3,Scan A;5,Scan B;\r\n")
    put("remote_lists", "q7m_none", b"Q7M=-1,;\r\n")
    put("remote_lists", "fsa", b"FSA=02:3,1;16,9;\r\n")
    put("remote_lists", "fsa_open", b"FSA=02:3,1;16,9\r\n")

    put("vr41ut_sweep", "one_band", fss() + fsf(1, [(150000.0, 30000000.0, 5000000.0, 9, 7)]))
    put("vr41ut_sweep", "three_bands_short",
        fss() + fsf(1, [(9000.0, 150000.0, 50000.0, 1, 3), (150000.0, 30000000.0, 10000000.0, 9, 2),
                        (30000000.0, 1000000000.0, 100000000.0, 1, 11)]))

    hz = [150000.0 + 5e6 * i for i in range(6)] + [30e6] + [30e6 + 1e8 * i for i in range(1, 5)]
    ranges = [(150000.0, 30e6, 5e6, 9, b"9 kHz-C"), (30e6, 1e9, -1.0, 9, b"120 kHz-C")]
    put("tq70_measure", "split_at_30MHz", q7s(b"Hall 3", ranges, hz, 9) + q7d(hz, 9))
    put("tq70_measure", "one_point", q7s(b"One", ranges[:1], hz[:1], 1) + q7d(hz[:1], 1))


if __name__ == "__main__":
    main()
