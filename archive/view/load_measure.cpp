/*
 * Loads the current measure and shows it: settles the panel and measure names, reads the header,
 * fills grid, limits and detector lists, draws the traces and builds the result tree. The tick of
 * CHKLock splits the work. Without it, the header of the current measure governs the load. With
 * it, the header of the reference in shell::NomeMisuraLock is put in force for the drawing, and
 * that of the picked measure is read for the lists and again at the end. Copies of the common
 * parameters carry values across these reads, so the order of copy, read and restore matters.
 */
#include "archive/view/load_measure.h"

#include "archive/engine/engine.h"
#include "archive/list/archive_list.h"
#include "archive/main_window_controls.h"
#include "archive/mast_table_calls.h"
#include "archive/selection/result_sets.h"
#include "archive/tree/tree_build.h"
#include "archive/tree/tree_clicks.h"
#include "archive/view/archive_state.h"
#include "archive/view/entry.h"
#include "archive/view/graph_span.h"
#include "archive/view/redraw.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/measure_files.h"
#include "core/number_text.h"
#include "core/panel_files.h"
#include "core/par_stand_file.h"
#include "core/path_names.h"
#include "core/sweep_archive_list.h"
#include "graph/gradient_panel.h"
#include "graph/main_window_controls.h"
#include "graph/marker_readout.h"
#include "graph/multi_marker_list.h"
#include "graph/peak_controls.h"
#include "graph/peak_symbols.h"
#include "graph/sweep_markers.h"
#include "graph/sweep_view_controls.h"
#include "link/main_window_controls.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/flex_grid.h"
#include "platform/xp_check.h"
#include "platform/xp_option.h"
#include "platform/xp_text.h"
#include "scantab/detector_selections.h"
#include "scantab/grid_fill.h"
#include "scantab/main_window_controls.h"
#include "scantab/worst_lines.h"
#include "settings/controls/ancillary_controls.h"
#include "settings/controls/common_panel.h"
#include "settings/controls/common_panel_controls.h"
#include "settings/controls/controls_helpers.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/rules/frontend_availability.h"
#include "settings/rules/model_texts.h"
#include "settings/rules/sweep_detectors.h"
#include "shell/colours/colour_calls.h"
#include "shell/sweep_entry.h"
#include "sweep/checks/hold_time_rules.h"
#include "sweep/checks/par_sweep.h"
#include "sweep/run/run_state.h"
#include "sweep/view/view_detector_lists.h"
#include "sweep/view/view_limit_factor.h"
#include "tables/grid_engine.h"

#include <QDir>
#include <QFileInfo>

namespace archive {

namespace {

const QString NomeSenzaMisura = QStringLiteral("Untitled.EST");
constexpr int16_t AncillareMastTable = 5;
constexpr int16_t ModelloTQ70 = 26;

QString cartellaSweep() {
    return core::g::DirBase + QStringLiteral("Sweep/");
}

bool lockSpuntato() {
    const XPCheck* lock = scantab::mw::CHKLock();
    return lock && lock->isChecked();
}

QString titoloCorrente() {
    return core::DetNomeFileSenzaExt(core::Trim(core::g::ParStandRec.NomeMisura));
}

/// The header of the current measure that could not be read in this load; empty when none.
QString headerIllegibile;

/// The header of the current measure; the name is trimmed and its folder made sound first.
void caricaHeaderCorrente() {
    // The folder part already ends in its separator, as the name is appended directly: a measure
    // M1 gives Sweep/M1/M1.ZEH. A failed read is only noted here, and the load goes on to the end.
    const QString cartella = core::DetDirMeasSweep();
    const QString header = cartellaSweep() + cartella + titoloCorrente() + QStringLiteral(".ZEH");
    if (!core::CaricaHeaderSweep(header))
        headerIllegibile = header;
    core::g::NomeMisuraArchivio = titoloCorrente();
}

/// A measure whose results have no header is shown empty and named once, left as it is.
void segnalaHeaderIllegibile() {
    if (headerIllegibile.isEmpty())
        return;
    platform::dialogs().MsgBox(QStringLiteral("Failed loading") + QChar('\r') +
                                   QDir::toNativeSeparators(headerIllegibile) + QChar('\r') +
                                   QStringLiteral("The measure's result files have no header: "
                                                  "it is left as it is."),
                               platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                               core::g::TitoloProgramma);
    headerIllegibile.clear();
}

// Puts the reference's header in force without touching NomeMisura, which still names the picked
// measure.
void caricaHeaderLock() {
    const QString& lock = shell::NomeMisuraLock;
    core::CaricaHeaderSweep(cartellaSweep() + lock + QStringLiteral("/") + lock +
                            QStringLiteral(".ZEH"));
}

/// The combo text written by the program (its click does nothing meanwhile).
void testoCombo(const QString& testo, bool bloccato = true) {
    // The guard ends lowered whatever it was before, so a caller that needs it up for longer must
    // raise it again. With bloccato false it is down during the write too.
    BloccaEventiCBXArchivio = bloccato ? core::True : core::False;
    core::ImpostaTestoCBXSweepsArchive(testo);
    BloccaEventiCBXArchivio = core::False;
}

QWidget& finestra() {
    return *core::mainwin::Window();
}

void controllaPannello() {
    core::ParStandRec& stand = core::g::ParStandRec;
    const QString nome = core::Trim(stand.NomePannello);
    const QStringList trovati = platform::ListFiles(core::g::DirBase + QStringLiteral("Panels/"),
                                                    platform::NamePattern::literal(nome));
    // With no match value(0) is an empty string, so a missing panel differs from its name and is
    // replaced by the untitled one, which is saved at once. Letter case does not count.
    if (trovati.value(0).toUpper() != nome.toUpper()) {
        stand.NomePannello = QStringLiteral("Untitled.EAM");
        core::SalvaFileEPN(core::g::DirBase + QStringLiteral("Panels/") + core::g::NomeFileEPN);
    }
}

/// A current folder without results gives way to the first of the list.
void controllaMisuraCorrente() {
    if (sweep::ArchivioDaRicaricare) {
        sweep::ArchivioDaRicaricare = false;
        CompilaCBXSweepsArchive();
    }
    if (ControlContenutoDirMeasSweep())
        return;
    // A folder the check cleared away leaves the list, so that the combo names only measures.
    const QString cartella = core::g::DirBase + QStringLiteral("Sweep/") + core::DetDirMeasSweep();
    if (!QFileInfo(cartella).isDir())
        CompilaCBXSweepsArchive();
    core::ParStandRec& stand = core::g::ParStandRec;
    const QComboBox* combo = mw::CBXSweepsArchive();
    // The first listed measure steps in, but its existence is checked too; if that fails, or the
    // list is empty, the name becomes the untitled one.
    if (combo && combo->count() > 0 && !core::g::ElencoSweepArchivio.isEmpty()) {
        testoCombo(core::g::ElencoSweepArchivio.first());
        stand.NomeMisura = combo->currentText() + QStringLiteral(".EST");
        if (!core::ControllaEsistenzaSweepCorrente())
            stand.NomeMisura = NomeSenzaMisura;
    } else {
        stand.NomeMisura = NomeSenzaMisura;
    }
}

void mostraInsertionLoss() {
    platform::PictureBox* pict = mw::PictInsLosSweepArchive();
    if (!pict)
        return;
    const core::ParComuniRec& par = core::g::ParComuniRec;
    if (par.InsertionLoss != 1) {
        pict->setVisible(false);
        return;
    }
    pict->setVisible(true);
    graph::GradConcentrica(10, 10, true, *pict, QStringLiteral("Insertion Loss"));
    pict->setToolTip(QStringLiteral("Insertion Loss (Tolerance: ") +
                     core::NormalizzaSepDec(core::CStrSng(par.InsertionLossDefault)) +
                     QStringLiteral(" dB)"));
}

/// The grid, the Redo button, the peak tools and the limit rows from the loaded header.
void controlliDaHeader() {
    AbDisabRedoArcSweep();
    if (FlexGrid* grid = scantab::mw::GridArchiveScanTab())
        scantab::CompilaGridScanTab(*grid, scantab::FrameArchivio, finestra(),
                                    scantab::ColoreSelRigaArchivio());
    graph::AbilitaControlliPicchi(finestra(), graph::ControllaNoSelMultiplaArchivio(), false);
}

void abilitaIEC(bool abilita) {
    if (QAction* iec = mw::MNUIEC())
        iec->setEnabled(abilita);
}

/// Step 6: the header by the state of `CHKLock`; false when a comparison was refused.
bool caricaHeader(bool bloccato, int16_t ripristinaTutto) {
    core::ParComuniRec& par = core::g::ParComuniRec;
    if (!bloccato) {
        // After an ended comparison (ModoLock 2) the common parameters are copied just before the
        // header read and put back after it.
        if (ModoLock == 2)
            core::PrendiCopiaParComuni();
        caricaHeaderCorrente();
        ControllaAbDisabCHKLock();
        mostraInsertionLoss();
        controlliDaHeader();
        if (ModoLock == 2)
            core::RipristinaParComDaCopia(true);
        core::RipristinaParComDaCopia(ripristinaTutto != 0);
        sweep::VisualizzaLimits();
        abilitaIEC(par.FattoreIEC62493 > 0);
        return true;
    }
    if (CondizioneLock())
        core::PrendiCopiaParComuni();
    // The picked measure's header is read first, to test whether it can be compared and to fill
    // grid and limits; the reference's header then takes over.
    caricaHeaderCorrente();
    if (par.InsertionLoss == 1) {
        platform::dialogs().MsgBox(QStringLiteral("Measure not comparable"),
                                   platform::MsgButtons::OK, platform::MsgIcon::Information,
                                   core::g::TitoloProgramma);
        // The read above has replaced the reference's parameters, so the name, header, combo and
        // span all go back to the reference. The false return ends the load before any new trace
        // is drawn.
        core::g::ParStandRec.NomeMisura = shell::NomeMisuraLock + QStringLiteral(".ZEH");
        caricaHeaderLock();
        testoCombo(titoloCorrente(), ModoLock != 2);
        shell::DetFreqMinMaxScanTab();
        graph::VisualizzaSimboliPicchi();
        return false;
    }
    controlliDaHeader();
    sweep::VisualizzaLimits();
    caricaHeaderLock();
    if (CondizioneLock())
        core::RipristinaParComDaCopia(true);
    // Set after both tests of CondizioneLock above, so that the copy and the restore are done
    // together or not at all. From now on a locked load with ModoLock 1 meets the condition, until
    // AzzeraStatoArchivio clears the flag.
    ConfrontoCaricato = core::True;
    core::RipristinaParComDaCopia(ripristinaTutto != 0);
    return true;
}

void mostraWorstEParComuni() {
    core::ScanTabRec& tab = core::g::ScanTabRec;
    const int16_t modo = tab.ModoWorstLine;
    if (XPOption* opzione = scantab::mw::OPTWors(modo))
        opzione->setChecked(true);
    scantab::CaricamentoWorst = true;
    scantab::OPTWorsClick(modo);
    scantab::CaricamentoWorst = false;
    if (XPText* box = scantab::mw::TBNWorst())
        box->setText(core::StrInt(tab.NumWorstLine));

    const core::ParComuniRec& par = core::g::ParComuniRec;
    settings::panel::ShowComboText(scantab::mw::CBXLisn(),
                                   settings::DetNomeAncillare(par.Accessorio));
    settings::VisulizzaCHKLisnout();
    if (FlexGrid* grid = scantab::mw::GridArchiveScanTab())
        tables::SbiancaRigheGrid(*grid);
    settings::VisualizzaParComuni(false);
    if (XPText* picchi = graph::mw::TBNumOFPeaks())
        picchi->setText(core::StrInt(par.NumeroPicchi));
    for (XPText* box : {settings::mw::TBLevel(), settings::mw::TBTGFreq()})
        if (box)
            box->setBackColor(settings::ColoreFinestraBox);
}

void elenchiDetector(bool bloccato) {
    if (bloccato) {
        // The detector list has to come from the picked measure while the reference's header is in
        // force, so the headers are swapped for these two calls and swapped back.
        caricaHeaderCorrente();
        settings::VisPLSweepArchiveIniz();
        scantab::CompilaCBXDetectorMeasSweep(finestra(), true);
        caricaHeaderLock();
    } else {
        scantab::CompilaCBXDetectorMeasSweep(finestra(), false);
        settings::VisPLSweepArchiveIniz();
    }
    sweep::CompilaCHKDetector();
}

void riapplicaZoom(bool modoA) {
    if (modoA)
        RiapplicaZoomA();
    else
        RiapplicaZoomB();
}

void disegnaSenzaLock(int16_t zoomAttuale, int16_t finestraReport) {
    // One element of value 1: just the first result set is selected.
    core::g::SelArchivioTab.assign(1, 1);
    if (zoomAttuale != 0)
        riapplicaZoom(core::g::ParComuniRec.ModoZoom == 0);
    else
        CorniceDaScanTab();
    if (QWidget* etichetta = mw::LBSweepArchive()) {
        etichetta->setProperty("Caption", QString());
        etichetta->setVisible(false);
    }
    // A mast-table measure is not drawn here: its nodes are shown by doppioNodoMT once the tree is
    // built.
    if (!ControllaMisuraMastTable())
        VisualizzaFileRisultati(cartellaSweep() + core::DetDirMeasSweep() + titoloCorrente(),
                                QString(), false, finestraReport > 0, core::False);
    // CHKLockClick sets the tool tips from this name before blocca writes it, so an unlocked load
    // has to leave it ready.
    shell::NomeMisuraLock = titoloCorrente();
    graph::NomeMisuraVis = shell::NomeMisuraLock;
}

void disegnaConLock(int16_t zoomAttuale) {
    InizSelArchivioLock();
    if (zoomAttuale != 0) {
        const QAction* modoA = settings::mw::MNUZoomMode(0);
        riapplicaZoom(modoA && modoA->isChecked());
        return;
    }
    // Selection by position: a mast table selects the second set, {0, 1}, any other measure the
    // first, {1}.
    if (core::g::ParComuniRec.Accessorio == AncillareMastTable)
        core::g::SelArchivioLockTab = {0, 1};
    else
        core::g::SelArchivioLockTab = {1};
    settings::SelTuttiDetSweep(true);
    shell::DetFreqMinMaxScanTab();
    RidisegnaSweepArchivio(core::False, QString(), core::False, core::True);
}

/// The automatic two-node display of a mast-table measure: the node on display, then node 2.
void doppioNodoMT() {
    graph::InizVarDimensioniTTTMK();
    DoppioNodoMT();
}

void controlliModello() {
    const core::ParComuniRec& par = core::g::ParComuniRec;
    const int16_t modello = par.ModelloMisura;
    const bool zf27 = modello == 17 || modello == 18 || modello == 19;
    if (QWidget* frame = rxlink::mw::FraZF27())
        frame->setVisible(zf27);
    // The two boxes are written just for models 17 to 19; for the rest the frame is hidden and
    // they keep their state.
    if (zf27) {
        settings::panel::ShowCheck(settings::mw::CHKFiltroZF27(), par.FiltroZF27);
        settings::panel::ShowCheck(settings::mw::CHKAntennaZF27(), par.AntennaZF27);
    }
    // ImpostaMenuConMisura does the same on entry; a pick does not pass through it, so the item is
    // set here too.
    if (QAction* generatore = rxlink::mw::MNUPreAmpTQ70(1))
        generatore->setEnabled(modello == ModelloTQ70);
}

} // namespace

void ControllaAbDisabCHKLock() {
    XPCheck* lock = scantab::mw::CHKLock();
    if (!lock)
        return;
    // An insertion-loss measure cannot be compared, so the box is unticked and disabled; the next
    // unlocked load of another kind enables it again.
    if (core::g::ParComuniRec.InsertionLoss == 1) {
        // The program's write raises no click of its own.
        lock->setChecked(false);
        lock->setEnabled(false);
    } else {
        lock->setEnabled(true);
    }
}

// Runs the load in fixed steps. The name and folder are settled first, because the later paths are
// built from them; the panel file and a copy of the common parameters come before the header;
// lists and drawing follow. A nonzero zoomAttuale applies the kept zoom, ripristinaTutto is handed
// to the restore of the common parameters, and finestraReport counts only when above 0, so the -1
// of the mode entry acts as none. A refused comparison leaves early.
void VisualizzaDatiSweepata(int16_t zoomAttuale, int16_t ripristinaTutto, int16_t finestraReport) {
    // Until the load is done the dB view of an insertion-loss measure is not entered.
    core::g::CaricamentoFinito = false;
    headerIllegibile.clear();
    graph::TipoNodoMTSel = 1;
    // Read once, so that the steps below take the same route even if the box changes on the way.
    bool bloccato = lockSpuntato();
    if (QWidget* riprendi = graph::mw::CMBMeasInc()) {
        const auto& esiste = mastTableCalls().ControllaEsistenzaFile;
        riprendi->setVisible(esiste && esiste() && !bloccato);
    }
    graph::CoppiaMTSelezionata = core::False;
    controllaPannello();
    controllaMisuraCorrente();

    // The copy is taken after the untitled panel is loaded, so these are the values a restore can
    // bring back after the header read, unless caricaHeader takes a newer copy.
    core::CaricaFileEAM(core::g::DirBase + QStringLiteral("Panels/Untitled.EAM"));
    core::PrendiCopiaParComuni();
    InizSelMisureArchivio();
    settings::SelTuttiDetSweep(bloccato);
    settings::AllineaDetMisura(bloccato);
    core::g::ParStandRec.NomeMisura = core::Trim(core::g::ParStandRec.NomeMisura);
    testoCombo(titoloCorrente());
    abilitaIEC(false);

    if (!caricaHeader(bloccato, ripristinaTutto)) {
        core::g::CaricamentoFinito = true;
        segnalaHeaderIllegibile();
        return;
    }
    sweep::ControllaParSweep();
    mostraWorstEParComuni();
    elenchiDetector(bloccato);

    if (!bloccato) {
        disegnaSenzaLock(zoomAttuale, finestraReport);
    } else {
        disegnaConLock(zoomAttuale);
        // The reference's header has served for the drawing; the picked measure's is read again,
        // because the current measure is still the picked one. The same copy and restore as in
        // caricaHeader carries the common parameters across the read.
        if (CondizioneLock())
            core::PrendiCopiaParComuni();
        caricaHeaderCorrente();
        if (CondizioneLock())
            core::RipristinaParComDaCopia(true);
    }

    const bool mastTable = core::g::ParComuniRec.Accessorio == AncillareMastTable;
    CompilaTreeViewFileSweep();
    if (mastTable) {
        settings::SelTuttiDetSweep(bloccato);
        scantab::CompilaCBXDetectorMeasSweep(finestra(), true);
        sweep::CompilaCHKDetector();
    }
    RipristinaColoriNodiTV();
    MarcaNodoTV(IndiceNodoSelTV);
    if (!bloccato && ControllaMisuraMastTable())
        doppioNodoMT();
    DeSelTV();
    graph::AggiornaLBMultiMK(ValoreCHKShowHighestPeaks());
    if (bloccato && mastTable)
        VisualizzaTreeViewFileSweep(false);
    sweep::ControlladBpTFC();
    graph::VisualizzaSimboliPicchi();
    controlliModello();
    // Raised before the message box, so that the load counts as finished while the box waits for
    // the operator; the early return keeps the same order.
    core::g::CaricamentoFinito = true;
    segnalaHeaderIllegibile();
}

} // namespace archive
