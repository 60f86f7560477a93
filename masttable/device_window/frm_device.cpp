/*
 * Runs one modal session on the shared positioner settings. The constructor only builds and
 * connects the controls; Carica must follow before the window is shown, as it takes the snapshot
 * and fills the controls from the live record. Handlers then write to that record and compare it
 * with the snapshot to drive the Cancel button. Every way out passes through Chiudi, which acts
 * once and silences the controls, while the button flag tells it whether the snapshot still has to
 * be restored.
 */
#include "masttable/device_window/frm_device.h"

#include "core/globals.h"
#include "core/name_checks.h"
#include "core/number_text.h"
#include "core/panel_files.h"
#include "core/positioner_fields.h"
#include "core/ultimi_percorsi.h"
#include "core/window_style.h"
#include "link/vocabulary.h"
#include "masttable/device_window/field_reading.h"
#include "masttable/device_window/window_parts.h"
#include "masttable/driver/device_models.h"
#include "masttable/driver/positioner_state.h"
#include "masttable/presets/preset_dpt.h"
#include "platform/xp_controls.h"
#include "scantab/main_grid.h"
#include "shell/main_controls.h"
#include "shell/mode_calls.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QTimer>

namespace masttable {

namespace {

// The order matters: a position in this list plus BaseIndiceDeviceMT is the model number stored in
// the settings.
QStringList nomiModelli() {
    QStringList nomi;
    for (QLatin1String nome : core::ListaModelliMT)
        nomi << nome;
    return nomi;
}

QString percorsoPannello() {
    return core::g::DirBase + QStringLiteral("Panels/Untitled.EAM");
}

/// Shows `testo` in the box without the box's own change handling.
void mostra(XPText* box, const QString& testo) {
    box->setText(testo);
}

// The combo is blocked during the change so that showing a stored value is not handled as the
// operator's choice. An index of -1 leaves nothing selected.
void seleziona(XPCombo* combo, int indice) {
    combo->setBlocked(true);
    combo->setCurrentIndex(indice);
    combo->setBlocked(false);
}

void seleziona(XPOption* option) {
    option->setBlocked(true);
    option->setChecked(true);
    option->setBlocked(false);
}

// The click handler does not run, so a caller that also needs the field updated must call it, as
// MostraGruppiModello does.
void spunta(XPCheck* check, bool valore) {
    check->setBlocked(true);
    check->setChecked(valore);
    check->setBlocked(false);
}

} // namespace

// The controls must exist before collegaEventi, which connects through their pointers.
FrmDevice::FrmDevice(QWidget* owner) : QDialog(owner) {
    setObjectName("FrmDevice");
    setWindowTitle(QStringLiteral("Table - Mast"));
    setModal(true);
    creaControlli();
    collegaEventi();
}

FrmDevice::~FrmDevice() {
    fermaEventi();
}

// Nothing unblocks the signals afterwards, so a closed window cannot be shown again;
// MostraFrmDevice builds a new one each time. The timer is not a widget, so the loop misses it and
// it is stopped separately.
void FrmDevice::fermaEventi() {
    for (QWidget* controllo : findChildren<QWidget*>())
        controllo->blockSignals(true);
    TimerLimitsNone->stop();
}

void FrmDevice::collegaEventi() {
    connect(CBXModello, &XPCombo::Click, this, &FrmDevice::CBXModelloClick);
    connect(ChkMastEnabled, &XPCheck::Click, this, &FrmDevice::ChkMastEnabledClick);
    connect(ChkRevTable, &XPCheck::Click, this, &FrmDevice::ChkRevTableClick);
    connect(CMBExitPT, &XPButton::Click, this, &FrmDevice::CMBExitPTClick);
    connect(CMBCancel, &XPButton::Click, this, &FrmDevice::CMBCancelClick);
    collegaCampi();
    collegaIndirizzi();
    collegaScelte();
    collegaPreset();
}

void FrmDevice::Carica() {
    core::ImpostaAspettoForm(this);
    for (size_t i = 0; i < OPTDetector.size(); ++i)
        OPTDetector[i]->setText(rxlink::TabNomiDet[i].Nome);
    // Qt selects the first item when an empty combo is filled, and without the block that could
    // pass for a choice of model.
    CBXModello->setBlocked(true);
    CBXModello->clear();
    CBXModello->addItems(nomiModelli());
    CBXModello->setBlocked(false);
    TxtSave->setMaxLength(196);
    InizElencoFileDPT();

    core::CaricaFilePTH();
    // A reference, so the trimming and the replacement below change the shared record itself.
    QString& ultimo = core::g::UltimiPercorsiRec.Percorso[core::PathSlotMastTable];
    ultimo = core::Trim(ultimo);
    // A name that starts with a null character counts as never written. The empty test comes first
    // because an empty string has no character 0 to look at.
    const bool maiScritto = ultimo.isEmpty() || ultimo.at(0) == QChar(0);
    if (maiScritto || !QFileInfo::exists(PercorsoPresetDPT(ultimo + ".DPT"))) {
        // The remembered preset is missing, so the first one in the list takes its place; with an
        // empty list, value(0) gives an empty name.
        ultimo = ListaFileDPT.value(0);
        core::SalvaFilePTH();
    }
    seleziona(CBXLoad, -1);
    MostraNomePreset(core::Trim(ultimo));

    // The snapshot precedes the display, which can itself change live fields, for example by
    // switching the mast off for an SCU model. Taken later, it would make Cancel restore those
    // changed values.
    ParComuniOriginali = core::g::ParComuniRec;
    VisulizzaDatiMastTable();
    if (scantab::SoloLetturaDeviceMT)
        applicaSoloLettura();
    if (shell::DeviceMTRidotto == core::True)
        applicaRidotto();
    ControllaVarDatiOriginali();
}

void FrmDevice::VisulizzaDatiMastTable() {
    auto& par = core::g::ParComuniRec;
    seleziona(CBXModello, par.ModelloMT - core::BaseIndiceDeviceMT);
    // This reads the combo's current text, so the model has to be selected first.
    MostraGruppiModello();
    mostra(TxtMinPosTable, TestoValore(par.LimiteTavola1));
    mostra(TxtMaxPosTable, TestoValore(par.LimiteTavola2));
    spunta(ChkMastEnabled, par.MastAbilitato == 1);
    mostra(TxtMinPosMast, TestoValore(par.LimiteMast1));
    mostra(TxtMaxPosMast, TestoValore(par.LimiteMast2));
    mostra(TxtAddr[0], TestoValore(par.IndirizzoGPIB[0]));
    mostra(TxtAddr[1], TestoValore(par.IndirizzoGPIB[1]));
    // Any other stored value selects nothing and, above all, never indexes past the two options.
    // The three tests further down guard their pairs in the same way.
    if (par.Polarizzazione == 0 || par.Polarizzazione == 1)
        seleziona(OptPolarity[size_t(par.Polarizzazione)]);
    mostra(TxtStep, TestoValore(par.PassoTavola));
    mostra(TxtMastStep, TestoValore(par.PassoMast));
    // The first detector is switched on in the live record before the boxes are filled, so it
    // shows as checked whatever was stored.
    par.DetectorPrescan[0] = 1;
    for (size_t i = 0; i < OPTDetector.size(); ++i)
        spunta(OPTDetector[i], par.DetectorPrescan[i] == 1);
    mostra(TBHoldTime, TestoValore(par.HoldTimeMT));
    if (par.PrioritaMT == 0 || par.PrioritaMT == 1)
        seleziona(OptPriority[size_t(par.PrioritaMT)]);
    if (par.AutoScanMT == 0 || par.AutoScanMT == 1)
        seleziona(OptAutoScan[size_t(par.AutoScanMT)]);
    // This choice goes through its click handler, not through the silent helper.
    if (par.NumFreqLimMT == 0 || par.NumFreqLimMT == 1)
        OptNumFreqLimClick(par.NumFreqLimMT);
    mostra(TBNumberOfFrequencies, TestoValore(par.NumFrequenzeMT));
    mostra(TBNumStepFT, TestoValore(par.OpzioneMT));
    CompilaCBXlimitsTableMast();
    mostra(TBMargin, TestoValore(par.MargineMT));
    spunta(ChkRevTable, par.TavolaInversa == 1);
    for (int16_t i = 0; i < 4; ++i)
        mostra(TxtDevice[size_t(i)], TestoValore(core::LeggiSwingMT(i)));
    mostra(TxtAddrSingolo, TestoValore(par.IndirizzoSingolo));
    mostra(TBRemotePortETHTable, TestoValore(par.PortaETHTavola));
    mostra(TBRemotePortETHMast, TestoValore(par.PortaETHMast));
    for (size_t i = 0; i < 4; ++i) {
        mostra(TBRemoteHostETHTable[i], TestoValore(par.IPTavola[i]));
        mostra(TBRemoteHostETHMast[i], TestoValore(par.IPMast[i]));
    }
}

bool FrmDevice::ControllaVarDatiStrMT() const {
    // The reference here is the preset record, whereas the Cancel button compares with the opening
    // snapshot: a change can count for one and not for the other.
    return !StessiCampiDeviceMT(PresetDaParComuni(core::g::ParComuniRec, {}),
                                core::g::PresetDPTRec);
}

void FrmDevice::ControllaVarDatiOriginali() {
    CMBCancel->setEnabled(!StessiCampiDeviceMT(PresetDaParComuni(core::g::ParComuniRec, {}),
                                               PresetDaParComuni(ParComuniOriginali, {})));
}

void FrmDevice::RipristinaDatiOrigMastTable() {
    CopiaCampiDeviceMT(ParComuniOriginali, core::g::ParComuniRec);
}

void FrmDevice::CBXModelloClick() {
    // Text that names no known model puts the stored model back. A valid choice is stored as its
    // position plus the base.
    if (!core::ControllaTextInElenco(CBXModello->currentText(), nomiModelli())) {
        seleziona(CBXModello, core::g::ParComuniRec.ModelloMT - core::BaseIndiceDeviceMT);
    } else if (CBXModello->currentIndex() >= 0) {
        core::g::ParComuniRec.ModelloMT =
            int16_t(CBXModello->currentIndex() + core::BaseIndiceDeviceMT);
        ControllaVarDatiOriginali();
    }
    MostraGruppiModello();
}

// Shows one of three address layouts: a single GPIB address, two GPIB addresses, or two Ethernet
// endpoints for names with "FCU". A single controller takes precedence, so "FCU" counts only when
// the model is not one.
void FrmDevice::MostraGruppiModello() {
    const QString nome = core::Trim(CBXModello->currentText());
    const bool singolo = ControlloreSingolo(ControlloreDaNome(nome));
    const bool ethernet = !singolo && nome.contains(QLatin1String("FCU"));
    FraAddreaGPIBSingolo->setVisible(singolo);
    FraAddreaGPIBTable->setVisible(!singolo && !ethernet);
    FraAddreaGPIBMast->setVisible(!singolo && !ethernet);
    FraEthernetTable->setVisible(ethernet);
    FraEthernetMast->setVisible(ethernet);
    if (nome.contains(QLatin1String("SCU"))) {
        // The check box is cleared silently, so the handler is called by hand to store 0 in
        // MastAbilitato and refresh Cancel. Choosing another model later enables the box again but
        // does not tick it.
        spunta(ChkMastEnabled, false);
        ChkMastEnabledClick();
        ChkMastEnabled->setEnabled(false);
    } else {
        // The read-only view must survive a refresh of the groups, so the box is enabled only
        // outside it.
        ChkMastEnabled->setEnabled(!scantab::SoloLetturaDeviceMT);
    }
}

void FrmDevice::ChkMastEnabledClick() {
    core::g::ParComuniRec.MastAbilitato = ChkMastEnabled->isChecked() ? 1 : 0;
    ControllaVarDatiOriginali();
}

void FrmDevice::ChkRevTableClick() {
    core::g::ParComuniRec.TavolaInversa = ChkRevTable->isChecked() ? 1 : 0;
    ControllaVarDatiOriginali();
}

void FrmDevice::applicaSoloLettura() {
    for (QWidget* controllo : findChildren<QWidget*>()) {
        // Labels are greyed through their caption colour and stay enabled; all the other widgets
        // are disabled.
        if (EUnaEtichetta(controllo))
            core::ImpostaColoreCaption(controllo, ColoreGrigio);
        else
            controllo->setEnabled(false);
    }
    TimerLimitsNone->stop();
}

// Closes the gap left by the two hidden frames. The order counts, since the buttons are placed
// from the new top of FraLoad. If that top were 3000 twips and the frame 900 high, the buttons
// would go to 4050, and with buttons 400 high the window would be 4950.
void FrmDevice::applicaRidotto() {
    namespace tw = shell::twips;
    FraPrescan->hide();
    FraMeasuring->hide();
    tw::SetTop(FraLoad, tw::Top(FraPrescan));
    tw::SetTop(FraSave, tw::Top(FraPrescan));
    tw::SetTop(CMBExitPT, tw::Top(FraLoad) + tw::Height(FraLoad) + 150);
    tw::SetTop(CMBCancel, tw::Top(CMBExitPT));
    setFixedHeight(tw::ToPixels(tw::Top(CMBExitPT) + tw::Height(CMBExitPT) + 500));
}

void FrmDevice::CMBExitPTClick() {
    // The comparison must come before CopiaInPresetDPT: once the live values are in the preset
    // record there would be no difference left to report.
    shell::VariatoPresetMT = ControllaVarDatiStrMT() ? core::True : core::False;
    core::SalvaFileEAM(percorsoPannello());
    CopiaInPresetDPT();
    // Set before accept, because accept calls done, and done reads the flag.
    chiusaDaPulsante_ = true;
    accept();
}

void FrmDevice::CMBCancelClick() {
    // Restoring comes before saving, so the panel file receives the opening values and not the
    // cancelled edits.
    RipristinaDatiOrigMastTable();
    core::SalvaFileEAM(percorsoPannello());
    chiusaDaPulsante_ = true;
    reject();
}

void FrmDevice::Chiudi(bool daCasella) {
    // One closing can arrive twice, as QDialog's close event ends in reject and so in done. Only
    // the first call acts.
    if (chiusa_)
        return;
    chiusa_ = true;
    fermaEventi();
    // The close box undoes the changes; it writes no preset: the record may hold an older
    // preset than the one shown, or nothing at all.
    if (daCasella)
        RipristinaDatiOrigMastTable();
    RichiestaTableMast = 0;
    core::g::FlagChiusuraForm = core::True;
}

void FrmDevice::closeEvent(QCloseEvent* event) {
    Chiudi(!chiusaDaPulsante_);
    QDialog::closeEvent(event);
}

void FrmDevice::done(int result) {
    // Escape and the close box reach here without a button.
    Chiudi(!chiusaDaPulsante_);
    // The base call comes last because it hides the window, and by then the controls must already
    // be silent.
    QDialog::done(result);
}

// The window lives on the stack, so it is destroyed as soon as exec returns; its results remain in
// the shared records.
void MostraFrmDevice(QWidget& owner) {
    FrmDevice finestra(&owner);
    finestra.Carica();
    finestra.exec();
}

} // namespace masttable
