// The capture at a point of the shown sweep: the Analyzer range or the Manual frequency taken
// from the point's scan-table range, on the base receiver (its band 0 up to 30 MHz, the
// extension bands above).

#include "core/globals.h"
#include "graph/capture_at_point.h"
#include "graph/sweep_points.h"
#include "link/rbw_names.h"
#include "settings/controls/lisn_helpers.h"
#include "settings/main_window_state.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Searches the names in order and returns the position of the first match, or -1 when the name is
// not in the table. The scan-table row stores this index instead of the name.
int indiceRBW(const QString& nome) {
    const auto& nomi = rxlink::TabNomiRBW();
    for (size_t i = 0; i < nomi.size(); ++i)
        if (nomi[i] == nome)
            return int(i);
    return -1;
}

// Starts each test from reset globals and ten blanked sweep points, of which a test fills just the
// ones it needs.
class CapturePoint : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::Reset();
        ASSERT_TRUE(dir.isValid());
        core::g::DirBase = dir.path() + "/";
        core::g::PuntiSweep.assign(10, {});
        for (auto& p : core::g::PuntiSweep)
            graph::AzzeraPuntoSweep(p);
        graph::RichiestaSintonia = 0;
        settings::OrigineCattura = settings::OrigineNormale;
    }
    // Writes a point and the scan-table row it refers to. Preselector, preamplifier and
    // attenuation get the different values 1, 2 and 3, so that a capture copying the wrong field
    // is noticed.
    void punto(int i, double mhz, int riga, double stepMHz, const QString& rbw) {
        core::g::PuntiSweep[size_t(i)].FreqMis = mhz;
        core::g::PuntiSweep[size_t(i)].RangeMis = int16_t(riga);
        auto& r = core::g::ScanTabRec.RigheScanTab[size_t(riga)];
        r.FreqStepRiga = stepMHz;
        r.IndiceRBWRiga = int16_t(indiceRBW(rbw));
        r.PreselRiga = 1;
        r.PreampRiga = 2;
        r.MinAttRiga = 3;
    }
    QTemporaryDir dir;
};

TEST_F(CapturePoint, AnalyzerRangeFromTheRowsStepAndBandwidth) {
    struct Caso {
        double mhz;
        double step;
        const char* rbw;
        int16_t richiesta;
        double start, stop, manuale;
    };
    // The width lies half on each side of the point: 200 * 0.04 = 8 MHz gives 146 to 154, and 20 *
    // 0.0001 = 0.002 MHz gives 149.999 to 150.001.
    const Caso casi[] = {
        // 200 x 0.04 MHz about 150 MHz, in an extension band ("0.000").
        {150, 0.04, "120 kHz-C", 1, 146, 154, 0},
        // "200 Hz-C" takes the factor 20.
        {150, 0.0001, "200 Hz-C", 1, 149.999, 150.001, 0},
        // The Manual request sets only the Manual frequency.
        {150.12345, 0.04, "120 kHz-C", 2, 0, 0, 150.123},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.rbw);
        // Zeroed for each case, so an expected 0 shows that the request left that parameter
        // untouched.
        core::g::ParComuniRec.FreqStartAn = 0;
        core::g::ParComuniRec.FreqStopAn = 0;
        core::g::ParComuniRec.FreqMa = 0;
        punto(4, c.mhz, 2, c.step, c.rbw);
        graph::RichiestaSintonia = c.richiesta;
        float i = 4;
        graph::CatturaParManAna(i);
        EXPECT_DOUBLE_EQ(core::g::ParComuniRec.FreqStartAn, c.start);
        EXPECT_DOUBLE_EQ(core::g::ParComuniRec.FreqStopAn, c.stop);
        EXPECT_DOUBLE_EQ(core::g::ParComuniRec.FreqMa, c.manuale);
        // A served request is cleared, so it cannot be taken a second time.
        EXPECT_EQ(graph::RichiestaSintonia, 0);
        EXPECT_EQ(settings::OrigineCattura, settings::OrigineFreqCatturata);
        EXPECT_EQ(settings::TestoBWIFScelto, c.rbw);
        EXPECT_EQ(core::g::ParComuniRec.Preamplificatore, 2);
        EXPECT_EQ(core::g::ParComuniRec.MinAtt, 3);
        EXPECT_EQ(core::g::IdentitaRxRec.Ingresso, 2);
    }
}

TEST_F(CapturePoint, BandEdgeMirrorsTheRangeAboutTheCentre) {
    const settings::LimitiAnRec limiti{10, 100, 10, 100};
    // The centre is 2 MHz above the lower limit, so the upper side is cut to 2 as well: 10 to 14.
    const auto basso = graph::IntervalloInLimiti(12, 8, 16, limiti, "0.000");
    EXPECT_DOUBLE_EQ(basso.start, 10);
    EXPECT_DOUBLE_EQ(basso.stop, 14);
    const auto alto = graph::IntervalloInLimiti(98, 94, 102, limiti, "0.000");
    EXPECT_DOUBLE_EQ(alto.start, 96);
    EXPECT_DOUBLE_EQ(alto.stop, 100);
    // Inside the limits nothing is mirrored; the ends are just rounded to the format, so 46.00049
    // becomes 46.
    const auto dentro = graph::IntervalloInLimiti(50, 46.00049, 54, limiti, "0.000");
    EXPECT_DOUBLE_EQ(dentro.start, 46);
}

TEST_F(CapturePoint, PointsWithoutFrequencyRangeOrIndexChangeNothing) {
    punto(4, 150, 2, 0.04, "120 kHz-C");
    core::g::PuntiSweep[5].FreqMis = 0;
    core::g::PuntiSweep[6].FreqMis = 150;
    graph::RichiestaSintonia = 1;
    // Indexes -1 and 10 lie just outside the ten points, point 5 has no frequency, and point 6 has
    // one but no scan-table range. In all four cases the request stays pending.
    for (float i : {-1.0f, 10.0f, 5.0f, 6.0f}) {
        core::g::ParComuniRec.FreqStartAn = 7;
        float indice = i;
        graph::CatturaParManAna(indice);
        EXPECT_EQ(core::g::ParComuniRec.FreqStartAn, 7) << i;
        EXPECT_EQ(graph::RichiestaSintonia, 1) << i;
    }
}

} // namespace
