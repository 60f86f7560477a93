#include "shell/sweep_entry.h"

#include "core/globals.h"
#include "core/measure_files.h"
#include "core/number_text.h"
#include "core/panel_files.h"
#include "core/par_stand_file.h"
#include "core/path_names.h"
#include "core/safe_files.h"
#include "link/freq_limits.h"
#include "link/identification.h"
#include "link/setting_commands.h"
#include "link/setting_displays.h"
#include "platform/file_names.h"
#include "platform/ole_color.h"
#include "platform/xp_combo.h"
#include "platform/xp_text.h"
#include "settings/controls/common_panel.h"
#include "settings/controls/lisn_choice.h"
#include "settings/main_window_state.h"
#include "settings/queue/manual_appliers.h"
#include "settings/rules/model_texts.h"
#include "shell/command_switches.h"
#include "shell/main_controls.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <algorithm>

namespace shell {

namespace {

using core::True;

constexpr int NumLBFr = 11;
constexpr int NumLimitSlot = 10;
// The sweep graph's span when the table gives none.
constexpr float FreqMinVuotaMHz = 1e-5f;
constexpr float FreqMaxVuotaMHz = 18000;

QString panelsFolder() {
    return core::g::DirBase + QStringLiteral("Panels/");
}

/// The file of Panels/ that a name kept in the options record names, found whatever the case
/// of its letters and the blanks around it, as the program has always compared these names;
/// empty when there is no such file.
QString fileInPanels(const QString& nome) {
    const QString percorso = platform::FindIgnoringCase(panelsFolder(), core::Trim(nome));
    return !percorso.isEmpty() && QFileInfo(percorso).isFile() ? percorso : QString();
}

/// 1 while a picture of the graph is drawn, 0 on screen.
size_t colourIndex() {
    return settings::ColoriImmagine == True ? 1 : 0;
}

/// Where the top-left corner of `pict` lies in the coordinates of `parent`.
QPoint originIn(const QWidget* parent, const QWidget* pict) {
    const QPoint globale = pict->mapToGlobal(QPoint(0, 0));
    return parent ? parent->mapFromGlobal(globale) : globale;
}

void setBackgroundColour(QWidget* w, int32_t ole) {
    if (w->metaObject()->indexOfProperty("BackColor") >= 0) {
        w->setProperty("BackColor", ole);
        return;
    }
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, platform::OleColorToQColor(ole));
    w->setPalette(palette);
    w->setAutoFillBackground(true);
}

/// A top menu is a QMenu, an item a QAction: either is found by name.
void enableItem(const char* nome, bool abilitata) {
    if (QAction* voce = WindowControl<QAction>(nome)) {
        voce->setEnabled(abilitata);
    } else if (auto* menu = WindowControl<QMenu>(nome)) {
        menu->setEnabled(abilitata);
        menu->menuAction()->setEnabled(abilitata);
    }
}

void enableItem(const char* nome, int indice, bool abilitata) {
    if (QAction* voce = WindowControl<QAction>(nome, indice))
        voce->setEnabled(abilitata);
}

void showItem(const char* nome, int indice, bool visibile) {
    if (QAction* voce = WindowControl<QAction>(nome, indice))
        voce->setVisible(visibile);
}

/// The Sweep tab's menus, whatever the model, the link or the settings.
void setUpSweepMenu() {
    struct Voce {
        const char* nome;
        bool abilitata;
    };
    static constexpr Voce voci[] = {{"MNURemoteLink", true},
                                    {"MNUTools", true},
                                    {"MNUMakeLimits", true},
                                    {"MNUMakeFactors", true},
                                    {"MNUMakeTabFreq", true},
                                    {"MNUMakeTabSubRange", false},
                                    {"mnuHeaderTitle", true},
                                    {"mnuTestComment", false},
                                    {"MNURetrieve", false},
                                    {"MNUCorrel", false},
                                    {"MNUSavePanel", true},
                                    {"MNUOpenPanel", true},
                                    {"MNUAutoSaveReport", true},
                                    {"MNUOverwriteWarning", true},
                                    {"MNUorderForDate", true},
                                    {"mnuScrollSize", false},
                                    {"MNUCheckSweepArchiveSize", false},
                                    {"MNUInsertionLoss", true},
                                    {"MNUMastTableAnMa", true},
                                    {"MNUIEC", false},
                                    {"MNUSymbolOnPeaks", false},
                                    {"MNUZF27OpMet", true}};
    for (const Voce& v : voci)
        enableItem(v.nome, v.abilitata);

    struct Serie {
        const char* nome;
        int ultimo;
        bool abilitata;
    };
    static constexpr Serie serie[] = {{"MNUSaveAs", 2, false},
                                      {"MNUImportExport", 2, false},
                                      {"MNUReport", 2, false},
                                      {"MNUZoomMode", 1, false},
                                      {"MNULowDistNois", 1, true}};
    for (const Serie& s : serie)
        for (int i = 0; i <= s.ultimo; ++i)
            enableItem(s.nome, i, s.abilitata);

    for (int i : {0, 1, 3})
        enableItem("MNUPreAmpTQ70", i, true);
    enableItem("MNUPreAmpTQ70", 2, false);
    showItem("MNUPreAmpTQ70", 0, true);
    showItem("MNUPreAmpTQ70", 2, false);
    showItem("MNUPreAmpTQ70", 3, true);
    if (QAction* altaDinamica = WindowControl<QAction>("MNUPreAmpTQ70", 2))
        altaDinamica->setChecked(false);
}

/// The Sweep tab's hold-time bar stands along the left edge of the graph, its width kept.
void placeHoldTimeBar(QWidget* pict) {
    QWidget* barra = WindowControl<QWidget>("PBTimerSweep", 3);
    if (!barra || !pict)
        return;
    const QPoint origine = originIn(barra->parentWidget(), pict);
    barra->setGeometry(origine.x(), origine.y(), barra->width(), pict->height());
}

/// The ancillary that `CBXLisn` showed, applied again when the new list still offers it.
void reapplyAncillary(const QString& testoLisn) {
    const qsizetype posizione = settings::ListaAncillariRx.indexOf(testoLisn);
    if (posizione >= 0)
        settings::ClickLisn(settings::DetCodiceAncillare(static_cast<int16_t>(posizione)));
}

void showScanTabName() {
    auto* lista = WindowControl<XPCombo>("CBXScanTab");
    BloccaClickCBXScanTab = True;
    if (lista)
        lista->setCurrentText(
            core::DetNomeFileSenzaExt(core::Trim(core::g::ParStandRec.NomeScanTab)));
    BloccaClickCBXScanTab = core::False;
}

/// The grid cursor the table keeps; a place the grid refuses falls back to column 1 and table
/// row 0, stored back into the table. The grid's column is kept in `RigheGrigliaScanTab`.
void restoreGridCursor() {
    const SweepEntryHooks& hooks = sweepEntryHooks();
    core::ScanTabRec& tab = core::g::ScanTabRec;
    if (hooks.ImpostaColGridScanTab && !hooks.ImpostaColGridScanTab(tab.RigheGrigliaScanTab)) {
        tab.RigheGrigliaScanTab = 1;
        hooks.ImpostaColGridScanTab(tab.RigheGrigliaScanTab);
    }
    // Grid row 0 holds the titles.
    if (hooks.ImpostaRigaGridScanTab &&
        !hooks.ImpostaRigaGridScanTab(static_cast<int16_t>(tab.RigaGrigliaScanTab + 1))) {
        tab.RigaGrigliaScanTab = 0;
        hooks.ImpostaRigaGridScanTab(1);
    }
    QWidget* grid = WindowControl<QWidget>("GridScanTab");
    if (grid && grid->isEnabled())
        grid->setFocus();
}

} // namespace

SweepEntryHooks& sweepEntryHooks() {
    static SweepEntryHooks hooks;
    return hooks;
}

void AttivaSweep(QWidget& mainForm, bool ricaricaLista) {
    const SweepEntryHooks& hooks = sweepEntryHooks();
    auto& stand = core::g::ParStandRec;
    auto& par = core::g::ParComuniRec;

    rxlink::AbilitaDisabilitaCHKLink(false);
    const size_t colori = colourIndex();
    // The link is read anew at the next exchange: bandwidth, extension unit and the lists.
    rxlink::RBWInviato = True;
    core::g::EstensioneRxRec.EstensionePresente = -1;
    core::g::RileggiConfigRx = True;
    rxlink::HoldTimeMaxScanTab = rxlink::HoldTimeMaxRicevitori;
    settings::FamigliaAncillariRx = 0;

    // Refilling the list leaves the combo with no entry chosen: the ancillary it showed is the
    // one to apply again below.
    auto* lisn = WindowControl<XPCombo>("CBXLisn");
    const QString testoLisn = lisn ? lisn->currentText() : QString();
    settings::CompilaListaAncillari();
    rxlink::CompilaCBXDaArray(lisn, settings::ListaAncillariRx);

    setUpSweepMenu();
    if (QWidget* frame = WindowControl<QWidget>("FrmPosCom"))
        frame->setVisible(true);
    if (hooks.NascondiTTTMK)
        hooks.NascondiTTTMK();
    if (hooks.NascondiLBMultiMK)
        hooks.NascondiLBMultiMK(mainForm);

    QWidget* pict = WindowControl<QWidget>("MainPict");
    placeHoldTimeBar(pict);
    if (QWidget* execute = WindowControl<QWidget>("CMBExecuteSweep"))
        execute->setEnabled(true);
    CreaLBFR();
    if (pict)
        setBackgroundColour(pict, stand.ColoreSfondoGrafico[colori]);

    core::CreaDirSenzaErrori(panelsFolder());
    // Only the name is checked: the working copy is the panel that is always loaded.
    if (fileInPanels(stand.NomePannello).isEmpty())
        stand.NomePannello = QStringLiteral("Untitled.EAM");
    core::CaricaFileEAM(panelsFolder() + QStringLiteral("Untitled.EAM"));
    if (hooks.CancellaGraf)
        hooks.CancellaGraf();

    QString scanTab = fileInPanels(stand.NomeScanTab);
    if (scanTab.isEmpty()) {
        stand.NomeScanTab = QStringLiteral("Untitled.EST");
        core::SalvaFileEPN(panelsFolder() + core::g::NomeFileEPN);
        scanTab = fileInPanels(stand.NomeScanTab);
        if (scanTab.isEmpty())
            scanTab = panelsFolder() + stand.NomeScanTab;
    }
    core::CaricaFileScanTab(scanTab);
    if (hooks.ControllaParSweep)
        hooks.ControllaParSweep();

    if (core::mainwin::CurrentTab() == core::mainwin::TabSweep)
        reapplyAncillary(testoLisn);
    // The limit selections are set aside for this tab in memory only, after the ancillary's
    // save above: the panel file keeps the operator's, and showing the panel saves nothing.
    for (int i = 0; i < NumLimitSlot; ++i) {
        par.NomeLimit[static_cast<size_t>(i)] = QStringLiteral("NONE");
        par.LimitOn[static_cast<size_t>(i)] = 0;
    }
    if (hooks.VisDatiScanTabSweep)
        hooks.VisDatiScanTabSweep();
    core::g::ScanTabPrec = core::g::ScanTabRec;
    if (QWidget* undo = WindowControl<QWidget>("CMBUndo"))
        undo->setEnabled(core::ConfrontaScanTab(core::g::ScanTabPrec, core::g::ScanTabRec));
    settings::VisualizzaParComuni(true);
    for (const char* nome : {"TBLevel", "TBTGFreq"})
        if (auto* box = WindowControl<XPText>(nome))
            box->setBackColor(settings::ColoreFinestraBox);

    if (core::mainwin::CurrentTab() == core::mainwin::TabSweepsArchive)
        return;

    DetFreqMinMaxScanTab();
    if (hooks.DisegnaScalaGrafSweep)
        hooks.DisegnaScalaGrafSweep(float(double(settings::FreqGrafSweep.MinMHz) * 1000000.0),
                                    float(double(settings::FreqGrafSweep.MaxMHz) * 1000000.0),
                                    pict);
    if (ricaricaLista) {
        if (hooks.CompilaCBXScanTab)
            hooks.CompilaCBXScanTab();
        showScanTabName();
    }
    restoreGridCursor();
    if (auto* tabs = WindowControl<QTabWidget>("SSTabMode"))
        tabs->setEnabled(true);
}

void CreaLBFR() {
    const size_t colori = colourIndex();
    const auto& stand = core::g::ParStandRec;
    NascondiLBFR();
    const QWidget* pict = WindowControl<QWidget>("MainPict");
    for (int i = 0; i < NumLBFr; ++i) {
        QLabel* label = WindowControl<QLabel>("LBFr", i);
        if (!label) {
            qWarning("main window: no frequency label LBFr(%d)", i);
            continue;
        }
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window,
                         platform::OleColorToQColor(stand.ColoreSfondoGrafico[colori]));
        palette.setColor(QPalette::WindowText,
                         platform::OleColorToQColor(stand.ColoreEtichetteGrafico[colori]));
        label->setPalette(palette);
        // Transparent over the graph.
        label->setAutoFillBackground(false);
        label->adjustSize();
        label->setVisible(true);
        // Just left of and above the graph's origin until the graph places them.
        if (pict) {
            const QPoint origine = originIn(label->parentWidget(), pict);
            label->move(origine.x() - label->width(), origine.y() - label->height());
        }
    }
}

void DetFreqMinMaxScanTab() {
    const auto& righe = core::g::ScanTabRec.RigheScanTab;
    float minimo = float(righe[0].FreqStartRiga);
    float massimo = float(righe[0].FreqStopRiga);
    for (const core::ScanTabRangeRec& riga : righe) {
        if (riga.FreqStartRiga == 0)
            continue;
        minimo = std::min(minimo, float(riga.FreqStartRiga));
        massimo = std::max(massimo, float(riga.FreqStopRiga));
    }
    auto& finestra = settings::FreqGrafSweep;
    finestra.MinMHz = minimo == 0 ? FreqMinVuotaMHz : minimo;
    finestra.MaxMHz = massimo == 0 ? FreqMaxVuotaMHz : massimo;
    // Zooming stays within the table's whole span.
    finestra.SpanMinMHz = finestra.MinMHz;
    finestra.SpanMaxMHz = finestra.MaxMHz;
}

} // namespace shell
