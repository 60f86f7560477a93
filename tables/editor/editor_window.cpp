/*
 * Runs the table editor's window from loading to closing. CaricaFinestraTabella prepares captions,
 * buttons and unit for the kind, then fills the grid; the first activation may start a timer that
 * loads a file named beforehand. Every reload follows the same path: the working list changes,
 * CompilaGrigliaTabFreq shows it, and the current cell and the box are placed again. On closing,
 * ConsentiChiusuraTabella decides whether the window may go and ChiusuraTabella releases the
 * shared state, with TipoTabellaEditor back at -1.
 */
#include "tables/editor/editor_window.h"

#include "core/globals.h"
#include "core/image_list.h"
#include "core/load_save_rec.h"
#include "core/main_window.h"
#include "core/measure_files.h"
#include "core/number_text.h"
#include "core/safe_files.h"
#include "core/window_style.h"
#include "link/child_window.h"
#include "link/main_window_controls.h"
#include "platform/dialogs.h"
#include "platform/flex_grid.h"
#include "platform/xp_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/working_panel.h"
#include "shell/main_controls.h"
#include "shell/sweep_entry.h"
#include "tables/editor/box_placement.h"
#include "tables/editor/edit_keys.h"
#include "tables/editor/editor_setup.h"
#include "tables/editor/frm_table_lim_fac_ft.h"
#include "tables/editor/grid_display.h"
#include "tables/editor/load_save.h"
#include "tables/editor/open_editor.h"
#include "tables/lim_fac_rec.h"
#include "tables/main_window_controls.h"
#include "tables/mast_test_state.h"
#include "tables/sub_range_window.h"

#include <QAction>
#include <QDir>
#include <QFont>
#include <QTimer>

namespace tables {

namespace {

// The table below is indexed by the kind itself, so its order must stay that of kinds 0 to 3 and
// TipoValido must come first.
struct AspettoTipo {
    const char* caption;
    int icona;
};

// Kinds 0..3: caption and main-window image.
constexpr AspettoTipo AspettoPerTipo[] = {
    {"Limits", 23}, {"Factors", 22}, {"Frequency Table", 24}, {"Frequency Mast Table", 37}};

bool TipoValido(int16_t tipo) {
    return tipo >= 0 && tipo <= 3;
}

void ImpostaUnitaLimite(FrmTableLimFacFT& editor) {
    XPCombo& lista = *editor.CBXUMTableLim;
    // Blocked while it is filled, so that clearing and selecting do not pass for a choice of the
    // operator, which would store the unit and save the settings.
    lista.setBlocked(true);
    lista.clear();
    for (const QString& nome : NomiUnitaEditor())
        lista.addItem(core::Trim(nome));
    lista.setCurrentIndex(IndiceUnitaEditor());
    lista.setBlocked(false);
    shell::twips::SetLeft(editor.CHKBoxLimLin, 300);
    shell::twips::SetTop(editor.CHKBoxLimLin, 100);
}

} // namespace

// Seven names come from TabNomiUnita and the eighth, index 7, is dB. Names may be padded with
// blanks, so callers trim them.
std::array<QString, 8> NomiUnitaEditor() {
    std::array<QString, 8> nomi;
    for (int i = 0; i < 7; ++i)
        nomi[i] = core::g::TabNomiUnita[i];
    nomi[7] = QStringLiteral("dB    ");
    return nomi;
}

// A stored unit outside 0 to 7, such as -1 or 12, is shown as dB.
int IndiceUnitaEditor() {
    const int16_t unita = core::g::ParComuniRec.UnitaTabella;
    return unita >= 0 && unita < 8 ? unita : 7;
}

// The match is exact, upper and lower case included, once the blanks at both ends are gone; a text
// that matches no name gives no value.
std::optional<int16_t> UnitaEditorDaNome(const QString& testo) {
    const QString cercato = core::Trim(testo);
    const auto nomi = NomiUnitaEditor();
    for (size_t i = 0; i < nomi.size(); ++i)
        if (core::Trim(nomi[i]) == cercato)
            return static_cast<int16_t>(i);
    return std::nullopt;
}

void RiportaInizioTabella(FrmTableLimFacFT& editor) {
    editor.TabFreqTable->SetRow(1);
    editor.TabFreqTable->SetCol(1);
    PosizionaTBCella(editor);
}

// TipoTabellaEditor and the working list must be ready before this call.
void CaricaFinestraTabella(FrmTableLimFacFT& editor) {
    core::ImpostaAspettoForm(&editor);
    editor.move(0, 0);
    editor.RichiestaUscita = false;
    editor.StopImport = false;
    editor.PrimaAttivazioneFatta = false;
    editor.NomeProposto.clear();

    const int16_t tipo = core::g::TipoTabellaEditor;
    if (TipoValido(tipo)) {
        editor.setWindowTitle(QString::fromLatin1(AspettoPerTipo[tipo].caption));
        editor.setWindowIcon(core::ImageList1Picture(AspettoPerTipo[tipo].icona));
    }
    MostraPulsantiTipo(editor);
    if (tipo == 0) {
        ImpostaUnitaLimite(editor);
        SetChkBoxLimLin(editor);
    }
    // Taken before the operator can edit, so CMBUndoClick goes back to the list as it was at
    // opening.
    if (tipo == 3)
        core::g::FreqTabMTUndo = core::g::FreqTabMTRec;

    QFont font = editor.CMBSaveFTAs->font();
    if (tipo == 3) {
        core::g::AbortRx = core::False;
        editor.CMBSaveFTAs->setText(QStringLiteral("Continue"));
        font.setBold(true);
        font.setPointSize(14);
    } else {
        editor.CMBSaveFTAs->setText(QStringLiteral("Save"));
        font.setBold(false);
        font.setPointSize(8);
    }
    editor.CMBSaveFTAs->setFont(font);

    // The order counts: the unit list is placed from the column widths and the current row's
    // height, so the grid is filled and its row chosen first.
    CompilaGrigliaTabFreq(editor);
    RiportaInizioTabella(editor);
    PosizionaCBXUMTableLim(editor);
}

// Each activation gives the focus back to a visible box; the rest happens once per loading of the
// window.
void AttivaFinestraTabella(FrmTableLimFacFT& editor) {
    if (editor.TBCella->isVisible())
        editor.TBCella->setFocus();
    if (editor.PrimaAttivazioneFatta)
        return;
    editor.PrimaAttivazioneFatta = true;
    editor.move(editor.x(), 0);
    if (!core::g::NomeTabAutoApri.isEmpty())
        editor.TimerAutoOpenFT->start(100);
}

void TimerAutoOpenFTTimer(FrmTableLimFacFT& editor) {
    // Stopped at once to fire a single time. Name and extension are copied and cleared before use,
    // so a later opening does not load the same file again.
    editor.TimerAutoOpenFT->stop();
    const QString nome = core::Trim(core::g::NomeTabAutoApri);
    core::g::NomeTabAutoApri.clear();
    const QString est = core::g::EstTabAutoApri;
    core::g::EstTabAutoApri.clear();

    QString cartella;
    if (est == QLatin1String("VSL"))
        cartella = QStringLiteral("Limits/");
    else if (est == QLatin1String("VSC"))
        cartella = QStringLiteral("Factors/");
    else if (est == QLatin1String("VSF"))
        cartella = QStringLiteral("Table/");
    if (cartella.isEmpty() || nome.isEmpty())
        return;
    // Only a plain name of an existing file: a name that climbs out of the folder opens nothing.
    const QString file = nome + QLatin1Char('.') + est;
    // entryList reads the name as a wildcard pattern, so contains also asks for the exact name:
    // "a*" may match files but is not one of them.
    const QDir dir(core::g::DirBase + cartella);
    if (file.contains(QLatin1Char('/')) || !dir.entryList({file}, QDir::Files).contains(file))
        return;
    // A failed load leaves the proposed name and the grid as they were.
    if (!CaricaFileLimFacFT(editor, nome))
        return;
    editor.NomeProposto = nome;
    CompilaGrigliaTabFreq(editor);
    RiportaInizioTabella(editor);
}

void TimerInsFreqGrafTimer(FrmTableLimFacFT& editor) {
    editor.TimerInsFreqGraf->stop();
    // Commits the box as plain Enter would.
    TBCellaKeyDown(editor, 13, 0);
    // Deferred action 3 gives the keyboard focus back to the graph.
    if (QTimer* timer = rxlink::mw::TimerAggiornaControlli(3)) {
        timer->setInterval(10);
        timer->start();
    }
}

void CBXUMTableLimClick(FrmTableLimFacFT& editor) {
    const int indice = editor.CBXUMTableLim->currentIndex();
    if (indice < 0 || indice > 7)
        return;
    core::g::ParComuniRec.UnitaTabella = static_cast<int16_t>(indice);
    settings::SalvaPannelloLavoro();
    SetChkBoxLimLin(editor);
    // The current cell is kept across the refill; if the new grid no longer has that row or
    // column, 1 takes its place.
    const int riga = editor.TabFreqTable->Row();
    const int colonna = editor.TabFreqTable->Col();
    CompilaGrigliaTabFreq(editor);
    editor.TabFreqTable->SetRow(riga < editor.TabFreqTable->Rows() ? riga : 1);
    editor.TabFreqTable->SetCol(colonna < editor.TabFreqTable->Cols() ? colonna : 1);
    PosizionaTBCella(editor);
    editor.CBXUMTableLim->setFocus();
}

void CBXUMTableLimLostFocus(FrmTableLimFacFT& editor) {
    XPCombo& lista = *editor.CBXUMTableLim;
    // The list's text can be edited. A text that names no unit is replaced by the name of the
    // stored one, blocked so that this does not count as a choice.
    if (UnitaEditorDaNome(lista.currentText()))
        return;
    const int indice = IndiceUnitaEditor();
    lista.setBlocked(true);
    lista.setCurrentIndex(indice);
    lista.setEditText(lista.itemText(indice));
    lista.setBlocked(false);
}

void CHKBoxLimLinClick(FrmTableLimFacFT& editor) {
    core::g::LimFacTab[1].Lineare = editor.CHKBoxLimLin->isChecked() ? 1 : 0;
}

void CMBUndoClick(FrmTableLimFacFT& editor) {
    // The copy itself is left untouched, so Undo can be used again after further edits.
    core::g::FreqTabMTRec = core::g::FreqTabMTUndo;
    CompilaGrigliaTabFreq(editor);
    RiportaInizioTabella(editor);
}

void CMBExitFTClick(FrmTableLimFacFT& editor) {
    // Set before close, because ConsentiChiusuraTabella reads it to tell the operator's request
    // from a closing by code.
    editor.RichiestaUscita = true;
    editor.close();
}

void CMBStopClick(FrmTableLimFacFT& editor) {
    editor.StopImport = true;
}

void ChiudiEditorDaCodice(FrmTableLimFacFT& editor) {
    // The mark must be there before close, which delivers the close event before it returns.
    editor.setProperty("ChiusuraDaCodice", true);
    editor.close();
}

bool ConsentiChiusuraTabella(FrmTableLimFacFT& editor, bool daCodice) {
    // No question with StatoStep2MT at 0 or less, or when code closes the window without an exit
    // request. With StatoStep2MT at 1 and RichiestaUscita set, the question comes even if daCodice
    // is true.
    if (settings::StatoStep2MT <= 0 || (daCodice && !editor.RichiestaUscita))
        return true;
    const auto risposta =
        platform::dialogs().MsgBox(QStringLiteral("Abort Test?"), platform::MsgButtons::YesNo,
                                   platform::MsgIcon::Exclamation, QString(), &editor);
    // Any answer but Yes keeps the window open and changes nothing.
    if (risposta != platform::MsgResult::Yes)
        return false;
    if (core::g::TipoTabellaEditor == 3) {
        core::CreaDirSenzaErrori(core::g::DirBase + QStringLiteral("Mast-Table/"));
        core::SalvaFileFTM(core::g::DirBase + QStringLiteral("Mast-Table/Table.FTM"));
    }
    core::g::NomeTabFreqMT = QString(100, QChar(0));
    return true;
}

void ChiusuraTabella(FrmTableLimFacFT& editor) {
    // Must run before the kind is reset to -1 below.
    if (core::g::TipoTabellaEditor == 2) {
        XPCheck* picchi = mw::CHKShowHighestPeaks();
        QWidget* finestra = core::mainwin::Window();
        if (finestra != nullptr && (picchi == nullptr || !picchi->isChecked()) &&
            shell::sweepEntryHooks().NascondiLBMultiMK)
            shell::sweepEntryHooks().NascondiLBMultiMK(*finestra);
    }
    // A timer still running could otherwise fire on an editor already closed.
    editor.TimerAutoOpenFT->stop();
    editor.TimerInsFreqGraf->stop();
    core::g::TipoTabellaEditor = -1;
    core::g::FlagChiusuraForm = core::True;
    if (core::g::FlagEditorTabAperto) {
        rxlink::FinestraOpzioniAperta = core::False;
        for (const auto* handle : {&mw::MNUTools, &mw::MNUFile, &mw::MNUOptions})
            if (QMenu* menu = (*handle)()) {
                // An accessor may give no menu, which is skipped. Both the menu and its entry in
                // the bar are enabled.
                menu->setEnabled(true);
                menu->menuAction()->setEnabled(true);
            }
    }
    core::g::FlagEditorTabAperto = false;
    RegistraEditorAperto(nullptr);
    if (FrmGridSRAperta())
        MostraFrmGridSR();
}

} // namespace tables
