/*
 * Runs the export settings dialog, whose controls edit the global options record directly and save
 * it after each change. Showing the window takes a snapshot and a copy of the record, fills the
 * controls from it, and enables Cancel only once the separator or quality differs from that copy.
 * All closing goes through done, which restores the opening state unless OK or Cancel has already
 * set chiusaDaCodice_. Two more flags keep the handlers apart from the code's own actions:
 * compilazione_ while the list is set by code, and saltaAttivazione_ while the keypad is open.
 */
#include "reports/export/frm_export.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "core/options_snapshot.h"
#include "core/par_stand_file.h"
#include "core/text_entry.h"
#include "core/window_style.h"
#include "platform/control_registry.h"
#include "platform/dialog_enter.h"
#include "platform/xp_controls.h"
#include "reports/export/export_quality.h"
#include "shell/colours/options_restore.h"
#include "shell/main_controls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QSlider>
#include <QVBoxLayout>

namespace reports {

namespace {

/// The keypad of a plain number confirmed with "OK".
constexpr int16_t KeypadNumero = 4;

// Asks for the registered label control first and falls back to a QLabel when none can be created.
// The minimum size comes from the text's own metrics, so the caption fits in either case.
QWidget* etichetta(QWidget* contenitore, const char* nome, const QString& testo) {
    QWidget* l = platform::CreateControl(QStringLiteral("Pro_Holtex.Holtex"), contenitore);
    if (l)
        l->setProperty("Caption", testo);
    else
        l = new QLabel(testo, contenitore);
    l->setMinimumSize(l->fontMetrics().horizontalAdvance(testo) + 8, l->fontMetrics().height() + 4);
    return shell::NameControl(l, nome);
}

XPButton* pulsante(QWidget* contenitore, const char* nome, const char* testo) {
    return shell::NameControl(new XPButton(QString::fromLatin1(testo), contenitore), nome);
}

} // namespace

FRMExport::FRMExport(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FRMExport"));
    setWindowTitle(QStringLiteral("Export Settings"));
    creaControlli();
    // Enter commits the quality; the window stays until OK, Cancel or its close box.
    platform::EnterStaysInItsBox(*this);
    core::ImpostaAspettoForm(this);
}

FRMExport::~FRMExport() {
    // The search is recursive, so controls inside the frames are found too. Only their connections
    // to this window are cut.
    for (QObject* controllo : findChildren<QObject*>())
        controllo->disconnect(this);
}

void FRMExport::creaControlli() {
    auto* frmSeparatore = shell::NameControl(
        new XPFrame(QStringLiteral("Text file separator"), this), "FRMSeparatore");
    cbxSeparatore_ = shell::NameControl(new XPCombo(frmSeparatore), "CBXSeparatore");
    (new QVBoxLayout(frmSeparatore))->addWidget(cbxSeparatore_);

    auto* frmQualita =
        shell::NameControl(new XPFrame(QStringLiteral("Factor Quality"), this), "FRMFactorQuality");
    slider_ = shell::NameControl(new QSlider(Qt::Horizontal, frmQualita), "SLDFactorQuality");
    slider_->setRange(QualitaJPGMinima, QualitaJPGMassima);
    slider_->setSingleStep(1);
    slider_->setPageStep(10);
    slider_->setTickInterval(10);
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setMinimumWidth(200);
    // The quality is stored when the mouse button is released, not on each step of a drag. The
    // slider's valueChanged is left unconnected, so setting its value from code saves nothing.
    slider_->installEventFilter(this);
    tbQualita_ = shell::NameControl(new XPText(frmQualita), "TBQualita");
    tbQualita_->setText(QStringLiteral("100"));
    tbQualita_->setMaximumWidth(tbQualita_->fontMetrics().horizontalAdvance("00000") + 12);
    auto* griglia = new QGridLayout(frmQualita);
    griglia->addWidget(etichetta(frmQualita, "LBBassaQualita", QStringLiteral("Low quality")), 0, 0,
                       Qt::AlignLeft);
    griglia->addWidget(etichetta(frmQualita, "LBAltaQualita", QStringLiteral("High quality")), 0, 1,
                       Qt::AlignRight);
    griglia->addWidget(slider_, 1, 0, 1, 2);
    griglia->addWidget(tbQualita_, 1, 2);
    griglia->addWidget(etichetta(frmQualita, "LBSmallFile", QStringLiteral("Smaller File")), 2, 0,
                       Qt::AlignLeft);
    griglia->addWidget(etichetta(frmQualita, "LBBigFile", QStringLiteral("Bigger File")), 2, 1,
                       Qt::AlignRight);

    auto* ok = pulsante(this, "CMBOKExport", "OK");
    auto* predefinito = pulsante(this, "CMBDefaultExport", "Default");
    cmbCancel_ = pulsante(this, "CMBCancel", "Cancel");
    cmbCancel_->setEnabled(false);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(ok);
    pulsanti->addWidget(predefinito);
    pulsanti->addWidget(cmbCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frmSeparatore);
    layout->addWidget(frmQualita);
    layout->addLayout(pulsanti);

    // Connected last, so the starting text "100" set above does not reach TBQualitaChange.
    connect(cbxSeparatore_, &XPCombo::Click, this, &FRMExport::CBXSeparatoreClick);
    connect(tbQualita_, &XPText::Change, this, &FRMExport::TBQualitaChange);
    connect(tbQualita_, &QLineEdit::returnPressed, this, &FRMExport::TBQualitaInvio);
    connect(tbQualita_, &XPText::LostFocus, this, &FRMExport::TBQualitaInvio);
    connect(tbQualita_, &XPText::DblClick, this, &FRMExport::TBQualitaDblClick);
    connect(ok, &XPButton::Click, this, &FRMExport::CMBOKExportClick);
    connect(predefinito, &XPButton::Click, this, &FRMExport::CMBDefaultExportClick);
    connect(cmbCancel_, &XPButton::Click, this, &FRMExport::CMBCancelClick);
}

void FRMExport::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Attivazione();
}

void FRMExport::Attivazione() {
    // A show event that arrives while the keypad is open must not renew the snapshot, or Cancel
    // would return to the values of that moment and not to those of the opening.
    if (saltaAttivazione_) {
        saltaAttivazione_ = false;
        return;
    }
    chiusaDaCodice_ = false;
    MostraQualita(true);
    CompilaSeparatori();
    // The earlier snapshot is dropped before the new one is taken. The copy of the record follows
    // at once, so both hold the same state; ControllaVarExport comes after them because it
    // compares with the copy.
    core::CancellaSnapshotOpzioni();
    core::SalvaSnapshotOpzioni();
    copiaIniziale_ = core::g::ParStandRec;
    ControllaVarExport();
}

// Shows the stored quality in the text box, and on the slider too when the argument is true.
// Callers pass false when the slider is already in place, as after a mouse release or a refused
// entry. The caret is read first, because setText moves it.
void FRMExport::MostraQualita(bool slider) {
    int16_t p = int16_t(tbQualita_->cursorPosition());
    if (slider)
        slider_->setValue(core::g::ParStandRec.QualitaJPG);
    tbQualita_->setText(core::NormalizzaSepDec(QString::number(core::g::ParStandRec.QualitaJPG)));
    p = int16_t(p - 1);
    core::RipristinaSelStartTB(*tbQualita_, p);
}

void FRMExport::CompilaSeparatori() {
    cbxSeparatore_->setBlocked(true);
    while (cbxSeparatore_->count() > 0)
        cbxSeparatore_->removeItem(cbxSeparatore_->count() - 1);
    cbxSeparatore_->addItems(ElencoSeparatoriTXT);
    // While this is set, CBXSeparatoreClick returns before storing or saving, so showing the
    // stored separator is not taken for a choice by the user.
    compilazione_ = true;
    const int16_t s = core::g::ParStandRec.SeparatoreTXT;
    // A stored index outside the list selects nothing: with three names, 3 or -1 leaves the combo
    // without a current entry.
    cbxSeparatore_->setCurrentIndex(s >= 0 && s < ElencoSeparatoriTXT.size() ? s : -1);
    compilazione_ = false;
    cbxSeparatore_->setBlocked(false);
}

void FRMExport::CBXSeparatoreClick() {
    core::ParStandRec& par = core::g::ParStandRec;
    // Text that is not one of the listed names puts the stored separator back in the combo.
    if (!ElencoSeparatoriTXT.contains(core::Trim(cbxSeparatore_->currentText())))
        cbxSeparatore_->setCurrentIndex(par.SeparatoreTXT);
    if (compilazione_)
        return;
    par.SeparatoreTXT = int16_t(cbxSeparatore_->currentIndex());
    salva();
    ControllaVarExport();
}

bool FRMExport::eventFilter(QObject* watched, QEvent* event) {
    if (watched == slider_ && event->type() == QEvent::MouseButtonRelease)
        SLDFactorQualityMouseUp();
    // The release is passed on, so the slider still ends its own drag.
    return QDialog::eventFilter(watched, event);
}

void FRMExport::SLDFactorQualityMouseUp() {
    core::g::ParStandRec.QualitaJPG = slider_->value();
    MostraQualita(false);
    salva();
    ControllaVarExport();
}

void FRMExport::TBQualitaChange() {
    const QString testo = tbQualita_->text();
    const QString normale = core::NormalizzaSepDec(testo);
    // Text already in normal form ends the method here, which also stops the round started by its
    // own setText below.
    if (normale == testo)
        return;
    const int posizione = tbQualita_->cursorPosition();
    tbQualita_->setText(normale);
    tbQualita_->setCursorPosition(posizione);
}

// Commits the typed quality on Enter, on loss of focus and after the keypad. "150" is stored as
// 100 and "62,5" as 62, and the box then shows the stored number. A number too large for 16 bits
// saves nothing and brings the stored quality back into the box.
void FRMExport::TBQualitaInvio() {
    const std::optional<int16_t> q = QualitaDigitata(tbQualita_->text());
    if (!q) {
        MostraQualita(false);
        return;
    }
    int16_t p = int16_t(tbQualita_->cursorPosition());
    slider_->setValue(*q);
    tbQualita_->setText(QString::number(*q));
    core::RipristinaSelStartTB(*tbQualita_, p);
    core::g::ParStandRec.QualitaJPG = *q;
    salva();
    ControllaVarExport();
}

void FRMExport::TBQualitaDblClick() {
    saltaAttivazione_ = true;
    core::ApriKeyboardTB(*tbQualita_, KeypadNumero);
    // Cleared here in case no show event used it up; otherwise the next real opening would skip
    // its snapshot.
    saltaAttivazione_ = false;
    TBQualitaInvio();
}

void FRMExport::CMBDefaultExportClick() {
    core::g::ParStandRec.QualitaJPG = QualitaJPGMassima;
    MostraQualita(true);
    core::g::ParStandRec.SeparatoreTXT = 0;
    cbxSeparatore_->setCurrentIndex(0);
    // Carries both defaults to the options file, since the quality above was set without a save of
    // its own.
    CBXSeparatoreClick();
    ControllaVarExport();
}

void FRMExport::CMBOKExportClick() {
    core::CancellaSnapshotOpzioni();
    // Must be set before accept, which leads to done: there an unset flag means the close box or
    // Escape and would undo the changes just confirmed.
    chiusaDaCodice_ = true;
    accept();
}

void FRMExport::CMBCancelClick() {
    RipristinaExport();
    ControllaVarExport();
    // The options are already back, so done need not restore them a second time.
    chiusaDaCodice_ = true;
    reject();
}

void FRMExport::RipristinaExport() {
    shell::RipristinaOpzioniIniziali(copiaIniziale_);
    MostraQualita(true);
    // Keeps the combo's return to the opening separator from being stored and saved as a new
    // choice.
    compilazione_ = true;
    cbxSeparatore_->setCurrentIndex(core::g::ParStandRec.SeparatoreTXT);
    compilazione_ = false;
}

void FRMExport::ControllaVarExport() {
    const core::ParStandRec& par = core::g::ParStandRec;
    cmbCancel_->setEnabled(par.SeparatoreTXT != copiaIniziale_.SeparatoreTXT ||
                           par.QualitaJPG != copiaIniziale_.QualitaJPG);
}

void FRMExport::done(int result) {
    // Tested before QDialog::done hides the window, so the restore and the clean-up run once per
    // closing; a call on a hidden window is only passed on.
    if (isVisible()) {
        if (!chiusaDaCodice_)
            RipristinaExport();
        core::CancellaSnapshotOpzioni();
        core::g::FlagChiusuraForm = core::True;
    }
    QDialog::done(result);
}

void FRMExport::salva() {
    core::SalvaFileEPN(shell::FileOpzioni());
}

void MostraFRMExport() {
    // The window is reused between openings, and showEvent refreshes its values each time.
    // QPointer turns null if the main window destroys it, and the next call then creates a new
    // one.
    static QPointer<FRMExport> finestra;
    if (!finestra)
        finestra = new FRMExport(core::mainwin::Window());
    finestra->exec();
}

} // namespace reports
