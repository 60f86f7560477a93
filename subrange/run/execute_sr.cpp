/*
 * Runs the final measurement of the sub-range list as a chain of timer steps. `CMBExecuteSRClick`
 * makes sure the frequency list is current, saves it and arms the first step. The fast road
 * finishes in one step on the archived measure; the other first rewrites the scan table, then runs
 * a sweep between the making and the removal of a copy in TMP/. The steps pass control through the
 * timer's Tag and share the global records and the `sweep` flags, so those must be set before a
 * step is armed or a sweep is started.
 */
#include "subrange/run/execute_sr.h"

#include "archive/main_window_controls.h"
#include "archive/selection/result_sets.h"
#include "archive/view/graph_span.h"
#include "archive/view/redraw.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/measure_files.h"
#include "core/measure_names.h"
#include "core/name_checks.h"
#include "core/number_text.h"
#include "core/par_stand_file.h"
#include "core/path_names.h"
#include "core/safe_files.h"
#include "graph/peak_controls.h"
#include "graph/peak_symbols.h"
#include "graph/sweep_markers.h"
#include "platform/file_names.h"
#include "platform/xp_controls.h"
#include "scantab/detector_selections.h"
#include "scantab/main_window_controls.h"
#include "scantab/scan_tab_list.h"
#include "scantab/scan_tab_names.h"
#include "settings/main_window_controls.h"
#include "shell/mode_calls.h"
#include "subrange/peaks/freq_table_build.h"
#include "subrange/run/measure_copies.h"
#include "subrange/run/single_freq.h"
#include "subrange/window/frm_grid_sr.h"
#include "subrange/window/sub_range_params.h"
#include "sweep/run/execute_click.h"
#include "sweep/run/run_state.h"
#include "sweep/sub_range_calls.h"
#include "sweep/view/view_controls.h"
#include "sweep/view/view_detector_lists.h"
#include "sweep/view/view_limit_factor.h"

#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QVariant>

namespace subrange {

namespace {

constexpr int IntervalloMs = 10;
constexpr char ProprietaTag[] = "Tag";

// The Tag is set before the start because the timeout handler picks its step from it. The short
// interval lets the running click or timeout handler return to the event loop before the next step
// begins.
void Arma(const char* stato) {
    QTimer* t = TimerEsecSubRange();
    if (t == nullptr)
        return;
    t->setProperty(ProprietaTag, QString::fromLatin1(stato));
    t->setInterval(IntervalloMs);
    t->start();
}

QString Panels() {
    return core::g::DirBase + QStringLiteral("Panels");
}

/// The result sets of the shown measure: its own files, then its Sub_Measure sets.
QStringList ElencoFileArchivio() {
    return archive::CompilaElencoFileRS(true, core::DetDirMeasSweep());
}

// Marks `voci` entries as selected and redraws. The lower bound of one keeps a selection entry
// even when the measure lists no files.
void RidisegnaTutti(size_t voci) {
    core::g::SelArchivioTab.assign(std::max<size_t>(voci, 1), 1);
    archive::RidisegnaSweepArchivio(0, QString(), 0, core::True);
}

// The fast road: the measure is copied under a new name when `ControlNameMeasTorvick` gives a
// different one, then redrawn with the sub-range flag set. An empty name ends the step before any
// global is changed.
void StradaVeloce() {
    QWidget* finestra = core::mainwin::Window();
    const int righe = settings::mw::ChkLimit.count();
    // The limit checks and names are taken before the first redraw and written back after it, so
    // the choice made in the window holds whatever the redraw does to those controls.
    std::vector<bool> spunte(static_cast<size_t>(righe));
    std::vector<QString> nomi(static_cast<size_t>(righe));
    for (int i = 0; i < righe; ++i) {
        if (const XPCheck* c = settings::mw::ChkLimit(i))
            spunte[size_t(i)] = c->isChecked();
        if (const XPCombo* c = settings::mw::ComboLimit(i))
            nomi[size_t(i)] = c->currentText();
    }
    const XPCombo* archivio = archive::mw::CBXSweepsArchive();
    const QString nome = archivio != nullptr ? archivio->currentText() : QString();
    const QString nuovo = core::ControlNameMeasTorvick(nome);
    if (nuovo.isEmpty())
        return;
    // A successful copy also makes `nuovo` the current measure name. The archive list must be
    // compiled again before the new name can be found in it.
    if (nuovo != nome && CopiaMisuraFTDaFast(nome, nuovo)) {
        if (const auto& compila = shell::modeCalls().CompilaCBXSweepsArchive)
            compila();
        if (XPCombo* c = archive::mw::CBXSweepsArchive()) {
            c->setBlocked(true);
            c->setCurrentIndex(c->findText(core::DetNomeFileSenzaExt(nuovo)));
            c->setBlocked(false);
        }
    }
    core::g::ParComuniRec.SubRangeMisura = 1;
    // Stays raised over both redraws and the limits put back between them. The first redraw
    // selects every listed result set, the second a single entry once the limits are in place.
    sweep::RiscritturaHeaderSR = true;
    RidisegnaTutti(size_t(ElencoFileArchivio().size()));
    for (int i = 0; i < righe; ++i) {
        if (XPCheck* c = settings::mw::ChkLimit(i))
            c->setChecked(spunte[size_t(i)]);
        if (XPCombo* c = settings::mw::ComboLimit(i)) {
            // Raised only around the index change, so code reacting during the call can tell this
            // selection from one made by the user.
            sweep::FlagLimiteDaSubRange = 1;
            c->setCurrentIndex(c->findText(nomi[size_t(i)]));
            sweep::FlagLimiteDaSubRange = 0;
        }
    }
    RidisegnaTutti(1);
    sweep::RiscritturaHeaderSR = false;
    if (finestra != nullptr) {
        graph::AbilitaControlliPicchi(*finestra, graph::ControllaNoSelMultiplaArchivio(), false);
        sweep::CompilaCHKDetector();
        scantab::CompilaCBXDetectorMeasSweep(*finestra, true);
    }
    // The automatic report: its menu item once the reports have connected it.
    const int16_t report = core::g::ParComuniRec.AutoSalvaReport;
    // The setting counts from 1 and the menu items from 0: a value of 2 triggers item 1, and 0 or
    // less means no automatic report.
    if (report > 0)
        if (QAction* voce = sweep::mw::MNUReport(report - 1); voce && voce->isEnabled())
            voce->trigger();
    graph::VisualizzaSimboliPicchi();
}

// The rows are rewritten first so that the redo call finds them already pointing at the frequency
// table. When that call is not installed or gives false, nothing is armed and the chain ends here.
void PreparaScanTab() {
    RigheScanTabSR();
    const auto& redo = sweep::subRangeCalls().RedoDaMeasureAScanTab;
    if (!redo || !redo(QStringLiteral("_SR")))
        return;
    Arma("3");
}

/// The table listed before the removed "_SR" one becomes the current one, in the options file
/// and in memory, so that a later save of the table in memory does not write the "_SR" rows
/// over it.
void RiprendiTabellaPrecedente(const QString& rimossa) {
    QStringList elenco = scantab::ElencoScanTab;
    const QString via = core::Trim(rimossa);
    QString nome = elenco.value(core::TrovaIDPrecInElenco(rimossa, elenco), via);
    if (nome == via) {
        // Listed first (newest first when the lists go by date), the removed table has none
        // before it: the first of the others, which loading the removed one's name would
        // otherwise bring back as an empty file.
        elenco.removeAll(via);
        // When the removed table was the only one listed, this falls back to `via`, and the test
        // before `CaricaFileScanTab` then loads nothing.
        nome = elenco.value(0, via);
    }
    core::g::ParStandRec.NomeScanTab = nome + QStringLiteral(".EST");
    core::SalvaFileEPN(Panels() + QStringLiteral("/Untitled.EPN"));
    const QString path = platform::ChildPath(Panels(), nome + QStringLiteral(".EST"));
    if (nome != via && !path.isEmpty() && QFileInfo::exists(path))
        core::CaricaFileScanTab(path);
    scantab::CompilaCBXScanTab();
    if (XPCombo* c = scantab::mw::CBXScanTab()) {
        scantab::CambioInternoCBXScanTab = true;
        c->setCurrentIndex(c->findText(nome));
        c->setCurrentText(nome);
        scantab::CambioInternoCBXScanTab = false;
    }
    // A run refused at its checks leaves the Sweep tab shown: its graph takes the span of the
    // table its grid shows again.
    if (core::mainwin::CurrentTab() == core::mainwin::TabSweep) {
        scantab::VisDatiScanTabSweep();
        archive::CorniceDaScanTab();
    }
}

// The last step: sweep, merge, clean up. The measure name, folder and result list are read before
// the sweep because they identify the measure being copied, while the merge later looks up the
// current name again for its target.
void EseguiEPulisci() {
    const QString misura = core::Trim(core::g::ParStandRec.NomeMisura);
    const QString cartella = core::DetDirMeasSweep();
    const QStringList elenco = ElencoFileArchivio();
    // Files left in TMP/ by an earlier run are removed first, so that they cannot mix with the new
    // copy.
    CancellaCopiaTMPPerSR(cartella);
    CreaCopiaTMPPerSR();
    sweep::TipoSubRangeRun = 2;
    // Cleared before the call and tested right after it, so a value left by an earlier sweep
    // cannot start the merge. The merge and the header save happen only when this sweep sets it.
    sweep::SweepAppenaFinito = false;
    sweep::CMBExecuteSweepClick();
    if (sweep::SweepAppenaFinito) {
        CopiaPiccoInSubRange(misura, elenco);
        if (const auto& salva = sweep::subRangeCalls().SalvaHeaderSweepSR)
            salva();
    }
    // From here on the clean-up runs whether or not the sweep finished, so the flags, the TMP/
    // copy and the temporary scan table do not outlive the run.
    sweep::TipoSubRangeRun = 0;
    core::g::ParComuniRec.SubRangeMisura = 0;
    CancellaCopiaTMPPerSR(cartella);
    const XPCombo* lista = scantab::mw::CBXScanTab();
    // Read before `RiprendiTabellaPrecedente` compiles the list again, while the combo still shows
    // the temporary table.
    const QString temporanea = lista != nullptr ? lista->currentText() : QString();
    if (const QString file = platform::ChildPath(Panels(), temporanea + QStringLiteral(".EST"));
        !file.isEmpty())
        core::CancellaFileSenzaErrori(core::AreaProgramma::Panels, file);
    RiprendiTabellaPrecedente(temporanea);
}

} // namespace

// A list that was edited by hand is kept as long as it holds at least one frequency and the bands,
// limit name and limit switch still equal their snapshots; any difference rebuilds it from the
// trace.
bool TabellaDaCostruire(const core::FreqTabMTRec& lista, const sweep::SubRangeTabRec& bande,
                        const sweep::SubRangeTabRec& copia, const QString& nomeLimite,
                        const QString& copiaNome, int16_t statoLimite, int16_t copiaStato) {
    const bool vuota = std::all_of(lista.Voci.begin(), lista.Voci.end(),
                                   [](const core::FreqTabMTEntry& v) { return v.Frequenza == 0; });
    return vuota || bande != copia || nomeLimite != copiaNome || statoLimite != copiaStato;
}

void CMBExecuteSRClick(FrmGridSR& f) {
    auto& par = core::g::ParComuniRec;
    // The order of the `&&` matters: the build, which overwrites the list, runs only when it is
    // needed. A false result leaves before anything is saved or armed.
    if (TabellaDaCostruire(core::g::FreqTabMTRec, core::g::SubRangeRec, f.CopiaSubRange,
                           core::Trim(par.NomeLimit[0]), f.CopiaNomeLimite, par.LimitOn[0],
                           f.CopiaStatoLimite) &&
        !CreaFreqTabDaSubRange(f, false))
        return;
    core::CreaDirSenzaErrori(core::g::DirBase + QStringLiteral("Table/"));
    core::SalvaFileVSF(FileTabellaSR());
    if (ModelloVeloce(par.ModelloMisura)) {
        Arma("1");
    } else {
        ControllaNumFreSubRange();
        Arma("2");
    }
    // The window can close with a step pending because the timer belongs to the main window.
    f.close();
}

QTimer* TimerEsecSubRange() {
    // The main window owns the timer as its parent. `QPointer` turns null when the timer is
    // destroyed with it, so a later call creates a new one instead of using a dangling pointer.
    static QPointer<QTimer> timer;
    if (timer.isNull()) {
        QWidget* finestra = core::mainwin::Window();
        if (finestra == nullptr)
            return nullptr;
        timer = new QTimer(finestra);
        timer->setObjectName(QStringLiteral("TimerEsecSubRange"));
        QObject::connect(timer, &QTimer::timeout, finestra, TimerEsecSubRangeTimer);
    }
    return timer;
}

void TimerEsecSubRangeTimer() {
    QTimer* t = TimerEsecSubRange();
    if (t == nullptr)
        return;
    // A `QTimer` repeats unless stopped; a step that opens a dialog or runs for long could
    // otherwise be entered again by the next timeout.
    t->stop();
    t->setInterval(0);
    const QString stato = t->property(ProprietaTag).toString();
    // The Tag is cleared before the step runs, because clearing it afterwards could erase a state
    // the step had armed. State "2" leaves it alone, as `PreparaScanTab` may replace it with "3".
    if (stato == QStringLiteral("1")) {
        t->setProperty(ProprietaTag, QString());
        StradaVeloce();
    } else if (stato == QStringLiteral("2")) {
        PreparaScanTab();
    } else if (stato == QStringLiteral("3")) {
        t->setProperty(ProprietaTag, QString());
        EseguiEPulisci();
    }
}

// Rows with start frequency 0 are unused and stay untouched. The table name is padded with blanks
// to 60 characters, here 9 letters and 51 blanks.
void RigheScanTabSR() {
    const auto& par = core::g::ParComuniRec;
    for (core::ScanTabRangeRec& r : core::g::ScanTabRec.RigheScanTab) {
        if (r.FreqStartRiga == 0)
            continue;
        r.StepDaTabella = 1;
        r.NomeTabFreqRiga = QStringLiteral("SUB_RANGE").leftJustified(60, QLatin1Char(' '));
        r.DetectorRiga = par.DetectorSR;
        r.HoldTimeRiga = par.HoldTimeSR;
        r.NumPassiRiga = par.NumPassiFTSR;
    }
}

} // namespace subrange
