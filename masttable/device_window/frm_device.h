#pragma once

// `FrmDevice` ("Table - Mast"): the modal window of the positioner configuration and its
// presets. Every edit goes straight into the live fields of `ParComuniRec`; OK keeps them,
// Cancel and the close box put back the ones the window opened with. The field rules live in
// field_checks.cpp and address_checks.cpp, the measuring choices in measuring_choices.cpp, the
// preset list and the save in preset_list.cpp; the controls are made in frm_device_layout.cpp.

#include "core/par_comuni_rec.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <cstdint>

class QLineEdit;
class QTimer;
class XPButton;
class XPCheck;
class XPCombo;
class XPFrame;
class XPOption;
class XPText;

namespace masttable {

class FrmDevice : public QDialog {
    Q_OBJECT

public:
    explicit FrmDevice(QWidget* owner);
    ~FrmDevice() override;

    /// The opening steps: the lists, the last preset, the data shown, the read-only view and
    /// the shortened window.
    void Carica();

    void VisulizzaDatiMastTable();
    /// True when a positioner field differs from `PresetDPTRec`.
    bool ControllaVarDatiStrMT() const;
    /// Cancel is enabled while a positioner field differs from the opening values.
    void ControllaVarDatiOriginali();
    void RipristinaDatiOrigMastTable();
    void InizElencoFileDPT();
    void AggiornaCBXLoad();
    void CompilaCBXlimitsTableMast();
    void DeleteFileParMT();

    // The controls, named as the window's routines name them.
    XPCombo* CBXModello = nullptr;
    std::array<XPText*, 2> TxtAddr{};
    XPText* TxtMinPosTable = nullptr;
    XPText* TxtMaxPosTable = nullptr;
    XPCheck* ChkMastEnabled = nullptr;
    XPText* TxtMinPosMast = nullptr;
    XPText* TxtMaxPosMast = nullptr;
    std::array<XPOption*, 2> OptPolarity{};
    XPText* TxtAddrSingolo = nullptr;
    XPText* TBRemotePortETHTable = nullptr;
    std::array<XPText*, 4> TBRemoteHostETHTable{};
    XPText* TBRemotePortETHMast = nullptr;
    std::array<XPText*, 4> TBRemoteHostETHMast{};
    XPText* TxtStep = nullptr;
    XPText* TxtMastStep = nullptr;
    std::array<XPOption*, 2> OptPriority{};
    std::array<XPCheck*, 6> OPTDetector{};
    XPText* TBHoldTime = nullptr;
    std::array<XPOption*, 2> OptAutoScan{};
    std::array<XPOption*, 2> OptNumFreqLim{};
    XPText* TBNumberOfFrequencies = nullptr;
    XPCombo* CBXLimits = nullptr;
    XPText* TBMargin = nullptr;
    XPCheck* ChkRevTable = nullptr;
    XPText* TBNumStepFT = nullptr;
    std::array<XPText*, 4> TxtDevice{};
    XPCombo* CBXLoad = nullptr;
    XPText* TxtSave = nullptr;
    XPButton* CMBDeleteFileParMT = nullptr;
    XPButton* CMBExitPT = nullptr;
    XPButton* CMBCancel = nullptr;
    QTimer* TimerLimitsNone = nullptr;
    QWidget* LBHighestPeaks = nullptr;
    QWidget* LBMargin = nullptr;

    XPFrame* FraAddreaGPIBTable = nullptr;
    XPFrame* FraAddreaGPIBMast = nullptr;
    XPFrame* FraAddreaGPIBSingolo = nullptr;
    XPFrame* FraEthernetTable = nullptr;
    XPFrame* FraEthernetMast = nullptr;
    XPFrame* FraPrescan = nullptr;
    XPFrame* FraMeasuring = nullptr;
    XPFrame* FraNumberOfFrequencies = nullptr;
    XPFrame* FraLoad = nullptr;
    XPFrame* FraSave = nullptr;

    /// The preset names found in Panels/.
    QStringList ListaFileDPT;

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void creaControlli();
    void collegaEventi();
    void collegaCampi();
    void collegaIndirizzi();
    void collegaScelte();
    void collegaPreset();

    // The model and the check boxes of this window (frm_device.cpp).
    void CBXModelloClick();
    void MostraGruppiModello();
    void ChkMastEnabledClick();
    void ChkRevTableClick();
    void CMBExitPTClick();
    void CMBCancelClick();
    void applicaSoloLettura();
    void applicaRidotto();
    /// Every unload: the run window's state word, `FlagChiusuraForm`; the close box also puts
    /// the opening values back.
    void Chiudi(bool daCasella);
    /// From the unload on, no box is checked again: hiding the window takes the focus from
    /// them, and that is not the operator's leaving a box.
    void fermaEventi();

    // The field rules (field_checks.cpp).
    void ControllaTBInteger(QLineEdit& box, int16_t& valore, int16_t inferiore, int16_t superiore);
    void ControllaTBSingle(QLineEdit& box, float& valore, int16_t inferiore, int32_t superiore);
    void ControllaStepMinTB(QLineEdit& box, int16_t& valore);
    void ControllaTBMinMaxPos(int16_t superioreEditato, QLineEdit& boxInf, QLineEdit& boxSup,
                              int16_t minimo, int16_t massimo, int16_t& inferiore,
                              int16_t& superiore);
    void ImpValTBDevice(int16_t indice);
    void aggiornaSwing(int16_t indice);
    void controllaCampo(XPText* box);
    void controllaSwing(int16_t i);
    void controllaPasso(bool mast);

    // The addresses and the endpoints (address_checks.cpp).
    void ControllaTBAddr(int16_t i);
    void ControllaTBAddrSingolo(QLineEdit& box, int16_t& valore);
    void controllaOttetto(bool mast, int16_t i, bool invio);
    void controllaPorta(bool mast);

    // The measuring choices (measuring_choices.cpp).
    void OPTDetectorClick(int16_t i);
    void OptNumFreqLimClick(int16_t k);
    void CBXLimitsClick();
    void TimerLimitsNoneTimer();

    // The presets (preset_list.cpp).
    void CBXLoadClick();
    /// Shows a name in `TxtSave` without the characters its filter removes.
    void MostraNomePreset(const QString& nome);
    void salvaPreset();
    void TxtSaveLostFocus();

    /// The positioner fields as the window opened (and after a delete).
    core::ParComuniRec ParComuniOriginali;
    bool chiusa_ = false;
    /// Set by OK and Cancel: the unload that follows is not the close box.
    bool chiusaDaPulsante_ = false;
};

/// Shows `FrmDevice` modally over `owner` and returns once it is closed.
void MostraFrmDevice(QWidget& owner);

} // namespace masttable
