// The texts of a trace's settings and the two text tables, with expected texts written from
// the formats: traces of differing detectors, receivers, front-end bytes, ancillaries, factors
// and mast-table positions, a time table whose detector changes midway, and a reduced and an
// unreduced trace.

#include "waterfall/exports/text_tables.h"
#include "waterfall/info/trace_info.h"

#include <gtest/gtest.h>

namespace waterfall {
namespace {

// The carriage return, the trailing blank and the leading blanks are there to be removed: the
// panel must show "Rel.FW 2.13" and "BW IF 9 kHz (Coupled)".
TestiFileWF file() {
    return {QStringLiteral("Rel.\rFW 2.13 "),
            QStringLiteral("Rel. SW 1.0"),
            0.15,
            30.0,
            0.005f,
            QStringLiteral("  9 kHz"),
            1};
}

// A trace with valid settings that the tests copy and then bend one field at a time. Fields not
// set here keep the record's defaults, which is how the first panel test gets a hidden mast-table
// row.
InfoTracciaWFRec traccia() {
    InfoTracciaWFRec s;
    s.TempoTraccia = QStringLiteral("01/02/2024 10:00:00.00");
    s.Detector = 1;
    s.HoldTime = 12.5f;
    s.UscitaRF = 1;
    s.LivelloTG = -20.5;
    s.FreqTG = 100;
    s.Preamplificatore = 1;
    s.Attenuatore = QStringLiteral("10 dB     ");
    s.MinAtt = 5;
    // Slots 0, 3 and 5 are on. Slot 1 has a name but is off, so its row must read NONE: the flag
    // decides, not the name.
    s.FattoreOn = {1, 0, 0, 1, 0, 1, 0};
    s.NomeFattore = {QStringLiteral(" ANT1 "),
                     QStringLiteral("X"),
                     {},
                     QStringLiteral("CABLE"),
                     {},
                     QStringLiteral("PROBE"),
                     {}};
    return s;
}

TEST(TraceTextsTest, PanelLinesOfATraceByTheirIndexes) {
    InfoTracciaWFRec s = traccia();
    // With the preamplifier on, 2 in this byte adds "(L. Noise)" to its row, and 1 adds "(L.
    // Dist.)" in the next test.
    s.ByteTQ70 = 2;
    s.ByteZF27 = 2;
    const auto r = RigheDatiTracciaWF(file(), s, QStringLiteral("Ancillary: LISN L1"));
    // The position in this list is the row's index in the panel, and the window's labels are read
    // by the same indexes: 5 is the detector, 17 the ancillary, 18 onwards the factors. Moving a
    // row therefore breaks the window tests too.
    const QStringList atteso = {"Rel.FW 2.13",
                                "Rel. SW 1.0",
                                "Frequency Start: 0.15 MHz",
                                "Frequency Stop: 30 MHz",
                                "Step: 0.005 MHz",
                                "Detector: Avg",
                                "Hold Time: 12.5",
                                "RF Out: ON",
                                "Tracking: OFF",
                                "Level: -20.5 dB",
                                "Frequency 100 MHz",
                                "BW IF 9 kHz (Coupled)",
                                "Att. 10 dB",
                                "Min. Att. 5",
                                "Pre Selector: OFF",
                                "Pre Amplifier: ON   (L. Noise)",
                                "Pulse Limiter: OFF",
                                "Ancillary: LISN L1",
                                "ANT1",
                                "NONE",
                                "NONE",
                                "CABLE"};
    for (int i = 0; i < atteso.size(); ++i) {
        EXPECT_TRUE(r[size_t(i)].Imposta) << i;
        EXPECT_TRUE(r[size_t(i)].Visibile) << i;
        EXPECT_EQ(r[size_t(i)].Testo, atteso[i]) << i;
    }
    EXPECT_FALSE(r[22].Visibile); // no mast-table position
    EXPECT_EQ(r[23].Testo, "HP 150 kHz");
    EXPECT_EQ(r[24].Testo, "Antenna");
}

TEST(TraceTextsTest, ReceiversAndCodesOutsideTheirLists) {
    InfoTracciaWFRec s = traccia();
    // The known detector codes are 0 Peak, 1 Avg and 2 Rms; a code outside them, such as 7 here or
    // -1 below, falls back to Peak.
    s.Detector = 7;
    s.ByteTQ70 = 1;
    s.MastTable = -1;
    s.PosizioneMast = 120;
    s.PosizioneTavola = 45;
    s.Polarizzazione = 1;
    s.ByteZF27 = 4;
    // The rows are built afresh from the record at each call, so every change to s below needs a
    // new call before r is looked at.
    auto r = RigheDatiTracciaWF(file(), s, QString());
    EXPECT_EQ(r[5].Testo, "Detector: Peak");
    EXPECT_EQ(r[15].Testo, "Pre Amplifier: ON   (L. Dist.)");
    EXPECT_TRUE(r[22].Visibile);
    EXPECT_EQ(r[22].Testo, "Mast: 120 Table: 45   Pol.: H");
    EXPECT_EQ(r[23].Testo, "HP 150 kHz");
    EXPECT_EQ(r[24].Testo, "HiZ receiver");
    // No front end: both hidden; a byte outside 0..4 leaves them as they are.
    s.ByteZF27 = 0;
    r = RigheDatiTracciaWF(file(), s, QString());
    EXPECT_FALSE(r[23].Visibile);
    EXPECT_FALSE(r[24].Visibile);
    s.ByteZF27 = 9;
    r = RigheDatiTracciaWF(file(), s, QString());
    // Imposta and Visibile are separate: a row with Imposta false is not to be touched, so the
    // caller must test Imposta before it uses the text or the visibility.
    EXPECT_FALSE(r[23].Imposta);
    EXPECT_FALSE(r[24].Imposta);
    EXPECT_EQ(NomeDetectorWF(2), "Rms");
    EXPECT_EQ(NomeDetectorWF(-1), "Peak");
}

TEST(TraceTextsTest, AncillarySuffixByCodeAndIndex) {
    // The code picks a list of suffixes and the index an entry in it: code 3 has V and H, so index
    // 2 is past its end and adds nothing, as does -1. The blank after V, H and N belongs to the
    // expected text, while Y and L3 have none.
    const struct {
        int16_t codice;
        int16_t indice;
        const char* testo;
    } casi[] = {
        {0, 2, "Ancillary: D"},    {5, 1, "Ancillary: D"},  {3, 0, "Ancillary: D V "},
        {3, 1, "Ancillary: D H "}, {3, -1, "Ancillary: D"}, {3, 2, "Ancillary: D"},
        {4, 2, "Ancillary: D Y"},  {4, 4, "Ancillary: D"},  {1, 0, "Ancillary: D N "},
        {2, 3, "Ancillary: D L3"}, {1, -1, "Ancillary: D"}, {9, 7, "Ancillary: D"},
    };
    for (const auto& c : casi) {
        InfoTracciaWFRec s;
        s.Accessorio = c.codice;
        s.Linea = c.indice;
        EXPECT_EQ(DetTestoAncillareWF(s, QStringLiteral("D")), c.testo)
            << c.codice << " " << c.indice;
    }
    InfoTracciaWFRec s;
    EXPECT_EQ(DetTestoPosMTWF(s), "");
}

// The firmware text goes on after a null character, as a fixed-length field can; the tables must
// stop at the null, so "junk" may not show up in their third line.
TestataTabellaWF testata(const char* titolo) {
    return {QString::fromLatin1(titolo),
            QStringLiteral("Rel. SW 1.0"),
            QStringLiteral("Rel. FW 2.13") + QChar(0) + QStringLiteral("junk"),
            QStringLiteral("dBm"),
            QStringLiteral("\t"),
            0,
            false};
}

TEST(TraceTextsTest, TypedAndReportedNumbersShowAsWritten) {
    TestiFileWF f = file();
    // QString's default number format would write 0.00001 as 1e-05. The float fields have a second
    // trap: widened to double, 0.005f is 0.00499999988..., yet the panel must show 0.005.
    f.FreqStart = 0.00001;
    f.FreqStop = 30.1;
    f.Passo = 0.00001f;
    InfoTracciaWFRec s = traccia();
    s.HoldTime = 0.00001f;
    s.FreqTG = 0.00001;
    const auto r = RigheDatiTracciaWF(f, s, QString());
    EXPECT_EQ(r[2].Testo, "Frequency Start: 0.00001 MHz");
    EXPECT_EQ(r[3].Testo, "Frequency Stop: 30.1 MHz");
    EXPECT_EQ(r[4].Testo, "Step: 0.00001 MHz");
    EXPECT_EQ(r[6].Testo, "Hold Time: 0.00001");
    EXPECT_EQ(r[10].Testo, "Frequency 0.00001 MHz");
    const QStringList tempo =
        RigheTabellaTempoWF(testata("T"), {-45}, {"01/02/2024 10:00:00.00"}, {0}, 0.00001f);
    // The frequency is read at index 3, so a shorter table has to end the test here before the
    // list is indexed.
    ASSERT_GE(tempo.size(), 4);
    EXPECT_EQ(tempo[3], "Frequency: 0.00001 MHz");
}

TEST(TraceTextsTest, TimeTableNewestFirstWithTheDetectorChangingMidway) {
    // Levels, times and detectors run in parallel, oldest first, while the table is written from
    // the last entry back to the first.
    const std::vector<float> livelli = {-45, -44, -43, -42};
    const QStringList orari = {"01/02/2024 10:00:00.00", "01/02/2024 10:00:01.00",
                               "01/02/2024 10:00:02.00", "01/02/2024 10:00:03.00"};
    const std::vector<int16_t> detector = {1, 1, 0, 0};
    // The first heading takes the newest trace's detector, code 0 or Peak. Where the code turns to
    // 1, a blank line, a heading with Avg and another blank line come in, without repeating the
    // unit line. Times are padded to 11 characters before the tab and levels to 11 after it.
    const QStringList atteso = {"WF_Time 01/02/2024 ",
                                "Rel. SW 1.0",
                                "Rel. FW 2.13",
                                "Frequency: 10.5 MHz",
                                "",
                                "  Time     \t       Peak",
                                "           \t        dBm",
                                "",
                                "10:00:03.00\t     -42.00",
                                "10:00:02.00\t     -43.00",
                                "",
                                "  Time     \t        Avg",
                                "",
                                "10:00:01.00\t     -44.00",
                                "10:00:00.00\t     -45.00"};
    EXPECT_EQ(RigheTabellaTempoWF(testata("WF_Time"), livelli, orari, detector, 10.5f), atteso);
    // The file: each line ended by CR LF.
    EXPECT_TRUE(BytesTabellaWF({"a", "b"}, false) == QByteArray("a\r\nb\r\n"));
}

TEST(TraceTextsTest, TraceTablesUnreducedAndReduced) {
    // Stored levels are hundredths of a dB, so -5500 prints as -55.00. The frequencies start at 1
    // MHz and grow by 0.025, which puts the fourth point at 1.075, the stop frequency passed
    // below.
    const std::vector<int16_t> una = {-5500, -5400, -5300, -5200};
    const QStringList attesoIntera = {"WF_Trac_4 01/02/2024 10:00:00.00",
                                      "Rel. SW 1.0",
                                      "Rel. FW 2.13",
                                      "",
                                      "Frequency  \t        Rms",
                                      "   MHz     \t        dBm",
                                      "",
                                      "1          \t     -55.00",
                                      "1.025      \t     -54.00",
                                      "1.05       \t     -53.00",
                                      "1.075      \t     -52.00"};
    // The time is passed with blanks around it, and the title line must hold it trimmed, with a
    // single blank after the name.
    EXPECT_EQ(RigheTabellaTracciaWF(testata("WF_Trac_4"), " 01/02/2024 10:00:00.00 ", 2, una, 0, 4,
                                    1.0, 0.025f, 1.075),
              attesoIntera);
    // Reduced: three points a row, 0.1 MHz apart as the step's text reads; row 1 only, up to
    // its empty point.
    const std::vector<int16_t> due = {-6000, -6000, -6000, -3000, -3100, -32000};
    // Row 1 starts at index 1 * 3 = 3, so it reads -3000, -3100 and -32000. The last value marks
    // an empty point and ends the table.
    const QStringList righe =
        RigheTabellaTracciaWF(testata("R"), "t", 0, due, 3, 3, 30.0, 0.1f, 30.2);
    // Seven heading lines and two points; a tenth line would mean that the empty point had been
    // printed.
    ASSERT_EQ(righe.size(), 9);
    EXPECT_EQ(righe[4], "Frequency  \t       Peak");
    EXPECT_EQ(righe[7], "30         \t     -30.00");
    EXPECT_EQ(righe[8], "30.1       \t     -31.00");
}

} // namespace
} // namespace waterfall
