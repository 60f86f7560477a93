#include "scantab/main_grid.h"

#include "core/call_table.h"
#include "core/globals.h"
#include "core/load_save_rec.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "link/rbw_names.h"
#include "link/vocabulary.h"
#include "platform/flex_grid.h"
#include "platform/key_codes.h"
#include "platform/picture_box.h"
#include "platform/xp_combo.h"
#include "platform/xp_text.h"
#include "scantab/band_builder.h"
#include "scantab/cell_editors.h"
#include "scantab/cell_texts.h"
#include "scantab/grid_columns.h"
#include "scantab/grid_fill.h"
#include "scantab/main_window_controls.h"
#include "shell/mode_calls.h"
#include "tables/grid_engine.h"

#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace scantab {

namespace {

using namespace colonne;

constexpr int PulsanteSinistro = 1;
constexpr int PulsanteDestro = 2;
constexpr int16_t KeypadFrequenza = 0;

constexpr double FreqMinMHz = 0.00001;
constexpr double FreqMaxMHz = 18000;

// The main window's state of the grid editing, zero at its load.
int16_t UltimoTastoCella = 0;
bool SaltaClickGrid = false;
/// A commit on leaving hides its editor, which moves the focus again: that is no second leave.
bool UscitaInCorso = false;
/// The guard's own choices raise no second guard.
bool GuardiaInCorso = false;

const core::ScanTabRangeRec* rigaTabella(int r) {
    if (r < 0 || r >= core::ScanTabRec::Righe)
        return nullptr;
    return &core::g::ScanTabRec.RigheScanTab[size_t(r)];
}

void ClickGridScanTab(QWidget& form) {
    if (SaltaClickGrid) {
        SaltaClickGrid = false;
        return;
    }
    FlexGrid* grid = mw::GridScanTab();
    if (grid == nullptr)
        return;
    MemorizzaCellaGridScanTab(form, int16_t(grid->Row() - 1), int16_t(grid->Col()));
    PosizionaEditorGridScanTab(form, false);
}

/// The key handling; true when the key was taken (committed or moved), so that the editor
/// itself does not act on it as well.
bool EseguiTastoCella(QWidget& form, const QString& testo, int16_t keyCode, int16_t shift) {
    UltimoTastoCella = keyCode;
    FlexGrid* grid = mw::GridScanTab();
    if (grid == nullptr)
        return false;
    if (keyCode == platform::KeyEnter && (shift == 0 || shift == platform::ShiftOnly)) {
        // The value goes into the cell the editor stands on: a fill may have moved the grid's
        // current cell to the remembered one meanwhile.
        grid->SetRow(RigaEditorCella);
        grid->SetCol(ColEditorCella);
        const int16_t colonna = int16_t(grid->Col());
        const int16_t riga = int16_t(grid->Row() - 1);
        grid->SetText(TestoCellaFrequenza(colonna, riga, testo));
        const XPCombo* combo = mw::CBXCella();
        const XPText* box = mw::TBCella();
        const int16_t indice = DeterminaIDCB(colonna, combo ? combo->currentText() : QString());
        RiportaCellaInRigaScanTab(colonna, riga, box ? box->text() : QString(), indice);
        if (AvanzaRigaCompletaGridScanTab(form, FrameSweep) == 0)
            return true;
        const int completa = grid->Cols() - 1;
        if (shift == 0) {
            if (grid->Col() == completa && VisRigaGridScanTab(*grid, form) == completa) {
                grid->SetCol(ColStart);
                tables::SelRigaSuccGrid(*grid);
            } else {
                tables::SelColSuccGrid(*grid);
            }
        } else {
            if (grid->Col() == ColStart && VisRigaGridScanTab(*grid, form) == completa) {
                grid->SetCol(completa);
                tables::SelRigaPrecGrid(*grid);
            } else {
                tables::SelColPrecGrid(*grid);
            }
        }
        PosizionaEditorGridScanTab(form, false);
        MemorizzaCellaGridScanTab(form, int16_t(grid->Row() - 1), int16_t(grid->Col()));
        return true;
    }
    if (keyCode == platform::KeyPageUp || keyCode == platform::KeyPageDown) {
        const int ultima = grid->Rows() - 1;
        if (keyCode == platform::KeyPageUp)
            grid->SetRow(grid->Row() == 1 ? ultima : 1);
        else
            grid->SetRow(grid->Row() == ultima ? 1 : ultima);
        ClickGridScanTab(form);
        return true;
    }
    if (keyCode < platform::KeyArrowLeft || keyCode > platform::KeyArrowDown ||
        (shift != platform::ShiftOnly && !testo.isEmpty()))
        return false;
    switch (keyCode) {
    case platform::KeyArrowRight:
        tables::SelColSuccGrid(*grid);
        break;
    case platform::KeyArrowLeft:
        tables::SelColPrecGrid(*grid);
        break;
    case platform::KeyArrowUp:
        tables::SelRigaPrecGrid(*grid);
        break;
    default:
        tables::SelRigaSuccGrid(*grid);
        break;
    }
    PosizionaEditorGridScanTab(form, false);
    return true;
}

/// The row's value of a combo column; 0 for a row outside the table.
int valoreRigaCombo(int16_t colonna, int riga) {
    const core::ScanTabRangeRec* r = rigaTabella(riga);
    if (r == nullptr)
        return 0;
    switch (colonna) {
    case ColRBW:
        return r->IndiceRBWRiga;
    case ColMinAtt:
        return r->MinAttRiga;
    case ColPreAmp:
        return r->PreampRiga;
    default:
        return r->PreselRiga;
    }
}

/// Chooses the entry, kept inside the list whatever the row held.
void scegliVoce(XPCombo& combo, int indice) {
    if (combo.count() == 0)
        return;
    indice = std::clamp(indice, 0, combo.count() - 1);
    combo.setCurrentIndex(indice);
    if (combo.isEditable())
        combo.setEditText(combo.itemText(indice));
}

bool separatoreRBW(int indice) {
    return indice == 4 || indice == 11 || indice == 16;
}

bool testoInLista(const QString& testo) {
    const QString cercato = core::Trim(testo);
    return std::any_of(ListaCBXCella.cbegin(), ListaCBXCella.cend(),
                       [&](const QString& voce) { return core::Trim(voce) == cercato; });
}

void ChangeCBXCella(XPCombo& combo) {
    const int16_t colonna = ColEditorCella;
    if (GuardiaInCorso || colonna < ColRBW || colonna > ColPreSel)
        return;
    GuardiaInCorso = true;
    const int riga = RigaEditorCella - 1;
    if (colonna == ColRBW && separatoreRBW(combo.currentIndex())) {
        const int indice = combo.currentIndex();
        if (UltimoTastoCella == platform::KeyArrowUp)
            scegliVoce(combo, std::max(indice - 1, 0));
        else if (UltimoTastoCella == platform::KeyArrowDown)
            scegliVoce(combo, std::min(indice + 1, combo.count() - 1));
        else
            scegliVoce(combo, valoreRigaCombo(colonna, riga));
    }
    if (!testoInLista(combo.currentText()))
        scegliVoce(combo, std::min(valoreRigaCombo(colonna, riga), int(ListaCBXCella.size()) - 1));
    GuardiaInCorso = false;
}

enum class Editore { Testo, Combo };

/// Commit on leaving an editor: the cell it stood on is redisplayed or takes its text, the
/// row takes the value, a complete line saves the table; then the editor hides.
void UscitaEditore(QWidget& form, Editore editore) {
    FlexGrid* grid = mw::GridScanTab();
    XPText* box = mw::TBCella();
    XPCombo* combo = mw::CBXCella();
    if (UscitaInCorso || grid == nullptr || box == nullptr || combo == nullptr)
        return;
    UscitaInCorso = true;
    const int rigaGrid = grid->Row();
    const int colGrid = grid->Col();
    const int16_t colonna = ColEditorCella;
    const int16_t riga = int16_t(RigaEditorCella - 1);
    const bool daCombo = editore == Editore::Combo;
    // The focus left for the other in-cell editor, just placed: the cell is that editor's, and
    // this editor's text would overwrite it (an OFF as a start frequency).
    const bool cellaAltrui = daCombo ? colonna == ColStart || colonna == ColStop
                                     : colonna >= ColRBW && colonna <= ColPreSel;
    // A cell the grid no longer has (the grid was refilled meanwhile) takes nothing.
    if (!cellaAltrui && rigaTabella(riga) != nullptr && grid->SetRow(RigaEditorCella) &&
        grid->SetCol(colonna)) {
        switch (colonna) {
        case ColStep:
            VisCellaStepScanTab(riga, *grid, form);
            break;
        case ColDetector:
            VisCellaDetScanTab(riga, *grid);
            if (daCombo && grid->SetCol(ColHoldTime))
                VisCellaHoldTimeScanTab(riga, *grid);
            break;
        case ColHoldTime:
            VisCellaHoldTimeScanTab(riga, *grid);
            if (daCombo && grid->SetCol(ColDetector))
                VisCellaDetScanTab(riga, *grid);
            break;
        case ColPrompt:
            VisCellaPromptScanTab(riga, *grid, form);
            break;
        case ColAncillary:
            VisCellaAncillaryScanTab(riga, *grid);
            break;
        case ColLink:
            VisCellaLinkScanTab(riga, *grid);
            break;
        default:
            if (!daCombo)
                ContollaValFStartFstopSweep(*box);
            grid->SetText(
                TestoCellaFrequenza(colonna, riga, daCombo ? combo->currentText() : box->text()));
            break;
        }
        const QString testo = daCombo ? combo->currentText() : box->text();
        RiportaCellaInRigaScanTab(colonna, riga, testo, DeterminaIDCB(colonna, testo));
        if (VisRigaGridScanTab(*grid, form) == grid->Cols() - 1) {
            ControllaUltimaRigaGridScanTab(form);
            SalvaScanTabCorrente();
        }
    }
    grid->SetRow(rigaGrid);
    grid->SetCol(colGrid);
    if (daCombo)
        combo->setVisible(false);
    else
        box->setVisible(false);
    UscitaInCorso = false;
}

void MouseUpGridScanTab(QWidget& form, FlexGrid& grid, int pulsante, int shift) {
    RigaMouseGridScanTab = int16_t(grid.MouseRow());
    ColMouseGridScanTab = int16_t(grid.MouseCol());
    SaltaClickGrid = false;
    const core::ScanTabRangeRec* r = rigaTabella(RigaMouseGridScanTab - 1);
    if (r == nullptr)
        return;
    if (pulsante == PulsanteSinistro && shift == platform::ShiftCtrlAlt &&
        ColMouseGridScanTab == ColStep && r->StepDaTabella == 1) {
        QAction* menu = mw::MNUMakeTabFreq();
        if (menu == nullptr || !menu->isEnabled())
            return;
        // The table editor opens the row's frequency table by itself when it activates.
        core::g::EstTabAutoApri = QStringLiteral("VSF");
        core::g::NomeTabAutoApri = r->NomeTabFreqRiga;
        menu->trigger();
    } else if (pulsante == PulsanteDestro && ColMouseGridScanTab >= 0) {
        TDScanTabDaGrid = true;
        MemorizzaCellaGridScanTab(form, int16_t(RigaMouseGridScanTab - 1), ColMouseGridScanTab);
        MostraFRMTDScanTab(form);
        // The Click that follows the release opens no editor.
        SaltaClickGrid = true;
    }
}

void ClickGridArchiveScanTab(QWidget& form, FlexGrid& grid) {
    const int riga = grid.Row();
    const int colonna = grid.Col();
    ScorriARigaCorrenteGrid(grid);
    grid.SetRow(riga);
    grid.SetCol(colonna);
    if (colonna == ColAncillary && riga == 1 &&
        grid.TextMatrix(riga, colonna) == rxlink::TitoloTavolaMast) {
        SoloLetturaDeviceMT = true;
        core::CallInstalled("MostraFrmDevice", shell::modeCalls().MostraFrmDevice, form);
        SoloLetturaDeviceMT = false;
    }
}

/// KeyDown and LostFocus of the two in-cell editors, which have no key signal of their own.
class FiltroEditoriCella : public QObject {
public:
    FiltroEditoriCella(QWidget& form, XPText& box, XPCombo& combo)
        : QObject(&form), form_(&form), box_(&box), combo_(&combo) {}

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (form_ == nullptr || (oggetto != box_ && oggetto != combo_))
            return false;
        // An editor being destroyed (with the window) is an XPText or XPCombo no more: its last
        // events find no editor and no intact window to act on.
        auto* box = qobject_cast<XPText*>(oggetto);
        auto* combo = qobject_cast<XPCombo*>(oggetto);
        if (box == nullptr && combo == nullptr)
            return false;
        if (evento->type() == QEvent::KeyPress) {
            const auto* tasto = static_cast<QKeyEvent*>(evento);
            const auto keyCode = int16_t(platform::PictureBox::VbKeyCode(tasto->key()));
            const auto shift = int16_t(platform::PictureBox::VbShiftState(tasto->modifiers()));
            if (combo != nullptr)
                return EseguiTastoCella(*form_, combo->currentText(), keyCode, shift);
            if (keyCode == platform::KeyEnter)
                ContollaValFStartFstopSweep(*box);
            return EseguiTastoCella(*form_, box->text(), keyCode, shift);
        }
        if (evento->type() == QEvent::FocusOut) {
            // Another window taking the activation, a drop-down list or the menu bar is no
            // leave: the editor keeps its place and its text until the focus moves on in this
            // window.
            const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
            if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason &&
                motivo != Qt::MenuBarFocusReason)
                UscitaEditore(*form_, combo != nullptr ? Editore::Combo : Editore::Testo);
        }
        return false;
    }

private:
    QPointer<QWidget> form_;
    // Kept as objects: a typed pointer to an editor in its destruction is no valid pointer.
    QPointer<QObject> box_;
    QPointer<QObject> combo_;
};

void DblClickTBCella(QWidget& form, XPText& box) {
    FlexGrid* grid = mw::GridScanTab();
    if (grid == nullptr || (grid->Col() != ColStart && grid->Col() != ColStop))
        return;
    core::ApriKeyboardTB(box, KeypadFrequenza);
    box.setVisible(true);
    ContollaValFStartFstopSweep(box);
    KeyDownCellaScanTab(form, box.text(), platform::KeyEnter, 0);
}

} // namespace

void ChiudiEditoriCella() {
    XPText* box = mw::TBCella();
    XPCombo* combo = mw::CBXCella();
    // Their text belongs to the table as it was: hiding them is no leave that commits it.
    UscitaInCorso = true;
    if (box != nullptr)
        box->setVisible(false);
    if (combo != nullptr)
        combo->setVisible(false);
    UscitaInCorso = false;
}

void KeyDownCellaScanTab(QWidget& form, const QString& testo, int16_t keyCode, int16_t shift) {
    EseguiTastoCella(form, testo, keyCode, shift);
}

void ContollaValFStartFstopSweep(XPText& tbCella) {
    const QString testo = core::Trim(tbCella.text());
    if (testo.isEmpty()) {
        tbCella.setText(testo);
        return;
    }
    // Beyond the range of a Double the number reads as an infinity: the upper bound.
    const double valore = std::fabs(core::Val(testo));
    tbCella.setText(core::CStrDbl(core::MaxVar(core::MinVar(valore, FreqMaxMHz), FreqMinMHz)));
}

int16_t DeterminaIDCB(int16_t colonna, const QString& testo) {
    switch (colonna) {
    case ColRBW: {
        const auto& nomi = rxlink::TabNomiRBW();
        const auto trovato = std::find(nomi.cbegin(), nomi.cend(), testo);
        return trovato == nomi.cend() ? 0 : int16_t(trovato - nomi.cbegin());
    }
    case ColMinAtt: {
        const double valore = core::Val(testo);
        const auto& att = rxlink::TabMinAttRx;
        const auto trovato = std::find(att.cbegin(), att.cend(), valore);
        return trovato == att.cend() ? 0 : int16_t(trovato - att.cbegin());
    }
    case ColPreAmp:
    case ColPreSel: {
        const auto& voci = rxlink::TabOnOff;
        const auto trovato = std::find(voci.cbegin(), voci.cend(), testo);
        return trovato == voci.cend() ? 0 : int16_t(trovato - voci.cbegin());
    }
    default:
        return 0;
    }
}

void ToolTipTextScanTab(FlexGrid& grid, bool archivio) {
    const int colonna = grid.MouseCol();
    const int linea = grid.MouseRow();
    const core::ScanTabRangeRec* r = colonna >= 1 ? rigaTabella(linea - 1) : nullptr;
    QString testo;
    if (r != nullptr && colonna == ColStep) {
        if (r->StepDaTabella != 0)
            testo = NomeFisso(r->NomeTabFreqRiga);
        else if (archivio && r->StepAuto == 1)
            testo = "Auto = " + FormattaValoreStep(r->FreqStepRiga) + " " +
                    DetUnitaStep(r->FreqStepRiga);
    } else if (r != nullptr && (colonna == ColDetector || colonna == ColHoldTime)) {
        testo = "Margin = " + core::CStrSng(r->MargineRiga) + " dB.";
        if (r->LimitOnRiga == 1)
            testo += " Limit = " + NomeFisso(r->NomeLimitRiga);
        if (r->Limit2OnRiga == 1)
            testo += ", " + NomeFisso(r->NomeLimit2Riga);
        if (r->SmartDetRiga == 1)
            testo += " Peak Scan Hold Time = " + core::CStrSng(r->HoldTimePeakRiga);
    }
    grid.SetToolTipText(testo);
}

void CollegaControlliGriglie() {
    QWidget* form = core::mainwin::Window();
    if (form == nullptr)
        return;
    UltimoTastoCella = 0;
    SaltaClickGrid = false;

    if (FlexGrid* grid = mw::GridScanTab()) {
        QObject::connect(grid, &FlexGrid::Click, form, [form] { ClickGridScanTab(*form); });
        QObject::connect(grid, &FlexGrid::KeyPress, form, [form](int& keyAscii) {
            if (keyAscii == platform::KeyEnter)
                PosizionaEditorGridScanTab(*form, false);
        });
        QObject::connect(grid, &FlexGrid::DblClick, form, [] { EditorCellaAttivo = true; });
        QObject::connect(grid, &FlexGrid::MouseMove, form,
                         [grid](int, int, double, double) { ToolTipTextScanTab(*grid, false); });
        QObject::connect(grid, &FlexGrid::MouseUp, form,
                         [form, grid](int pulsante, int shift, double, double) {
                             MouseUpGridScanTab(*form, *grid, pulsante, shift);
                         });
        QObject::connect(grid, &FlexGrid::Scroll, form,
                         [form] { PosizionaEditorGridScanTab(*form, true); });
    }
    if (FlexGrid* archivio = mw::GridArchiveScanTab()) {
        QObject::connect(archivio, &FlexGrid::Click, form,
                         [form, archivio] { ClickGridArchiveScanTab(*form, *archivio); });
        QObject::connect(
            archivio, &FlexGrid::MouseMove, form,
            [archivio](int, int, double, double) { ToolTipTextScanTab(*archivio, true); });
    }
    XPText* box = mw::TBCella();
    XPCombo* combo = mw::CBXCella();
    if (box == nullptr || combo == nullptr)
        return;
    QObject::connect(box, &XPText::DblClick, form, [form, box] { DblClickTBCella(*form, *box); });
    QObject::connect(combo, &XPCombo::Change, form, [combo] { ChangeCBXCella(*combo); });
    auto* filtro = new FiltroEditoriCella(*form, *box, *combo);
    box->installEventFilter(filtro);
    combo->installEventFilter(filtro);
}

} // namespace scantab
