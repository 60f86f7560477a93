/*
 * Carries a two-step test from its prescan to the start of the measuring step.
 * `AttendiInputTableMast` locks the main window's controls, then either reloads saved progress
 * (`StatoStep2MT` at 2) or waits for a frequency list, with `NomeTabFreqMT` as the hand-over from
 * whoever makes it. A list leads to the Manual parameters, a first progress record with a list
 * copy in the measure's folder, and the switch to Manual. The closing mark also leads to the
 * record, but then the archive is given back and nothing is measured.
 */
#include "masttable/two_step/second_step.h"

#include "archive/main_window_controls.h"
#include "core/freq_list.h"
#include "core/freq_tab_rec.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/measure_files.h"
#include "core/number_text.h"
#include "core/panel_files.h"
#include "core/path_names.h"
#include "core/record_file.h"
#include "core/safe_files.h"
#include "graph/main_window_controls.h"
#include "graph/peak_controls.h"
#include "graph/peak_table.h"
#include "graph/sweep_markers.h"
#include "graph/sweep_view_controls.h"
#include "masttable/driver/device_models.h"
#include "masttable/measuring/frequency_list.h"
#include "masttable/measuring/sub_measure_files.h"
#include "masttable/motion/run_helpers.h"
#include "masttable/progress/progress_file.h"
#include "masttable/progress/retry_prompt.h"
#include "masttable/run_window/run_window_state.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/do_events.h"
#include "platform/file_names.h"
#include "platform/xp_check.h"
#include "platform/xp_combo.h"
#include "scantab/main_window_controls.h"
#include "settings/main_window_state.h"
#include "shell/mode_calls.h"
#include "sweep/checks/mast_table_detectors.h"
#include "sweep/run/mast_table_positions.h"
#include "tables/main_window_controls.h"
#include "tables/mast_test_state.h"

#include <QFile>
#include <QMenu>
#include <QTabWidget>
#include <QTreeWidget>

namespace masttable {

namespace {

using core::False;
using core::True;

/// The hand-over of a list window closed without a list.
QString ChiusaSenzaLista() {
    // One hundred null characters: not an empty string, so the wait loop ends on it, and still
    // distinct from a list's name.
    return QString(100, QChar(0));
}

// The menu's action is its entry in the menu bar, so it is switched along with the menu; a null
// menu is skipped.
void AbilitaMenu(QMenu* menu, bool on) {
    if (menu == nullptr)
        return;
    menu->setEnabled(on);
    menu->menuAction()->setEnabled(on);
}

void AbilitaMenuFileOpzioniStrumenti(bool on) {
    AbilitaMenu(tables::mw::MNUFile(), on);
    AbilitaMenu(tables::mw::MNUOptions(), on);
    AbilitaMenu(tables::mw::MNUTools(), on);
}

void AbilitaAlbero(bool on) {
    if (QTreeWidget* albero = archive::mw::TreeViewFileSweep())
        albero->setEnabled(on);
}

void AbilitaTab(bool on) {
    if (QTabWidget* tab = core::mainwin::SSTabMode())
        tab->setEnabled(on);
}

QString Lista(const QString& nome) {
    return core::g::DirBase + QStringLiteral("Mast-Table/") + nome;
}

/// The measuring step starts in Manual mode, as the Manual tab's own click would (the program
/// asks for the change).
void VaiAManual() {
    // `setCurrentIndex` emits its change signal before it returns, so the mark has to be up
    // already.
    shell::CambioDaMultiMK = True;
    if (QTabWidget* tab = core::mainwin::SSTabMode())
        tab->setCurrentIndex(core::mainwin::TabManual);
}

/// A resumed test: its progress and its list copy from the measure's folder. False when there
/// is nothing to resume (no progress file: a new second step follows); a progress file that
/// cannot be resumed from has been reported and ends the wait.
enum class Ripresa { Nessuna, Ripresa, Rifiutata };

// Only a missing progress file lets the caller go on to make a new list; a damaged one, or a list
// copy that is gone, ends the wait.
Ripresa Riprendi() {
    AvvMTRec r;
    const EsitoAvvMT esito = CaricaAvvMastTable(r, 0);
    if (esito == EsitoAvvMT::Assente)
        return Ripresa::Nessuna;
    if (esito == EsitoAvvMT::Danneggiato)
        return Ripresa::Rifiutata;
    const QString nome = core::Trim(r.NomeLista);
    const QString copia = platform::ChildPath(CartellaMisuraCompleta(), nome);
    if (copia.isEmpty() || !QFile::exists(copia)) {
        platform::dialogs().MsgBox(
            QStringLiteral("The unfinished test cannot be resumed: its frequency list ") + nome +
                QStringLiteral(" is missing from the measure's folder."),
            platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QString());
        return Ripresa::Rifiutata;
    }
    // Cleared first so that nothing of the list already in memory survives where the load leaves a
    // field alone.
    core::g::FreqTabMTRec = {};
    core::CaricaFileFTM(copia);
    AbilitaAlbero(true);
    AbilitaMenuFileOpzioniStrumenti(true);
    CatturaParManTableMast(0, core::g::FreqTabMTRec.Voci[0].Frequenza);
    VaiAManual();
    return Ripresa::Ripresa;
}

/// The archive given back after a wait that measures nothing.
void RestituisciArchivio() {
    settings::StatoStep2MT = 0;
    AbilitaTab(true);
    AbilitaAlbero(true);
    AbilitaMenuFileOpzioniStrumenti(true);
    if (QWidget* riprendi = graph::mw::CMBMeasInc()) {
        const XPCheck* lock = scantab::mw::CHKLock();
        // The button shows only when `ControllaEsistenzaFile` says so and the lock box is not
        // checked; an absent lock box counts as unlocked.
        riprendi->setVisible(ControllaEsistenzaFile() && !(lock != nullptr && lock->isChecked()));
    }
}

} // namespace

QString CartellaMisuraCompleta() {
    return core::g::DirBase + QStringLiteral("Sweep/") + core::DetDirMeasSweep();
}

// The row is clamped to the table's ten: 12 takes row 9 and -1 takes row 0. Both hold times get
// `HoldOriginaleMT`, and the panel file is written last so that it carries the values just set.
void CatturaParManTableMast(int16_t riga, double freqMHz) {
    const core::ScanTabRangeRec& r =
        core::g::ScanTabRec.RigheScanTab[size_t(std::clamp<int>(riga, 0, 9))];
    core::ParComuniRec& par = core::g::ParComuniRec;
    par.MinAtt = r.MinAttRiga;
    par.Preselettore = r.PreselRiga;
    par.Preamplificatore = r.PreampRiga;
    par.FreqMa = freqMHz;
    par.HoldTimeMa = sweep::HoldOriginaleMT;
    par.MaxHoldTimeMa = sweep::HoldOriginaleMT;
    core::SalvaFileEAM(core::g::DirBase + QStringLiteral("Panels/Untitled.EAM"));
}

void CopiaListaInMisura(const QString& nome, const QString& testoErrore) {
    const QString da = platform::ChildPath(core::g::DirBase + QStringLiteral("Mast-Table"), nome);
    const QString a = platform::ChildPath(CartellaMisuraCompleta(), nome);
    if (da.isEmpty() || a.isEmpty())
        return;
    // Each turn opens and reads the list afresh, and only a successful write leaves the loop. A
    // failed read or write goes to the retry prompt, and when that returns the copy is tried
    // again.
    for (;;) {
        QFile origine(da);
        QByteArray bytes;
        bool letto = origine.open(QIODevice::ReadOnly);
        // The list's record: a longer file is read no further.
        if (letto)
            bytes = origine.read(core::FreqTabMTRec::Size);
        if (letto && core::ScriviFileIntero(a, bytes))
            return;
        ChiediRiprovaOChiudiMT(testoErrore + QChar('\r') + da);
    }
}

void SalvaAvvMastTablePrimoStep() {
    const QString cartella = core::DetDirMeasSweep();
    const QString titolo = core::DetNomeFileSenzaExt(core::Trim(core::g::ParStandRec.NomeMisura));
    {
        FileSubMisuraMT file(cartella, titolo, 0);
        file.Apri(false);
    }
    const core::ScanTabRangeRec& riga = core::g::ScanTabRec.RigheScanTab[0];
    const core::ParComuniRec& par = core::g::ParComuniRec;
    ParFreqMT freq{&core::g::FreqTabMTRec, riga.FreqStartRiga, riga.FreqStopRiga,
                   riga.FreqStepRiga,      par.OpzioneMT,      par.AutoScanMT == 0};
    AvvMTRec r;
    int16_t primo = 0;
    int16_t ultimo = 0;
    int16_t indice = 0;
    if (freq.Manuale) {
        r.Totale = ElencoFreqVuoto();
        DetStepFMTInizFin(false, 0, freq.N, primo, ultimo, indice);
        DetElencoFreqTot(indice, r.Totale, primo, freq);
    }
    DetStepFMTInizFin(false, 0, freq.N, primo, ultimo, indice);
    r.Fatte = ElencoFreqVuoto();
    // The first frequency to measure is the list's first entry moved by `primo` steps: an entry of
    // 100 with `primo` at -2 and a step of 0.05 gives 99.9.
    r.Fatte[0] = core::g::FreqTabMTRec.Voci[0].Frequenza + double(primo) * freq.Step;

    DetModelloMT();
    LimitiLettiMT letti;
    letti.MinTableLetto = par.LimiteTavola1;
    letti.MaxTableLetto = par.LimiteTavola2;
    letti.MinMastLetto = par.LimiteMast1;
    letti.MaxMastLetto = par.LimiteMast2;
    LeggiLimitiMastTable(letti);
    sweep::ScansioneMT s;
    sweep::InizMastTableManual(
        s, {letti.MinTableLetto, letti.MaxTableLetto, letti.MinMastLetto, letti.MaxMastLetto},
        core::g::FreqTabMTRec.Voci[0], sweep::CampiPosizioniMT::DaParComuni());
    // A start above the stop means the window passes through 0 degrees. With limits 0 to 360, a
    // window from 300 to 60 is split: 300 is kept as the second sector's start and 60 as the first
    // one's end, and the scan begins at 0 in phase 1. `StopTable` is still 60, so the first sector
    // runs from 0 to 60.
    if (s.StartTable > s.StopTable) {
        r.InizioSecondoSettore = s.StartTable;
        r.FinePrimoSettore = s.StopTable;
        s.StartTable = letti.MinTableLetto;
        s.PosTable = letti.MinTableLetto;
        r.FaseSettore = 1;
    }
    // Taken after the split, so the typed positions are the first sector's and not those of the
    // whole window.
    PosDigitateDaScansione(s);
    sweep::ControllaMaxMastTable(s);

    const QString nome = core::Trim(core::g::NomeFileFTMCorrente);
    // The earlier progress and list copy are deleted before the checks below, so that a list
    // failing them does not leave the measure with an older test's record.
    core::CancellaFileSenzaErrori(core::AreaProgramma::Sweep, PercorsoAvvMT(0));
    if (const QString copia = platform::ChildPath(CartellaMisuraCompleta(), nome); !copia.isEmpty())
        core::CancellaFileSenzaErrori(core::AreaProgramma::Sweep, copia);
    if (r.Fatte[0] > 0 && NomeListaMTValido(nome)) {
        r.TargetMast = s.TargetMast;
        r.TargetTable = s.TargetTable;
        r.PosMast = s.PosMast;
        r.PosTable = s.PosTable;
        r.StartMast = s.StartMast;
        r.StartTable = s.StartTable;
        r.StopMast = s.StopMast;
        r.StopTable = s.StopTable;
        r.PassoTune = primo;
        r.IndiceLista = 0;
        r.Riservato = 0;
        r.DirTable = 0;
        r.DirMast = 0;
        r.PrimoPasso = True;
        r.NomeLista = nome;
        SalvaAvvMastTable(r, 0);
    }
    // `Riprendi` refuses a progress record whose list copy is missing, so the copy has to go into
    // the same folder.
    if (NomeListaMTValido(nome) && QFile::exists(Lista(nome)))
        CopiaListaInMisura(nome, QStringLiteral("Cannot open file "));
}

void AttendiInputTableMast() {
    // Locked before the wait, since the loop below keeps handling events and the operator could
    // otherwise change mode or measure in the middle of it.
    AbilitaTab(false);
    AbilitaAlbero(false);
    AbilitaMenuFileOpzioniStrumenti(false);
    if (settings::StatoStep2MT == 2) {
        const Ripresa ripresa = Riprendi();
        if (ripresa == Ripresa::Ripresa)
            return;
        if (ripresa == Ripresa::Rifiutata) {
            RestituisciArchivio();
            return;
        }
    }
    XPCombo* detector = tables::mw::CBXDetectorMeasSweep();
    XPCheck* picchi = tables::mw::CHKShowHighestPeaks();
    // The index is -1 when nothing is selected, and the restore further down then leaves the box
    // alone.
    const int detectorSalvato =
        detector != nullptr ? std::min(detector->currentIndex(), detector->count() - 1) : 0;
    const bool picchiSalvato = picchi != nullptr && picchi->isChecked();
    if (picchi != nullptr)
        picchi->setChecked(false);
    QWidget* multi = graph::mw::FRMMultiMarker();
    if (multi != nullptr)
        multi->hide();

    // Emptied before a list is asked for: the loop takes whatever text it finds here as the
    // answer, and an old name would end the wait at once.
    core::g::NomeTabFreqMT.clear();
    // With `NumFreqLimMT` at 0 the list comes straight from the peaks, after the detector box is
    // put on its first entry; otherwise the operator makes it in the report window.
    if (core::g::ParComuniRec.NumFreqLimMT == 0) {
        if (detector != nullptr && detector->count() > 0)
            detector->setCurrentIndex(0);
        graph::CreaFileFTMDaPicchi(core::g::ParComuniRec.NumFrequenzeMT, 3, true);
    } else if (const auto& report = shell::modeCalls().MostraFrmReportMastTable) {
        // The report window, modeless, with the positioner configuration's margin in its
        // margin box: its Continue hands the list's name over, its Exit the closing mark.
        report(core::g::ParComuniRec.MargineMT);
    } else {
        // Without the report window the wait ends as if that window closed without a list.
        platform::dialogs().MsgBox(
            QStringLiteral("The list of the frequencies above the limit is made in the report "
                           "window, which is not available: the test stays unfinished."),
            platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QString());
        core::g::NomeTabFreqMT = ChiusaSenzaLista();
    }
    // The report window is modeless, so its buttons can answer only if events are handled here
    // while the name is still empty.
    while (core::g::NomeTabFreqMT.isEmpty()) {
        platform::DoEvents();
        platform::PollPause();
    }

    if (core::g::NomeTabFreqMT == ChiusaSenzaLista()) {
        // The record is saved even though no list was handed over, so that the unfinished test can
        // be taken up later.
        SalvaAvvMastTablePrimoStep();
        core::g::NomeTabFreqMT.clear();
        settings::StatoStep2MT = 0;
        AbilitaTab(true);
        if (multi != nullptr)
            multi->show();
        if (QWidget* finestra = core::mainwin::Window())
            graph::AbilitaControlliPicchi(*finestra, graph::ControllaNoSelMultiplaArchivio(),
                                          false);
        if (detector != nullptr && detectorSalvato >= 0)
            detector->setCurrentIndex(detectorSalvato);
        if (picchi != nullptr)
            picchi->setChecked(picchiSalvato);
        AbilitaAlbero(true);
        if (QWidget* grafico = graph::mw::MainPict())
            grafico->setFocus();
        RestituisciArchivio();
        return;
    }
    core::g::NomeTabFreqMT.clear();
    AbilitaAlbero(true);
    AbilitaMenuFileOpzioniStrumenti(true);
    CatturaParManTableMast(0, core::g::FreqTabMTRec.Voci[0].Frequenza);
    // The record and the list copy are written before the switch to Manual, because entering that
    // mode runs the measuring step.
    SalvaAvvMastTablePrimoStep();
    VaiAManual();
}

} // namespace masttable
