/*
 * Edits the insertion-loss switch and tolerance directly in `ParComuniRec`, saving after each
 * accepted change rather than on OK. The constructor therefore keeps the values found at opening,
 * and Cancel or the close box writes them back and saves again. `Scarica` is the way out that
 * leaves the record as it stands; it sets `chiusuraDaCodice_`, by which `done` tells it from the
 * close box. Typed text reaches the record only through `VariazioneTBDifMaxInsLos`.
 */
#include "sweep/insloss/frm_insertion_loss.h"

#include "core/globals.h"
#include "core/image_list.h"
#include "core/main_window.h"
#include "core/menu_icons.h"
#include "core/number_text.h"
#include "core/panel_files.h"
#include "core/text_entry.h"
#include "platform/dialogs.h"
#include "platform/xp_controls.h"
#include "sweep/insloss/ins_loss_setup.h"
#include "sweep/main_window_controls.h"

#include <cfloat>
#include <cmath>

namespace sweep {

namespace {

/// The keypad's dB layout.
constexpr int16_t KeypadDb = 3;
constexpr int PictureSpenta = 35;
constexpr int PictureAccesa = 36;
constexpr float TolleranzaMaxDb = 100;
constexpr float TolleranzaDefaultDb = 2;

// Edits and their undoing go to the same untitled panel file, so the file follows the record.
void Salva() {
    core::SalvaFileEAM(core::g::DirBase + QStringLiteral("Panels/Untitled.EAM"));
}

// Names and places a control in pixels and returns it with its own type, so that it can be created
// and stored in one expression.
template <class T> T* Posto(T* controllo, const char* nome, int x, int y, int w, int h) {
    controllo->setObjectName(nome);
    controllo->setGeometry(x, y, w, h);
    return controllo;
}

} // namespace

FrmInsertionLoss::FrmInsertionLoss(QWidget* owner) : QDialog(owner) {
    setObjectName("FrmInsertionLoss");
    setWindowTitle(QStringLiteral("Insertion Loss"));
    setFixedSize(300, 150);

    frmTolerance_ = Posto(new XPFrame(QStringLiteral("Tolerance dB"), this), "FrmToleranceInsLoss",
                          10, 45, 130, 55);
    tbDifMaxInsLos_ = Posto(new XPText(frmTolerance_), "TBDifMaxInsLos", 10, 22, 110, 24);
    tbDifMaxInsLos_->setEnabled(false);
    chkInsertionLoss_ = Posto(new XPCheck(QStringLiteral("Insertion Loss"), this),
                              "ChkInsertionLoss", 20, 12, 150, 22);
    cmbOK_ = Posto(new XPButton(QStringLiteral("OK"), this), "CMBOKExport", 200, 10, 90, 28);
    cmbDefault_ =
        Posto(new XPButton(QStringLiteral("Default"), this), "CMBDefaultExport", 200, 45, 90, 28);
    cmbCancel_ = Posto(new XPButton(QStringLiteral("Cancel"), this), "CMBCancel", 200, 80, 90, 28);
    // There is nothing to undo yet; `ControllaVarInsLos` enables the button once a value differs
    // from the one at opening.
    cmbCancel_->setEnabled(false);
    // Enter belongs to the tolerance box, not to a default button.
    for (XPButton* b : {cmbOK_, cmbDefault_, cmbCancel_})
        b->setAutoDefault(false);

    connect(chkInsertionLoss_, &XPCheck::Change, this, &FrmInsertionLoss::ChkInsertionLossClick);
    connect(tbDifMaxInsLos_, &XPText::Change, this, &FrmInsertionLoss::TBDifMaxInsLosChange);
    // The box's text is taken over as soon as the keypad call returns, without waiting for the
    // focus to leave.
    connect(tbDifMaxInsLos_, &XPText::DblClick, this, [this] {
        core::ApriKeyboardTB(*tbDifMaxInsLos_, KeypadDb);
        VariazioneTBDifMaxInsLos();
    });
    // Enter stores the tolerance first and then closes as OK does; the other order would close
    // before the typed value is in the record.
    connect(tbDifMaxInsLos_, &QLineEdit::returnPressed, this, [this] {
        VariazioneTBDifMaxInsLos();
        Scarica();
    });
    connect(tbDifMaxInsLos_, &XPText::LostFocus, this, &FrmInsertionLoss::VariazioneTBDifMaxInsLos);
    connect(cmbOK_, &XPButton::Click, this, &FrmInsertionLoss::Scarica);
    connect(cmbDefault_, &XPButton::Click, this, &FrmInsertionLoss::CMBDefaultExportClick);
    connect(cmbCancel_, &XPButton::Click, this, &FrmInsertionLoss::CMBCancelClick);

    // Loading.
    const core::ParComuniRec& par = core::g::ParComuniRec;
    core::g::FlagChiusuraForm = core::True;
    // Both values are copied before the controls are filled: the handlers are already connected,
    // and they write to the same record.
    attivoSalvato_ = par.InsertionLoss;
    tolleranzaSalvata_ = par.InsertionLossDefault;
    chkInsertionLoss_->setChecked(par.InsertionLoss == 1);
    MostraTolleranza();
    tbDifMaxInsLos_->setEnabled(par.InsertionLoss == 1);
    SettaIconaFRMInsLoss();
}

// The child controls are destroyed by the base class, after this class's own part is gone. A
// signal sent then, such as a lost focus, would call a handler on a half-destroyed dialog, so the
// connections are cut first. `findChildren` searches recursively and so also reaches the tolerance
// box inside its frame.
FrmInsertionLoss::~FrmInsertionLoss() {
    for (QObject* controllo : findChildren<QObject*>())
        controllo->disconnect(this);
}

void FrmInsertionLoss::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Until this is set, switching the check box on does not bring up the generator message, so
    // loading an active setting stays silent.
    attivata_ = true;
}

void FrmInsertionLoss::MostraTolleranza() {
    tbDifMaxInsLos_->setText(TestoTolleranzaInsLoss(core::g::ParComuniRec.InsertionLossDefault));
}

// Takes the check box into the record and brings what depends on it in line: the mode, the
// tolerance box, both icons, the file and the Cancel button. The icons come after the record
// because the window's icon is chosen from it.
void FrmInsertionLoss::ChkInsertionLossClick() {
    core::ParComuniRec& par = core::g::ParComuniRec;
    par.InsertionLoss = chkInsertionLoss_->isChecked() ? 1 : 0;
    if (par.InsertionLoss == 1) {
        if (attivata_)
            platform::dialogs().MsgBox(QStringLiteral("Set the RF Generator to 90 dB") +
                                           core::DetSimboloMicro() + QStringLiteral("V"),
                                       platform::MsgButtons::OK, platform::MsgIcon::Information,
                                       QString(), this);
        par.ModoInsertionLoss = 1;
        tbDifMaxInsLos_->setEnabled(true);
    } else {
        par.ModoInsertionLoss = 0;
        tbDifMaxInsLos_->setEnabled(false);
    }
    SettaIconaFRMInsLoss();
    if (QAction* menu = mw::MNUInsertionLoss())
        core::SettaIconaMNUInsLoss(*menu);
    Salva();
    ControllaVarInsLos();
}

void FrmInsertionLoss::TBDifMaxInsLosChange() {
    // `setText` moves the cursor to the end, so its position is read beforehand and restored
    // afterwards. Text that is already normal returns early, which also ends the repeat if
    // `setText` raises Change again.
    int16_t caret = int16_t(tbDifMaxInsLos_->cursorPosition());
    const QString testo = tbDifMaxInsLos_->text();
    const QString normale = core::NormalizzaSepDec(testo);
    if (normale == testo)
        return;
    tbDifMaxInsLos_->setText(normale);
    core::RipristinaSelStartTB(*tbDifMaxInsLos_, caret);
}

// Limits the typed tolerance to 0..100 dB, then shows, stores and saves it: 150 becomes 100 and -3
// becomes 0. A number too large for a Single does not become 100: 1e30 still fits and gives 100,
// whereas 1e40 gives 0.
void FrmInsertionLoss::VariazioneTBDifMaxInsLos() {
    const double letto = core::Val(core::NormalizzaSepDec(tbDifMaxInsLos_->text()));
    // A number beyond a Single is a conversion error, which leaves 0.
    float v = std::isfinite(letto) && std::fabs(letto) <= double(FLT_MAX) ? float(letto) : 0.0f;
    v = core::MaxVar(core::MinVar(v, TolleranzaMaxDb), 0.0f);
    int16_t caret = int16_t(tbDifMaxInsLos_->cursorPosition());
    tbDifMaxInsLos_->setText(TestoTolleranzaInsLoss(v));
    core::RipristinaSelStartTB(*tbDifMaxInsLos_, caret);
    core::g::ParComuniRec.InsertionLossDefault = v;
    Salva();
    ControllaVarInsLos();
}

void FrmInsertionLoss::CMBDefaultExportClick() {
    core::ParComuniRec& par = core::g::ParComuniRec;
    par.InsertionLoss = 0;
    par.InsertionLossDefault = TolleranzaDefaultDb;
    chkInsertionLoss_->setChecked(false);
    MostraTolleranza();
    SettaIconaFRMInsLoss();
    Salva();
    // Reads back the tolerance just shown, which stores and saves it again and brings Cancel up to
    // date.
    VariazioneTBDifMaxInsLos();
}

void FrmInsertionLoss::CMBCancelClick() {
    RipristinaInsLos();
    Scarica();
}

void FrmInsertionLoss::ControllaVarInsLos() {
    const core::ParComuniRec& par = core::g::ParComuniRec;
    // Exact comparison is enough, since the kept values are plain copies. With 2 at opening, 3
    // enables Cancel and a return to 2 disables it again.
    cmbCancel_->setEnabled(par.InsertionLossDefault != tolleranzaSalvata_ ||
                           par.InsertionLoss != attivoSalvato_);
}

// The record is restored before the controls, because the tolerance text and the icon are both
// taken from it.
void FrmInsertionLoss::RipristinaInsLos() {
    core::ParComuniRec& par = core::g::ParComuniRec;
    par.InsertionLoss = attivoSalvato_;
    par.InsertionLossDefault = tolleranzaSalvata_;
    chkInsertionLoss_->setChecked(attivoSalvato_ == 1);
    MostraTolleranza();
    SettaIconaFRMInsLoss();
    Salva();
}

void FrmInsertionLoss::SettaIconaFRMInsLoss() {
    const bool acceso = core::g::ParComuniRec.InsertionLoss == 1;
    setWindowIcon(QIcon(core::ImageList1Picture(acceso ? PictureAccesa : PictureSpenta)));
}

void FrmInsertionLoss::Scarica() {
    // Set before `accept`, which calls `done` directly; otherwise `done` would put the opening
    // values back on OK too.
    chiusuraDaCodice_ = true;
    accept();
}

void FrmInsertionLoss::done(int result) {
    // The close box (and Escape) reach here through reject(): the values at opening come back.
    if (!chiusuraDaCodice_)
        RipristinaInsLos();
    core::g::FlagChiusuraForm = core::True;
    QDialog::done(result);
}

// Blocks until the dialog closes. The result of `exec` is not needed, because the outcome is
// already in `ParComuniRec`.
void MostraFrmInsertionLoss() {
    FrmInsertionLoss finestra(core::mainwin::Window());
    finestra.exec();
}

} // namespace sweep
