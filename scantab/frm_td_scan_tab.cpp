/*
 * Runs the tool window that inserts, sets or removes scan-table rows from a list of default bands.
 * A typed or chosen band passes through the Change handler, which skips separators and rejects
 * unknown names, and then through the Click handler, which renames the buttons and saves the
 * choice. The button actions change the shared table, refill the main grid, save the table and
 * close the window. Losing activation closes it as well, except while an action is running. Grid
 * lines count from 1 below the heading, table rows from 0, and the methods convert between them.
 */
#include "scantab/frm_td_scan_tab.h"

#include "core/globals.h"
#include "core/name_checks.h"
#include "core/number_text.h"
#include "core/par_stand_file.h"
#include "core/path_names.h"
#include "core/scan_tab_bands.h"
#include "core/text_entry.h"
#include "core/window_style.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/xp_frame.h"
#include "scantab/band_rows.h"
#include "scantab/cell_editors.h"
#include "scantab/grid_fill.h"
#include "scantab/main_grid.h"
#include "scantab/main_window_controls.h"
#include "scantab/rows.h"
#include "shell/main_controls.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

namespace scantab {

namespace {

// Key codes as PictureBox::VbKeyCode returns them; the Change handler compares them with the last
// key pressed.
constexpr int16_t TastoSu = 38;
constexpr int16_t TastoGiu = 40;
/// The grid's lines with the heading and one per row: a full table, or nine rows and the
/// entry line.
constexpr int RigheGrigliaPiena = 11;
/// Only the heading and the entry line.
constexpr int RigheGrigliaVuota = 2;
constexpr int UltimaRiga = core::ScanTabRec::Righe - 1;

const QStringList& elencoBande() {
    // Built on the first call and kept. The position in this list is the band index that is stored
    // in the options record and passed to the band functions, so its order must stay that of
    // ScanTabBandTab.
    static const QStringList bande = [] {
        QStringList l;
        for (const char* banda : core::ScanTabBandTab)
            l << QString::fromLatin1(banda);
        return l;
    }();
    return bande;
}

/// The band last chosen, as the options record keeps it; the first band where the record
/// holds no band.
int bandaMemorizzata() {
    const int16_t banda = core::g::ParStandRec.BandaScanTab;
    // An index without row codes, such as one saved out of range, falls back to 0.
    return CodiciRigheBanda(banda).empty() ? 0 : banda;
}

/// A caption's CR breaks its line: the button draws a line break at LF only.
void mostraCaption(XPButton* button, const QString& caption) {
    button->setText(QString(caption).replace(u'\r', u'\n'));
}

QString captionInsert(const QString& banda, int16_t riga) {
    return QStringLiteral("Insert band ") + banda + u'\r' + QStringLiteral("before row ") +
           core::StrInt(riga);
}

QString captionSet(const QString& banda, int16_t riga) {
    return QStringLiteral("Set band ") + banda + u'\r' + QStringLiteral("to row ") +
           core::StrInt(riga);
}

/// Holds the window's actions open against losing activation to their own message boxes.
class AzioneInCorso {
public:
    // Counts instead of setting a flag, so nested actions would keep the window open until the
    // outermost ends. The destructor lowers the count on each early return too.
    explicit AzioneInCorso(int& contatore) : contatore_(contatore) { ++contatore_; }
    ~AzioneInCorso() { --contatore_; }
    // A copy would lower the count a second time when destroyed.
    AzioneInCorso(const AzioneInCorso&) = delete;
    AzioneInCorso& operator=(const AzioneInCorso&) = delete;

private:
    int& contatore_;
};

} // namespace

FormTDScanTab::FormTDScanTab(QWidget& form) : QWidget(&form, Qt::Tool), form_(&form) {
    setObjectName("FRMTDScanTab");
    setWindowTitle(QStringLiteral("Scan Tab"));
    // Closing makes Qt delete the window later, from the event loop. The action methods depend on
    // that delay: after close() they still return through AzioneInCorso, whose destructor writes
    // to a member. The window must therefore be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    // The controls and their layout must exist before FormLoad, which enables buttons and
    // activates the layout.
    CreaControlli();
    FormLoad();
}

void FormTDScanTab::CreaControlli() {
    auto* frmBand = new XPFrame(QStringLiteral("Default Bands"), this);
    frmBand->setObjectName("FrmBand");

    cbxBanda_ = new XPCombo(frmBand);
    cbxBanda_->setObjectName("CBXBanda");
    // The list searches as the operator types (`CercaBandaDigitata`); nothing typed is added.
    cbxBanda_->setEditable(true);
    cbxBanda_->setInsertPolicy(QComboBox::NoInsert);
    // Qt's own completer would compete with CercaBandaDigitata for the text after the caret.
    cbxBanda_->setCompleter(nullptr);
    cbxBanda_->setMaxVisibleItems(int(core::ScanTabBandTab.size()));
    cbxBanda_->installEventFilter(this);
    connect(cbxBanda_, &XPCombo::Change, this, &FormTDScanTab::CBXBandaChange);
    connect(cbxBanda_, &XPCombo::Click, this, &FormTDScanTab::CBXBandaClick);

    const auto pulsante = [frmBand](const char* caption, const char* name) {
        auto* button = new XPButton(QString::fromLatin1(caption), frmBand);
        button->setObjectName(name);
        return button;
    };
    cmbInsert_ = pulsante("Insert", "CMBInsert");
    cmbSet_ = pulsante("Set", "CMBSet");
    cmbRemove_ = pulsante("Remove", "CMBRemove");
    cmbClearTab_ = pulsante("Clear table", "CMBClearTab");
    connect(cmbInsert_, &XPButton::Click, this, &FormTDScanTab::CMBInsertClick);
    connect(cmbSet_, &XPButton::Click, this, &FormTDScanTab::CMBSetClick);
    connect(cmbRemove_, &XPButton::Click, this, &FormTDScanTab::CMBRemoveClick);
    connect(cmbClearTab_, &XPButton::Click, this, &FormTDScanTab::CMBClearTabClick);

    // Every button is as large as the longest run-time caption, so the window keeps the size
    // its placement was computed with whatever band and row the captions name.
    QSize misura;
    for (const QString& banda : elencoBande()) {
        // Row 10 is the highest row number a caption can name and the one with two digits, so it
        // gives the widest text.
        for (const QString& caption : {captionInsert(banda, 10), captionSet(banda, 10)}) {
            mostraCaption(cmbInsert_, caption);
            misura = misura.expandedTo(cmbInsert_->sizeHint());
        }
    }
    cmbInsert_->setText(QStringLiteral("Insert"));
    for (XPButton* button : {cmbInsert_, cmbSet_, cmbRemove_, cmbClearTab_})
        button->setMinimumSize(misura);
    cbxBanda_->setMinimumWidth(misura.width());

    auto* frameLayout = new QVBoxLayout(frmBand);
    frameLayout->addWidget(cbxBanda_);
    for (XPButton* button : {cmbInsert_, cmbSet_, cmbRemove_, cmbClearTab_})
        frameLayout->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frmBand);
    // Ties the window to its layout's size hint, so the operator cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void FormTDScanTab::FormLoad() {
    const FlexGrid* grid = mw::GridScanTab();
    // Without a grid the table counts as empty: Remove and Clear are off and Insert is on. The Set
    // button is handled by CBXBandaChange, since it depends on the band.
    const int righe = grid ? grid->Rows() : RigheGrigliaVuota;
    cmbRemove_->setEnabled(righe > RigheGrigliaVuota);
    cmbClearTab_->setEnabled(righe > RigheGrigliaVuota);
    cmbInsert_->setEnabled(righe < RigheGrigliaPiena);
    // The layout has to settle first, because PosizionaFinestra uses the window's height.
    layout()->activate();
    PosizionaFinestra();
    core::ImpostaAspettoForm(this);
}

void FormTDScanTab::PosizionaFinestra() {
    using namespace shell::twips;
    const QTabWidget* tab = core::mainwin::SSTabMode();
    const QWidget* frame = mw::FrmPosition(FrameSweep);
    const FlexGrid* grid = mw::GridScanTab();
    // If one of the controls is missing, the window stays where the system puts it.
    if (!form_ || !tab || !frame || !grid)
        return;
    double colonne = 0;
    // Adds up the widths of the columns to the left of the clicked one, bounded by the columns
    // that exist, so the window lands beside the clicked cell.
    for (int c = 0; c < std::min<int>(ColMouseGridScanTab, grid->Cols()); ++c)
        colonne += grid->ColWidth(c);
    // The sum is in twips, as are the offsets of the nested controls; conversion to pixels waits
    // until the move, so rounding happens once.
    const double left = Left(form_) + Left(tab) + Left(frame) + Left(grid) + colonne + 100;
    // Qt gives the tab bar's height in pixels, so it is scaled to twips before it joins the sum,
    // as is the window's own height below.
    const int striscia = tab->tabBar()->sizeHint().height() * PerPixel;
    // The window stands with its bottom edge about the grid's first lines.
    const double top = Top(form_) + Top(tab) + striscia + Top(frame) + 2.0 * Top(grid) -
                       frameGeometry().height() * PerPixel;
    move(ToPixels(left), ToPixels(top));
}

bool FormTDScanTab::event(QEvent* event) {
    // Reacts only to an activation that follows a recorded deactivation; the first filling is left
    // to showEvent, so the list is not built twice on opening.
    if (event->type() == QEvent::WindowActivate && disattivata_) {
        disattivata_ = false;
        FormActivate();
    } else if (event->type() == QEvent::WindowDeactivate && azioniInCorso_ == 0) {
        disattivata_ = true;
        FormDeactivate();
    }
    return QWidget::event(event);
}

void FormTDScanTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The first activation may not reach a window the window manager keeps inactive: the list
    // is filled when the window first shows, and again at every later activation.
    if (!compilata_) {
        compilata_ = true;
        FormActivate();
    }
}

void FormTDScanTab::closeEvent(QCloseEvent* event) {
    // Raised here so that it covers the buttons, the loss of activation and the operator's own
    // closing alike.
    core::g::FlagChiusuraForm = core::True;
    QWidget::closeEvent(event);
}

void FormTDScanTab::FormActivate() {
    // Emptying and refilling the combo changes its current entry. With the flag up CBXBandaChange
    // returns at once, so the interim states are not taken for a choice and saved.
    cambioInterno_ = true;
    for (int i = cbxBanda_->count() - 1; i >= 0; --i)
        cbxBanda_->removeItem(i);
    cbxBanda_->addItems(elencoBande());
    cambioInterno_ = false;
    SelezionaBanda(bandaMemorizzata());
    // The selection's own Change, which puts the Set rule of the tenth line in force.
    CBXBandaChange();
    // The Remove caption depends on the row and not on the band, so it is set here and not in
    // VisCapCMBInsSet.
    mostraCaption(cmbRemove_, QStringLiteral("Remove row ") + core::StrInt(RigaMouseGridScanTab));
}

void FormTDScanTab::FormDeactivate() {
    // When both flags are up, one loss of activation is forgiven. The flags are cleared on the
    // way, so the next one closes the window.
    if (UscitaCBXScanTab && TDScanTabDaGrid) {
        UscitaCBXScanTab = false;
        TDScanTabDaGrid = false;
        update();
        return;
    }
    close();
}

bool FormTDScanTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cbxBanda_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Recorded for each key press, not just for characters: CBXBandaChange needs to know
        // whether an arrow key led onto a separator.
        UltimoTastoBanda = int16_t(platform::PictureBox::VbKeyCode(key->key()));
        // Ctrl and Alt combinations are left to the normal handling, so shortcuts such as copy and
        // paste still work.
        const bool carattere = !key->text().isEmpty() && key->text().front().isPrint() &&
                               !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        // The key is swallowed only when a band matched. Otherwise the combo inserts the character
        // itself, and the Change handler judges the resulting text.
        if (carattere && CercaBandaDigitata(key->text()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool FormTDScanTab::CercaBandaDigitata(const QString& carattere) {
    QLineEdit* edit = cbxBanda_->lineEdit();
    // What stands after the caret is the completion of the last search, which typing replaces.
    const int inizio = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    // If "A" has been typed and "+B" stands selected as its completion, typing "+" searches for
    // "A+". The first band in list order that starts with this text wins, whatever the case.
    const QString digitato = edit->text().left(inizio) + carattere;
    const auto trovata = std::ranges::find_if(elencoBande(), [&](const QString& banda) {
        return banda.startsWith(digitato, Qt::CaseInsensitive);
    });
    if (trovata == elencoBande().end())
        return false;
    const int indice = int(trovata - elencoBande().begin());
    if (cbxBanda_->currentIndex() != indice)
        cbxBanda_->setCurrentIndex(indice);
    else
        cbxBanda_->setEditText(*trovata);
    // The Change handling may have put another band in place of a separator.
    if (cbxBanda_->currentIndex() == indice)
        edit->setSelection(int(digitato.size()), int(trovata->size() - digitato.size()));
    return true;
}

void FormTDScanTab::SelezionaBanda(int indice) {
    // Sets entry and text without running the Change handler. The text is written as well because
    // an unchanged index would leave an edited text standing. The flag ends as false rather than
    // at its former value, so do not call this from inside another stretch that relies on it being
    // up.
    cambioInterno_ = true;
    cbxBanda_->setCurrentIndex(indice);
    cbxBanda_->setEditText(cbxBanda_->itemText(indice));
    cambioInterno_ = false;
}

void FormTDScanTab::CBXBandaChange() {
    if (cambioInterno_)
        return;
    int indice = cbxBanda_->currentIndex();
    // Separators cannot be chosen. Up on separator 5 goes to 4 and Down to 6, both held within the
    // list; any other way of reaching one returns to the stored band.
    if (SeparatoreBanda(int16_t(indice))) {
        if (UltimoTastoBanda == TastoSu)
            indice = core::MaxVar(indice - 1, 0);
        else if (UltimoTastoBanda == TastoGiu)
            indice = core::MinVar(indice + 1, cbxBanda_->count() - 1);
        else
            indice = bandaMemorizzata();
        SelezionaBanda(indice);
    }
    // The CISPR letters are capitals: a typed "a+b" is the band "A+B".
    if (indice <= 8) {
        cambioInterno_ = true;
        cbxBanda_->setEditText(cbxBanda_->currentText().toUpper());
        cambioInterno_ = false;
    }
    // This test also undoes free text, since the combo is editable: a name outside the list is
    // replaced by the stored band.
    if (!core::ControllaTextInElenco(cbxBanda_->currentText(), elencoBande()))
        SelezionaBanda(bandaMemorizzata());
    else if (const int scritta = int(elencoBande().indexOf(core::Trim(cbxBanda_->currentText())));
             scritta != cbxBanda_->currentIndex())
        // A band's name pasted over another band's: the band named is the one chosen.
        SelezionaBanda(scritta);
    const FlexGrid* grid = mw::GridScanTab();
    // A band of several rows set on the tenth row would write beyond the table.
    cmbSet_->setEnabled(!BandaMultiRiga(int16_t(cbxBanda_->currentIndex())) ||
                        (grid && grid->Row() - 1 < UltimaRiga));
    // SelezionaBanda signals nothing, so the captions and the saved choice are brought up to date
    // from here, after the band is final.
    CBXBandaClick();
}

void FormTDScanTab::CBXBandaClick() {
    VisCapCMBInsSet();
    const int indice = cbxBanda_->currentIndex();
    // Storing only an index that has row codes keeps separators out of the record, so
    // bandaMemorizzata has a usable band to return to. The panel file is saved in either case.
    if (!CodiciRigheBanda(int16_t(indice)).empty())
        core::g::ParStandRec.BandaScanTab = int16_t(indice);
    core::SalvaFileEPN(core::g::DirBase + QStringLiteral("Panels/") + core::g::NomeFileEPN);
}

void FormTDScanTab::VisCapCMBInsSet() {
    const QString banda = cbxBanda_->currentText();
    mostraCaption(cmbInsert_, captionInsert(banda, RigaMouseGridScanTab));
    mostraCaption(cmbSet_, captionSet(banda, RigaMouseGridScanTab));
}

bool FormTDScanTab::ConfermaRigheOltreTabella(int righeRichieste) {
    // Asks only when rows would fall off the end. The callers ask before their first change, so a
    // No leaves the table as it was.
    if (righeRichieste <= core::ScanTabRec::Righe)
        return true;
    return platform::dialogs().MsgBox(QStringLiteral("The table is full: the last rows will be "
                                                     "lost.") +
                                          u'\r' + QStringLiteral("Go on?"),
                                      platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation,
                                      core::g::TitoloProgramma, this) == platform::MsgResult::Yes;
}

void FormTDScanTab::AggiornaGrigliaAllaRiga(int riga) {
    FlexGrid* grid = mw::GridScanTab();
    if (!grid || !form_)
        return;
    // The grid is filled before the cell is selected, and the cell is selected before the editor
    // is placed over it, since the placement works on the grid's current cell.
    CompilaGridScanTab(*grid, FrameSweep, *form_, ColoreSelRiga());
    grid->SetCol(1);
    grid->SetRow(riga);
    XPText* tbCella = mw::TBCella();
    XPCombo* cbxCella = mw::CBXCella();
    const QTabWidget* tab = core::mainwin::SSTabMode();
    const QWidget* frame = mw::FrmPosition(FrameSweep);
    if (tbCella && cbxCella && tab && frame)
        PosizionaEditorCellaGrid(*tbCella, *cbxCella, *grid, *tab, *frame, *form_, false);
    // Turns the grid line back into a zero-based row. The cell is recorded even if the editor
    // controls were not found.
    MemorizzaCellaGridScanTab(*form_, int16_t(grid->Row() - 1), int16_t(grid->Col()));
}

void FormTDScanTab::CMBSetClick() {
    AzioneInCorso azione(azioniInCorso_);
    const std::span<const int16_t> codici = CodiciRigheBanda(int16_t(cbxBanda_->currentIndex()));
    const int16_t r = core::g::ScanTabRec.RigaGrigliaScanTab;
    const bool multiRiga = codici.size() > 1;
    // The band's further rows go below r: on the tenth row there is no room for them.
    if (codici.empty() || r < 0 || r > UltimaRiga || (multiRiga && r == UltimaRiga))
        return;
    const int usate = ContaRigheUsate();
    // The row r is overwritten; the used rows below it move down behind the band.
    if (!ConfermaRigheOltreTabella(r + int(codici.size()) + std::max(0, usate - r - 1)))
        return;
    ImpostaValDefault(r, codici.front());
    const int16_t g = int16_t(r + 1);
    // Goes backwards because each code enters at the same row g and pushes the earlier ones down.
    // For codes a, b, c, row r gets a, then c enters at g and moves down when b takes its place.
    // The early return on an empty band keeps size() - 1 from wrapping around.
    for (size_t i = codici.size() - 1; i >= 1; --i) {
        SpostaAvantiRecord(g);
        ImpostaValDefault(g, codici[i]);
    }
    if (multiRiga) {
        // As a grid line, g is table row r, so the first row of the band ends up selected.
        AggiornaGrigliaAllaRiga(g);
        SalvaScanTabCorrente();
    } else {
        SalvaScanTabCorrente();
        // A single row replaces one in place and moves no others, so refilling the grid is enough
        // and the cell editor is not placed again.
        if (FlexGrid* grid = mw::GridScanTab(); grid && form_)
            CompilaGridScanTab(*grid, FrameSweep, *form_, ColoreSelRiga());
    }
    close();
}

void FormTDScanTab::CMBInsertClick() {
    AzioneInCorso azione(azioniInCorso_);
    FlexGrid* grid = mw::GridScanTab();
    if (!grid || !form_)
        return;
    ControllaUltimaRigaGridScanTab(*form_);
    if (grid->Rows() >= RigheGrigliaPiena)
        return;
    const std::span<const int16_t> codici = CodiciRigheBanda(int16_t(cbxBanda_->currentIndex()));
    const int16_t r = int16_t(grid->Row() - 1);
    if (codici.empty() || r < 0 || r > UltimaRiga)
        return;
    // The larger of the two covers an insertion below the used rows, where the band ends at r plus
    // its length. With 8 rows in use and a band of three, 11 exceeds the table and the question
    // appears.
    if (!ConfermaRigheOltreTabella(std::max<int>(ContaRigheUsate(), r) + int(codici.size())))
        return;
    // Inserting at the fixed row r in reverse leaves the codes in their own order: for a, b the b
    // goes in first and is pushed to r + 1 by a.
    for (auto codice = codici.rbegin(); codice != codici.rend(); ++codice) {
        SpostaAvantiRecord(r);
        ImpostaValDefault(r, *codice);
    }
    AggiornaGrigliaAllaRiga(r + 1);
    SalvaScanTabCorrente();
    close();
}

void FormTDScanTab::CMBRemoveClick() {
    AzioneInCorso azione(azioniInCorso_);
    FlexGrid* grid = mw::GridScanTab();
    if (!grid || !form_)
        return;
    ControllaUltimaRigaGridScanTab(*form_);
    const int16_t r = int16_t(grid->Row() - 1);
    // A grid with just the heading and the entry line has no stored row to remove.
    if (grid->Rows() <= RigheGrigliaVuota || r < 0 || r > UltimaRiga)
        return;
    CancellaRigaScanTab(r);
    AggiornaGrigliaAllaRiga(core::MaxVar(r, int16_t(1)));
    SalvaScanTabCorrente();
    close();
}

void FormTDScanTab::CMBClearTabClick() {
    AzioneInCorso azione(azioniInCorso_);
    FlexGrid* grid = mw::GridScanTab();
    if (!grid || !form_)
        return;
    ControllaUltimaRigaGridScanTab(*form_);
    if (grid->Rows() <= RigheGrigliaVuota)
        return;
    // A reference, so the trimmed name is written back to the options record even if the operator
    // then cancels.
    QString& nome = core::g::ParStandRec.NomeScanTab;
    nome = core::Trim(nome);
    if (platform::dialogs().MsgBox(QStringLiteral("Are you sure you want to delete ") +
                                       core::DetNomeFileSenzaExt(nome) + u'?',
                                   platform::MsgButtons::OKCancel, platform::MsgIcon::Exclamation,
                                   core::g::TitoloProgramma, this) != platform::MsgResult::OK)
        return;
    // Reached only after OK. The grid is refilled from the emptied table before saving, with the
    // first line below the heading selected.
    AzzeraScanTab();
    AggiornaGrigliaAllaRiga(1);
    SalvaScanTabCorrente();
    close();
}

} // namespace scantab
