/*
 * Decides whether a sweep may start by running the checks in a fixed order and stopping at the
 * first refusal. ControlliSweep calls three groups: one opens the link and reads the
 * configuration, the next judges models, ranges and steps, the last judges accessories, limits and
 * factors. The flag ok is passed through them and reused, sometimes as a result code where 0 is
 * the pass, while notMixed carries the conducted/radiated verdict to later checks. Only after all
 * groups pass are the generator and front end aligned, the measurement named and the stop flags
 * cleared.
 */
#include "sweep/checks/pre_sweep_checks.h"

#include "shell/mode_calls.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "core/identity_rec.h"
#include "core/main_window.h"
#include "core/measure_names.h"
#include "core/scan_tab_rec.h"
#include "link/identification.h"
#include "link/setting_commands.h"
#include "link/status_queries.h"
#include "link/transport.h"
#include "link/vocabulary.h"
#include "platform/dialogs.h"
#include "platform/flex_grid.h"
#include "scantab/grid_fill.h"
#include "scantab/main_window_controls.h"
#include "settings/controls/battery.h"
#include "settings/rules/model_texts.h"
#include "shell/rs232_tq_check.h"
#include "sweep/checks/check_messages.h"
#include "sweep/checks/cond_rad_checks.h"
#include "sweep/checks/detector_checks.h"
#include "sweep/checks/error_marks.h"
#include "sweep/checks/factor_programming.h"
#include "sweep/checks/frontend_checks.h"
#include "sweep/checks/generator_settings.h"
#include "sweep/checks/grid_cell_guard.h"
#include "sweep/checks/hold_time_rules.h"
#include "sweep/checks/ins_loss_checks.h"
#include "sweep/checks/limit_programming.h"
#include "sweep/checks/link_checks.h"
#include "sweep/checks/lisn_checks.h"
#include "sweep/checks/mast_table_checks.h"
#include "sweep/checks/model_checks.h"
#include "sweep/checks/range_checks.h"
#include "sweep/checks/rbw_detector_checks.h"
#include "sweep/checks/smart_limit_checks.h"
#include "sweep/checks/step_checks.h"
#include "sweep/checks/zf27_method.h"
#include "tables/scan_tab_limits.h"

namespace sweep {

namespace {

using core::False;
using core::True;

constexpr int16_t AncMastTable = 5;
constexpr int16_t TipoVX28 = 2;
constexpr int16_t MaxLimitiSenzaDomanda = 5;

/// The flag of a check that sets it False when a row fails. Whatever the previous step left in
/// it (some use it as a result code), each check starts from a passing flag.
template <class Check> bool Supera(int16_t& ok, Check&& check) {
    ok = True;
    check(ok);
    // Anything but 0 counts as a pass.
    return ok != False;
}
/// The checks that have a second form on a given grid, named without their arguments.
bool Supera(int16_t& ok, void (*check)(int16_t&)) {
    // The lambda's type selects the template above, so this overload does not call itself.
    return Supera(ok, [check](int16_t& f) { check(f); });
}

bool ChiediProsegui(const QString& testo) {
    // Only an explicit Yes goes on; any other result of the box counts as a refusal.
    return platform::dialogs().MsgBox(testo, platform::MsgButtons::YesNo,
                                      platform::MsgIcon::Exclamation,
                                      QString()) == platform::MsgResult::Yes;
}

void CancellaSegniGrid() {
    FlexGrid* grid = scantab::mw::GridScanTab();
    if (!grid)
        return;
    const CellaCorrenteGrid cella(grid);
    for (int line = 0; line < grid->Rows(); ++line) {
        grid->SetRow(line);
        for (int col = 0; col < grid->Cols(); ++col)
            EvidenziaErroreScanTab(*grid, False, int16_t(col));
    }
}

/// Steps 1 to 8: the marks cleared, the link open, the configuration read.
bool PreparaRicevitore(float& releaseFW) {
    // Runs before the link is tried, so marks from an earlier attempt are gone even if the
    // receiver does not answer.
    CancellaSegniGrid();
    ControllaSelDetPQPsenzaMT();
    QWidget* window = core::mainwin::Window();
    if (!rxlink::ApriLinkRx(true)) {
        // The port is closed again when opening fails.
        rxlink::ChiudiPortaRx();
        return false;
    }
    rxlink::AbortSweepRx(window);
    const int16_t config = rxlink::LeggiConfigRx(window);
    // Stored before it is tested, so a failed read leaves its negative value in the record.
    core::g::EstensioneRxRec.EstensionePresente = config;
    if (config < 0)
        return false;
    // Works the opposite way to ok: it starts False, and True means refused.
    int16_t rifiuto = False;
    shell::ControllaRS232ConTQ(rifiuto);
    if (rifiuto == True)
        return false;
    settings::AggiornaCaptionMainForm();
    // Handed back to the caller because the DSD and mast-table battery checks of the last group
    // need it.
    releaseFW = rxlink::NumRelFWRx();
    return true;
}

/// Step 21: the start and stop of every row within the receiver's range.
bool ControllaRangeFreq(int16_t& ok, int16_t& notMixed) {
    const core::IdentitaRxRec& id = core::g::IdentitaRxRec;
    if (id.TipoOEM >= 2 || id.ComandiLinkFW == True) {
        ControllaFstartFstopScanTabJN55FKP3C(ok);
    } else {
        // From here ok is a result code, with 0 as the pass. It is also copied as the first row,
        // so it has to be 0 before that copy.
        ok = 0;
        int16_t primaRiga = ok;
        int16_t ultimaRiga = core::ScanTabRec::Righe - 1;
        int16_t codice = 0;
        ControllaFstartFstopScanTab(notMixed, primaRiga, ultimaRiga, codice);
        ok = codice;
    }
    if (ok == 1)
        AvvisoControllo(QStringLiteral("Start/Stop Frequency Error"));
    // The command-line switch lets the sweep go on with any code, though the warning for code 1
    // has already been shown.
    return ok == 0 || core::SwitchPresente(QStringLiteral("/NOCONTFREQ"));
}

/// Steps 9 to 30: the receiver's models, links, lines, inputs, ranges, bandwidths, detectors
/// and steps.
bool ControllaModelloEGamma(int16_t& ok, int16_t& notMixed) {
    const core::IdentitaRxRec& id = core::g::IdentitaRxRec;
    QWidget* window = core::mainwin::Window();
    if (!Supera(ok, ControllaFreqTableMT) || !Supera(ok, ControllaZF27FFTSwept))
        return false;
    rxlink::ControllaMILRx(window);
    if (window)
        scantab::ControllaUltimaRigaGridScanTab(*window);
    ControllaLineScanTab(ok);
    // A failure is not final here: the correction gets one try, and only if it also leaves ok
    // False is the sweep refused.
    if (ok == False) {
        CorreggiLineScanTab(ok);
        if (ok == False)
            return false;
    }
    ControllaRFOutTrackingLT52Sweep();
    if (!Supera(ok, ControllaAncyllaryZF27Sweep) || !Supera(ok, ControllaL2LT52L2TQSweep) ||
        !Supera(ok, ControllaLink12Sweep) || !Supera(ok, ControllaLink12RangeFreqSweep))
        return false;
    if (id.ModelloTQ60 == True || id.ModelloTQ70 == True) {
        ok = False;
        rxlink::ImpostaCondRadRx(window, ok);
    }
    ControllaCondRadScanTab(ok);
    // Saved because ok is soon reused. If the operator accepts a mixed table, notMixed stays False
    // and tells the range, pulse-limiter, attenuation and VX28 checks so.
    notMixed = ok;
    if (ok == False &&
        !ChiediProsegui(QStringLiteral("Scan tab with range conducted and range radiated; "
                                       "Proceed anyway?")))
        return false;
    if (!ControllaRangeFreq(ok, notMixed))
        return false;
    ControllaPulseLim(notMixed);
    ControllaRBWScanTab(ok);
    // A code again: above 0 refuses, the reverse of the flag tested by Supera.
    if (ok > 0)
        return false;
    rxlink::ControllaRmsAvgRx(window);
    if (!ControllaDetRMSAVGScanTab())
        return false;
    // Keeps each row's step as it stood before the step checks below run; moving this after them
    // could record a changed value.
    for (core::ScanTabRangeRec& riga : core::g::ScanTabRec.RigheScanTab)
        riga.StepAutoForzato = riga.FreqStepRiga;
    int16_t esitoStep = 0;
    ControlloStepScanTab(esitoStep);
    if (esitoStep == False)
        return false;
    ControlloStepScanTab30P60P();
    // Wrapped in a lambda because the check also takes notMixed, while Supera hands over only the
    // flag.
    if (!Supera(ok, [&](int16_t& f) { ControllaMinAttMax(notMixed, f); })) {
        AvvisoControllo(QStringLiteral("Zorvik ") + settings::DetNomeModelloRx(false) +
                        QStringLiteral(" Max Attenuation is ") + DetStAttMaxSweep() +
                        QStringLiteral(" dB.") + QChar(13) +
                        QStringLiteral("                Cannot set Min Att"));
        return false;
    }
    // An overlap is a question, not a refusal. After a Yes ok is still False, which does no harm
    // because the next Supera sets it True again.
    if (!Supera(ok, ControllaSovrapposizioniFreq) &&
        !ChiediProsegui(QStringLiteral("Warning: Overlapping frequencies.") + QChar(13) +
                        QStringLiteral("Do you want to continue?")))
        return false;
    return true;
}

/// Steps 31 to 46: preamplifier and preselector, models, insertion loss, limits, factors,
/// the smart detector and the mast-table.
bool ControllaAccessoriELimiti(int16_t& ok, int16_t& notMixed, float& releaseFW) {
    const core::IdentitaRxRec& id = core::g::IdentitaRxRec;
    if (!Supera(ok, ControlloNMaxPuntiLimSD) || !Supera(ok, ControlloPreSelPreAmp30P))
        return false;
    if (!Supera(ok, [&](int16_t& f) { ControlloPreAmpVX28(notMixed, f); })) {
        AvvisoControllo(QStringLiteral("Pre Amp is OFF when attenuation > 20 dB"));
        return false;
    }
    // The result is not tested, so this check cannot stop the sweep.
    Supera(ok, [&](int16_t& f) { ControlloPreSelPerFreqVX28(notMixed, f); });
    // The fixed 1000 MHz rule is skipped on a TQ60 or TQ70 and with a VX28 extension.
    if (id.ModelloTQ60 != True && id.ModelloTQ70 != True &&
        core::g::EstensioneRxRec.TipoEstensione != TipoVX28) {
        // The message below spells out 1000 as text, so the two must be changed together.
        float soglia = 1000;
        if (!Supera(ok, [&](int16_t& f) { ControlloPreSelPerFreq(soglia, f); })) {
            AvvisoControllo(QStringLiteral("Pre Sel always on above ") + QStringLiteral("1000") +
                            QStringLiteral(" MHz"));
            return false;
        }
    }
    if (!Supera(ok, ControllaVR41F) || !Supera(ok, ControllaFreqInsLoss) ||
        !Supera(ok, ControllaFFTInsLoss) ||
        !Supera(ok, [&](int16_t& f) { ControllaFWPerDSD(releaseFW, f); }))
        return false;
    // Exactly 5 limits pass without a word; the sixth brings the question.
    if (tables::ContaLimitiScanTab() > MaxLimitiSenzaDomanda &&
        !ChiediProsegui(QStringLiteral(" More than 5 limits") + QChar(13) +
                        QStringLiteral("Proceed anyway?")))
        return false;
    if (!Supera(ok, ControllaLimitiConSDeDSD) || !Supera(ok, ControllaLimLinSD) ||
        !Supera(ok, ImpostaCFSweep) || !Supera(ok, ControllaFFTSD))
        return false;
    // The comparison comes first, so without the mast-table none of these three checks runs.
    if (core::g::ParComuniRec.Accessorio == AncMastTable &&
        (!Supera(ok, ControllaImpostazioniMT) || !Supera(ok, ControllaSmartDetectorMT) ||
         !settings::ControllaBatteriaMT(releaseFW)))
        return false;
    return Supera(ok, ControllaHoldTime);
}

} // namespace

void ControlliSweep(float& releaseFW, int16_t& risultato) {
    // Set before anything else, so every early return below leaves a refusal.
    risultato = False;
    int16_t ok = True;
    int16_t notMixed = True;
    // Short-circuiting keeps the groups in order: the later ones rely on the link and
    // configuration prepared by the first.
    if (!PreparaRicevitore(releaseFW) || !ControllaModelloEGamma(ok, notMixed) ||
        !ControllaAccessoriELimiti(ok, notMixed, releaseFW))
        return;
    AllineaGeneratoreSweep();
    if (!AllineaFrontEndSweep())
        return;
    ControlladBpTFCSweep();
    NomeMisuraSweep = core::ControlNameMeasTorvick(core::g::ParStandRec.NomeScanTab);
    // An empty name ends the start here, with the result still False.
    if (NomeMisuraSweep.isEmpty())
        return;
    // Cleared only once everything has passed, so SweepDaFermare answers false until one of the
    // flags is raised again.
    StopSweepRichiesto = False;
    shell::SweepInterrotto = False;
    risultato = True;
}

bool SweepDaFermare() {
    // Either flag alone is enough, and any value other than 0 counts as raised.
    return StopSweepRichiesto != False || shell::SweepInterrotto != False;
}

} // namespace sweep
