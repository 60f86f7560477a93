/*
 * Lets the operator choose the style and colours of buttons and labels, with each choice in force
 * at once. A handler writes the choice to ParStandRec and to the sample, then salvaEApplica saves
 * the options file, restyles this dialog and the main window and updates Cancel. The record copied
 * at opening is what Cancel goes back to and what changes are measured against. OK keeps what is
 * already saved; Cancel or closing the window puts the copy back. In each case done() runs
 * chiusura once.
 */
#include "shell/colours/frm_aspect.h"

#include "core/globals.h"
#include "core/options_snapshot.h"
#include "core/par_stand_file.h"
#include "core/seleziona_colore.h"
#include "core/window_style.h"
#include "link/frm_remote_link.h"
#include "platform/control_registry.h"
#include "platform/xp_controls.h"
#include "shell/colours/colour_fields.h"
#include "shell/colours/options_restore.h"
#include "shell/main_controls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace shell {

namespace {

using core::True;

// Position of Classic in the list of CompilaCBXStyleButton. The record stores list positions as
// styles, so reordering the names would change the meaning of saved options.
constexpr int StileClassic = 1;

/// The label styles filled with one colour (`ColoreEtichetta`), the others with a gradient.
bool stileUnColore(int stile) {
    // Round Flat, Rect Raised and Rect Embedded, by their places in CompilaCBXStyleLabel.
    return stile == 0 || stile == 7 || stile == 8;
}

XPButton* pulsante(QWidget* contenitore, const char* nome, const char* testo, int indice = -1) {
    // The default index -1 is for buttons that are alone under their name; the colour pairs use 0
    // and 1.
    return NameControl(new XPButton(QString::fromLatin1(testo), contenitore), nome, indice);
}

/// Fills `lista` with `nomi` and shows entry `stile` without raising the list's events.
void compila(XPCombo* lista, const QStringList& nomi, int stile) {
    // Blocked over the whole refill, since emptying and selecting could otherwise reach the Click
    // handlers, which save and restyle.
    lista->setBlocked(true);
    while (lista->count() > 0)
        lista->removeItem(lista->count() - 1);
    lista->addItems(nomi);
    // A stored style outside the list shows no entry: with two names, 0 and 1 are selected as they
    // are, 2 becomes -1.
    lista->setCurrentIndex(stile >= 0 && stile < nomi.size() ? stile : -1);
    lista->setBlocked(false);
}

/// The first style whose name is the list's text exactly; -1 when the text names none.
int stileScelto(const XPCombo* lista, const QStringList& nomi) {
    return int(nomi.indexOf(lista->currentText()));
}

} // namespace

FrmAspect::FrmAspect(QWidget& mainForm) : QDialog(&mainForm), main_(mainForm) {
    setObjectName("FrmAspect");
    setWindowTitle("Aspect");
    // First, since the calls below fill the lists and set the buttons through the pointers it
    // stores.
    creaControlli();

    core::SalvaSnapshotOpzioni();
    // Taken before any handler can run, so it holds the options as they were at opening.
    copiaParStandIniziale_ = core::g::ParStandRec;
    core::ImpostaAspettoForm(this);
    CompilaCBXStyleButton();
    CompilaCBXStyleLabel();
    mostraPulsantiColore();
}

FrmAspect::~FrmAspect() {
    // True only when the dialog is destroyed without having passed through done(). The closing
    // steps are then made here, but Chiusa is not emitted.
    if (!chiusa_) {
        core::CancellaSnapshotOpzioni();
        rxlink::FinestraOpzioniAperta = core::False;
        core::g::FlagChiusuraForm = True;
    }
}

void FrmAspect::creaControlli() {
    auto* frmButton = NameControl(new XPFrame(QStringLiteral("Button"), this), "FRMButton");
    auto* gridButton = new QGridLayout(frmButton);
    auto* frmStyleButton =
        NameControl(new XPFrame(QStringLiteral("Style"), frmButton), "FRMStyleButton");
    cbxStyleButton_ = NameControl(new XPCombo(frmStyleButton), "CBXStyleButton");
    (new QVBoxLayout(frmStyleButton))->addWidget(cbxStyleButton_);
    auto* frmExampleButton =
        NameControl(new XPFrame(QStringLiteral("Sample"), frmButton), "FRMExampleButton");
    cmbExampleButton_ = pulsante(frmExampleButton, "CMBExampleButton", "Sample Button");
    (new QVBoxLayout(frmExampleButton))->addWidget(cmbExampleButton_);
    cmbColorButton_[0] = pulsante(frmButton, "CMBStartEndColorButton", "Start Color", 0);
    auto* defaultButton = pulsante(frmButton, "CMBDefaultButton", "Default");
    cmbColorButton_[1] = pulsante(frmButton, "CMBStartEndColorButton", "End Color", 1);
    gridButton->addWidget(frmStyleButton, 0, 0);
    gridButton->addWidget(frmExampleButton, 0, 1, 1, 2);
    gridButton->addWidget(cmbColorButton_[0], 1, 0);
    gridButton->addWidget(defaultButton, 1, 1);
    gridButton->addWidget(cmbColorButton_[1], 1, 2);

    auto* frmLabel = NameControl(new XPFrame(QStringLiteral("Label"), this), "FRMLabel");
    auto* gridLabel = new QGridLayout(frmLabel);
    auto* frmStyleLabel =
        NameControl(new XPFrame(QStringLiteral("Style"), frmLabel), "FRMStyleLabel");
    cbxStyleLabel_ = NameControl(new XPCombo(frmStyleLabel), "CBXStyleLabel");
    (new QVBoxLayout(frmStyleLabel))->addWidget(cbxStyleLabel_);
    auto* frmExampleLabel =
        NameControl(new XPFrame(QStringLiteral("Sample"), frmLabel), "FRMExampleLabel");
    const QString campione = QStringLiteral("Sample Label");
    // CreateControl can answer null; a QLabel then takes its place. Colours and styles set on it
    // are merely stored as dynamic properties, so the handlers work with either widget.
    lbExampleLabel_ = platform::CreateControl(QStringLiteral("Pro_Holtex.Holtex"), frmExampleLabel);
    if (lbExampleLabel_)
        lbExampleLabel_->setProperty("Caption", campione);
    else
        lbExampleLabel_ = new QLabel(campione, frmExampleLabel);
    NameControl(lbExampleLabel_, "LBExampleLabel");
    lbExampleLabel_->setMinimumHeight(20);
    (new QVBoxLayout(frmExampleLabel))->addWidget(lbExampleLabel_);
    cmbColorLabel_[0] = pulsante(frmLabel, "CMBStartEndColorLabel", "Start Color", 0);
    auto* defaultLabel = pulsante(frmLabel, "CMBDefaultLabel", "Default");
    cmbColorLabel_[1] = pulsante(frmLabel, "CMBStartEndColorLabel", "End Color", 1);
    gridLabel->addWidget(frmStyleLabel, 0, 0);
    gridLabel->addWidget(frmExampleLabel, 0, 1, 1, 2);
    gridLabel->addWidget(cmbColorLabel_[0], 1, 0);
    gridLabel->addWidget(defaultLabel, 1, 1);
    gridLabel->addWidget(cmbColorLabel_[1], 1, 2);

    for (QGridLayout* grid : {gridButton, gridLabel})
        for (int colonna = 0; colonna < 3; ++colonna)
            grid->setColumnStretch(colonna, 1);

    auto* ok = pulsante(this, "CMBOK", "OK");
    cmbCancel_ = pulsante(this, "CMBCancel", "Cancel");
    // Nothing differs from the opening copy yet; ControllaVarApect enables it after a change.
    cmbCancel_->setEnabled(false);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(ok);
    pulsanti->addWidget(cmbCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frmButton);
    layout->addWidget(frmLabel);
    layout->addLayout(pulsanti);

    connect(cbxStyleButton_, &XPCombo::Click, this, &FrmAspect::CBXStyleButtonClick);
    connect(cbxStyleLabel_, &XPCombo::Click, this, &FrmAspect::CBXStyleLabelClick);
    for (int i = 0; i < 2; ++i) {
        // `i` is captured by value, so each button keeps its own index after the loop: 0 for
        // start, 1 for end.
        connect(cmbColorButton_[i], &XPButton::Click, this,
                [this, i] { CMBStartEndColorButtonClick(i); });
        connect(cmbColorLabel_[i], &XPButton::Click, this,
                [this, i] { CMBStartEndColorLabelClick(i); });
    }
    connect(defaultButton, &XPButton::Click, this, &FrmAspect::CMBDefaultButtonClick);
    connect(defaultLabel, &XPButton::Click, this, &FrmAspect::CMBDefaultLabelClick);
    connect(ok, &XPButton::Click, this, &FrmAspect::CMBOKClick);
    connect(cmbCancel_, &XPButton::Click, this, &FrmAspect::CMBCancelClick);
}

void FrmAspect::CompilaCBXStyleButton() {
    nomiStyleButton_ = {QStringLiteral("XP"), QStringLiteral("Classic")};
    compila(cbxStyleButton_, nomiStyleButton_, core::g::ParStandRec.StilePulsanti);
}

void FrmAspect::CompilaCBXStyleLabel() {
    // The order gives the stored style numbers, 0 to 8, and stileUnColore relies on it.
    nomiStyleLabel_ = {QStringLiteral("Round Flat"),
                       QStringLiteral("Round Shaded"),
                       QStringLiteral("Rect Raised Shaded"),
                       QStringLiteral("Rect Embedded Shaded"),
                       QStringLiteral("Round Concentric"),
                       QStringLiteral("Rect Raised Concentric"),
                       QStringLiteral("Rect Embedded Concentric"),
                       QStringLiteral("Rect Raised"),
                       QStringLiteral("Rect Embedded")};
    compila(cbxStyleLabel_, nomiStyleLabel_, core::g::ParStandRec.StileEtichette);
}

void FrmAspect::mostraPulsantiColore() {
    const auto& par = core::g::ParStandRec;
    const bool classic = par.StilePulsanti == StileClassic;
    // With Classic only the end colour button is left, captioned Color, so the single colour goes
    // into ColoreFinePulsanti.
    cmbColorButton_[0]->setVisible(!classic);
    cmbColorButton_[1]->setText(classic ? QStringLiteral("Color") : QStringLiteral("End Color"));
    const bool unColore = stileUnColore(par.StileEtichette);
    // Likewise for labels: with style 7 the start button goes and Color edits ColoreFineEtichette.
    cmbColorLabel_[0]->setVisible(!unColore);
    cmbColorLabel_[1]->setText(unColore ? QStringLiteral("Color") : QStringLiteral("End Color"));
}

void FrmAspect::CBXStyleButtonClick() {
    auto& par = core::g::ParStandRec;
    const int stile = stileScelto(cbxStyleButton_, nomiStyleButton_);
    // The text names no style: the list goes back to the stored one, and nothing is saved.
    if (stile < 0) {
        compila(cbxStyleButton_, nomiStyleButton_, par.StilePulsanti);
        return;
    }
    // The record first, as mostraPulsantiColore reads the new style from it.
    par.StilePulsanti = int16_t(stile);
    cmbExampleButton_->setXpStyle(stile);
    mostraPulsantiColore();
    salvaEApplica();
}

void FrmAspect::CBXStyleLabelClick() {
    auto& par = core::g::ParStandRec;
    const int stile = stileScelto(cbxStyleLabel_, nomiStyleLabel_);
    if (stile < 0) {
        compila(cbxStyleLabel_, nomiStyleLabel_, par.StileEtichette);
        return;
    }
    par.StileEtichette = int16_t(stile);
    lbExampleLabel_->setProperty("Style", stile);
    mostraPulsantiColore();
    salvaEApplica();
}

void FrmAspect::CMBStartEndColorButtonClick(int indice) {
    auto& par = core::g::ParStandRec;
    // A reference into the global record, so the assignment below is the change itself; it is made
    // only once a colour has been picked.
    int32_t& campo = indice == 0 ? par.ColoreInizioPulsanti : par.ColoreFinePulsanti;
    const int32_t attuale =
        indice == 0 ? cmbExampleButton_->colorBegin() : cmbExampleButton_->colorEnd();
    const int32_t scelto = core::SelezionaColore(this,
                                                 indice == 0 ? QStringLiteral("Start Color Button")
                                                             : QStringLiteral("End Color Button"),
                                                 attuale);
    // A failed picker answers negative; a system colour cannot be picked.
    if (scelto < 0)
        return;
    campo = scelto;
    if (indice == 0)
        cmbExampleButton_->setColorBegin(scelto);
    else
        cmbExampleButton_->setColorEnd(scelto);
    salvaEApplica();
}

void FrmAspect::CMBStartEndColorLabelClick(int indice) {
    auto& par = core::g::ParStandRec;
    int32_t& campo = indice == 0 ? par.ColoreInizioEtichette : par.ColoreFineEtichette;
    const char* proprieta = indice == 0 ? "ColorBegin" : "ColorEnd";
    // The sample's own colour opens the picker. A plain QLabel has no such property until one is
    // set, so the record's value serves instead.
    const QVariant attuale = lbExampleLabel_->property(proprieta);
    const int32_t scelto = core::SelezionaColore(
        this, indice == 0 ? QStringLiteral("Start Color Label") : QStringLiteral("End Color Label"),
        attuale.isValid() ? attuale.toInt() : campo);
    if (scelto < 0)
        return;
    campo = scelto;
    lbExampleLabel_->setProperty(proprieta, scelto);
    salvaEApplica();
}

void FrmAspect::CMBDefaultButtonClick() {
    const auto& d = core::g::ColoriDefault;
    auto& par = core::g::ParStandRec;
    cmbExampleButton_->setColorBegin(d.ColoreInizioPulsanti);
    cmbExampleButton_->setColorEnd(d.ColoreFinePulsanti);
    cmbExampleButton_->setXpStyle(d.StilePulsanti);
    par.ColoreInizioPulsanti = d.ColoreInizioPulsanti;
    par.StilePulsanti = d.StilePulsanti;
    par.ColoreFinePulsanti = d.ColoreFinePulsanti;
    // Refilled with its events held back, so the style handler does not run and the save happens
    // once, below.
    compila(cbxStyleButton_, nomiStyleButton_, par.StilePulsanti);
    mostraPulsantiColore();
    salvaEApplica();
}

void FrmAspect::CMBDefaultLabelClick() {
    const auto& d = core::g::ColoriDefault;
    auto& par = core::g::ParStandRec;
    lbExampleLabel_->setProperty("ColorBegin", d.ColoreInizioEtichette);
    lbExampleLabel_->setProperty("ColorEnd", d.ColoreFineEtichette);
    lbExampleLabel_->setProperty("Style", d.StileEtichette);
    // The sample's TimerColore takes what the record keeps in OpzioneEtichette; the button
    // defaults have no counterpart.
    lbExampleLabel_->setProperty("TimerColore", d.OpzioneEtichette);
    par.ColoreInizioEtichette = d.ColoreInizioEtichette;
    par.ColoreFineEtichette = d.ColoreFineEtichette;
    par.StileEtichette = d.StileEtichette;
    par.OpzioneEtichette = d.OpzioneEtichette;
    compila(cbxStyleLabel_, nomiStyleLabel_, par.StileEtichette);
    mostraPulsantiColore();
    salvaEApplica();
}

void FrmAspect::salvaEApplica() {
    // Saved at every change, so OK has nothing left to write.
    core::SalvaFileEPN(FileOpzioni());
    core::ImpostaAspettoForm(this);
    core::ImpostaAspettoForm(&main_);
    ControllaVarApect();
}

void FrmAspect::CMBOKClick() {
    core::CancellaSnapshotOpzioni();
    // Set before accept(), which calls done(): without it done() would take this for a closed
    // window and restore the old options.
    chiusaDaCodice_ = true;
    accept();
}

void FrmAspect::CMBCancelClick() {
    // Restored here, and the flag below keeps done() from doing it a second time.
    RipristinaApect();
    ControllaVarApect();
    chiusaDaCodice_ = true;
    reject();
}

void FrmAspect::RipristinaApect() {
    // The record comes back first; the lists and the colour buttons below are set from it.
    RipristinaOpzioniIniziali(copiaParStandIniziale_);
    core::ImpostaAspettoForm(this);
    core::ImpostaAspettoForm(&main_);
    CompilaCBXStyleButton();
    CompilaCBXStyleLabel();
    mostraPulsantiColore();
}

void FrmAspect::ControllaVarApect() {
    // Compared with the opening copy, not the last change: going from XP to Classic enables
    // Cancel, going back to XP disables it.
    cmbCancel_->setEnabled(AspettoDiverso(core::g::ParStandRec, copiaParStandIniziale_));
}

void FrmAspect::done(int result) {
    if (!chiusa_) {
        // Escape and the window's close button come here through reject() with the flag unset, and
        // count as Cancel.
        if (!chiusaDaCodice_)
            RipristinaApect();
        // Before QDialog::done, so Chiusa is emitted before the dialog is hidden and finished is
        // emitted.
        chiusura();
    }
    QDialog::done(result);
}

void FrmAspect::chiusura() {
    // Set first, so a slot of Chiusa that closes the dialog again, or the destructor, does not
    // repeat these steps.
    chiusa_ = true;
    core::CancellaSnapshotOpzioni();
    rxlink::FinestraOpzioniAperta = core::False;
    core::g::FlagChiusuraForm = True;
    emit Chiusa();
}

} // namespace shell
