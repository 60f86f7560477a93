#pragma once

// The cell editor window `ScanTabForm`: one page (frame) per kind of compound cell, shown one
// at a time for the cell the cell-editing globals name, sized to that page and placed with its
// bottom edge on the opener's anchor. The window variables guard its activation and close
// against the modal boxes its pages open. Sizes and positions are twips, converted at the
// widget edge.

#include "core/scan_tab_rec.h"
#include "scantab/detector_rules.h"

#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>

class FlexGrid;
class QTimer;
class XPCheck;
class XPCombo;
class XPFrame;
class XPOption;
class XPText;

namespace scantab {

/// OLE colours the pages paint.
inline constexpr int32_t ColoreRossoChiaro = 0x8080FF; // RGB(255, 128, 128)
inline constexpr int32_t ColoreFacciaPulsante = int32_t(0x8000000F);
inline constexpr int32_t ColoreSfondoFinestra = int32_t(0x80000005);

/// The back colour of a check box, frame or combo (text boxes keep theirs in `BackColor`),
/// kept in the "BackColor" property as an OLE colour.
void ImpostaColoreSfondo(QWidget& control, int32_t oleColor);
int32_t ColoreSfondo(const QWidget& control);

class ScanTabFormWindow : public QWidget {
public:
    /// Hidden and of zero size, a tool window of `owner`.
    explicit ScanTabFormWindow(QWidget* owner);

    // Window variables.
    bool SaltaAttivazione = false;
    bool FinestraModale = false;
    bool ChiusuraConfermata = false;
    bool ChiusuraEseguita = false;
    bool PaginaDetPronta = false;
    bool CambioDetDaCodice = false;
    /// Twips.
    int32_t AltezzaForm = 0;
    QStringList ElencoFileStep;
    int16_t NumFileStep = 0;

    // Pages.
    XPFrame* FRMStep = nullptr;
    XPFrame* FRMDetector = nullptr;
    XPFrame* FRMMsgBoxIniziale = nullptr;
    XPFrame* FRMAncillary = nullptr;
    XPFrame* FRMLink = nullptr;

    // Step page.
    std::array<XPOption*, 2> OPTStep{};
    XPFrame* FRMAutoStep = nullptr;
    XPText* TBStep = nullptr;
    XPCheck* CHKAutoStep = nullptr;
    XPText* TBVuoto1 = nullptr;
    XPFrame* FRMFrequenciesTable = nullptr;
    XPCombo* CBXFileStep = nullptr;
    XPFrame* FrmFreqTab = nullptr;
    XPText* TBNumStepFT = nullptr;
    QTimer* TimerDisabFileStep = nullptr;

    // Detector page.
    XPCheck* CHKSmart = nullptr;
    std::array<XPCheck*, 6> OPTDetector{};
    XPFrame* FRMHoldTime = nullptr;
    XPText* TBHoldTime = nullptr;
    XPFrame* FRMHoldTimeSD = nullptr;
    XPText* TBHoldTimeSD = nullptr;
    XPFrame* FRMMargin = nullptr;
    XPText* TBMargin = nullptr;
    XPFrame* FRMCustomLimits = nullptr;
    XPCheck* CHKLimits = nullptr;
    XPCombo* ComboBoxLimits = nullptr;
    XPFrame* FRMCustomLimitsDSD = nullptr;
    XPCheck* CHKLimitsDSD = nullptr;
    XPCombo* ComboBoxLimitsDSD = nullptr;

    // Prompt, Ancillary and Link pages.
    XPCheck* CHKMsgBoxIniziale = nullptr;
    XPText* TBMsgBoxIniziale = nullptr;
    std::array<XPCheck*, 4> CHKLineSwitch{};
    std::array<XPCheck*, 2> CHKAntenna{};
    XPText* TBVuoto2 = nullptr;
    std::array<XPCheck*, 2> CHKLinkSweep{};
    XPText* XPText1 = nullptr;

    /// The edited row: the table's own from the Sweep grid; from the archive grid a copy taken
    /// at activation, so that the view writes nothing into the stored measure's table.
    core::ScanTabRangeRec& Riga();

    /// The show path: a new cell always fills its page.
    void Mostra();
    /// Fills the edited column's page and places the window: at every show and re-activation.
    void Attivazione();
    /// The window lost the activation: it closes with its page stored, unless a modal box or
    /// the grid's double click holds it.
    void Disattivazione();

    void ControllaSD_ST_MT();
    void VisualizzaParFrmST(FlexGrid& grid);
    void SelColSucScanTab(QWidget& mainForm);
    void SelColSucScanTabArchive(QWidget& mainForm);
    /// False when the smart detector lacks a ticked and named limit; paints what is missing.
    bool ControllaSelLimSD();

    // Step page and what all pages share.
    void AbilitaStepAuto();
    void AbilitaFreqTab();
    void CompilaCBXFreqTab();
    void ControllaTBStep();
    /// Closes the window on Enter (13).
    void ChiudiFormSC(int16_t keyAscii);
    void TimerDisabFileStepTimer();

    // Detector page.
    bool ControllaCondizioniDSDScanTab() const;
    void VisNasMarginSD(bool resize);
    void ControllaHodTimeDet(XPText& box);
    void ControllaTBMargin();
    /// The smart-detector box changed or was clicked.
    void CHKSmartClick();

    // Limit lists: `limite` 0 the first limit, 1 the second.
    void CompilaCBXLimiti(XPCombo& combo, XPCheck& check, int16_t limite);
    void ChangeComboBoxLimits(XPCombo& combo, XPCheck& check, int16_t limite);
    void ControllaLimLin(XPCombo& combo, XPCheck& check, int16_t limite);

    /// Outer size and place of the window, twips (the frame included, as the opener computes).
    void ImpostaLarghezzaTw(int32_t twips);
    void ImpostaAltezzaTw(int32_t twips);
    void ImpostaLeftTw(int32_t twips);
    /// The height, with the top so that the bottom edge lies on `ancora` (screen twips).
    void ImpostaAltezzaSopraTw(int32_t altezza, int32_t ancora);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void creaPaginaStep();
    void creaPaginaDetector();
    void creaPaginePiccole();
    void collegaPaginaStep();
    void collegaPaginaDetector();
    void collegaPaginePiccole();
    /// Every page control: Enter closes the window, a frame hands its focus on.
    void collegaTastiEFocus();

    void impostaPagina(XPFrame& pagina);
    void compilaPaginaStep();
    void compilaPaginaDetector();
    void compilaPaginaPrompt();
    void compilaPaginaAncillary();
    void compilaPaginaLink();

    /// The close of the page; the smart-detector check may refuse it.
    void chiusura();
    void apriTastiera(XPText& box, int16_t tipo);
    /// The check a numeric box runs when it is left, on Enter and after its keypad.
    void controllaBoxNumerico(XPText& box);
    void passaFocus(const XPFrame& frame);
    BoxDetector statoDetector() const;
    /// The boxes under `CambioDetDaCodice`, and the hold time the rule reset.
    void applicaDetector(const EsitoDetector& esito);
    void clickDetector(int16_t indice);
    /// The limit folder made and `ElencoLimiti` sorted after "NONE", for the lists.
    void preparaElencoLimiti();
    void clickAutoStep();
    void changeCBXFileStep();
    void mostraStepInUnita();

    bool attiva_ = false;
    bool inChiusura_ = false;
    bool riaperturaRichiesta_ = false;
    core::ScanTabRangeRec rigaVista_;
};

/// The archive grid's next column: after the last one, column 1.
void AvanzaColGrid(FlexGrid& grid);
/// Takes over the cell the archive grid has reached: the remembered cell, the line's colour,
/// and the window again for the columns it edits.
void AggiornaCellaSelArchivio(QWidget& form);

/// The one window, null before `CaricaScanTabForm`.
ScanTabFormWindow* FinestraScanTabForm();

} // namespace scantab
