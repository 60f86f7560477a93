// Start Waterfall and the recording's end at random moments of the Analyzer's sweep cycle,
// many times over, on the running program against the receiver emulator (a VR41F sending at its
// line rate): while the sweep is asked for, while its header or its levels come, while the
// receiver is stopped. The start is the operator's: the Tools menu opened on the menu bar (which
// asks the display to hold while it is open; the Analyzer goes on meanwhile), a moment later the
// arrow keys to the item and Enter. The end is the window's Exit or the tab left and entered
// again. After each round the menus are back, the Analyzer draws whole sweeps again and a file
// that was begun is whole, its first trace one whole sweep.

#include "app/install_calls.h"
#include "core/globals.h"
#include "graph/analyzer_state.h"
#include "modes/analyzer_state.h"
#include "shell/mode_calls.h"
#include "shell/tests/rxsim_start_fixture.h"
#include "waterfall/main_window_controls.h"
#include "waterfall/recorder.h"
#include "waterfall/tests/analyzer_span.h"
#include "waterfall/tests/file_words.h"
#include "waterfall/window/frm_waterfall.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTabBar>
#include <QTest>
#include <QtEndian>
#include <array>
#include <gtest/gtest.h>
#include <iostream>

namespace waterfall {
namespace {

using core::False;
using core::True;
using namespace shell::testing;

// 9.65 to 10.4 MHz with the 10 kHz filter, which the emulator steps by 2.5 kHz: 301 points,
// about 55 ms of levels at the line rate, which a VR41F's Analyzer reads as they come.
constexpr double StartGiroMHz = 9.65;
constexpr double StopGiroMHz = 10.4;
constexpr float HoldTimeMs = 10;
constexpr int PuntiGiro = 301;
constexpr int Giri = 36;
/// The most whole sweeps a step of a round may see before the round counts as jammed (a step
/// that waits on the program sees three at most), and the longest it may wait when no sweep
/// comes at all. Counting sweeps keeps a loaded machine, which only slows them, from failing.
constexpr int SweepPerPasso = 20;
constexpr qint64 AttesaPassoMs = 30000;
/// A round takes about a second, a few under load.
constexpr int AttesaScenarioMs = Giri * 10000;
using waterfall::testing::letto32;
using waterfall::testing::Modulo;

/// Where in the sweep cycle the loop stood when the start was chosen: between two sweeps (the
/// request, the header's wait, the receiver's stop, the settings applied), while the levels
/// come, or in the held display that the open menu asked for.
enum class Fase { TraSweep, Livelli, Tenuta };
constexpr std::array NomiFase = {"request, header or stop", "levels", "held"};

Fase faseCorrente() {
    if (core::g::ParComuniRec.HoldWhenDone != 0)
        return Fase::Tenuta;
    return modes::TracciaAnAggiornata == False ? Fase::Livelli : Fase::TraSweep;
}

class RecordingStartStopTest : public RxSimStartTest {
protected:
    void SetUp() override {
        RxSimStartTest::SetUp();
        app::InstallCalls();
    }

    void TearDown() override {
        RxSimStartTest::TearDown();
        timer_.stop();
    }

    void avviaConSpettro() {
        ASSERT_NO_FATAL_FAILURE(avvia("VR41F"));
        for (const char* istruzione :
             {"analyzer pace line", "analyzer floor -80", "analyzer peaks 10:-20"})
            ASSERT_TRUE(sim.send(istruzione).startsWith("ok")) << istruzione;
        core::g::ParComuniRec.HoldTimeAn = HoldTimeMs;
        testing::SpanAnalyzer10kHz(StartGiroMHz, StopGiroMHz);
        core::g::ParStandRec.NomeMisuraWF = QStringLiteral("RACE");
    }

    QString percorso() const { return core::g::DirBase + "Waterfall/RACE.WFA"; }

    bool menuAbilitati() const {
        for (const auto* m : {&mw::MNUFile, &mw::MNUOptions, &mw::MNUTools})
            if (!(*m)()->isEnabled() || !(*m)()->menuAction()->isEnabled())
                return false;
        return true;
    }

    /// The operator's choice of Start Waterfall: the Tools menu opened from the menu bar now,
    /// the item reached with the arrow keys and chosen with Enter `dopoMs` later. Nothing is
    /// chosen when the item is grey: the menu is closed again. `sceltaFatta_` once either is done.
    void scegliStart(int dopoMs) {
        auto* barra = main->findChild<QMenuBar*>();
        QMenu* tools = mw::MNUTools();
        ASSERT_TRUE(barra && tools);
        QTest::mouseClick(barra, Qt::LeftButton, {},
                          barra->actionGeometry(tools->menuAction()).center());
        QTimer::singleShot(dopoMs, tools, [this, tools] {
            sceltaFatta_ = true;
            QAction* voce = mw::MNUWaterfall();
            if (!tools->isVisible())
                return;
            for (int i = 0; i <= tools->actions().size() && tools->activeAction() != voce; ++i)
                QTest::keyClick(tools, Qt::Key_Down);
            if (tools->activeAction() == voce) {
                scelto_ = true;
                QTest::keyClick(tools, Qt::Key_Return);
            } else {
                tools->close();
            }
        });
    }

    /// The operator's click on a tab, once the window takes clicks again: it is greyed while
    /// the Analyzer applies its settings, and a click then is lost.
    bool cliccaTab(int tab) {
        auto* barra = tabs()->findChild<QTabBar*>();
        if (!barra->isEnabled() || QApplication::activePopupWidget() != nullptr)
            return false;
        clickTab(tab);
        return true;
    }

    /// A file begun by the round is whole: its records and the trailer behind them.
    void controllaFile(int giro) const {
        QFile f(percorso());
        if (!f.open(QIODevice::ReadOnly))
            return;
        const QByteArray file = f.readAll();
        if (file.size() < 8)
            return;
        const int32_t n = letto32(file, 0);
        const int32_t tracce = letto32(file, 4);
        const int64_t s = 2 * (int64_t(n) + 1) + 620;
        const int64_t record = tracce == 1 ? 674 + s : 1000 + tracce * s;
        EXPECT_EQ(n, PuntiGiro - 1) << "round " << giro;
        EXPECT_GE(file.size(), record) << "round " << giro;
        if (file.size() < record + 4)
            return;
        // The trailer after the last record sums everything before it.
        int64_t somma = 0;
        for (qsizetype i = 0; i < record; ++i)
            somma = (somma + uint8_t(file[i])) % Modulo;
        EXPECT_EQ(letto32(file, record), int32_t(somma)) << "round " << giro;
    }

    /// Whole sweeps drawn so far: each time the levels reach the point count anew.
    enum class Passo { Pronto, Anticipo, Menu, Registra, Rientro, Verifica, Fine };

    void contaSweep(qint64 adesso) {
        const bool intero =
            graph::PuntiAnCorrenti > 0 && graph::PuntiRicevutiAn >= graph::PuntiAnCorrenti;
        if (intero && !interoPrima_) {
            ++sweepInteri_;
            // The cycle's length, from one whole sweep to the next, while nothing else runs.
            if (passo_ == Passo::Pronto && ultimoIntero_ > 0)
                cicloMs_ = std::clamp<qint64>(adesso - ultimoIntero_, 50, 2000);
            ultimoIntero_ = adesso;
        }
        interoPrima_ = intero;
    }

    /// One turn of the events: the round's step, looked at on every turn.
    void turno();

    QRandomGenerator caso_{0x57A27};
    QTimer timer_;
    QElapsedTimer orologio_;
    Passo passo_ = Passo::Pronto;
    int giro_ = 0;
    qint64 scadenza_ = 0;
    qint64 inizioPasso_ = 0;
    bool chiudiDaFinestra_ = false;
    bool sceltaFatta_ = false;
    bool scelto_ = false;
    int sweepInteri_ = 0;
    int sweepInizioPasso_ = 0;
    int sweepAllaFine_ = 0;
    /// Whole sweeps when the round's end was first seen whole; -1 before.
    int baseVerifica_ = -1;
    bool interoPrima_ = false;
    qint64 ultimoIntero_ = 0;
    qint64 cicloMs_ = 300;
    int sweepAlloStart_ = 0;
    std::array<int, NomiFase.size()> fasi_{};
    int registrate_ = 0;
    bool finito_ = false;
};

void RecordingStartStopTest::turno() {
    const qint64 adesso = orologio_.elapsed();
    contaSweep(adesso);
    const auto inizia = [&](Passo p) {
        passo_ = p;
        inizioPasso_ = adesso;
        sweepInizioPasso_ = sweepInteri_;
        baseVerifica_ = -1;
    };
    const bool scaduto =
        sweepInteri_ - sweepInizioPasso_ > SweepPerPasso || adesso - inizioPasso_ > AttesaPassoMs;
    switch (passo_) {
    case Passo::Pronto:
        // A whole sweep since the round began and the item offered again.
        if (sweepInteri_ > sweepAllaFine_ && tabAttivo(Analyzer) &&
            mw::MNUWaterfall()->isEnabled()) {
            scadenza_ = adesso + caso_.bounded(cicloMs_);
            inizia(Passo::Anticipo);
        } else if (scaduto) {
            ADD_FAILURE() << "round " << giro_ << ": the Analyzer draws no whole sweep "
                          << graph::PuntiRicevutiAn << "/" << graph::PuntiAnCorrenti << " "
                          << ::testing::PrintToString(
                                 sim.receivedCommands().mid(sim.receivedCommands().size() - 10));
            inizia(Passo::Fine);
        }
        return;
    case Passo::Anticipo:
        if (adesso < scadenza_)
            return;
        ++fasi_[size_t(faseCorrente())];
        sceltaFatta_ = false;
        scelto_ = false;
        sweepAlloStart_ = sweepInteri_;
        scegliStart(int(caso_.bounded(250)));
        chiudiDaFinestra_ = caso_.bounded(2) == 0;
        scadenza_ = adesso + 250 + caso_.bounded(chiudiDaFinestra_ ? 1500 : 900);
        inizia(Passo::Menu);
        return;
    case Passo::Menu:
        // The choice's own timer may come later than this moment on a loaded machine: a round
        // that went on without it would leave the recording it starts to nobody.
        if (adesso < scadenza_ || !sceltaFatta_)
            return;
        if (!scelto_) {
            // The item was grey: the round ends here.
            inizia(Passo::Verifica);
            return;
        }
        inizia(Passo::Registra);
        [[fallthrough]];
    case Passo::Registra:
        if (chiudiDaFinestra_) {
            // The window comes with the first trace; it is closed as soon as it is there.
            if (FrmWaterfall* w = FinestraWF(); w && w->isVisible()) {
                ++registrate_;
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CMBExitWF")),
                                  Qt::LeftButton);
                inizia(Passo::Verifica);
            } else if (scaduto) {
                ADD_FAILURE() << "round " << giro_ << ": no window after Start Waterfall; "
                              << sweepInteri_ - sweepAlloStart_ << " whole sweeps since";
                inizia(Passo::Fine);
            }
            return;
        }
        if (!cliccaTab(Archivio))
            return;
        registrate_ += FlagRegistraWF == True ? 1 : 0;
        inizia(Passo::Rientro);
        return;
    case Passo::Rientro:
        if (tabAttivo(Archivio)) {
            if (cliccaTab(Analyzer))
                inizia(Passo::Verifica);
        } else if (scaduto) {
            ADD_FAILURE() << "round " << giro_ << ": the Sweeps Archive was not entered: tab "
                          << tabs()->currentIndex() << " enabled " << tabs()->isEnabled()
                          << " mode " << shell::TabModoAttivato << " task "
                          << main->TimerTask()->isActive() << " loop " << settings::LoopModoAttivo
                          << " popup " << (QApplication::activePopupWidget() != nullptr)
                          << " window " << (FinestraWF() != nullptr) << " rec " << FlagRegistraWF;
            inizia(Passo::Fine);
        }
        return;
    case Passo::Verifica:
        // The menus back, no recording left on, whole sweeps drawn again.
        if (tabAttivo(Analyzer) && menuAbilitati() && FlagRegistraWF == False &&
            !AvvioRegistrazioneInCodaWF && FinestraWF() == nullptr) {
            if (baseVerifica_ < 0)
                baseVerifica_ = sweepInteri_;
            if (sweepInteri_ >= baseVerifica_ + 2) {
                controllaFile(giro_);
                QFile::remove(percorso());
                sweepAllaFine_ = sweepInteri_;
                if (++giro_ >= Giri) {
                    inizia(Passo::Fine);
                    return;
                }
                inizia(Passo::Pronto);
                return;
            }
        } else {
            baseVerifica_ = -1;
        }
        if (scaduto) {
            ADD_FAILURE() << "round " << giro_ << ": menus " << menuAbilitati() << ", recording "
                          << FlagRegistraWF << ", queued start " << AvvioRegistrazioneInCodaWF
                          << ", window " << (FinestraWF() != nullptr) << ", whole sweeps "
                          << sweepInteri_ << "; the menu's hold " << shell::HoldDaMenuAn
                          << ", Hold When Done " << core::g::ParComuniRec.HoldWhenDone;
            inizia(Passo::Fine);
        }
        return;
    case Passo::Fine:
        if (!finito_ && cliccaTab(Archivio))
            finito_ = true;
        return;
    }
}

TEST_F(RecordingStartStopTest, StartAndEndAtRandomMomentsOfTheSweepCycleNeverJamTheAnalyzer) {
    ASSERT_NO_FATAL_FAILURE(avviaConSpettro());
    ArmaGuardia(AttesaScenarioMs);
    orologio_.start();
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, main.get(), [this] { turno(); });
    timer_.start();
    clickTab(Analyzer);
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return finito_ && tabAttivo(Archivio); }, AttesaScenarioMs));
    timer_.stop();

    EXPECT_EQ(giro_, Giri);
    std::string fasi;
    for (size_t i = 0; i < fasi_.size(); ++i)
        fasi += std::string(NomiFase[i]) + " " + std::to_string(fasi_[i]) + "; ";
    RecordProperty("starts_by_phase", fasi);
    RecordProperty("recordings", registrate_);
    std::cout << "starts by phase: " << fasi << "recordings " << registrate_ << "\n";
    // The starts fell into both parts of the cycle.
    EXPECT_GT(fasi_[size_t(Fase::TraSweep)], 0);
    EXPECT_GT(fasi_[size_t(Fase::Livelli)], 0);
    EXPECT_GT(registrate_, Giri / 2);
    const QString conteggio = sim.send("analyzer count");
    EXPECT_TRUE(conteggio.contains("doubled=0")) << conteggio.toStdString();
}

} // namespace
} // namespace waterfall
