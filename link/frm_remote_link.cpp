/*
 * Lets the user choose between serial port and USB and applies each choice at once to
 * `ParStandRec`, the options file and the open link. `CompilaListaPorteCOM` rebuilds the box and
 * ends by selecting the stored link type; `OptLinkClick` stores a type and rebuilds the box, and
 * `inSelezione_` breaks that circle. The opening state is kept twice: as the options snapshot that
 * can be put back, and as `copiaParStandRL_`, which tells whether something changed. A link must
 * be closed before its type is replaced in the options.
 */
#include "link/frm_remote_link.h"

#include "core/globals.h"
#include "core/image_list.h"
#include "core/menu_icons.h"
#include "core/name_checks.h"
#include "core/number_text.h"
#include "core/options_snapshot.h"
#include "core/par_stand_file.h"
#include "core/window_style.h"
#include "link/error_display.h"
#include "link/main_window_controls.h"
#include "link/transport.h"
#include "platform/xp_controls.h"

#include <QAction>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace rxlink {

namespace {

// The box widths of the two kinds of list, in twips (15 twips = 1 pixel).
constexpr int LarghezzaNomi = 4000;
constexpr int LarghezzaNumeri = 600;
// Used in integer divisions: 4000 twips give 266 pixels, 600 give 40.
constexpr int TwipPerPixel = 15;

constexpr int PicturePortaSeriale = 19;
constexpr int PictureUSB = 20;

// `menuItemText` writes this same mark and `DeterminaNumComSel` reads the number back from behind
// it, so the two texts must stay alike.
const QString MarcaCom = QStringLiteral("(COM");

/// The entry of a port as the box lists it.
QString menuItemText(const PortaSeriale& porta) {
    const QString nome =
        porta.descrizione.trimmed().isEmpty() ? porta.percorso : porta.descrizione.trimmed();
    return nome + QStringLiteral(" (COM") + core::StrInt(porta.numero) + u')';
}

} // namespace

FrmRemoteLink::FrmRemoteLink(QWidget* parent, FontePorte fontePorte)
    : QDialog(parent), fontePorte_(std::move(fontePorte)) {
    setObjectName("FrmRemoteLink");
    setWindowTitle("Remote Link");

    auto* framelink = new XPFrame("Remote Link", this);
    framelink->setObjectName("Framelink");
    auto* frameLayout = new QVBoxLayout(framelink);
    const char* const captions[] = {"COMM Port", "USB"};
    // The button's index is the value stored in `LinkTypeRx`: 0 serial port, 1 USB.
    for (int i = 0; i < 2; ++i) {
        auto* opt = new XPOption(captions[i], framelink);
        opt->setObjectName("OptLink");
        opt->setProperty("Index", i);
        connect(opt, &XPOption::Click, this, [this, i] { OptLinkClick(i); });
        frameLayout->addWidget(opt);
        optLink_.append(opt);
    }
    comboPortDevice_ = new XPCombo(framelink);
    comboPortDevice_->setObjectName("ComboPortDevice");
    comboPortDevice_->setAccessibleName(QStringLiteral("Port or device"));
    comboPortDevice_->setEditable(true);
    // Typed text must not become an entry, or the box would drift away from `listaPorteCOM_`,
    // against which texts are checked.
    comboPortDevice_->setInsertPolicy(QComboBox::NoInsert);
    connect(comboPortDevice_, &XPCombo::Click, this, &FrmRemoteLink::ComboPortDeviceClick);
    connect(comboPortDevice_, &XPCombo::Change, this, &FrmRemoteLink::ComboPortDeviceChange);
    frameLayout->addWidget(comboPortDevice_);

    cmbOK_ = new XPButton("OK", this);
    cmbOK_->setObjectName("CMBOK");
    cmbDefault_ = new XPButton("Default", this);
    cmbDefault_->setObjectName("CMBDefaultRemoteLinck");
    cmbCancel_ = new XPButton("Cancel", this);
    cmbCancel_->setObjectName("CMBCancel");
    cmbCancel_->setEnabled(false);
    connect(cmbOK_, &XPButton::Click, this, &FrmRemoteLink::CMBOKClick);
    connect(cmbDefault_, &XPButton::Click, this, &FrmRemoteLink::CMBDefaultRemoteLinckClick);
    connect(cmbCancel_, &XPButton::Click, this, &FrmRemoteLink::CMBCancelClick);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmbOK_);
    buttons->addWidget(cmbDefault_);
    buttons->addWidget(cmbCancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(framelink);
    layout->addLayout(buttons);

    // Opening: the look, the snapshot that Cancel puts back, the copy that tells what changed.
    core::ImpostaAspettoForm(this);
    // Taken before the list is built, because building it can already write the options: a
    // vanished port is replaced and the link type is stored again.
    core::SalvaSnapshotOpzioni();
    copiaParStandRL_ = core::g::ParStandRec;
    CompilaListaPorteCOM();
    VisualizzaIconaRemoteLink();
}

FrmRemoteLink::~FrmRemoteLink() {
    // Destroyed without closing (its owner went first): the flags must not stay raised.
    if (!chiusa_) {
        // The snapshot is dropped without being put back, so changes stay as after OK; `Chiusa` is
        // not emitted.
        core::CancellaSnapshotOpzioni();
        FinestraOpzioniAperta = core::False;
        core::g::FlagChiusuraForm = core::True;
    }
}

int16_t FrmRemoteLink::DeterminaNumComSel(const QString& entry) {
    const qsizetype pos = entry.indexOf(MarcaCom);
    if (pos < 0)
        return 1;
    // The number reading stops at the closing bracket.
    return core::CIntOr(core::Val(entry.mid(pos + MarcaCom.size())), 1);
}

int16_t FrmRemoteLink::TrovaIDComSelezionata() {
    auto& par = core::g::ParStandRec;
    // The mark is tested first because `DeterminaNumComSel` gives 1 for an entry without it, which
    // would pass for port 1.
    for (qsizetype i = 0; i < listaPorteCOM_.size(); ++i)
        if (listaPorteCOM_[i].contains(MarcaCom) &&
            DeterminaNumComSel(listaPorteCOM_[i]) == par.PortaCOM)
            return int16_t(i);
    const bool primaConCom = !listaPorteCOM_.isEmpty() && listaPorteCOM_[0].contains(MarcaCom);
    const int16_t porta = primaConCom ? DeterminaNumComSel(listaPorteCOM_[0]) : int16_t(1);
    par.PortaCOM = porta;
    // The port that no longer exists is not a change Cancel could undo.
    copiaParStandRL_.PortaCOM = porta;
    saveOptions();
    // An empty list has no entry at this index; the callers ask only when `porteTrovate_` is set.
    return 0;
}

void FrmRemoteLink::ControllaVarRemoteLink() {
    const auto& par = core::g::ParStandRec;
    cmbCancel_->setEnabled(par.LinkTypeRx != copiaParStandRL_.LinkTypeRx ||
                           par.PortaCOM != copiaParStandRL_.PortaCOM);
}

void FrmRemoteLink::RipristinaRemoteLink() {
    closeIfChanged(copiaParStandRL_.LinkTypeRx, copiaParStandRL_.PortaCOM);
    core::RipristinaSnapshotOpzioni();
    CompilaListaPorteCOM();
}

void FrmRemoteLink::VisualizzaIconaRemoteLink() {
    const bool usb = core::g::ParStandRec.LinkTypeRx != 0;
    setWindowIcon(QIcon(core::ImageList1Picture(usb ? PictureUSB : PicturePortaSeriale)));
}

void FrmRemoteLink::CompilaListaPorteCOM() {
    const QList<PortaSeriale> porte = fontePorte_ ? fontePorte_() : QList<PortaSeriale>{};
    porteTrovate_ = !porte.isEmpty();
    // The box is rebuilt as a whole: its change handler must not judge the entries half-way.
    comboPortDevice_->setBlocked(true);
    comboPortDevice_->clear();
    listaPorteCOM_.clear();
    if (porteTrovate_) {
        // Walking backwards puts the last port found at index 0, which is also the entry
        // `TrovaIDComSelezionata` falls back to.
        for (auto it = porte.crbegin(); it != porte.crend(); ++it)
            listaPorteCOM_.append(menuItemText(*it));
        comboPortDevice_->addItems(listaPorteCOM_);
        comboPortDevice_->setFixedWidth(LarghezzaNomi / TwipPerPixel);
    } else {
        for (int n = 1; n <= 99; ++n)
            listaPorteCOM_.append(core::StrInt(n));
        comboPortDevice_->addItems(listaPorteCOM_);
        comboPortDevice_->setFixedWidth(LarghezzaNumeri / TwipPerPixel);
    }
    // Unblocked before the text is set: list and `porteTrovate_` agree from here on, so the change
    // handler can judge the text.
    comboPortDevice_->setBlocked(false);
    if (porteTrovate_)
        comboPortDevice_->setCurrentText(listaPorteCOM_[TrovaIDComSelezionata()]);
    else
        comboPortDevice_->setCurrentText(core::StrInt(core::g::ParStandRec.PortaCOM));

    // A stored type outside 0 and 1 would index past the two buttons: 5 becomes 1, -1 becomes 0.
    const int16_t linkType = std::clamp<int16_t>(core::g::ParStandRec.LinkTypeRx, 0, 1);
    optLink_[linkType]->setChecked(true);
    OptLinkClick(linkType);
}

void FrmRemoteLink::OptLinkClick(int index) {
    // `CompilaListaPorteCOM` below calls back into this method; without the guard the two would
    // call each other without end.
    if (inSelezione_)
        return;
    inSelezione_ = true;
    optLink_[index]->setChecked(true);
    auto& par = core::g::ParStandRec;
    closeIfChanged(int16_t(index), par.PortaCOM);
    par.LinkTypeRx = int16_t(index);
    saveOptions();
    comboPortDevice_->setEnabled(index == 0);
    CompilaListaPorteCOM();
    ControllaVarRemoteLink();
    updateRemoteMenu();
    VisualizzaIconaRemoteLink();
    emit LinkCambiato();
    inSelezione_ = false;
}

void FrmRemoteLink::ComboPortDeviceClick() {
    const QString testo = comboPortDevice_->currentText();
    auto& par = core::g::ParStandRec;
    // Found ports carry the number behind the mark, while a plain entry is the number itself;
    // there a text that gives no number keeps the present port.
    const int16_t porta =
        porteTrovate_ ? DeterminaNumComSel(testo) : core::CIntOr(core::Val(testo), par.PortaCOM);
    par.PortaCOM = porta;
    saveOptions();
    // The next exchange opens the port just chosen.
    ChiudiPortaRx();
    ControllaVarRemoteLink();
    emit LinkCambiato();
}

// Comparing with the stored port tells a new number from a rewritten one: with port 3 stored, "7"
// is applied, but the "3" that `CompilaListaPorteCOM` writes does nothing.
void FrmRemoteLink::ComboPortDeviceChange() {
    const QString testo = comboPortDevice_->currentText();
    if (!core::ControllaTextInElenco(testo, listaPorteCOM_)) {
        comboPortDevice_->setBlocked(true);
        if (porteTrovate_)
            comboPortDevice_->setCurrentText(listaPorteCOM_[TrovaIDComSelezionata()]);
        else
            comboPortDevice_->setCurrentText(core::StrInt(core::g::ParStandRec.PortaCOM));
        comboPortDevice_->setBlocked(false);
        return;
    }
    // A number typed into the plain list is taken as if it had been picked.
    if (!porteTrovate_ && core::CIntOr(core::Val(testo), 0) != core::g::ParStandRec.PortaCOM)
        ComboPortDeviceClick();
}

void FrmRemoteLink::CMBDefaultRemoteLinckClick() {
    auto& par = core::g::ParStandRec;
    closeIfChanged(1, 1);
    par.LinkTypeRx = 1;
    par.PortaCOM = 1;
    saveOptions();
    // If ports were found but COM1 is not among them, the first entry's port replaces the 1 just
    // stored.
    CompilaListaPorteCOM();
    ControllaVarRemoteLink();
}

void FrmRemoteLink::CMBOKClick() {
    // The choices are already in the file, so OK merely gives up the way back.
    core::CancellaSnapshotOpzioni();
    chiusaDaCodice_ = true;
    accept();
}

void FrmRemoteLink::CMBCancelClick() {
    RipristinaRemoteLink();
    ControllaVarRemoteLink();
    // Tells `done` that the options are already back, so that it does not restore them a second
    // time.
    chiusaDaCodice_ = true;
    reject();
}

void FrmRemoteLink::done(int result) {
    // A second call, for instance from a slot of `Chiusa`, must neither restore nor announce
    // again.
    if (chiusa_) {
        QDialog::done(result);
        return;
    }
    // The close box and Escape close without a button: the options go back as they were.
    if (!chiusaDaCodice_)
        RipristinaRemoteLink();
    onClose();
    QDialog::done(result);
}

void FrmRemoteLink::onClose() {
    chiusa_ = true;
    core::CancellaSnapshotOpzioni();
    FinestraOpzioniAperta = core::False;
    core::g::FlagChiusuraForm = core::True;
    emit Chiusa();
}

// From serial port 3, choosing port 5 or USB closes the link; under USB a new port number alone
// does not, as it plays no part there.
void FrmRemoteLink::closeIfChanged(int16_t linkType, int16_t porta) {
    const auto& par = core::g::ParStandRec;
    // The transport closes the link of the type the options name: close it while they still
    // name the open one, or a serial port would stay open behind a USB choice.
    if (linkType != par.LinkTypeRx || (par.LinkTypeRx == 0 && porta != par.PortaCOM))
        ChiudiPortaRx();
}

void FrmRemoteLink::saveOptions() {
    core::SalvaFileEPN(core::g::DirBase + "Panels/" + core::g::NomeFileEPN);
}

void FrmRemoteLink::updateRemoteMenu() {
    if (QAction* item = mw::MNURemoteLink())
        core::SettaIconaMNURemote(*item);
}

} // namespace rxlink
