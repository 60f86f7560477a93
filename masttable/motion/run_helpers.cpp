/*
 * Prepares and runs positioner motions for a test. Limits are read axis by axis, turntable first,
 * and an interruption there leaves the mast unread. A positioning holds the sweep's pause button,
 * moves the mast while the turntable keeps its previous target, then moves the turntable and gives
 * the button back. The wait for typed targets polls state shared with the run window and pumps
 * events between looks, so the window can change that state meanwhile.
 */
#include "masttable/motion/run_helpers.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "link/main_window_controls.h"
#include "masttable/driver/commands.h"
#include "masttable/driver/device_models.h"
#include "masttable/driver/gpib_link.h"
#include "masttable/driver/motion_wait.h"
#include "masttable/driver/positioner_state.h"
#include "masttable/driver/stop_sequence.h"
#include "masttable/motion/axis_motion.h"
#include "masttable/run_window/frm_table_mast.h"
#include "masttable/run_window/run_window_state.h"
#include "platform/clock.h"
#include "platform/do_events.h"
#include "sweep/main_window_controls.h"

#include <algorithm>
#include <cmath>

namespace masttable {

namespace {

using core::True;

bool StatoPausaMTSalvato = false;
// Written by a False call of `AbDisabPausaMastTable` and read back by a True one. There is one
// slot, so a second False call before the True one would store the already disabled state.
bool StatoPausaSweepSalvato = false;

int16_t Indirizzo(int16_t asse) {
    return core::g::ParComuniRec.IndirizzoGPIB[size_t(asse)];
}

/// One limit of an axis: the reply's value, or the configured one for an empty reply; false
/// when a stop condition came meanwhile.
bool LeggiLimite(int16_t asse, bool superiore, int16_t configurato, Controllore c,
                 int16_t& valore) {
    QString risposta;
    // An NCD is sent no query: its reply stays empty and the configured value is taken below.
    if (c != Controllore::MaturoNCD) {
        const QString comando =
            superiore ? DetComandoLimiteSupMT(asse) : DetComandoLimiteInfMT(asse);
        InviaComandoMT(comando, Indirizzo(asse), asse);
        risposta = LeggiRispostaMT(asse);
    }
    if (core::Trim(risposta).isEmpty()) {
        valore = configurato;
    } else {
        const double v = core::Val(risposta);
        // FC06 values are converted to the program's scale: a turntable reply of -90 becomes 90, a
        // mast reply of 1500 becomes 150.
        if (c == Controllore::FC06)
            valore =
                asse == AsseTable ? int16_t(core::CIntOr(v, 0) + 180) : core::CIntOr(v / 10, 0);
        else
            valore = core::CIntOr(v, 0);
    }
    if (DetInterruzioneMT() == True) {
        FermoMast = True;
        FermoTable = True;
        FermaAsseMT(asse);
        return false;
    }
    return true;
}

/// Both limits of an axis into the read and the combined values.
bool LimitiAsse(int16_t asse, int16_t minConf, int16_t maxConf, Controllore c, int16_t& min,
                int16_t& max, int16_t& minLetto, int16_t& maxLetto) {
    // An axis that does not open keeps the limits it had. True still lets the caller go on to the
    // other axis; false is reserved for an interruption.
    if (ApriDispositivoMT(Indirizzo(asse), asse) == 0)
        return true;
    int16_t v = 0;
    if (!LeggiLimite(asse, false, minConf, c, v))
        return false;
    minLetto = v;
    // The narrower bound wins: a reply of 10 with 30 configured gives 30 in use and 10 as read.
    min = std::max(v, minConf);
    if (!LeggiLimite(asse, true, maxConf, c, v))
        return false;
    maxLetto = v;
    max = std::min(v, maxConf);
    return true;
}

} // namespace

void LeggiLimitiMastTable(LimitiLettiMT& l) {
    if (SenzaDispositivoMast == True) {
        l = {0, 359, 0, 359, 0, 999, 0, 999};
        LibreriaGpibMancante = 0;
        return;
    }
    const Controllore c = ControlloreConfigurato();
    if (c == Controllore::Nessuno)
        return;
    DaAprireGpibMT = {True, True};
    const auto& par = core::g::ParComuniRec;
    if (!LimitiAsse(AsseTable, par.LimiteTavola1, par.LimiteTavola2, c, l.MinTable, l.MaxTable,
                    l.MinTableLetto, l.MaxTableLetto))
        return;
    LimitiAsse(AsseMast, par.LimiteMast1, par.LimiteMast2, c, l.MinMast, l.MaxMast, l.MinMastLetto,
               l.MaxMastLetto);
}

void VisualizzaPictPreScanTableMast(int16_t primo, int16_t targetMast, int16_t targetTable,
                                    int16_t inizioTable, int16_t inizioMast, int16_t fineTable,
                                    int16_t fineMast) {
    if (primo == True) {
        // A first positioning has no earlier turntable target, so the new one stands in while the
        // mast moves.
        UltimoTargetTable = targetTable;
        RichiestaTableMast = 0;
        MostraFrmTableMast();
        AzzeraMemorieMotoMT();
    }
    // Cleared before the set-up, so the test at the end sees a fault of this positioning and not
    // an older one.
    FlagErroreDispositivoMT = 0;
    AbDisabPausaMastTable(core::False);
    FrmTableMast* finestra = FinestraTableMast();
    InizDispositivoMT(DetModelloMT(), finestra);
    // The mast moves with the turntable's previous target: going from 90 to 180, `MoveMast` sees
    // 90 and `MoveTable` then gets 180.
    MotoMT m{finestra,   True,     inizioTable, fineTable,   UltimoTargetTable,
             inizioMast, fineMast, targetMast,  core::False, ModoMuovi};
    if (core::g::ParComuniRec.MastAbilitato == 1) {
        MoveMast(m);
        UltimoTargetTable = targetTable;
    }
    m.Finestra = FinestraTableMast();
    m.TargetTable = targetTable;
    // `MoveMast` may have changed the targets in `m`, so the caller's values are put back before
    // the turntable moves.
    m.TargetMast = targetMast;
    MoveTable(m);
    AbDisabPausaMastTable(True);
    if (FlagErroreDispositivoMT == True)
        core::g::AbortRx = True;
}

void AbDisabPausaMastTable(int16_t abilita) {
    QWidget* pausaSweep = sweep::mw::CMBPauseSweep();
    if (abilita == core::False) {
        const QWidget* pausaMT = rxlink::mw::CMBPauseMT();
        StatoPausaMTSalvato = pausaMT != nullptr && pausaMT->isEnabled();
        StatoPausaSweepSalvato = pausaSweep != nullptr && pausaSweep->isEnabled();
        if (pausaSweep != nullptr)
            pausaSweep->setEnabled(false);
        return;
    }
    if (pausaSweep != nullptr)
        pausaSweep->setEnabled(StatoPausaSweepSalvato);
}

int16_t ControllaVariazioniMTMan(int16_t& targetMast, int16_t& targetTable) {
    platform::DoEvents();
    while (StopMT != True && core::g::AbortRx != True && RichiestaTableMast != 1 &&
           RichiestaTableMast != 2) {
        // One change is reported per call, the mast's first. With 100 and 90 held and 150 and 180
        // typed, the first call returns 0 with 150 and 90, the next 0 with 150 and 180.
        if (PosDigitataMast != targetMast) {
            targetMast = PosDigitataMast;
            ImpControlliFrmTableMast(True);
            return 0;
        }
        if (PosDigitataTable != targetTable) {
            targetTable = PosDigitataTable;
            ImpControlliFrmTableMast(True);
            return 0;
        }
        platform::DoEvents();
        platform::PollPause();
    }
    const int16_t richiesta = RichiestaTableMast;
    // The request is consumed here; left set, it would end the next wait at once.
    RichiestaTableMast = 0;
    return richiesta == 2 ? 2 : 1;
}

} // namespace masttable
