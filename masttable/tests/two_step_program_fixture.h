#pragma once

// The whole program against the receiver emulator with the mast-table ancillary: row 0 of the
// scan table swept at every position of the prescan grid, the positioners simulated (MOCK) or
// driven through the positioner emulator.

#include "core/globals.h"
#include "core/positioner_fields.h"
#include "masttable/driver/positioner_state.h"
#include "masttable/motion/axis_motion.h"
#include "settings/main_window_state.h"
#include "sweep/tests/sweep_run_fixture.h"
#include "tools/possim/testing/possim_process.h"

#include <QDir>
#include <QStringList>

namespace masttable::testing {

/// The list code of a positioner model.
inline int16_t CodiceModelloMT(const char* nome) {
    for (size_t i = 0; i < core::ListaModelliMT.size(); ++i)
        if (core::ListaModelliMT[i] == QLatin1String(nome))
            return int16_t(core::BaseIndiceDeviceMT + int(i));
    return core::BaseIndiceDeviceMT;
}

class TwoStepTest : public sweep::testing::SweepRunTest {
protected:
    void SetUp() override {
        SweepRunTest::SetUp();
        AzzeraStatoPosizionatori();
        AzzeraMemorieMotoMT();
        UltimoTargetTable = -1000;
        settings::StatoStep2MT = 0;
    }

    /// The program on the Sweep tab, the receiver's battery charged (a low one is asked about
    /// before every mast-table test).
    void entraInSweepMT(const char* modello = "VR41") {
        ASSERT_NO_FATAL_FAILURE(entraInSweep(modello));
        sim.send(QStringLiteral("reply ?BAT BAT=7.8;0"));
    }

    /// The positioner configuration of a small grid: the turntable 0..60 by 30 degrees, the mast
    /// 100..150 by 50 cm, Peak as the prescan detector, the list taken as built.
    static void configura(const char* modello) {
        auto& p = core::g::ParComuniRec;
        p.Accessorio = 5;
        p.ModelloMT = CodiceModelloMT(modello);
        p.LimiteTavola1 = 0;
        p.LimiteTavola2 = 60;
        p.PassoTavola = 30;
        p.MastAbilitato = 1;
        p.LimiteMast1 = 100;
        p.LimiteMast2 = 150;
        p.PassoMast = 50;
        p.PrioritaMT = 0;
        p.AutoScanMT = 1;
        p.NumFreqLimMT = 0;
        p.NumFrequenzeMT = 2;
        p.TavolaInversa = 0;
        p.DetectorPrescan = {1, 0, 0, 0, 0, 0};
        p.HoldTimeMT = 10;
        p.SwingMaxTavola = 20;
        p.SwingPassoTavola = 10;
        p.SwingMaxMast = 0;
        p.SwingPassoMast = 0;
        p.OpzioneMT = 0;
        p.MargineMT = 6;
        p.Polarizzazione = 0;
    }

    /// The position files the prescan left, in the order of their names.
    static QStringList filePosizioni() {
        return QDir(core::g::DirBase + QStringLiteral("Sweep/Motor/Sub_Measure"))
            .entryList({QStringLiteral("PS*")}, QDir::Files, QDir::Name);
    }
};

} // namespace masttable::testing
