#pragma once

// The whole program against the receiver emulator, streaming its sweeps, on the Sweep tab:
// Execute pressed on a scan table the checks accept without a question, and the measure it
// leaves in Sweep/.

#include "app/install_calls.h"
#include "core/globals.h"
#include "core/scan_tab_rec.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_button.h"
#include "scantab/main_window_controls.h"
#include "scantab/rows.h"
#include "shell/sweep_entry.h"
#include "shell/tests/rxsim_start_fixture.h"
#include "sweep/checks/pre_sweep_checks.h"
#include "sweep/run/level_arrays.h"

#include <QFile>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace sweep::testing {

/// The range's points the run has stored in its level arrays: the leading ones whose Peak
/// holds a value.
inline qint64 PuntiMemorizzati() {
    const auto& livelli = LivelliRigaSweep;
    const auto vuoto = std::find_if(livelli.begin(), livelli.end(),
                                    [](const SweepLevRec& r) { return r[0] == NessunLivello; });
    return vuoto - livelli.begin();
}

/// "9 kHz-C", the conducted band's bandwidth.
inline constexpr int16_t IndiceRBW9kHz = 2;

class SweepRunTest : public shell::testing::RxSimStartTest {
protected:
    void SetUp() override {
        RxSimStartTest::SetUp();
        app::InstallCalls();
    }
    void TearDown() override {
        platform::testing::fakeDialogs().verifyAllConsumed();
        RxSimStartTest::TearDown();
    }

    /// The program started against the emulator as `modello`, streaming at full speed, on the
    /// Sweep tab.
    void entraInSweep(const char* modello = "VR41", const QStringList& argomenti = {}) {
        ASSERT_NO_FATAL_FAILURE(avvia(modello, argomenti));
        sim.send(QStringLiteral("sweep stream on"));
        sim.send(QStringLiteral("analyzer pace fast"));
        clickTab(shell::testing::Sweep);
        ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(shell::testing::Sweep); },
                                    shell::testing::AttesaMs));
    }

    /// Row r from start to stop by step (MHz), 9 kHz-C, Peak and Avg, 10 ms hold time.
    core::ScanTabRangeRec& riga(int r, double start, double stop, double step) {
        scantab::DefaultRigaScanTab(int16_t(r));
        core::ScanTabRangeRec& t = core::g::ScanTabRec.RigheScanTab[size_t(r)];
        t.FreqStartRiga = start;
        t.FreqStopRiga = stop;
        t.FreqStepRiga = step;
        t.StepAuto = 0;
        t.IndiceRBWRiga = IndiceRBW9kHz;
        t.HoldTimeRiga = 10;
        t.HoldTimePeakRiga = 10;
        t.DetectorRiga = {1, 0, 0, 1, 0, 0};
        return t;
    }

    /// The table named `nome` shown on the grid as the operator left it.
    void mostra(const QString& nome = QStringLiteral("Motor.EST")) {
        core::g::ParStandRec.NomeScanTab = nome;
        core::g::ScanTabRec.RigheGrigliaScanTab = int16_t(scantab::ContaRigheUsate());
        shell::sweepEntryHooks().VisDatiScanTabSweep();
    }

    /// Presses Execute; returns when the run has ended.
    void esegui() {
        XPButton* b = scantab::mw::CMBExecuteSweep();
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isEnabled());
        b->click();
    }

    /// A file of the measure below Sweep/.
    static QByteArray leggi(const QString& sottoSweep) {
        QFile f(core::g::DirBase + QStringLiteral("Sweep/") + sottoSweep);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll();
    }
    static bool esiste(const QString& sottoSweep) {
        return QFile::exists(core::g::DirBase + QStringLiteral("Sweep/") + sottoSweep);
    }
};

} // namespace sweep::testing
