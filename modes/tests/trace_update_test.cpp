// Recorded Analyzer streams through the trace update: the exact levels of a base-family sweep
// in dBm and dBµV with a correction factor, max hold over two sweeps, the exits of a pass, and
// newer receivers' frames with the compressed display path and a missing end marker.

#include "graph/analyzer_entry_calls.h"
#include "modes/tests/trace_fixture.h"

#include "modes/sample_levels.h"
#include "modes/tq_frames.h"
#include "modes/trace_update.h"
#include "platform/testing/test_clock.h"
#include "tables/lim_fac_rec.h"

#include <QChar>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using core::True;
using graph::NoLevel;
using modes::testing::Campioni;
using modes::testing::ColoreMaxHold;
using modes::testing::ColoreSfondo;
using modes::testing::ColoreTraccia;
using modes::testing::FrameTQBytes;
using modes::testing::SegmentoRec;
using modes::testing::SpettroConPicco;

// Samples 0 to 100 from 100 MHz in 1-MHz steps put index 50 at 150 MHz. Levels are hundredths of a
// dB, so the background is -100 dBm and the peak -30 dBm.
constexpr int32_t N = 101;
constexpr int16_t Fondo = -10000;
constexpr int16_t Picco = -3000;

// Runs base-family sweeps through UpDateSweep on recorded bytes. PreparaSweep sets the frequencies
// and comes before Sweep, which only replaces the buffered samples; results are then read from the
// shared globals.
class TraceUpdateTest : public modes::testing::TraceTest {
protected:
    /// One base-family sweep of `livelli` from 100 MHz in 1-MHz steps.
    int32_t Sweep(const std::vector<int16_t>& livelli) {
        rxlink::AzzeraRingBufferRx();
        link.feed(Campioni(livelli));
        int32_t punti = static_cast<int32_t>(livelli.size());
        return modes::UpDateSweep(punti);
    }

    static const graph::TracceAnalyzerRec& Tracce() { return core::g::TracceAnalyzer; }

    /// A flat correction of `centesimi` over 1 MHz to 1 GHz as factor 0, switched on.
    static void FattoreCostante(int16_t centesimi) {
        // The table entry at index 3 is the one FattoreOn[0] switches on. Equal levels at both
        // ends make the correction the same at each frequency between them, so one expected value
        // fits the whole sweep.
        tables::LimFacRec& fattore = core::g::LimFacTab[3];
        fattore.Freq[0] = 1e6f;
        fattore.Freq[1] = 1e9f;
        fattore.Liv[0] = centesimi;
        fattore.Liv[1] = centesimi;
        fattore.Lineare = 1;
        core::g::ParComuniRec.FattoreOn[0] = 1;
    }
};

TEST_F(TraceUpdateTest, APeakLandsAtItsFrequencyAndLevelInEachUnitWithItsFactor) {
    // 0xF0 0xD8 is -100.00 dBm; dBµV takes the sample offset of -107 dB.
    ASSERT_EQ(Campioni({Fondo}), QByteArray("\xF0\xD8", 2));
    // The offset is subtracted from the sample and the factor added: -10000 + 10700 = 700, and 250
    // more gives 950. The peak goes the same way from -3000 to 7700 and 7950.
    struct Case {
        const char* what;
        float offsetCampioni;
        int16_t fattore;
        int16_t fondo;
        int16_t picco;
    } cases[] = {
        {"dBm", 0, 0, -10000, -3000},
        {"dBuV", -10700, 0, 700, 7700},
        {"dBuV with a 2.5 dB factor", -10700, 250, 950, 7950},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PreparaSweep(N, 100.0, 1.0);
        core::g::ScalaGrafRec.OffsetCampioni = c.offsetCampioni;
        core::g::ParComuniRec.FattoreOn = {};
        if (c.fattore != 0)
            FattoreCostante(c.fattore);
        tracciatore.segmenti.clear();

        ASSERT_EQ(Sweep(SpettroConPicco(N, Fondo, 50, Picco)), N);

        const auto& t = Tracce();
        EXPECT_EQ(t.TracciaAn[0], c.fondo) << "the first sample has its factor too";
        EXPECT_EQ(t.TracciaAn[49], c.fondo);
        EXPECT_EQ(t.TracciaAn[50], c.picco);
        EXPECT_EQ(t.TracciaAn[N - 1], c.fondo);
        EXPECT_EQ(t.TracciaAn[N], NoLevel) << "nothing beyond the sweep";
        EXPECT_DOUBLE_EQ(t.PuntiTracciaAn[50].FreqPunto, 150.0);
        EXPECT_EQ(t.PuntiTracciaAn[50].LivComp, c.picco);
        // The trace is drawn up to the peak at 150 MHz and down from it.
        const std::vector<SegmentoRec> traccia = tracciatore.InColore(ColoreTraccia());
        EXPECT_EQ(traccia.size(), size_t{N - 1}) << "one segment per sample after the first";
        const auto salita = std::find_if(traccia.begin(), traccia.end(), [&](const SegmentoRec& s) {
            return s.F2 == 150.0 && s.L2 == c.picco;
        });
        EXPECT_NE(salita, traccia.end());
    }
}

TEST_F(TraceUpdateTest, MaxHoldKeepsTheHighestLevelOfTwoSweepsAndBothReadoutsAgree) {
    core::g::ParComuniRec.MaxHoldAn = 1;
    PreparaSweep(N, 100.0, 1.0);
    modes::InizioTracceAn = True;
    const std::vector<int16_t> primo = SpettroConPicco(N, Fondo, 50, Picco);
    // The second background is 10 dB higher and its peak lies elsewhere, so each outcome shows:
    // index 50 keeps -3000 from the first sweep, index 70 takes -4000 from the second, and index
    // 10 rises from -10000 to -9000.
    std::vector<int16_t> secondo = SpettroConPicco(N, -9000, 70, -4000);
    ASSERT_EQ(Sweep(primo), N);
    const auto& t = Tracce();
    for (int k = 0; k < N; ++k)
        ASSERT_EQ(t.TracciaMaxHoldAn[k], primo[k]) << "the first sweep is the max hold, at " << k;

    tracciatore.segmenti.clear();
    ASSERT_EQ(Sweep(secondo), N);
    EXPECT_EQ(t.TracciaAn[50], -9000);
    EXPECT_EQ(t.TracciaMaxHoldAn[50], Picco) << "the first sweep's peak is held";
    EXPECT_EQ(t.TracciaMaxHoldAn[70], -4000) << "the second sweep's peak is taken";
    EXPECT_EQ(t.TracciaMaxHoldAn[10], -9000);
    for (int k = 1; k < N - 1; ++k)
        EXPECT_EQ(t.PuntiTracciaAn[k].LivMaxHold, t.PuntiTracciaAn[k].LivMaxHoldComp)
            << "the sample and display max hold agree at " << k;
    const std::vector<SegmentoRec> mh = tracciatore.InColore(ColoreMaxHold);
    EXPECT_EQ(mh.size(), size_t{N - 1});
    EXPECT_TRUE(std::any_of(mh.begin(), mh.end(),
                            [](const SegmentoRec& s) { return s.F2 == 150.0 && s.L2 == Picco; }));
}

TEST_F(TraceUpdateTest, AReinitialisationRequestEndsThePassWithoutStoringOrHoldingMore) {
    core::g::ParComuniRec.MaxHoldAn = 1;
    PreparaSweep(N, 100.0, 1.0);
    modes::InizioTracceAn = True;
    // The request is raised from the drawing itself, at the segment that reaches 120 MHz. That is
    // sample 20, the 21st received, so the limit of 22 below leaves room for one more sample
    // before the pass ends.
    tracciatore.dopo = [](const SegmentoRec& s) {
        if (s.Colore == ColoreTraccia() && s.F2 >= 120.0)
            shell::RiavvioAnDaResize = True;
    };
    EXPECT_EQ(Sweep(SpettroConPicco(N, Fondo, 50, Picco)), -1);
    const int32_t ricevuti = graph::PuntiRicevutiAn;
    EXPECT_LE(ricevuti, 22);
    const auto& t = Tracce();
    // From the first sample not received on, both arrays must still hold their empty value; a pass
    // that filled the rest with its last sample would show here.
    for (int k = ricevuti; k < N; ++k) {
        EXPECT_EQ(t.TracciaAn[k], NoLevel) << "no repeated sample stored at " << k;
        EXPECT_EQ(t.TracciaMaxHoldAn[k], NoLevel) << "max hold not fed at " << k;
    }
    // FineSweepLivelli stores the bandwidth name, so an empty name shows that it was not reached.
    EXPECT_TRUE(graph::NomeRBWAn.isEmpty()) << "the end-of-sweep rules did not run";
    EXPECT_EQ(modes::InizioTracceAn, True);
}

TEST_F(TraceUpdateTest, AShortSweepReturnsItsPointsOnceTheReceiverFallsSilent) {
    PreparaSweep(N, 100.0, 1.0);
    const std::vector<int16_t> tutti = SpettroConPicco(N, Fondo, 50, Picco);
    const std::vector<int16_t> primi(tutti.begin(), tutti.begin() + 40);
    rxlink::AzzeraRingBufferRx();
    link.feed(Campioni(primi));
    // Announces 101 points while only 40 are buffered, so the pass has to end by the silence
    // time-out and not by its count.
    int32_t punti = N;
    const platform::testing::ClockWatch watch;
    EXPECT_EQ(modes::UpDateSweep(punti), 40);
    EXPECT_GE(watch.elapsedMs(), 1000) << "a hold time and a second of silence";
    EXPECT_EQ(punti, N) << "the announced count is left as it was";
    EXPECT_EQ(graph::PuntiRicevutiAn, 40) << "the count the held markers are placed by";
}

// FineSweepLivelli clears InizioTracceAn only when the bandwidth equals the name kept from the
// previous sweep, and then keeps the new one. The first call finds no equal name; the second
// would, but AzzeraTestoBWIFAn empties the kept name in between, so only the third call clears the
// flag.
TEST_F(TraceUpdateTest, TheAnalyzerEntryForgetsTheBandwidthOfTheLastSweep) {
    graph::StepDisplayAn = 0.5;
    auto& tracce = core::g::TracceAnalyzer;
    modes::InizioTracceAn = True;
    modes::FineSweepLivelli(tracce, "9 kHz");
    EXPECT_EQ(modes::InizioTracceAn, True) << "a bandwidth the last sweep did not have";
    EXPECT_EQ(graph::NomeRBWAn, "9 kHz");

    graph::AzzeraTestoBWIFAn();
    modes::FineSweepLivelli(tracce, "9 kHz");
    EXPECT_EQ(modes::InizioTracceAn, True) << "after the entry no sweep had a bandwidth yet";
    modes::FineSweepLivelli(tracce, "9 kHz");
    EXPECT_EQ(modes::InizioTracceAn, core::False) << "the second sweep at the same bandwidth";
}

TEST_F(TraceUpdateTest, EachRequestEndsThePassWithItsResult) {
    struct Case {
        const char* what;
        std::function<void()> richiesta;
        int32_t esito;
    } cases[] = {
        {"mode left", [] { settings::LoopModoAttivo = core::False; }, 0},
        {"abort", [] { core::g::AbortRx = True; }, -1},
        {"settings changed", [] { settings::RidisegnaAn = True; }, -1},
        {"restart asked by the range rules", [] { settings::RichiestaRiavvioAn = 1; }, -2},
        {"menu hold", [] { shell::HoldDaMenuAn = 1; }, -1},
    };
    for (const Case& c : cases) {
        // The fixture is set up again for each case, since a request flag left from the one before
        // would end the pass with the wrong result.
        SetUp();
        PreparaSweep(N, 100.0, 1.0);
        // Raised before the sweep, so the pass must end ahead of its first sample although all 101
        // are buffered.
        c.richiesta();
        EXPECT_EQ(Sweep(SpettroConPicco(N, Fondo, 50, Picco)), c.esito) << c.what;
        EXPECT_EQ(graph::PuntiRicevutiAn, 0) << c.what;
    }
}

// Feeds streams of the newer receivers. A pass takes two calls in a fixed order: LeggiAnalyzerTQ
// finds the frame and leaves the read index on its first level, then UpDateSweep reads the levels.
class TQStreamTest : public modes::testing::TraceTest {
protected:
    void SetUp() override {
        TraceTest::SetUp();
        ConnettiTQ70();
    }

    /// One pass of the loop on a newer receiver: the frame head, then its levels.
    int32_t Passata(int32_t punti) {
        settings::PuntiStreamTQ = punti;
        // A value other than the start marker makes LeggiAnalyzerTQ search the ring; with the
        // marker left from the last pass it would reuse the old frame position.
        rxlink::SincSweep.ValoreHeader = -1;
        const int32_t testa = modes::LeggiAnalyzerTQ();
        if (testa != punti)
            return testa;
        return modes::UpDateSweep(punti);
    }

    QWidget* Etichetta(int i) const { return window->findChildren<QWidget*>("LBDelayCR").at(i); }
};

TEST_F(TQStreamTest, AWideSweepIsDrawnAsAboutAThousandDisplayPointsWithItsPeakKept) {
    constexpr int32_t M = 5000;
    PreparaSweep(M, 0.15, 0.006);
    const std::vector<int16_t> livelli = SpettroConPicco(M, Fondo, 2500, Picco);
    // Leading garbage, the frame, and the start of the next one keep the reader's margin.
    link.feed(QByteArray("\x00\xFE\x01", 3) + FrameTQBytes(-20, 1234, livelli) +
              QByteArray(40, '\x55'));

    ASSERT_EQ(Passata(M), M);
    // The head carries -20; the sign is dropped and the value turned into hundredths, 2000. The
    // battery value 1234 is divided by 100 for its text.
    EXPECT_EQ(graph::AttHdrAn, 2000);
    EXPECT_EQ(settings::BatteriaStreamTQ70, "12.34");
    EXPECT_DOUBLE_EQ(graph::StepDisplayAn, 5 * 0.006);
    const auto& t = core::g::TracceAnalyzer;
    EXPECT_EQ(t.TracciaAn[0], Fondo);
    EXPECT_EQ(t.TracciaAn[2500], Picco);
    EXPECT_EQ(t.TracciaAn[M - 1], Fondo);
    const std::vector<SegmentoRec> traccia = tracciatore.InColore(ColoreTraccia());
    // The 5000 samples are gathered five to a display cell of 0.03 MHz, which gives about 1000
    // segments; the bounds leave room for the rounding of the cell limits.
    EXPECT_GE(traccia.size(), size_t{990});
    EXPECT_LE(traccia.size(), size_t{1001});
    const auto picco =
        std::find_if(t.PuntiTracciaAn.begin(), t.PuntiTracciaAn.end(),
                     [](const graph::PuntoTracciaAnRec& p) { return p.LivComp == Picco; });
    ASSERT_NE(picco, t.PuntiTracciaAn.end());
    // The peak keeps the frequency of its own sample, not that of the start of its cell.
    EXPECT_NEAR(picco->FreqPunto, modes::FreqCampioneAn(2500), 1e-9);
    EXPECT_TRUE(std::any_of(traccia.begin(), traccia.end(), [](const SegmentoRec& s) {
        return s.L2 == Picco;
    })) << "the peak is drawn";
    EXPECT_TRUE(Etichetta(1)->isHidden()) << "the end marker was where the count says";
}

TEST_F(TQStreamTest, AFrameWithoutItsEndIsNotedAndTheNextCompleteFrameIsShownNormally) {
    constexpr int32_t M = 100;
    PreparaSweep(M, 0.15, 0.3);
    // The last argument leaves out the end marker. The levels themselves are complete, so the pass
    // still returns all 100 points.
    link.feed(FrameTQBytes(10, 1200, SpettroConPicco(M, Fondo, 20, Picco), false) +
              QByteArray(40, '\x55'));
    ASSERT_EQ(Passata(M), M);
    EXPECT_FALSE(Etichetta(1)->isHidden());
    EXPECT_EQ(Etichetta(1)->property("Caption").toString(),
              QStringLiteral("Data_End 0xFD3F") + QChar(13) + QStringLiteral("Not Found"));

    link.feed(FrameTQBytes(10, 1200, SpettroConPicco(M, -9000, 60, -2000)) +
              QByteArray(40, '\x55'));
    ASSERT_EQ(Passata(M), M);
    const auto& t = core::g::TracceAnalyzer;
    EXPECT_EQ(t.TracciaAn[20], -9000);
    EXPECT_EQ(t.TracciaAn[60], -2000);
    EXPECT_EQ(t.TracciaAn[M - 1], -9000);
    EXPECT_TRUE(Etichetta(1)->isHidden());
}

TEST_F(TQStreamTest, AFrameHeadWithAnImplausibleAttenuationIsNotTaken) {
    constexpr int32_t M = 50;
    PreparaSweep(M, 0.15, 0.3);
    // The attenuator steps by 5 dB: 13 dB is no setting the receiver can have.
    link.feed(FrameTQBytes(13, 1200, SpettroConPicco(M, Fondo, 5, Picco)) + QByteArray(40, '\x55'));
    // Passata hands back the -1 of the head without calling UpDateSweep, so the trace stays empty.
    EXPECT_EQ(Passata(M), -1);
    EXPECT_EQ(core::g::TracceAnalyzer.TracciaAn[5], graph::NoLevel) << "no level was stored";
}

TEST_F(TQStreamTest, TwoBufferedFramesGiveTheNewest) {
    constexpr int32_t M = 50;
    PreparaSweep(M, 0.15, 0.3);
    // The frames differ in attenuation, background and peak position, so the checks below can only
    // hold for the second: index 5 is the first frame's peak but plain background, -8000, in the
    // second.
    link.feed(FrameTQBytes(10, 1200, SpettroConPicco(M, Fondo, 5, Picco)) +
              FrameTQBytes(25, 1100, SpettroConPicco(M, -8000, 30, -1000)) +
              QByteArray(40, '\x55'));
    ASSERT_EQ(Passata(M), M);
    EXPECT_EQ(graph::AttHdrAn, 2500);
    EXPECT_EQ(core::g::TracceAnalyzer.TracciaAn[5], -8000);
    EXPECT_EQ(core::g::TracceAnalyzer.TracciaAn[30], -1000);
}

} // namespace
