#include "tables/editor/open_editor.h"

#include "core/freq_list.h"
#include "core/globals.h"
#include "core/load_save_rec.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "link/child_window.h"
#include "platform/xp_controls.h"
#include "shell/mode_calls.h"
#include "tables/editor/editor_window.h"
#include "tables/editor/frm_table_lim_fac_ft.h"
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

} // namespace

void RegistraEditorAperto(FrmTableLimFacFT* editor) {
    editorAperto() = editor;
}

FrmTableLimFacFT* EditorAperto() {
    return editorAperto().data();
}

void MNUMakeLimitsClick() {
    if (PortaAvantiAperto())
        return;
    ApriModale(0);
    core::CallInstalled("CompilaCBXlimits", shell::modeCalls().CompilaCBXlimits);
}

void MNUMakeFactorsClick() {
    if (PortaAvantiAperto())
        return;
    core::g::AbortRx = core::False;
    ApriModale(1);
    core::CallInstalled("CompilaCBXFactor", shell::modeCalls().CompilaCBXFactor);
    core::g::AbortRx = core::False;
}

void MNUMakeTabFreqClick() {
    if (PortaAvantiAperto())
        return;
    QWidget* finestra = core::mainwin::Window();
    if (finestra == nullptr || core::mainwin::CurrentTab() != core::mainwin::TabSweepsArchive) {
        ApriModale(2);
        return;
    }
    core::AzzeraFreqLivelli(core::g::FreqTabMTRec);
    core::g::TipoTabellaEditor = 2;
    rxlink::FinestraOpzioniAperta = core::True;
    core::g::FlagChiusuraForm = core::True;
    core::g::FlagEditorTabAperto = true;
    auto* editor = new FrmTableLimFacFT(finestra);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->setModal(false);
    editor->show();
    if (QMenu* tools = mw::MNUTools()) {
        tools->setEnabled(false);
        tools->menuAction()->setEnabled(false);
    }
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
