/*
 * Brings up the archive mode. The common steps run first and reset receiver flags, ancillary
 * lists, marker read-out and graph; then the presence of the current measure's folder chooses
 * between a full load and an empty graph under the untitled name. ArchivioVuoto and
 * graph::ArchivioPronto record which path was taken. On the measure path the load comes before the
 * grid cell, the menus and the automatic report, because these depend on what it has filled in.
 */
#include "archive/view/entry.h"

#include "archive/main_window_controls.h"
#include "archive/mast_table_calls.h"
#include "archive/view/archive_state.h"
#include "archive/view/entry_menus.h"
#include "archive/view/graph_span.h"
#include "archive/view/load_measure.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/sweep_archive_list.h"
#include "graph/analyzer_view.h"
#include "graph/main_window_controls.h"
#include "graph/marker_controls.h"
#include "graph/marker_readout.h"
#include "graph/peak_controls.h"
#include "graph/picture_labels.h"
#include "graph/sweep_markers.h"
#include "graph/sweep_pointer_events.h"
#include "graph/sweep_zoom.h"
#include "link/identification.h"
#include "link/setting_commands.h"
#include "link/setting_displays.h"
#include "link/transport.h"
#include "platform/flex_grid.h"
#include "platform/xp_check.h"
#include "scantab/main_window_controls.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/rules/model_texts.h"
#include "shell/sweep_entry.h"
#include "sweep/run/run_state.h"
#include "sweep/view/view_controls.h"

namespace archive {

namespace {

const QString NomeSenzaMisura = QStringLiteral("Untitled.EST");
constexpr int AltezzaTTT = 200;

/// The archive's own controls, shown or hidden together, in their order of the mode entry.
void mostraControlliArchivio(bool visibili) {
    const auto mostra = [visibili](QWidget* w) {
        if (w)
            w->setVisible(visibili);
    };
    mostra(scantab::mw::CHKLock());
    mostra(mw::CBXSweepsArchive());
    if (!visibili)
        if (QWidget* etichetta = mw::LBSweepArchive())
            etichetta->setProperty("Caption", QString());
    mostra(mw::LBSweepArchive());
    mostra(scantab::mw::GridArchiveScanTab());
    mostra(mw::FrmWorst());
    mostra(mw::CMBRedoSweep());
    mostra(settings::mw::FrmPosCom());
}

void ingressoComune() {
    rxlink::AbilitaDisabilitaCHKLink(false);
    const size_t colori = settings::ColoriImmagine != 0 ? 1 : 0;
    rxlink::RBWInviato = core::True;
    core::g::EstensioneRxRec.EstensionePresente = -1;
    core::g::RileggiConfigRx = core::True;
    // The list is compiled for family 0 and only then copied to the combo; in another order the
    // combo would show the former list.
    settings::FamigliaAncillariRx = 0;
    settings::CompilaListaAncillari();
    rxlink::CompilaCBXDaArray(scantab::mw::CBXLisn(), settings::ListaAncillariRx);

    if (QWidget* traccia = graph::mw::LBFreqTrc())
        traccia->setEnabled(true);
    if (QWidget* frame = settings::mw::FrmPosCom())
        frame->setVisible(true);
    platform::PictureBox* ttt = graph::mw::PictToolTipText();
    graph::SetLabelHeight(ttt, AltezzaTTT);
    graph::PosizionaLineeMK(0);
    // A read-out still on display keeps its state; only a hidden or absent one is forgotten.
    if (!ttt || ttt->isHidden()) {
        graph::LetturaMKVisibile = core::False;
        settings::TestoBWIFScelto.clear();
    }

    shell::CreaLBFR();
    IndiceFileSel = 0;
    // Worked out before the paths part, since both read MisuraZoomata.
    graph::DeterminaSeMisuraZoomata();
    graph::CancellaGraf();
    if (platform::PictureBox* pict = graph::mw::MainPict())
        pict->SetBackColor(core::g::ParStandRec.ColoreSfondoGrafico[colori]);
}

void percorsoVuoto() {
    ArchivioVuoto = core::True;
    mostraControlliArchivio(false);
    graph::ArchivioPronto = core::False;
    ImpostaMenuArchivioVuoto();
    if (QWidget* traccia = graph::mw::LBFreqTrc())
        traccia->setEnabled(true);
    if (QTabWidget* tabs = core::mainwin::SSTabMode())
        tabs->setEnabled(true);
    core::g::ParStandRec.NomeMisura = NomeSenzaMisura;
    // Even with no measure a kept zoom is honoured, in mode A or B by ModoZoom; otherwise the
    // frame spans the scan table.
    if (core::g::StatoZoomSweep.MisuraZoomata != 0) {
        if (core::g::ParComuniRec.ModoZoom == 0)
            RiapplicaZoomA();
        else
            RiapplicaZoomB();
    } else {
        CorniceDaScanTab();
    }
    graph::InizVarDimensioniTTTMK();
    if (platform::PictureBox* pict = graph::mw::MainPict()) {
        pict->setEnabled(true);
        pict->setFocus();
    }
}

/// The selected cell of the measure's grid, or the first one the grid has.
void ripristinaCellaGrid() {
    FlexGrid* grid = scantab::mw::GridArchiveScanTab();
    if (!grid)
        return;
    core::ScanTabRec& tab = core::g::ScanTabRec;
    // RigheGrigliaScanTab serves as the column here. A column the grid refuses becomes 1, and the
    // stored value is corrected with it.
    if (!grid->SetCol(tab.RigheGrigliaScanTab)) {
        tab.RigheGrigliaScanTab = 1;
        grid->SetCol(1);
    }
    // The stored row counts from 0 and the grid row from 1: stored 3 selects row 4, and a refused
    // row falls back to stored 0, row 1.
    if (!grid->SetRow(tab.RigaGrigliaScanTab + 1)) {
        tab.RigaGrigliaScanTab = 0;
        grid->SetRow(1);
    }
}

/// The report chosen under "Auto Report", as if the operator had chosen its item.
void reportAutomatico() {
    // 0 means no report; otherwise the setting counts from 1 while the menu counts from 0, so 3
    // triggers item 2. AbilitaMenuReport must have set the items first, as a disabled one is not
    // triggered.
    const int16_t voce = core::g::ParComuniRec.AutoSalvaReport;
    if (voce <= 0)
        return;
    if (QAction* report = sweep::mw::MNUReport(voce - 1); report && report->isEnabled())
        report->trigger();
}

void percorsoMisura() {
    ArchivioVuoto = core::False;
    mostraControlliArchivio(true);
    graph::ArchivioPronto = core::True;

    core::g::CopiaObsoleta = core::True;
    core::g::SospendiSalvaEAM = core::True;
    VisualizzaDatiSweepata(core::g::StatoZoomSweep.MisuraZoomata, core::True, -1);
    core::g::CopiaObsoleta = core::False;
    core::g::SospendiSalvaEAM = core::False;

    QWidget* finestra = core::mainwin::Window();
    if (finestra)
        graph::AbilitaCBXDetMeasSweep(*finestra);
    ripristinaCellaGrid();
    platform::PictureBox* pict = graph::mw::MainPict();
    if (pict)
        pict->setVisible(true);
    ImpostaMenuConMisura();
    if (QTabWidget* tabs = core::mainwin::SSTabMode())
        tabs->setEnabled(true);
    if (pict)
        pict->setEnabled(true);
    if (platform::PictureBox* ttt = graph::mw::PictToolTipText())
        ttt->setEnabled(true);
    graph::InizVarDimensioniTTTMK();

    // With StatoStep2MT above 0 the automatic report is passed over, and SweepAppenaFinito stays
    // as it is for a later entry.
    if (settings::StatoStep2MT > 0) {
        if (const auto& attendi = mastTableCalls().AttendiInputTableMast)
            attendi();
    } else {
        if (sweep::SweepAppenaFinito) {
            // Lowered before the report is triggered, so one finished sweep gives one report even
            // if the mode is entered again.
            sweep::SweepAppenaFinito = false;
            reportAutomatico();
        }
        if (pict)
            pict->setFocus();
    }
    rxlink::ChiudiPortaRx();
}

} // namespace

void AttivaSweepsArchive() {
    ingressoComune();
    const bool presente = core::ControllaEsistenzaSweepCorrente();
    if (presente)
        percorsoMisura();
    else
        percorsoVuoto();
}

void AbDisabRedoArcSweep() {
    const core::ParComuniRec& par = core::g::ParComuniRec;
    // One NUL anywhere in the field is enough to count the header as not written by a run.
    const bool scritto = !par.ReleaseSWMisura.contains(QChar(u'\0'));
    if (XPButton* redo = mw::CMBRedoSweep())
        redo->setEnabled(scritto && par.SubRangeMisura == 0);
}

} // namespace archive
