#include "scantab/scan_tab_list.h"

#include "core/globals.h"
#include "core/measure_files.h"
#include "core/name_checks.h"
#include "core/number_text.h"
#include "core/par_stand_file.h"
#include "core/path_names.h"
#include "core/safe_files.h"
#include "core/text_entry.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/flex_grid.h"
#include "platform/key_codes.h"
#include "platform/picture_box.h"
#include "platform/xp_button.h"
#include "platform/xp_combo.h"
#include "platform/xp_option.h"
#include "platform/xp_text.h"
#include "scantab/cell_editors.h"
#include "scantab/grid_fill.h"
#include "scantab/main_grid.h"
#include "scantab/main_window_controls.h"
#include "scantab/scan_tab_names.h"
#include "scantab/worst_lines.h"
#include "shell/sweep_entry.h"

#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QtGlobal>

namespace scantab {

namespace {

constexpr int16_t KeyCanc = 46;
constexpr int16_t TimerCaret = 0;
constexpr int16_t TimerNome = 1;
/// The name and its "." and extension fill the 200 characters of `NomeScanTab`.
constexpr int LunghezzaMaxNome = 196;
constexpr int16_t LunghezzaNomeScanTab = 200;
constexpr int16_t ModoSalva = 2;
const QString Estensione = QStringLiteral("EST");

QString cartellaPanels() {
    return core::g::DirBase + QStringLiteral("Panels");
}

QString conEstensione(const QString& nome) {
    return nome + QLatin1Char('.') + Estensione;
}

/// The file of Panels/ named `nome`, found whatever the case of its letters; empty when there
/// is none.
QString fileInPanels(const QString& nome) {
    const QString percorso = platform::FindIgnoringCase(cartellaPanels(), nome);
    return !percorso.isEmpty() && QFileInfo(percorso).isFile() ? percorso : QString();
}

/// The title of the current table's file name.
QString nomeCorrente() {
    return core::DetNomeFileSenzaExt(core::Trim(core::g::ParStandRec.NomeScanTab));
}

void salvaOpzioni() {
    core::SalvaFileEPN(core::g::DirBase + QStringLiteral("Panels/") + core::g::NomeFileEPN);
}

void attivaSweep(bool ricaricaLista) {
    if (QWidget* finestra = core::mainwin::Window())
        shell::AttivaSweep(*finestra, ricaricaLista);
}

/// A change of the list by the program, fenced from its Change handler.
class CambioInterno {
public:
    CambioInterno() : prima_(CambioInternoCBXScanTab) { CambioInternoCBXScanTab = true; }
    ~CambioInterno() { CambioInternoCBXScanTab = prima_; }
    CambioInterno(const CambioInterno&) = delete;
    CambioInterno& operator=(const CambioInterno&) = delete;

private:
    bool prima_;
};

void impostaTesto(XPCombo& combo, const QString& testo) {
    const CambioInterno fence;
    combo.setEditText(testo);
}

/// Entry `indice` selected, or no entry (-1, or an index the list lacks) with the text kept.
void selezionaVoce(XPCombo& combo, int indice) {
    const CambioInterno fence;
    if (indice >= 0 && indice < combo.count()) {
        combo.setCurrentIndex(indice);
        return;
    }
    const QString testo = combo.currentText();
    combo.setCurrentIndex(-1);
    combo.setEditText(testo);
}

void armaTimer(int16_t indice, const QString& tag = QString()) {
    QTimer* timer = mw::TimerSelScanTab(indice);
    if (!timer)
        return;
    if (indice == TimerCaret)
        timer->setProperty("Tag", tag);
    timer->setInterval(1);
    timer->start();
}

/// The Enter handling: the shown name (the current one when it is blank) becomes the current
/// table's name, and a name no file has yet gets the shown table.
void confermaNome(XPCombo& combo) {
    QString testo = core::Trim(combo.currentText());
    if (testo.isEmpty()) {
        testo = nomeCorrente();
        impostaTesto(combo, testo);
    }
    const QString nome =
        core::ControllaLunghezzaNomeFile(conEstensione(testo), ModoSalva, LunghezzaNomeScanTab);
    const QString percorso = platform::ChildPath(cartellaPanels(), nome);
    if (percorso.isEmpty()) {
        qWarning("Scan-table name refused as a file of %s: %s", qPrintable(cartellaPanels()),
                 qPrintable(nome));
        return;
    }
    core::g::ParStandRec.NomeScanTab = nome;
    salvaOpzioni();
    if (!fileInPanels(nome).isEmpty())
        return;
    core::SalvaFileScanTab(percorso);
    attivaSweep(true);
}

/// Delete: after the operator's OK the shown table's file goes and the entry before it in the
/// list becomes current. True when the key must not reach the text box.
bool cancellaTabella(XPCombo& combo) {
    const QString testo = combo.currentText();
    if (platform::dialogs().MsgBox(
            QStringLiteral("Are you sure you want to delete ") + testo + QStringLiteral(" ?"),
            platform::MsgButtons::OKCancel, platform::MsgIcon::Exclamation,
            core::g::TitoloProgramma, core::mainwin::Window()) != platform::MsgResult::OK) {
        armaTimer(TimerNome);
        // The key asked for the file: the text box does not take it as an edit.
        return true;
    }
    if (const QString file = fileInPanels(conEstensione(testo)); !file.isEmpty())
        core::CancellaFileSenzaErrori(core::AreaProgramma::Panels, file);

    // Looked up in the list as it was: for the first entry that is the deleted name itself.
    const int indice = core::TrovaIDPrecInElenco(testo, ElencoScanTab);
    const QString nuovo = indice < ElencoScanTab.size() ? ElencoScanTab[indice] : core::Trim(testo);
    core::g::ParStandRec.NomeScanTab = conEstensione(nuovo);
    salvaOpzioni();
    // The deleted name stays current with an empty table, rather than giving way to
    // "Untitled" as the Sweep entry does for a missing file.
    const QString percorso = platform::ChildPath(cartellaPanels(), conEstensione(nuovo));
    if (!percorso.isEmpty() && fileInPanels(conEstensione(nuovo)).isEmpty())
        core::CaricaFileScanTab(percorso);
    attivaSweep(true);
    RipristinaNomeCBXScanTab = true;
    // From the caret at the start the text box takes the key and removes a character; that
    // Change shows the current name again.
    if (QLineEdit* edit = combo.lineEdit())
        edit->setCursorPosition(0);
    return false;
}

/// The list's key and focus events: the XP combo has no such events of its own.
class EventiCBXScanTab final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* tasto = static_cast<QKeyEvent*>(event);
            const auto codice = int16_t(platform::PictureBox::VbKeyCode(tasto->key()));
            const auto shift = int16_t(platform::PictureBox::VbShiftState(tasto->modifiers()));
            if (CBXScanTabKeyDown(codice, shift))
                return true;
        } else if (event->type() == QEvent::FocusOut) {
            // Opening its own list or another window taking the activation is no leaving.
            const Qt::FocusReason motivo = static_cast<QFocusEvent*>(event)->reason();
            if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason)
                CBXScanTabLostFocus();
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void VisDatiScanTabSweep() {
    auto& tab = core::g::ScanTabRec;
    // A mode outside the three options (a damaged file) shows as the one its count gives.
    const int16_t modo = tab.ModoWorstLine >= 0 && tab.ModoWorstLine <= 2
                             ? tab.ModoWorstLine
                             : ModoWorstDaConteggio(tab.NumWorstLine);
    if (XPOption* opzione = mw::OPTWors(modo))
        opzione->setChecked(true);
    CaricamentoWorst = true;
    OPTWorsClick(modo);
    CaricamentoWorst = false;
    if (XPText* box = mw::TBNWorst())
        box->setText(core::StrInt(tab.NumWorstLine));
    ChiudiEditoriCella();
    FlexGrid* grid = mw::GridScanTab();
    const QWidget* finestra = core::mainwin::Window();
    if (grid && finestra)
        CompilaGridScanTab(*grid, FrameSweep, *finestra, ColoreSelRiga());
}

void CBXScanTabChange() {
    if (CambioInternoCBXScanTab || shell::BloccaClickCBXScanTab == core::True)
        return;
    XPCombo* combo = mw::CBXScanTab();
    QLineEdit* edit = combo ? combo->lineEdit() : nullptr;
    if (!edit)
        return;
    if (RipristinaNomeCBXScanTab) {
        RipristinaNomeCBXScanTab = false;
        impostaTesto(*combo, nomeCorrente());
    }
    const QString testo = combo->currentText();
    const QString pulito = core::EliminaChar(testo, core::CarNonValidiNomeFile);
    if (pulito != testo) {
        int16_t caret = static_cast<int16_t>(edit->cursorPosition() - 1);
        impostaTesto(*combo, pulito);
        core::RipristinaSelStartTB(*edit, caret);
        return;
    }
    if (testo.size() > LunghezzaMaxNome)
        impostaTesto(*combo, testo.left(LunghezzaMaxNome));
    const QString nome = combo->currentText();
    if (!nome.isEmpty() && !fileInPanels(conEstensione(nome)).isEmpty()) {
        confermaNome(*combo);
        attivaSweep(false);
        combo->setFocus();
    }
    armaTimer(TimerCaret, QString::number(edit->cursorPosition()));
}

bool CBXScanTabKeyDown(int16_t keyCode, int16_t /*shift*/) {
    XPCombo* combo = mw::CBXScanTab();
    if (!combo)
        return false;
    switch (keyCode) {
    case platform::KeyEnter:
        confermaNome(*combo);
        return false;
    case KeyCanc:
        return cancellaTabella(*combo);
    case platform::KeyArrowDown:
        selezionaVoce(*combo, TrovaIDCBX(*combo, ElencoScanTab));
        core::g::ParStandRec.NomeScanTab = conEstensione(combo->currentText());
        return false;
    case platform::KeyArrowUp: {
        const int16_t indice = TrovaIDCBX(*combo, ElencoScanTab);
        if (indice == 0)
            return false;
        selezionaVoce(*combo, indice == -1 ? 1 : indice);
        core::g::ParStandRec.NomeScanTab = conEstensione(combo->currentText());
        return false;
    }
    default:
        return false;
    }
}

void CBXScanTabLostFocus() {
    if (XPCombo* combo = mw::CBXScanTab())
        confermaNome(*combo);
    UscitaCBXScanTab = true;
}

void TimerSelScanTabTimer(int16_t indice) {
    QTimer* timer = mw::TimerSelScanTab(indice);
    if (!timer)
        return;
    timer->stop();
    timer->setInterval(0);
    XPCombo* combo = mw::CBXScanTab();
    if (!combo)
        return;
    if (indice == TimerNome) {
        impostaTesto(*combo, nomeCorrente());
    } else if (QLineEdit* edit = combo->lineEdit()) {
        edit->deselect();
        int16_t caret = core::CIntOr(core::Val(timer->property("Tag").toString()), 0);
        core::RipristinaSelStartTB(*edit, caret);
    }
}

void CMBUndoClick() {
    core::g::ScanTabRec = core::g::ScanTabPrec;
    VisDatiScanTabSweep();
    if (XPButton* undo = mw::CMBUndo())
        undo->setEnabled(core::ConfrontaScanTab(core::g::ScanTabPrec, core::g::ScanTabRec));
    SalvaScanTabCorrente();
}

int16_t TrovaIDCBX(const XPCombo& combo, const QStringList& elenco) {
    const QString testo = core::Trim(combo.currentText());
    for (qsizetype i = 0; i < elenco.size(); ++i)
        if (core::Trim(elenco[i]) == testo)
            return static_cast<int16_t>(i);
    return -1;
}

void CollegaControlliListaScanTab() {
    if (XPCombo* combo = mw::CBXScanTab()) {
        QObject::connect(combo, &XPCombo::Change, combo, CBXScanTabChange);
        // The combo has the focus and hands the keys on to its text box itself.
        combo->installEventFilter(new EventiCBXScanTab(combo));
    }
    for (int16_t i = 0; i < mw::TimerSelScanTab.count(); ++i)
        if (QTimer* timer = mw::TimerSelScanTab(i))
            QObject::connect(timer, &QTimer::timeout, timer, [i] { TimerSelScanTabTimer(i); });
    if (XPButton* undo = mw::CMBUndo())
        QObject::connect(undo, &XPButton::Click, undo, CMBUndoClick);
}

} // namespace scantab
