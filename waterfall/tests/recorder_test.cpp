// The recorder's step on its own, over the emulator's link: what a pass sends and writes at
// each stage, a refused trace, the trace limit, the size guard, and a record that cannot be
// written whole, which the header never counts.

#include "core/globals.h"
#include "graph/analyzer_state.h"
#include "graph/analyzer_traces.h"
#include "link/testing/rxsim_link.h"
#include "link/transport.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/program_ended.h"
#include "shell/mode_calls.h"
#include "tools/rxsim/testing/rxsim_process.h"
#include "waterfall/loaded_file.h"
#include "waterfall/recorder.h"
#include "waterfall/wfa_writer.h"
#include "waterfall/window/frm_waterfall.h"
#include "waterfall/window/window_life.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace waterfall {
namespace {

using core::False;
using core::True;
using platform::MsgResult;
using platform::testing::fakeDialogs;

constexpr int Punti = 41;
constexpr int64_t S = 2 * Punti + 620;

class RecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        rxlink::testing::PreparaLinkReale(dir.path());
        core::g::DirBase = dir.path() + "/";
        core::g::NomeFileEPN = "Untitled.EPN";
        ASSERT_TRUE(sim.start("VR41")) << sim.errorString().toStdString();
        rxlink::testing::CollegaRxSimSuCOM1(sim);
        ASSERT_TRUE(rxlink::ApriPortaRx(false));
        core::ParComuniRec& par = core::g::ParComuniRec;
        par.FreqStartAn = 1;
        par.FreqStopAn = 2;
        par.IndiceBWIF = 0;
        graph::StepHdrAn = 0.025;
        // As the Tools menu leaves them: the recording is the measure shown.
        core::g::ParStandRec.NomeMisuraWF = "Unit";
        core::g::ParStandRec.NomeWFAperto = "Unit";
        PercorsoMisuraWF = PercorsoFileWF("Unit");
        traccia(-5000);
        AvviaRegistrazioneWF();
    }

    void TearDown() override {
        ChiudiFrmWaterfall();
        FlagRegistraWF = False;
        shell::RegistrazioneWFAttiva = False;
        LunghezzaFileWF = LunghezzaFileReale;
        rxlink::ChiudiPortaRx();
        sim.stop();
    }

    /// The Analyzer's trace: 41 levels, `livello` on the first.
    static void traccia(int16_t livello) {
        std::vector<int16_t>& t = core::g::TracceAnalyzer.TracciaAn;
        t.assign(Punti + 10, PuntoVuotoWF);
        for (int j = 0; j < Punti; ++j)
            t[size_t(j)] = int16_t(livello - j);
    }

    /// The sweeps asked for, once `attese` of them have reached the emulator: a request goes out
    /// with no reply awaited, and a loaded machine may let the emulator log it late. One more
    /// coming meanwhile would be a request too many.
    qsizetype richieste(qsizetype attese = 0) const {
        const auto conta = [this] { return sim.receivedCommands().count("#SAGO*"); };
        QDeadlineTimer limite(5000);
        while (conta() < attese && !limite.hasExpired())
            QThread::msleep(5);
        sim.waitForCommands(sim.receivedCommands().size() + 1, 100);
        return conta();
    }

    QByteArray file() const {
        QFile f(PercorsoRegistrazioneWF());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    int32_t tracce() const {
        const QByteArray b = file();
        return b.size() >= 8 ? qFromLittleEndian<int32_t>(b.constData() + 4) : -1;
    }

    /// Passes until `n` traces are written.
    void registra(int16_t& stato, int32_t& conteggio, int32_t n) {
        while (conteggio < n)
            ASSERT_FALSE(EseguiWFAnalyzer(stato, conteggio));
    }

    QTemporaryDir dir;
    rxsim::testing::RxSimProcess sim;
};

TEST_F(RecorderTest, EachPassAsksForOneSweepAndWritesTheTraceBehindIt) {
    int16_t stato = FaseIniziaWF;
    int32_t conteggio = 0;
    const qsizetype prima = richieste();
    // Begun: no trace written, the sweep asked for.
    EXPECT_FALSE(EseguiWFAnalyzer(stato, conteggio));
    EXPECT_EQ(stato, FaseRegistraWF);
    EXPECT_EQ(tracce(), -1);
    EXPECT_EQ(richieste(prima + 1), prima + 1);
    ASSERT_NO_FATAL_FAILURE(registra(stato, conteggio, 3));
    EXPECT_EQ(tracce(), 3);
    EXPECT_EQ(richieste(prima + 4), prima + 4);
    ASSERT_NE(FinestraWF(), nullptr) << "shown at the first trace";
    EXPECT_EQ(FinestraWF()->windowTitle(), "Track 3 / 30000");
    EXPECT_EQ(FinestraWF()->SliderNTracce->value(), 3);

    // Without the flag, or before the first sweep, the loop asks for its sweep itself.
    traccia(PuntoVuotoWF);
    EXPECT_TRUE(EseguiWFAnalyzer(stato, conteggio));
    EXPECT_EQ(tracce(), 3);
    EXPECT_EQ(richieste(prima + 4), prima + 4);
}

TEST_F(RecorderTest, ARefusedTraceAsksForItsSweepOnce) {
    int16_t stato = FaseIniziaWF;
    int32_t conteggio = 0;
    ASSERT_NO_FATAL_FAILURE(registra(stato, conteggio, 1));
    const qsizetype prima = richieste();
    core::g::ParComuniRec.FreqStopAn = 2.5;
    // The step has asked for the sweep: the loop must not ask again.
    EXPECT_FALSE(EseguiWFAnalyzer(stato, conteggio));
    EXPECT_EQ(richieste(prima + 1), prima + 1);
    EXPECT_EQ(stato, FaseIniziaWF) << "a one-trace file is begun anew";
    EXPECT_EQ(conteggio, 0);
    EXPECT_EQ(FlagRegistraWF, True);
}

TEST_F(RecorderTest, ARefusedTraceEndsARecordingOfTwoTracesAsItsLimitDoes) {
    int16_t stato = FaseIniziaWF;
    int32_t conteggio = 0;
    ASSERT_NO_FATAL_FAILURE(registra(stato, conteggio, 2));
    core::g::ParComuniRec.IndiceBWIF = 1;
    EXPECT_FALSE(EseguiWFAnalyzer(stato, conteggio));
    EXPECT_EQ(FlagRegistraWF, False);
    EXPECT_EQ(FinestraWF(), nullptr);
    const QByteArray b = file();
    ASSERT_EQ(b.size(), 1000 + 2 * S + 4) << "two records and the trailer";
    int64_t somma = 0;
    for (qsizetype i = 0; i + 4 < b.size(); ++i)
        somma = (somma + uint8_t(b[i])) % 2147483392;
    EXPECT_EQ(qFromLittleEndian<int32_t>(b.constData() + b.size() - 4), somma);
}

TEST_F(RecorderTest, TheTraceLimitEndsTheRecordingBeforeItsTrace) {
    int16_t stato = FaseIniziaWF;
    int32_t conteggio = 0;
    ASSERT_NO_FATAL_FAILURE(registra(stato, conteggio, 3));
    const QByteArray prima = file();
    conteggio = MaxTracceRegWF;
    EXPECT_FALSE(EseguiWFAnalyzer(stato, conteggio));
    EXPECT_EQ(FlagRegistraWF, False);
    EXPECT_EQ(stato, FaseIniziaWF);
    EXPECT_EQ(conteggio, 0);
    EXPECT_EQ(file().left(prima.size()), prima) << "nothing written for trace 30001";
    EXPECT_EQ(file().size(), prima.size() + 4) << "only the trailer";
}

TEST_F(RecorderTest, TheSizeGuardStopsBeforeTheTraceThatWouldReachTwoGigabytes) {
    static int64_t lunghezza = 0;
    LunghezzaFileWF = [](const QString&) { return lunghezza; };
    int32_t conteggio = 0;
    EXPECT_TRUE(ControllaDimensioneWF(conteggio));
    conteggio = 2;
    lunghezza = 1000 + 2 * S;
    EXPECT_TRUE(ControllaDimensioneWF(conteggio));
    conteggio = 3;
    lunghezza = 1000 + 3 * S;
    EXPECT_TRUE(ControllaDimensioneWF(conteggio));
    EXPECT_EQ(IncrementoWF, S);
    conteggio = 4;
    lunghezza = 2147483647 - S - 1;
    EXPECT_TRUE(ControllaDimensioneWF(conteggio));
    lunghezza = 2147483647 - S;
    EXPECT_FALSE(ControllaDimensioneWF(conteggio));
}

TEST_F(RecorderTest, ARecordCutShortIsNeverCountedByTheHeader) {
    int16_t stato = FaseIniziaWF;
    int32_t conteggio = 0;
    ASSERT_NO_FATAL_FAILURE(registra(stato, conteggio, 2));
    ASSERT_EQ(tracce(), 2);
    // The disk fills up halfway through the third record.
    const auto vecchioSegnale = std::signal(SIGXFSZ, SIG_IGN);
    rlimit vecchio{};
    getrlimit(RLIMIT_FSIZE, &vecchio);
    rlimit limite = vecchio;
    limite.rlim_cur = rlim_t(1000 + 2 * S + S / 2);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    fakeDialogs().expectMsgBox("Cannot save file ", MsgResult::Cancel);
    EXPECT_THROW(EseguiWFAnalyzer(stato, conteggio), platform::testing::ProgramEnded);
    setrlimit(RLIMIT_FSIZE, &vecchio);
    std::signal(SIGXFSZ, vecchioSegnale);
    EXPECT_EQ(tracce(), 2) << "the header counts whole records only";
    // What was lost was the operator's choice to end; the file stays a measure of two.
    FlagRegistraWF = False;
}

} // namespace
} // namespace waterfall
