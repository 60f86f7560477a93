// The start-up of `CorrelForm`, the parameter record on the window and back, the measure combos
// with their preview, and the height and OUT boxes.

#include "controls/holtex/holtex_dispids.h"
#include "core/globals.h"
#include "core/name_checks.h"
#include "core/number_text.h"
#include "core/startup.h"
#include "core/text_entry.h"
#include "correl/correl_checks.h"
#include "correl/correl_param_rec.h"
#include "correl/form/correl_form.h"
#include "correl/param_file.h"
#include "correl/preview/preview_grid.h"
#include "correl/schema_aspetto.h"
#include "correl/sweep_headers.h"
#include "correl/text_helpers.h"
#include "correl/vsh_file.h"
#include "platform/control_registry.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/flex_grid.h"
#include "platform/ole_color.h"
#include "platform/picture_box.h"
#include "platform/program_end.h"
#include "platform/xp_controls.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScreen>
#include <optional>

namespace correl {

namespace {

constexpr int TwipsPerPixel = 15;
// The high bit marks an OLE system colour, so the low byte is an index into the system colours and
// not an RGB value. The cast is needed because the literal does not fit a signed 32-bit integer.
constexpr int32_t FacciaPulsante = static_cast<int32_t>(0x8000000F);
constexpr int32_t Bianco = 0xFFFFFF;
constexpr int VersioneMaggiore = 1;
constexpr int VersioneMinore = 8;

// Relies on `DirBase` ending in a slash, as `Carica` sets it; the result itself has no slash at
// the end.
QString cartellaSweep() {
    return core::g::DirBase + QStringLiteral("Sweep");
}

/// The number a height box starts with ("0.8 m" gives 0.8); nothing when it starts with none.
std::optional<float> numeroIniziale(const QString& testo) {
    // Anchored at the start alone, so a unit may follow the number. ".5" and "1.5E-1" match, while
    // an empty text or "m 2" does not.
    static const QRegularExpression numero(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?"));
    const QString t = core::NormalizzaSepDec(testo);
    // The match keeps a text without a number apart from an entered 0, which is a value like
    // others.
    if (!numero.match(t).hasMatch())
        return std::nullopt;
    return core::CSng(core::Val(t));
}

QString testoAltezza(float metri) {
    return core::Trim(core::NormalizzaSepDec(core::CStrSng(metri))) + QStringLiteral(" m");
}

} // namespace

// Start-up in a fixed order. The base folder is taken from the current directory before an
// argument can change that directory, so sweeps and panels are still found under the starting
// folder. Then the record is filled, shown in the window, and the combos get their lists.
void CorrelForm::Carica(const QStringList& argomenti) {
    // While this is false `VisualizzaScanTAB` keeps the GTEM picture in view, so the combo texts
    // set during loading open no preview.
    attivato_ = false;
    core::g::DirBase = QDir::currentPath() + QChar('/');
    CentraForm();
    LeggiDatiSetup();

    if (const std::optional<QString> cartella = CartellaIintDir(argomenti)) {
        // Before anything is written: a folder that cannot be entered ends the program here.
        if (!QFileInfo(*cartella).isDir() || !QDir::setCurrent(*cartella)) {
            platform::dialogs().MsgBox(
                QStringLiteral("CANNOT FIND the Path of") + QChar('\r') + *cartella,
                platform::MsgButtons::OK, platform::MsgIcon::Critical, core::g::TitoloProgramma);
            platform::EndProgram();
        }
    }

    // The defaults have to go in before the file is read, or they would overwrite what the file
    // supplied.
    ImpostaDefaultPCR(g::CorrelParamRec, QDir::currentPath());
    CaricaFilePCR(CorrelParamFile);
    VisualizzaDatiPCR();
    // -100 means that no combo is being previewed; `NascondiScanTab` tests for it.
    slotAnteprima_ = -100;

    CaricaSchemaAspetto(core::g::DirBase + QStringLiteral("Panels/Untitled.EPN"));
    ApplicaSchemaForm(*this);
    // The combos have no items until here, so the names shown by `VisualizzaDatiPCR` could not be
    // selected yet. The fill selects the names of the record again.
    CompilaCBXSweepsArchive();
}

void CorrelForm::CentraForm() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (const QScreen* schermo = QGuiApplication::primaryScreen()) {
        const QRect area = schermo->geometry();
        // Uses the full screen, not the area left by the taskbar. On a 1920 pixel wide screen the
        // centre is 959, so a window 900 wide goes to x = 959 - 450 = 509. Without a primary
        // screen the window stays where it is.
        move(area.center().x() - width() / 2, area.center().y() - height() / 2);
    }
    QApplication::restoreOverrideCursor();
}

void CorrelForm::LeggiDatiSetup() {
    const QString release =
        core::UltimaRigaFileDati(core::g::DirBase, QStringLiteral("Information.dat"));
    QString caption = QStringLiteral("VX23 GTEM correlation Rel. ") +
                      core::StrInt(VersioneMaggiore) + QChar('.') +
                      core::Format(VersioneMinore, QStringLiteral("00")) +
                      QStringLiteral(" (12 / 2021)");
    if (!release.isEmpty())
        caption += QStringLiteral("   Setup Release: ") + release;
    setWindowTitle(caption);
}

// Brings the parameter record into the controls; `LeggiControlliPCR` is the way back.
void CorrelForm::VisualizzaDatiPCR() {
    const CorrelParamRec& rec = g::CorrelParamRec;
    const QString cartella = AggiungiBackslash(rec.Cartella);
    for (int a = 0; a < 3; ++a) {
        const QString nome = core::Trim(rec.NomeFile[size_t(a)]);
        // An empty name is not looked up at all. A name whose measure file does not load is passed
        // on as an empty text.
        const bool letto =
            !nome.isEmpty() && CaricaFileVSH(PercorsoVSH(cartella, nome), int16_t(a));
        ImpostaTestoCombo(a, letto ? nome : QString());
    }
    nameFileTxt_->setText(core::Trim(rec.NomeOut));
    distanceTxt_[1]->setText(testoAltezza(rec.AltezzaSetto));
    distanceTxt_[0]->setText(testoAltezza(rec.AltezzaEUT));
    // The stored options index the button arrays directly, so `OpzioneAltezza` has to be 0 or 1
    // and `OpzioneDistanza` 0 to 2.
    optionAntenna_[size_t(rec.OpzioneAltezza)]->setChecked(true);
    optionCdist_[size_t(rec.OpzioneDistanza)]->setChecked(true);
}

// Copies the controls into the parameter record, before a run and again at the unload. The heights
// are parsed from the box text, so "0.8 m" is stored as the number 0.8.
void CorrelForm::LeggiControlliPCR() {
    CorrelParamRec& rec = g::CorrelParamRec;
    for (int a = 0; a < 3; ++a)
        rec.NomeFile[size_t(a)] = core::Trim(cbxSweepsArchive_[size_t(a)]->currentText());
    rec.NomeOut = nameFileTxt_->text();
    rec.AltezzaSetto = core::CSng(core::Val(core::NormalizzaSepDec(distanceTxt_[1]->text())));
    rec.AltezzaEUT = core::CSng(core::Val(core::NormalizzaSepDec(distanceTxt_[0]->text())));
    // When no button of a group is checked the record keeps its former option.
    for (int i = 0; i < int(optionAntenna_.size()); ++i)
        if (optionAntenna_[size_t(i)]->isChecked())
            rec.OpzioneAltezza = int16_t(i);
    for (int i = 0; i < int(optionCdist_.size()); ++i)
        if (optionCdist_[size_t(i)]->isChecked())
            rec.OpzioneDistanza = int16_t(i);
}

void CorrelForm::CompilaCBXSweepsArchive() {
    // Kept in the member because `SceltaCombo` checks a chosen text against this list first.
    elencoCartelle_ = platform::ListFolders(cartellaSweep(), platform::NamePattern::wild("*"));
    for (int i = 0; i < 3; ++i) {
        XPCombo* combo = cbxSweepsArchive_[size_t(i)];
        // A fill selects nothing and reports nothing: the text is set below.
        combo->setBlocked(true);
        combo->clear();
        combo->addItems(elencoCartelle_);
        // Adding items to an empty combo makes Qt select the first one; -1 takes that selection
        // back.
        combo->setCurrentIndex(-1);
        combo->setBlocked(false);
        ImpostaTestoCombo(i, core::Trim(g::CorrelParamRec.NomeFile[size_t(i)]));
    }
}

// Selects a text from the program. The signal is blocked during the change so that `SceltaCombo`
// runs once, through the direct call, and it gets the requested text even when the list has no
// such item and the combo shows nothing.
void CorrelForm::ImpostaTestoCombo(int indice, const QString& testo) {
    XPCombo* combo = cbxSweepsArchive_[size_t(indice)];
    combo->setBlocked(true);
    combo->setCurrentIndex(combo->findText(testo, Qt::MatchExactly | Qt::MatchCaseSensitive));
    combo->setBlocked(false);
    // The combo reports a text set by the program as it reports the operator's choice.
    SceltaCombo(indice, testo);
}

// Handles a choice by the operator or the program. A text in the stored list is used as it is;
// otherwise it is cut down to a folder name and looked up on disk.
void CorrelForm::SceltaCombo(int indice, const QString& testo) {
    XPCombo* combo = cbxSweepsArchive_[size_t(indice)];
    QString scelto = core::Trim(testo);
    if (!core::ControllaTextInElenco(scelto, elencoCartelle_)) {
        // The folders are listed again, so the name is compared with what is on disk now and not
        // with the list of the last fill.
        const QStringList cartelle =
            platform::ListFolders(cartellaSweep(), platform::NamePattern::wild("*"));
        const QString nome = DetNomeFileDaPath(scelto);
        // For an unknown name the combo falls back to the first folder, or to nothing when there
        // is none. The record is left alone and just the preview is brought up to date.
        if (nome.isEmpty() || !cartelle.contains(nome)) {
            // The program's own change of the text reports nothing.
            combo->setBlocked(true);
            combo->setCurrentIndex(cartelle.isEmpty() ? -1 : combo->findText(cartelle.first()));
            combo->setBlocked(false);
            VisualizzaScanTAB(indice);
            return;
        }
        // A stored path: its measure folder is the choice.
        scelto = nome;
        combo->setBlocked(true);
        combo->setCurrentIndex(combo->findText(nome, Qt::MatchExactly | Qt::MatchCaseSensitive));
        combo->setBlocked(false);
    }
    CorrelParamRec& rec = g::CorrelParamRec;
    // The folder in the record is replaced by the program's own, whatever path was stored before.
    rec.Cartella = core::g::DirBase + QStringLiteral("Sweep/");
    const QString nome = DetNomeBase(scelto);
    panelStatus_->show();
    platform::SetPropertyById(panelStatus_, holtex::dispid::Caption, QStringLiteral("Read File"));
    if (CaricaFileVSH(PercorsoVSH(AggiungiBackslash(rec.Cartella), nome), slotAnteprima_))
        rec.NomeFile[size_t(slotAnteprima_)] = nome;
    panelStatus_->hide();
    platform::SetPropertyById(panelStatus_, holtex::dispid::Caption, QString());
    VisualizzaScanTAB(indice);
}

// Makes one combo the active one: white, with the other two in the button colour, and its scan
// table in the preview. `NascondiScanTab` undoes all of this.
void CorrelForm::ComboGotFocus(int indice) {
    for (int i = 0; i < 3; ++i)
        ColoraCombo(i, i == indice ? Bianco : FacciaPulsante);
    slotAnteprima_ = int16_t(indice);
    VisualizzaScanTAB(indice);
}

void CorrelForm::NascondiScanTab() {
    // Without this return, a call with no preview open would still pull the focus to the Start
    // button.
    if (slotAnteprima_ == -100)
        return;
    for (int i = 0; i < 3; ++i)
        ColoraCombo(i, FacciaPulsante);
    gridArchiveScanTab_->hide();
    pictureGTEM_->show();
    buttonStart_->setFocus();
    slotAnteprima_ = -100;
}

// Shows the scan table of one combo in place of the GTEM picture, or the picture when the combo is
// empty or the window is not active yet.
void CorrelForm::VisualizzaScanTAB(int indice) {
    const QString nome = core::Trim(cbxSweepsArchive_[size_t(indice)]->currentText());
    if (nome.isEmpty() || !attivato_) {
        gridArchiveScanTab_->hide();
        pictureGTEM_->show();
        return;
    }
    // The preview has a single table, overwritten at each call and read by `ToolTipTextScanTab`,
    // so it has to match the rows in the grid. It is separate from the `scanTab_` tables of the
    // run, but `parComuni_` is shared with `LeggiHeaderXYZ`.
    LeggiHeaderAnteprima(PercorsoHeader(core::g::DirBase, nome), scanTabAnteprima_,
                         parComuni_[size_t(indice)]);
    anteprima::CompilaGridAnteprima(*gridArchiveScanTab_, *this,
                                    frameFile_->height() * TwipsPerPixel, scanTabAnteprima_,
                                    parComuni_[size_t(indice)]);
    gridArchiveScanTab_->show();
    gridArchiveScanTab_->raise();
    pictureGTEM_->hide();
}

void CorrelForm::ToolTipTextScanTab() {
    gridArchiveScanTab_->SetToolTipText(anteprima::ToolTipTextScanTab(
        scanTabAnteprima_, gridArchiveScanTab_->MouseRow(), gridArchiveScanTab_->MouseCol()));
}

// Takes over a typed height. "2.50 m" is stored as 2.5 and written back in the standard form; a
// text that starts with no number is replaced by the stored height. `altezza` refers to the record
// itself, so the assignment updates it.
void CorrelForm::ControllaAltezza(int indice) {
    XPText* box = distanceTxt_[size_t(indice)];
    float& altezza = indice == 0 ? g::CorrelParamRec.AltezzaEUT : g::CorrelParamRec.AltezzaSetto;
    std::optional<float> valore = numeroIniziale(box->text());
    if (!valore) {
        box->setText(testoAltezza(altezza));
        valore = numeroIniziale(box->text());
    }
    if (valore)
        altezza = *valore;
    box->setText(testoAltezza(altezza));
}

void CorrelForm::CambioNomeOut() {
    const QString testo = nameFileTxt_->text();
    const QString pulito = core::EliminaChar(testo, core::CarNonValidiNomeFile);
    // This also ends the recursion: when `setText` below raises the change again, the second pass
    // finds nothing left to remove.
    if (pulito == testo)
        return;
    // Has to be read before `setText`, which moves the cursor. The removed character stood just
    // before the cursor, so after typing an invalid third character the position goes from 3 to 2.
    int16_t posizione = int16_t(nameFileTxt_->cursorPosition() - 1);
    nameFileTxt_->setText(pulito);
    core::RipristinaSelStartTB(*nameFileTxt_, posizione);
}

// Returns true when the key is dealt with here and must not reach the box: Enter, which stores the
// name, or a character for which there is no room.
bool CorrelForm::TastoNomeOut(QKeyEvent& tasto) {
    if (tasto.key() == Qt::Key_Return || tasto.key() == Qt::Key_Enter) {
        AggiornaNomeOut();
        return true;
    }
    // Only keys that type a character count, as a key press of the original does.
    if (tasto.key() == Qt::Key_Backspace || tasto.text().isEmpty() || !tasto.text()[0].isPrint())
        return false;
    // Selected characters are about to be replaced by the typed one and do not count: 10
    // characters with 3 selected leave a length of 7.
    const int lunghezza =
        int(core::Trim(nameFileTxt_->text()).size()) - int(nameFileTxt_->selectedText().size());
    return lunghezza >= LunghezzaMaxNomeOut;
}

// Writes the base name to both record and box, so the two agree after an edit.
void CorrelForm::AggiornaNomeOut() {
    g::CorrelParamRec.NomeOut = DetNomeBase(nameFileTxt_->text());
    nameFileTxt_->setText(g::CorrelParamRec.NomeOut);
}

void CorrelForm::ColoraCombo(int indice, int32_t colore) {
    QWidget* combo = cbxSweepsArchive_[size_t(indice)];
    QPalette colori = combo->palette();
    // Both roles are set because the widget style decides which of them fills a combo without an
    // edit field.
    colori.setColor(QPalette::Base, platform::OleColorToQColor(colore));
    colori.setColor(QPalette::Button, platform::OleColorToQColor(colore));
    combo->setPalette(colori);
}

} // namespace correl
