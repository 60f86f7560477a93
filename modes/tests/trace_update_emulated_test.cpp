// The trace update on the receiver emulator's Analyzer streams: a base-family sweep after its
// header, and a TQ70's frames, the missing end marker among them. The emulator's peaks land at
// their frequencies and levels.

#include "modes/tests/trace_fixture.h"

#include "link/transport.h"
#include "modes/tq_frames.h"
#include "modes/trace_update.h"
#include "platform/clock.h"
#include "platform/deadline.h"
#include "platform/do_events.h"
#include "platform/testing/test_clock.h"
#include "settings/tests/settings_rxsim_fixture.h"
#include "tools/rxsim/tests/analyzer_reader.h"

#include <QLabel>
#include <QList>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using core::True;
using namespace std::chrono_literals;

class TraceUpdateEmulatedTest : public settings::testing::RxSimTest {
protected:
    void Start(const char* model) {
        ASSERT_NO_FATAL_FAILURE(Avvia(model));
        ASSERT_EQ(sim.send("analyzer pace fast"), "ok analyzer pace fast");
        settings::LoopModoAttivo = True;
        w.setTab(core::mainwin::TabAnalyzer);
        for (int i = 0; i < 4; ++i)
            w.add<QLabel>("LBDelayCR", i)->hide();
        w.add<platform::PictureBox>("MainPict")->SetBackColor(modes::testing::ColoreSfondo);
        graph::ResetAnalyzerState();
        modes::AzzeraStatoTraccia();
        core::g::ScalaGrafRec = {};
        core::g::ScalaAnRec = {};
        // dBm: a redraw of the scale keeps samples as the receiver sends them.
        rxlink::OffsetUnitaRx.OffsetTotale = -107.0f;
        rxlink::AzzeraRingBufferRx();
        rxlink::AzzeraSincSweep();
        modes::ImpostaTracciatoreAn(&tracciatore);
    }

    void TearDown() override {
        platform::testing::testClock().setGrace(platform::testing::TestClock::DefaultGrace);
        modes::ImpostaTracciatoreAn(nullptr);
        RxSimTest::TearDown();
    }

    static void Invia(const char* comando) {
        QString testo = QString::fromLatin1(comando);
        rxlink::ScriviComandoRx(testo);
    }

    /// The bytes received until `fine` holds, or 20 s pass (a guard for a loaded machine: an
    /// answering emulator never reaches it).
    static QByteArray RiceviFinche(const std::function<bool(const QByteArray&)>& fine) {
        QByteArray ricevuti;
        const platform::Deadline scadenza(20000ms);
        while (!fine(ricevuti) && !scadenza.expired()) {
            platform::DoEvents();
            const int32_t n = rxlink::ByteDisponibiliRx();
            if (n > 0)
                ricevuti += rxlink::LeggiByteRx(n);
            else
                platform::PollPause();
        }
        return ricevuti;
    }

    /// The trace as the loop sizes it for `punti` points from `startMHz` every `stepMHz`.
    static void Traccia(int32_t punti, double startMHz, double stepMHz) {
        graph::StepHdrAn = stepMHz;
        graph::FreqStartHdrAn = static_cast<float>(startMHz);
        graph::FreqStopHdrAn = static_cast<float>(startMHz + (punti - 1) * stepMHz);
        core::g::ScalaAnRec.FreqStartGraf = startMHz;
        core::g::ScalaAnRec.FreqStopGraf = graph::FreqStopHdrAn;
        core::g::ParComuniRec.FreqStartAn = startMHz;
        core::g::ParComuniRec.FreqStopAn = graph::FreqStopHdrAn;
        ASSERT_TRUE(graph::RidimensionaTracceAnalyzer(core::g::TracceAnalyzer, punti));
    }

    /// The level stored at the point nearest `mhz`.
    static int16_t LivelloA(double mhz) {
        const auto k = std::lround((mhz - core::g::ScalaAnRec.FreqStartGraf) / graph::StepHdrAn);
        return core::g::TracceAnalyzer.TracciaAn[static_cast<size_t>(k)];
    }

    modes::testing::TracciatoreRegistrato tracciatore;
};

TEST_F(TraceUpdateEmulatedTest, ABaseFamilySweepShowsTheEmulatorsPeaks) {
    Start("VR41");
    Invia("#SAGO*");
    const QByteArray inizio = RiceviFinche([](const QByteArray& b) { return b.size() >= 48; });
    ASSERT_GE(inizio.size(), 48);
    const rxsim::testing::SweepHeader header = rxsim::testing::readSweepHeader(inizio);
    ASSERT_EQ(header.marker, QByteArray("AGO=OK\r\n"));
    const auto punti = static_cast<int32_t>(header.points());
    ASSERT_GT(punti, 1000);
    ASSERT_NO_FATAL_FAILURE(Traccia(punti, header.startHz / 1e6, header.stepHz / 1e6));
    // The header reader leaves the first level at the buffer's start.
    rxlink::AccodaBufferCircolare(inizio.mid(48), 0);

    int32_t n = punti;
    ASSERT_EQ(modes::UpDateSweep(n), punti);
    EXPECT_EQ(LivelloA(1.0), -4500);
    EXPECT_EQ(LivelloA(10.0), -2000);
    EXPECT_EQ(LivelloA(27.12), -4000);
    EXPECT_EQ(LivelloA(20.0), -9000) << "the noise floor";
    EXPECT_EQ(tracciatore.InColore(modes::testing::ColoreTraccia()).size(),
              static_cast<size_t>(punti - 1));
}

TEST_F(TraceUpdateEmulatedTest, TQ70FramesAreTakenNewestFirstAndAMissingEndIsNoted) {
    Start("TQ70");
    core::g::IdentitaRxRec.ModelloTQ70 = True;
    core::g::IdentitaRxRec.VarianteF = True;
    modes::testing::BandaTQ70();
    // 100 kHz: a step of 25 kHz, 1195 points: the compressed display path.
    Invia("#SAFD 0.15e6;30e6;P;0.001;6;0;OFF;OFF;OFF*");
    ASSERT_TRUE(RiceviFinche([](const QByteArray& b) { return b.contains('\n'); }).contains("OK"));
    Invia("#SANR*");
    const QByteArray avvio = RiceviFinche([](const QByteArray& b) { return b.count('\n') >= 2; });
    const qsizetype fineAnh = avvio.indexOf('\n', avvio.indexOf("#TQ&ANH")) + 1;
    ASSERT_GT(fineAnh, 0);
    const QList<QByteArray> campi =
        avvio.mid(avvio.indexOf("#TQ&ANH") + 8, fineAnh - avvio.indexOf("#TQ&ANH") - 10).split(';');
    const int32_t punti = campi.last().trimmed().toInt();
    ASSERT_EQ(punti, 1195);
    ASSERT_NO_FATAL_FAILURE(Traccia(punti, campi[0].toDouble() / 1e6, campi[2].toDouble() / 1e6));
    settings::PuntiStreamTQ = punti;
    rxlink::AccodaBufferCircolare(avvio.mid(fineAnh), 0);

    const auto passata = [&] {
        rxlink::SincSweep.ValoreHeader = -1;
        const int32_t testa = modes::LeggiAnalyzerTQ();
        if (testa != punti)
            return testa;
        int32_t n = punti;
        return modes::UpDateSweep(n);
    };
    ASSERT_EQ(passata(), punti);
    EXPECT_EQ(LivelloA(10.0), -2000);
    EXPECT_EQ(LivelloA(1.0), -4500);
    EXPECT_EQ(settings::BatteriaStreamTQ70, "7.4");
    EXPECT_GT(graph::StepDisplayAn, 0) << "compressed";
    const size_t segmenti = tracciatore.InColore(modes::testing::ColoreTraccia()).size();
    EXPECT_GE(segmenti, size_t{990});
    EXPECT_LE(segmenti, size_t{1001});
    QWidget* fineMancante = w.window.findChildren<QLabel*>("LBDelayCR").at(1);
    EXPECT_TRUE(fineMancante->isHidden());

    // Frames without their end marker: noted; once whole frames come again, they are read
    // normally. A pass can tell a missing end only when the next frame's start is already in;
    // on a loaded machine the emulator's frames come late, so every frame is spoiled until a
    // pass tells it.
    ASSERT_EQ(sim.send("analyzer pace line"), "ok analyzer pace line");
    platform::testing::testClock().setGrace(10s);
    ASSERT_EQ(sim.send("stream noend times 1000"), "ok stream noend times 1000");
    bool notato = false;
    for (int k = 0; k < 60 && !notato; ++k) {
        ASSERT_EQ(passata(), punti);
        notato = !fineMancante->isHidden();
    }
    ASSERT_TRUE(notato);
    EXPECT_EQ(fineMancante->property("Caption").toString(),
              QStringLiteral("Data_End 0xFD3F") + QChar(13) + QStringLiteral("Not Found"));
    ASSERT_EQ(sim.send("stream none"), "ok stream none");
    // Frames spoiled before the fault ended may still come first.
    for (int k = 0; k < 60 && !fineMancante->isHidden(); ++k)
        ASSERT_EQ(passata(), punti);
    EXPECT_EQ(LivelloA(10.0), -2000);
    EXPECT_TRUE(fineMancante->isHidden());
    Invia("#&SAO*");
}

} // namespace
