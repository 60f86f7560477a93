#include "tables/editor/open_editor.h"

#include "core/call_table.h"
#include "core/freq_list.h"
#include "core/globals.h"
#include "core/load_save_rec.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "link/child_window.h"
#include "platform/xp_controls.h"
#include "settings/controls/common_panel_controls.h"
#include "settings/main_window_controls.h"
#include "settings/upper_calls.h"
#include "shell/mode_calls.h"
#include "tables/editor/editor_calls.h"
#include "tables/editor/editor_window.h"
#include "tables/editor/frm_table_lim_fac_ft.h"
#include "tables/editor/grid_display.h"
#include "tables/main_window_controls.h"
#include "tables/sub_range_window.h"

#include <QPointer>
#include <QTimer>

namespace tables {

namespace {

QPointer<FrmTableLimFacFT>& editorAperto() {
    static QPointer<FrmTableLimFacFT> editor;
    return editor;
}

/// One editor at a time: a second request brings the open one forward.
bool PortaAvantiAperto() {
    FrmTableLimFacFT* aperto = EditorAperto();
    if (aperto == nullptr)
        return false;
    aperto->raise();
    aperto->activateWindow();
    return true;
}

void ApriModale(int16_t tipo) {
    core::AzzeraFreqLivelli(core::g::FreqTabMTRec);
    core::g::TipoTabellaEditor = tipo;
    FrmTableLimFacFT editor;
    editor.setModal(true);
    editor.exec();
}

/// A row of the limit or factor lists shows its stored choice again over the refilled list: the
/// name trimmed and stored back, and a table deleted in the editor, listed no more, not shown.
/// The box takes the state as it stands once the list's own change has run.
void mostraRiga(XPCombo* combo, XPCheck* check, QString& nome, const int16_t& on) {
    nome = core::Trim(nome);
    settings::panel::ShowComboText(combo, nome);
    settings::panel::ShowCheck(check, on);
    if (combo != nullptr)
        combo->setToolTip(combo->currentText());
}

void MostraLimitiScelti() {
    auto& par = core::g::ParComuniRec;
    for (int16_t i = 0; i < settings::mw::ComboLimit.count(); ++i) {
        mostraRiga(settings::mw::ComboLimit(i), settings::mw::ChkLimit(i), par.NomeLimit[size_t(i)],
                   par.LimitOn[size_t(i)]);
        // The sub-range window follows the row once it is built.
        if (const auto& aggiorna = settings::upperCalls().AggiornaFrmGridSR)
            aggiorna(i);
    }
}

/// A factor list's change runs its own handler, which applies the name as the operator's would.
void MostraFattoriScelti() {
    auto& par = core::g::ParComuniRec;
    for (int16_t i = 0; i < settings::mw::ComboFact.count(); ++i)
        mostraRiga(settings::mw::ComboFact(i), settings::mw::ChkFact(i), par.NomeFattore[size_t(i)],
                   par.FattoreOn[size_t(i)]);
}

} // namespace

void RegistraEditorAperto(FrmTableLimFacFT* editor) {
    editorAperto() = editor;
}

FrmTableLimFacFT* EditorAperto() {
    return editorAperto().data();
}

namespace {

/// The editor modeless over the main window; `graficoInEntrata` lets the graph feed it.
void apriModeless(bool graficoInEntrata) {
    if (PortaAvantiAperto())
        return;
    QWidget* finestra = core::mainwin::Window();
    if (finestra == nullptr)
        return;
    rxlink::FinestraOpzioniAperta = core::True;
    core::g::FlagChiusuraForm = core::True;
    core::g::FlagEditorTabAperto = graficoInEntrata;
    auto* editor = new FrmTableLimFacFT(finestra);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->setModal(false);
    editor->show();
    if (QMenu* tools = mw::MNUTools()) {
        tools->setEnabled(false);
        tools->menuAction()->setEnabled(false);
    }
}

} // namespace

void ApriEditorAccanto() {
    apriModeless(true);
}

void ApriEditorRevisione() {
    apriModeless(false);
}

void ApriEditorTabFreq() {
    core::g::TipoTabellaEditor = 2;
    ApriEditorAccanto();
}

bool RicompilaEditorAperto() {
    FrmTableLimFacFT* editor = EditorAperto();
    if (editor == nullptr)
        return false;
    CompilaGrigliaTabFreq(*editor);
    RiportaInizioTabella(*editor);
    return true;
}

void MNUMakeLimitsClick() {
    if (PortaAvantiAperto())
        return;
    ApriModale(0);
    core::CallInstalled("CompilaCBXlimits", shell::modeCalls().CompilaCBXlimits);
    // The rows' own handlers stay quiet while the program writes them.
    shell::ComboInRicarica = core::True;
    MostraLimitiScelti();
    shell::ComboInRicarica = core::False;
}

void MNUMakeFactorsClick() {
    if (PortaAvantiAperto())
        return;
    core::g::AbortRx = core::False;
    ApriModale(1);
    core::CallInstalled("CompilaCBXFactor", shell::modeCalls().CompilaCBXFactor);
    MostraFattoriScelti();
    core::g::AbortRx = core::False;
}

void MNUMakeTabFreqClick() {
    if (PortaAvantiAperto())
        return;
    if (core::mainwin::Window() == nullptr ||
        core::mainwin::CurrentTab() != core::mainwin::TabSweepsArchive) {
        ApriModale(2);
        return;
    }
    core::AzzeraFreqLivelli(core::g::FreqTabMTRec);
    const XPCheck* picchi = mw::CHKShowHighestPeaks();
    if (picchi != nullptr && picchi->isChecked()) {
        const EditorCalls& grafico = editorCalls();
        core::CallInstalled("ShowHighestPeaks", grafico.ShowHighestPeaks);
        core::CallInstalled("CreaFileFTMDaPicchi", grafico.CreaFileFTMDaPicchi,
                            core::g::ParComuniRec.NumeroPicchi, int16_t{2}, true);
    }
    ApriEditorTabFreq();
}

void CollegaMenuTabelle() {
    QWidget* finestra = core::mainwin::Window();
    const auto collega = [finestra](QAction* voce, void (*comando)()) {
        if (voce != nullptr && finestra != nullptr)
            QObject::connect(voce, &QAction::triggered, finestra, comando);
    };
    collega(mw::MNUMakeLimits(), MNUMakeLimitsClick);
    collega(mw::MNUMakeFactors(), MNUMakeFactorsClick);
    collega(mw::MNUMakeTabFreq(), MNUMakeTabFreqClick);
}

void ChiudiTabelleEGridSR() {
    if (FrmTableLimFacFT* editor = EditorAperto())
        ChiudiEditorDaCodice(*editor);
    ChiudiFrmGridSR();
}

void InserisciFreqGrafEditor(double frequenzaMHz) {
    FrmTableLimFacFT* editor = EditorAperto();
    if (!core::g::FlagEditorTabAperto || editor == nullptr)
        return;
    editor->TBCella->setText(core::CStrDbl(frequenzaMHz));
    editor->TimerInsFreqGraf->start(10);
}

} // namespace tables
