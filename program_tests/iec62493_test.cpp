// The IEC 62493 Annex E figure as an operator gets it: a scan table of the annex's two rows,
// Execute, then Tools > Test IEC 62493 on the stored measure. The figure F the test expects is
// summed here from the emulator's spectrum model, with the annex's constants: on the 220 Hz
// and 10 kHz grids that these rows measure point for point, every point counts but the last of
// each row, and the 10 MHz point closes the sum.

#include "program_tests/bench_records.h"
#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"
#include "tools/rxsim/spectrum.h"

#include <cmath>

namespace program_tests {
namespace {

/// One row as the emulator sweeps it: the grid in Hz and the IF filter of its bandwidth code
/// (7: 200 Hz, 6: 9 kHz).
struct RigaIEC {
    rxsim::SweepGrid grid;
    double bandwidthHz;
};
const RigaIEC BandaA{{20000, 220, 591}, 200};
const RigaIEC BandaB{{150000, 10000, 986}, 9000};

/// J_Cap / J_Lim of a level in hundredths of dBm at f MHz.
double Rapporto(int centiDbm, double freqMHz) {
    const double dbuv = (centiDbm + 10700) / 100.0;
    const double volt = std::pow(10.0, dbuv / 20) * 1e-6;
    const double z = 50 / std::sqrt(1 + std::pow(12.56636 * freqMHz, 2));
    const double area = 0.11 * 0.11 * 3.14159 / 4;
    return volt / (area * z) / (1e-3 * (freqMHz * 1e6 / 500));
}

/// F, rounded to 3 decimals, from the emulator's spectrum with its noise floor at `floorDbm`.
float AttesoF(double floorDbm) {
    rxsim::Spectrum spettro;
    spettro.setFloorDbm(floorDbm);
    double totale = 0;
    for (const RigaIEC& riga : {BandaA, BandaB})
        for (long long i = 0; i + 1 < riga.grid.points; ++i)
            totale += Rapporto(spettro.levelCentiDbm(riga.grid, riga.bandwidthHz, i),
                               riga.grid.frequencyHz(i) / 1e6);
    return float(std::nearbyint(totale * 1000) / 1000);
}

struct Caso {
    const char* nome;
    double floorDbm;
    const char* limite;
    const char* esito;
};
void PrintTo(const Caso& caso, std::ostream* os) {
    *os << caso.nome;
}

class Iec62493Test : public ProgramTest, public testing::WithParamInterface<Caso> {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        writeFile(QStringLiteral("Panels/Untitled.EPN"), BenchOptions().bytes());
        RecordBytes panel = BenchPanel();
        panel.i16(eam::TriggerSweep, 0);
        writeFile(QStringLiteral("Panels/Untitled.EAM"), panel.bytes());
        // Row 0: 20 to 150 kHz by 220 Hz, 200 Hz-C, Peak and Avg. Row 1: 0.15 to 10 MHz by
        // 10 kHz, 9 kHz-C, Peak.
        RecordBytes table = BenchScanTable(false);
        table.f64(est::Row(0, est::FreqStartRiga), 0.02);
        table.f64(est::Row(0, est::FreqStopRiga), 0.15);
        table.f64(est::Row(0, est::FreqStepRiga), 0.00022);
        table.i16(est::Row(0, est::IndiceRBWRiga), 3);
        table.f64(est::Row(1, est::FreqStartRiga), 0.15);
        table.f64(est::Row(1, est::FreqStopRiga), 10);
        table.f64(est::Row(1, est::FreqStepRiga), 0.01);
        writeFile(QStringLiteral("Panels/Bench.EST"), table.bytes());
        startReceiver(QStringLiteral("VR41"),
                      {QStringLiteral("sweep stream on"), QStringLiteral("analyzer pace fast"),
                       QStringLiteral("analyzer floor ") + QString::number(GetParam().floorDbm)});
        startProgram();
    }

    /// The measure's header and its two ranges' levels.
    QList<QByteArray> measureFiles() const {
        QList<QByteArray> files;
        for (const char* name : {"Bench.ZEH", "Bench.RS0", "Bench.RS1"})
            files.append(readFile(QStringLiteral("Sweep/Bench/") + name));
        return files;
    }
};

TEST_P(Iec62493Test, TheMeasuresFigureIsTheSumOfItsRatiosWithItsVerdict) {
    const float atteso = AttesoF(GetParam().floorDbm);
    openTab(Sweep);
    ask(QStringLiteral("click MainForm/CMBExecuteSweep"));
    // Both steps are the annex's grid steps, wider than their rows' bandwidths.
    ASSERT_EQ(waitForBox(), "   *** Step Error ***\n        Too big step with this RBW\n"
                            "        Proceed anyway?");
    answerBox(QStringLiteral("Yes"));
    ASSERT_NO_FATAL_FAILURE(waitForRunEnd());

    // start;stop;step (Hz);detectors;hold (ms);IF code (200 Hz-C: 7, 9 kHz-C: 6);minimum
    // attenuation (dB);preamplifier;preselector;peak-scan hold.
    EXPECT_EQ(WithHead(commands(), "#SSFD"),
              (QList<QByteArray>{"#SSFD 20000;150000;220;PA;10;7;10;OFF;ON;0*",
                                 "#SSFD 150000;10000000;10000;P;100;6;0;OFF;OFF;0*"}));
    const QList<QByteArray> misura = measureFiles();
    ASSERT_EQ(misura[0].size(), est::Size + eam::Size);
    EXPECT_EQ(RecordBytes(misura[0]).f32At(est::Size + eam::FattoreIEC62493), atteso);
    EXPECT_EQ(misura[1].size(), BandaA.grid.points * LevelRecordSize);
    EXPECT_EQ(misura[2].size(), BandaB.grid.points * LevelRecordSize);

    ask(QStringLiteral("menu MNUIEC"));
    ASSERT_TRUE(WaitUntil([&] {
        return ask(QStringLiteral("shown FrmMSGBOXIEC/LbValIEC")) == "1";
    })) << "no IEC 62493 box";
    const QString valore = text(QStringLiteral("FrmMSGBOXIEC/LbValIEC"));
    ASSERT_TRUE(valore.startsWith(QStringLiteral(" = "))) << valore.toStdString();
    EXPECT_EQ(valore.mid(3).toFloat(), atteso) << valore.toStdString();
    EXPECT_EQ(ask(QStringLiteral("caption FrmMSGBOXIEC/LbLimIEC")), GetParam().limite);
    EXPECT_EQ(ask(QStringLiteral("caption FrmMSGBOXIEC/LbIECPF")), GetParam().esito);
    ask(QStringLiteral("click FrmMSGBOXIEC/CMBOK"));
    ASSERT_TRUE(
        WaitUntil([&] { return ask(QStringLiteral("shown FrmMSGBOXIEC/LbValIEC")) == "0"; }));
    exitProgram();

    // Showing the figure loaded the measure and wrote none of it.
    const QList<QByteArray> dopo = measureFiles();
    for (qsizetype i = 0; i < misura.size(); ++i)
        EXPECT_TRUE(SameBytes(misura[i], dopo[i])) << i;
}

// The emulator's floor of -90 dBm with its 1 and 10 MHz carriers sums to about 0.26; 15 dB more
// floor to about 1.1.
INSTANTIATE_TEST_SUITE_P(Floors, Iec62493Test,
                         testing::Values(Caso{"Pass", -90, "F <= 0.85", "Pass"},
                                         Caso{"Fail", -75, "F > 0.85", "Fail"}),
                         [](const testing::TestParamInfo<Caso>& info) { return info.param.nome; });

} // namespace
} // namespace program_tests
