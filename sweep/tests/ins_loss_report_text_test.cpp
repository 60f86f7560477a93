// The insertion-loss report's texts and layout: the cells of a row, the text file byte for byte
// against golden bytes written by hand from the layout, and the window's twip arithmetic.

#include "sweep/insloss/ins_loss_text.h"
#include "sweep/insloss/rep_ins_loss_layout.h"
#include "sweep/tests/test_bytes.h"

#include <gtest/gtest.h>

namespace {

using namespace sweep;

using sweep::testing::N;

InsLossRowRec RigaIL(double f, int16_t l1, int16_t l2) {
    InsLossRowRec r;
    r.FreqMHz = f;
    r.L1.fill(N);
    r.L2.fill(N);
    r.L1[0] = l1;
    r.L2[0] = l2;
    return r;
}

ReportInsLossTXT Report(float offset, const QString& unita) {
    ReportInsLossTXT r;
    r.Titolo = "M1 01/02/2024 10:00:00";
    r.ReleaseSW = "Rel. SW 2.49" + QString(18, QChar(0));
    r.ReleaseFW = "Rel. FW" + QString(23, QChar(0)); // no release after the prefix: left out
    r.Modello = "VR41" + QString(6, QChar(0));
    r.Seriale = "123";
    r.Detector = "Peak";
    r.Unita = unita;
    r.RigheGrid = 3;
    for (const InsLossRowRec& riga : {RigaIL(0.15, -1700, -2000), RigaIL(12.5, -1700, -1450)})
        r.Righe.append(*CelleInsLoss(riga, 0, offset, 30.0f, false));
    return r;
}

const QByteArray Vuoto15 = QByteArray(15, ' ');

TEST(InsLossReportText, FileInDbmByteForByte) {
    const QByteArray atteso =
        "M1 01/02/2024 10:00:00\r\n"
        "Rel. SW 2.49\r\n"
        "VR41   S/N: 123\r\n"
        "Detector: Peak\r\n"
        "\r\r\n" +
        Vuoto15 + "\tFrequency      \tL1             \tL2             \tDelta          \r\n" +
        Vuoto15 +
        "\t[MHz]          \t[dBm]          \t[dBm]          \t[dB]           \r\n"
        "\r\r\n"
        " 1             \t0.15           \t-17.00         \t-20.00         \t3.00           \r\n"
        " 2             \t12.5           \t-17.00         \t-14.50         \t2.50           \r\n";
    EXPECT_EQ(TestoFileInsLoss(Report(0, "[dBm]")), atteso);
}

TEST(InsLossReportText, FileInDbuVByteForByte) {
    // -1700 (-17 dBm) reads 90.00 dBuV; the micro sign is one byte, 0xB5; the Delta stays.
    const QByteArray atteso =
        "M1 01/02/2024 10:00:00\r\n"
        "Rel. SW 2.49\r\n"
        "VR41   S/N: 123\r\n"
        "Detector: Peak\r\n"
        "\r\r\n" +
        Vuoto15 + "\tFrequency      \tL1             \tL2             \tDelta          \r\n" +
        Vuoto15 +
        "\t[MHz]          \t[dB\xB5V]         \t[dB\xB5V]         \t[dB]           \r\n"
        "\r\r\n"
        " 1             \t0.15           \t90.00          \t87.00          \t3.00           \r\n"
        " 2             \t12.5           \t90.00          \t92.50          \t2.50           \r\n";
    EXPECT_EQ(TestoFileInsLoss(Report(-10700, QString::fromUtf8("[dB\u00B5V]"))), atteso);
}

TEST(InsLossReportText, RowsWithoutBothLevelsHaveNoCells) {
    EXPECT_FALSE(CelleInsLoss(RigaIL(1, N, -1000), 0, 0, 30, false));
    EXPECT_FALSE(CelleInsLoss(RigaIL(1, -1000, -1000), 1, 0, 30, false));
    EXPECT_EQ(FormStrInsLosTXT(4, "abcdef"), "abcdef");
}

TEST(InsLossReportLayout, GridRowsButtonsAndWidthAsTable) {
    MisureRepInsLoss m;
    m.GridTop = 1350;
    m.GridWidth = 6050;
    m.LarghezzaColonne = 5700;
    m.LarghezzaBottoni = 5 * 1200;
    m.OKWidth = 1200;
    m.OKHeight = 375;
    m.SaveAsTextLeft = 1350;
    m.AltezzaSchermo = 768 * 15;
    struct Caso {
        const char* nome;
        int righe;
        bool conRighe;
        int altezzaGrid, bottoniTop, altezzaForm, scroll;
    };
    const Caso casi[] = {
        {"no rows: the room of ten rows is not kept", 1, false, 650, 2050, 2950, 0},
        {"three rows keep the room of ten", 4, true, 1570, 5200, 6100, 0},
        {"ten rows grow the grid", 11, true, 3750, 5200, 5950, 0},
        // 11520 - (1350 + 750 + 775) = 8645 at most, then the rows scroll.
        {"forty rows stop at the screen", 41, true, 8645, 10095, 10845, 250},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        m.Righe = c.righe;
        const LayoutRepInsLoss l = DimensionaGridInsLoss(m, c.conRighe, 1200, 1200);
        EXPECT_EQ(l.GridHeight, c.altezzaGrid);
        EXPECT_EQ(l.BottoniTop, c.bottoniTop);
        EXPECT_EQ(l.FormHeight, c.altezzaForm);
        EXPECT_EQ(l.ScrollBar, c.scroll);
        // 5700 + 110 + scroll bar against the buttons' 6600: the grid is centred in them.
        EXPECT_EQ(l.FormWidth, 6600);
        EXPECT_EQ(l.GridLeft, (6600 - 6050) / 2);
        EXPECT_EQ(l.CancelLeft, 6600 - 1200 - 200);
        EXPECT_EQ(l.GridWidth, 5810 + c.scroll);
        EXPECT_EQ(l.SaveAsRTFLeft, 100 + 3 * 1250);
    }
    m.LarghezzaColonne = 7000; // wider than the buttons: the window follows the grid
    m.Righe = 2;
    const LayoutRepInsLoss l = DimensionaGridInsLoss(m, true, 1200, 1200);
    EXPECT_EQ(l.GridLeft, 1350);
    EXPECT_EQ(l.CancelLeft, 6050 - 1200 + 50);
    EXPECT_EQ(l.FrameWidth, 7110 / 2 - 50);
    // The window holds the frames over the new grid's halves, and so the grid.
    EXPECT_EQ(l.FormWidth, 1350 + 3505 + 100 + 3505 + 100);

    // Frames that need more than the grid's halves (the detector options' captions) take it,
    // in a window grown to hold them.
    m.LarghezzaColonne = 3000;
    m.LarghezzaMinimaFrame = 4000;
    const LayoutRepInsLoss stretta = DimensionaGridInsLoss(m, true, 1200, 1200);
    EXPECT_EQ(stretta.FrameWidth, 4000);
    EXPECT_EQ(stretta.ToleranceLeft, stretta.DetectorsLeft + 4100);
    EXPECT_EQ(stretta.FormWidth, stretta.ToleranceLeft + 4000 + 100);
}

} // namespace
