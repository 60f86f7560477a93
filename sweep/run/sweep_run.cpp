/*
 * Runs a whole sweep measure from the checks at its start to its normal end. After the set-up,
 * EseguiSweep nests four loops: insertion-loss passes, mast and table positions, repetitions of
 * the scan table, and used rows, each row measured by MisuraRange. StatoRunSweep carries the
 * counters and results between the levels. When a repetition or a row returns false the run has
 * already left through its own exit, so the callers return without restoring anything; a refused
 * folder or insertion-loss pass is cleaned up by EseguiSweep itself.
 */
#include "sweep/run/sweep_run.h"

#include "core/globals.h"
#include "core/guarded_removal.h"
#include "core/main_window.h"
#include "core/measure_files.h"
#include "core/path_names.h"
#include "core/safe_files.h"
#include "graph/main_window_controls.h"
#include "graph/multi_marker_list.h"
#include "graph/sweep_frame.h"
#include "link/error_display.h"
#include "link/identification.h"
#include "link/setting_commands.h"
#include "link/vocabulary.h"
#include "modes/main_window_controls.h"
#include "platform/dialogs.h"
#include "platform/ole_color.h"
#include "platform/xp_button.h"
#include "scantab/grid_fill.h"
#include "scantab/main_window_controls.h"
#include "settings/controls/zf27_link_controls.h"
#include "settings/entry_fields/entry_fields.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/rules/generator_checks.h"
#include "settings/rules/model_checks.h"
#include "shell/control_lock.h"
#include "shell/main_controls.h"
#include "shell/main_layout.h"
#include "shell/sweep_entry.h"
#include "shell/sweep_marker_controls.h"
#include "sweep/checks/cond_rad_checks.h"
#include "sweep/checks/mast_table_detectors.h"
#include "sweep/checks/original_hold_times.h"
#include "sweep/checks/pre_sweep_checks.h"
#include "sweep/checks/sweep_command.h"
#include "sweep/checks/sweep_exchange.h"
#include "sweep/main_window_controls.h"
#include "sweep/mast_table_calls.h"
#include "sweep/run/iec62493.h"
#include "sweep/run/ins_loss_run.h"
#include "sweep/run/measure_model.h"
#include "sweep/run/pause_resume.h"
#include "sweep/run/range_run.h"
#include "sweep/run/run_exits.h"
#include "sweep/run/timed_start.h"
#include "tables/measure_lim_fac_files.h"

#include <QLabel>

namespace sweep {

namespace {

using core::False;
using core::True;

QWidget* Finestra() {
    return core::mainwin::Window();
}

bool TQ70() {
    return core::g::IdentitaRxRec.ModelloTQ70 != False;
}

/// The checks before anything is sent or written. False: the run does not start.
bool ControlliAvvio(StatoRunSweep& run) {
    rxlink::InviaStopSweepRx();
    int16_t ok = False;
    ControlliSweep(run.ReleaseFW, ok);
    XPButton* esegui = scantab::mw::CMBExecuteSweep();
    // The controls are not locked yet and the width of Execute is not saved, so a refusal here
    // re-enables the button and does not go through RipristinaCondizioniExitSweep.
    if (ok != True) {
        if (QWidget* pulse = settings::mw::OptPulseLim())
            pulse->show();
        if (esegui)
            esegui->setEnabled(true);
        rxlink::NascondiBatteriaRx();
        return false;
    }
    if (esegui) {
        // Taken before the caption changes, and before Pause is shown beside the button;
        // RipristinaCondizioniExitSweep hands this width back.
        LarghezzaCMBExecuteSalvata = shell::twips::Width(esegui);
        esegui->setText(QStringLiteral("Stop"));
    }
    const bool pausa = ControllaVisCMBPausa(run.ReleaseFW);
    run.IEC.Valutazione = ControllaScanTabIEC62493();
    for (int16_t i = 0; i < shell::NumLBMultiMK; ++i)
        graph::ImpStileLBMultiMK(i);
    if (QWidget* finestra = Finestra())
        shell::AbilitaDisabilitaControlli(*finestra, False, ControlliAttiviSweep);
    shell::SweepInCorso = True;
    if (!ControllaTTSweep()) {
        RipristinaCondizioniExitSweep();
        if (esegui)
            esegui->setEnabled(true);
        return false;
    }
    run.PausaDisponibile = pausa;
    return true;
}

void ImpostaRicevitore() {
    QWidget* form = Finestra();
    core::ParComuniRec& c = core::g::ParComuniRec;
    // A stored index outside the table takes the nearest entry instead of reading past the ends.
    const int16_t dinamica =
        rxlink::TabDinamicaRx[size_t(
                                  std::clamp<int>(c.Dinamica, 0, rxlink::TabDinamicaRx.size() - 1))]
            .Valore;
    rxlink::ImpostaDinRefLevRx(form, dinamica, int16_t(dinamica + c.RefLevel - 30));
    rxlink::ImpostaPulseLimRx(form, c.PulseLimiter);
    rxlink::ImpostaRFOutRx(form, c.UscitaRF);
    if (c.UscitaRF == 1 && TQ70())
        rxlink::InserisciAttRFOutRx(form);
    if (!TQ70())
        if (FlexGrid* grid = scantab::mw::GridScanTab())
            scantab::VisIntestPreAmpGrid(*grid, false);
    settings::VariazioneLevelParCom(true);
    rxlink::ImpostaLivelloGenRx(form, c.LivelloTG);
    rxlink::ImpostaTrackingRx(form, c.Tracking);
    rxlink::ImpostaFreqTrackingRx(form, c.FreqTG);
    settings::ControllaVentolaDisplay();
    rxlink::ImpostaParSweepTQ(form);
    settings::ControllaFiltroAntennaZF27();
}

void MostraEtichettaFreq() {
    QLabel* freq = graph::mw::LBFreqTrc();
    if (!freq)
        return;
    const core::ParStandRec& s = core::g::ParStandRec;
    QPalette palette = freq->palette();
    palette.setColor(QPalette::Window, platform::OleColorToQColor(s.ColoreSfondoGrafico[0]));
    palette.setColor(QPalette::WindowText, platform::OleColorToQColor(s.ColoreEtichetteGrafico[0]));
    freq->setPalette(palette);
    freq->setAutoFillBackground(true);
    freq->setText(QStringLiteral("Starting"));
    freq->show();
}

/// The graph's frame over the scan table's whole span, with no trace.
void DisegnaGraficoVuoto() {
    shell::DetFreqMinMaxScanTab();
    const settings::FreqGrafSweepRec& f = settings::FreqGrafSweep;
    // The span is held in MHz and the scale takes Hz: 0.15 to 30 becomes 150000 to 30000000.
    graph::DisegnaScalaGrafSweep(f.MinMHz * 1e6f, f.MaxMHz * 1e6f, graph::mw::MainPict());
}

/// The measure's folder below Sweep/ made ready, false (with the reason told) when it cannot
/// be. The operator chose to replace the measure of that name: when it is a link, only the
/// link goes and the new measure is written into a folder of the archive.
bool PreparaMisura(StatoRunSweep& run) {
    core::ScanTabRec& tab = core::g::ScanTabRec;
    // Insertion loss takes one repetition per pass. The mode is cleared before the table is copied
    // and saved, so both copies record it, and RipetizioniVolute below comes out as 0.
    if (core::g::ParComuniRec.InsertionLoss == 1)
        tab.ModoWorstLine = 0;
    core::g::ParStandRec.NomeMisura = NomeMisuraSweep;
    run.CartellaMisura = core::DetDirMeasSweep();
    run.TitoloMisura = core::DetNomeFileSenzaExt(core::g::ParStandRec.NomeMisura.trimmed());
    core::g::ScanTabPrec = tab;
    core::SalvaFileScanTab(core::g::DirBase + QStringLiteral("Panels/") +
                           core::g::ParStandRec.NomeScanTab.trimmed());
    const QString cartella = core::g::DirBase + QStringLiteral("Sweep/") + run.CartellaMisura;
    // Comes before the deletions further down, which empty this same folder; a refusal returns
    // before them and EseguiSweep puts the window back.
    if (const core::EsitoRimozione pronta =
            core::CartellaRealeInArea(core::AreaProgramma::Sweep, cartella);
        !pronta) {
        platform::dialogs().MsgBox(pronta.motivo, platform::MsgButtons::OK,
                                   platform::MsgIcon::Exclamation, core::g::TitoloProgramma);
        return false;
    }
    if (QWidget* stato = sweep::mw::LBSweep())
        stato->show();
    DisegnaGraficoVuoto();
    ImpostaRicevitore();
    ImpostaCampiMisura();
    // A measure of the same name leaves nothing behind.
    const core::AreaProgramma sweep = core::AreaProgramma::Sweep;
    const platform::NamePattern tutti = platform::NamePattern::wild(QStringLiteral("*.*"));
    // The order matters twice: Sub_Measure is emptied before its folder is removed, and the limit
    // and factor files are copied in afterwards, or the *.* pattern would delete them with the old
    // measure.
    core::CancellaFileSenzaErrori(sweep, cartella, tutti);
    core::CancellaFileSenzaErrori(sweep, cartella + QStringLiteral("Sub_Measure/"), tutti);
    core::CancellaDirSenzaErrori(sweep, cartella + QStringLiteral("Sub_Measure/"));
    tables::CopiaFileLimSweep(run.CartellaMisura);
    tables::CopiaFileFacSweep(run.CartellaMisura);
    // Once per run: the last pass that reaches 10 MHz decides, one stopped short leaves it.
    core::g::ParComuniRec.FattoreIEC62493 = 0;
    core::SalvaHeaderSweep(PercorsoHeaderMisura(run));
    // Mode 0 measures once, mode 1 with NumWorstLine 5 measures five times, another mode gives -1
    // and repeats until stopped.
    run.RipetizioniVolute = tab.ModoWorstLine == 0   ? 0
                            : tab.ModoWorstLine == 1 ? tab.NumWorstLine
                                                     : -1;
    MostraEtichettaFreq();
    if (run.PausaDisponibile)
        MostraCMBPauseSweep(LarghezzaCMBExecuteSalvata);
    run.PassoInsLoss = 0;
    return true;
}

/// The head of a position: what each measuring of the scan table at one place starts from.
void TestaPosizione(StatoRunSweep& run) {
    if (run.TavolaMast) {
        ControllaMaxMastTable(run.Scansione);
        run.AltezzaCm = run.Scansione.TargetMast;
        run.AngoloGradi = run.Scansione.TargetTable;
    }
    InizializzaHTOriginale();
    StepRxRiga.fill(0);
    // Restarted at each position and pass, so the second timer text of FineNormaleSweep covers the
    // last one alone, whereas DurataPrimaRipetizione counts from the Execute click.
    run.TempoSerie = OraSweep();
    IngressoRigaST = 0;
    int16_t notMixed = True;
    ControllaCondRadScanTab(notMixed);
    run.NotMixed = notMixed != False;
    CodiceLisnTQ = QStringLiteral("0");
}

bool MisuraScanTab(StatoRunSweep& run);

/// The repetitions of the scan table at one position. False when the run has left.
bool MisuraRipetizioni(StatoRunSweep& run) {
    for (;;) {
        if (!MisuraScanTab(run))
            return false;
        // In a mast-table run the counter is 1 at each position, so the last position's time
        // overwrites the earlier ones.
        if (run.NumeroRipetizione == 1)
            run.DurataPrimaRipetizione = OraSweep() - run.TempoClick;
        if (run.TavolaMast) {
            // Positions are not repetitions: the counter stays at 1 and the flag tells the next
            // position that an envelope already exists.
            run.NumeroRipetizione = 1;
            run.InviluppoPresente = true;
        } else {
            ++run.NumeroRipetizione;
        }
        // The counter is already one ahead. With 3 wanted, 2 and 3 go on and 4 stops; with 0
        // wanted, 2 stops after the single measuring.
        const bool ancora =
            run.NumeroRipetizione <= run.RipetizioniVolute || run.RipetizioniVolute == -1;
        if (run.AbortTimeOut || run.TavolaMast || !ancora)
            return true;
    }
}

/// Every used row once. False when the run has left.
bool MisuraScanTab(StatoRunSweep& run) {
    // The IEC sums cover one repetition of the table, so they restart here and not with each row;
    // the previous frequency below restarts with each used row.
    run.IEC.Totale = 0;
    run.IEC.Finito = false;
    for (int16_t riga = 0; riga < core::ScanTabRec::Righe; ++riga) {
        // A start frequency of 0 marks an unused row. It is skipped and does not end the loop, so
        // used rows may follow a gap.
        if (core::g::ScanTabRec.RigheScanTab[size_t(riga)].FreqStartRiga == 0)
            continue;
        run.IEC.FreqPrecedenteMHz = 0;
        if (MisuraRange(run, riga) == EsitoRange::Uscito)
            return false;
    }
    return true;
}

} // namespace

void ImpostaCampiMisura() {
    core::ParComuniRec& c = core::g::ParComuniRec;
    c.SubRangeMisura = TipoSubRangeRun;
    c.ModelloMisura = DetModelloMisura();
    // Link type 0 is stored as 1 and sets the serial mark below to 1; type 1 is stored as 2 with
    // the serial mark 0.
    c.LinkMisura = int16_t(core::g::ParStandRec.LinkTypeRx + 1);
    // The program's own serial layer is the only serial back end there is.
    c.SerialeWin32Misura = core::g::ParStandRec.LinkTypeRx == 0 ? 1 : 0;
    c.ReleaseFWMisura = QStringLiteral("Rel. FW ") + core::g::ReleaseFWRx;
    c.ReleaseSWMisura = QStringLiteral("Rel. SW ") + core::g::VersioneProgramma;
    c.TestoMisura1 = QString(10, QChar(0));
    c.TestoMisura3 = QString(12, QChar(0));
}

/// The positioner set-up of a two-step test's prescan. False: the positioners cannot be used
/// and the run has left.
bool InizPosizioni(StatoRunSweep& run) {
    // Reset for each insertion-loss pass, so the grid of an earlier pass does not carry over.
    run.Scansione = ScansioneMT{};
    run.AltezzaCm = 0;
    run.AngoloGradi = 0;
    const auto& iniz = mastTableRunCalls().InizPosizioniMT;
    // Without a mast-table test or a registered positioner call the table is measured at one
    // place; ProssimaPosizione tests the same two conditions and ends the position loop after it.
    if (!run.TavolaMast || !iniz)
        return true;
    if (iniz(run.Scansione)) {
        run.Scansione.PrimoPasso = true;
        return true;
    }
    RipristinaCondizioniExitSweep();
    FineMastTableSweep(false);
    if (XPButton* esegui = scantab::mw::CMBExecuteSweep())
        esegui->setEnabled(true);
    if (TQ70())
        rxlink::ImpostaDisplayRx(Finestra(), 0);
    return false;
}

/// The next grid position of a two-step test's prescan; false when the grid is done.
bool ProssimaPosizione(StatoRunSweep& run) {
    if (!run.TavolaMast || !mastTableRunCalls().InizPosizioniMT)
        return false;
    const core::ParComuniRec& c = core::g::ParComuniRec;
    return ControllaPassiMisuraMastTable(run.Scansione, c.PassoMast, c.PassoTavola, c.PrioritaMT);
}

void EseguiSweep(StatoRunSweep& run) {
    if (!ControlliAvvio(run))
        return;
    // Records the detectors before UnisciDetPreScanMeasureMT merges them, so that
    // RipristinaDetOriginaliMT has the row's own to put back.
    DeterminaDetOriginaliMT();
    const auto esci = [] {
        RipristinaCondizioniExitSweep();
        if (XPButton* esegui = scantab::mw::CMBExecuteSweep())
            esegui->setEnabled(true);
        DisegnaGraficoVuoto();
        if (TQ70())
            rxlink::ImpostaDisplayRx(Finestra(), 0);
    };
    if (!PreparaMisura(run)) {
        esci();
        return;
    }
    UnisciDetPreScanMeasureMT();
    for (;;) {
        // The insertion-loss pass head.
        if (!ContDifL1L2RefInsLoss(run.PassoInsLoss, run.File)) {
            esci();
            return;
        }
        ControllaVisMsgBoxInsLoss(run.PassoInsLoss);
        // Each pass starts afresh, with no limits taken as programmed and no envelope to read
        // back.
        run.Limiti = LimitiProgrammatiSweep{};
        run.NumeroRipetizione = 1;
        run.InviluppoPresente = false;
        run.PrimoPosizionamento = true;
        int16_t mast = False;
        DetTableMastAttivo(mast);
        run.TavolaMast = mast != False;
        if (!InizPosizioni(run))
            return;
        bool insLoss = false;
        for (;;) {
            TestaPosizione(run);
            if (!MisuraRipetizioni(run))
                return;
            // Leaves insLoss false, so the outer loop ends too and the run still reaches
            // FineNormaleSweep with what was measured.
            if (run.AbortTimeOut)
                break;
            insLoss = RipetiMisuraPerInsLoss(run.PassoInsLoss);
            // ProssimaPosizione is not called when a further insertion-loss pass is due, so the
            // grid does not advance; that pass goes back to the head of the outer loop and sets
            // the positions up again.
            if (insLoss || !ProssimaPosizione(run))
                break;
        }
        if (!insLoss)
            break;
    }
    FineNormaleSweep(run);
}

} // namespace sweep
