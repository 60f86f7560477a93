// The program that the kill test starts and kills in the middle of a waterfall recording: the
// recorder's step pass after pass over the emulator's link, each pass with a trace of its own
// levels, the window open on the recording and its reference level moved now and then (so the
// options file is being written too). Its temporary folders, the program folder among them, go
// where TMPDIR says.
//
// Lines on stdout: "DirBase " + the program folder; "traces " + n after each pass, n the traces
// written; "level " + r when the reference level r is about to be saved; "ended" when the
// recording ended before the kill.

#include "core/globals.h"
#include "graph/analyzer_state.h"
#include "graph/analyzer_traces.h"
#include "link/testing/rxsim_link.h"
#include "link/transport.h"
#include "shell/mode_calls.h"
#include "tools/rxsim/testing/rxsim_process.h"
#include "waterfall/loaded_file.h"
#include "waterfall/recorder.h"
#include "waterfall/tests/recording_kill_levels.h"
#include "waterfall/wfa_writer.h"
#include "waterfall/window/frm_waterfall.h"
#include "waterfall/window/window_life.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace waterfall {
namespace {

void Riferisci(const QString& riga) {
    const QByteArray testo = riga.toLocal8Bit() + '\n';
    std::fwrite(testo.constData(), 1, size_t(testo.size()), stdout);
    std::fflush(stdout);
}

TEST(RecordingKillChild, RecordsTellingWhereItStands) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    rxlink::testing::PreparaLinkReale(dir.path());
    core::g::DirBase = dir.path() + "/";
    core::g::NomeFileEPN = "Untitled.EPN";
    ASSERT_TRUE(QDir().mkpath(core::g::DirBase + "Panels"));
    rxsim::testing::RxSimProcess sim;
    ASSERT_TRUE(sim.start("VR41")) << sim.errorString().toStdString();
    rxlink::testing::CollegaRxSimSuCOM1(sim);
    ASSERT_TRUE(rxlink::ApriPortaRx(false));
    core::ParComuniRec& par = core::g::ParComuniRec;
    par.FreqStartAn = 1;
    par.FreqStopAn = 2;
    par.IndiceBWIF = 0;
    graph::StepHdrAn = 0.025;
    core::g::ParStandRec.NomeMisuraWF = "Killed";
    core::g::ParStandRec.NomeWFAperto = "Killed";
    PercorsoMisuraWF = PercorsoFileWF("Killed");
    Riferisci("DirBase " + core::g::DirBase);

    AvviaRegistrazioneWF();
    int16_t stato = FaseIniziaWF;
    int32_t conteggio = 0;
    std::vector<int16_t>& traccia = core::g::TracceAnalyzer.TracciaAn;
    for (int passo = 0; FlagRegistraWF == core::True && conteggio < 3000; ++passo) {
        traccia.assign(testing::PuntiKill + 10, PuntoVuotoWF);
        for (int j = 0; j < testing::PuntiKill; ++j)
            traccia[size_t(j)] = testing::LivelloKill(conteggio, j);
        EseguiWFAnalyzer(stato, conteggio);
        Riferisci("traces " + QString::number(conteggio));
        if (FrmWaterfall* w = FinestraWF(); w != nullptr && passo % 7 == 0) {
            const int r = -100 + passo % 90;
            // Told before it is set: the save may be the last thing done before the kill.
            Riferisci("level " + QString::number(r));
            w->SliderRefLevelWF->setValue(r);
        }
        QCoreApplication::processEvents();
    }
    Riferisci("ended");
}

} // namespace
} // namespace waterfall
