#pragma once

// `CorrelForm`, the one window of the correlation utility: the X, Y and Z measures, the OUT
// name, the heights and the two options; Start checks them, runs the correlation, leaves the
// hand-over file and ends the program; Exit ends it without a result.

#include "core/par_comuni_rec.h"
#include "core/scan_tab_rec.h"

#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>

class FlexGrid;

class XPButton;
class XPCombo;
class XPFrame;
class XPOption;
class XPText;
class QFrame;

namespace platform {
class PictureBox;
}

namespace correl {

class CorrelForm : public QWidget {
public:
    /// Builds the window and runs its start-up with the program's arguments (without the
    /// program's name). An "IintDir=" folder that cannot be entered ends the program.
    explicit CorrelForm(const QStringList& argomenti, QWidget* parent = nullptr);
    /// Lets its controls go before they are destroyed: the focus that leaves a box while the
    /// window closes must not run a handler of the window being destroyed.
    ~CorrelForm() override;

    /// The window's size in twips: fixed border.
    static constexpr int LarghezzaTwips = 13530;
    static constexpr int AltezzaTwips = 5925;

protected:
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    // correl_form_layout.cpp
    void CreaControlli();
    void CreaFrameFile(QWidget* pannello);
    void CreaFrameInferiori(QWidget* pannello);
    void CollegaControlli();

    // correl_form_load.cpp: start-up and the record on the window
    void Carica(const QStringList& argomenti);
    void CentraForm();
    void LeggiDatiSetup();
    void VisualizzaDatiPCR();
    void LeggiControlliPCR();
    void CompilaCBXSweepsArchive();
    void ImpostaTestoCombo(int indice, const QString& testo);
    void SceltaCombo(int indice, const QString& testo);
    void ComboGotFocus(int indice);
    void NascondiScanTab();
    void VisualizzaScanTAB(int indice);
    void ToolTipTextScanTab();
    void ControllaAltezza(int indice);
    void CambioNomeOut();
    bool TastoNomeOut(QKeyEvent& tasto);
    void AggiornaNomeOut();

    // correl_form_start.cpp: Start, Exit and the end
    void ButtonStartClick();
    bool LeggiHeaderXYZ(const std::array<QString, 3>& nomi);
    bool CorrelazioneEseguita();
    void AbDisabFrame(bool abilita);
    void Scarica();
    void ColoraCombo(int indice, int32_t colore);

    QFrame* panelMain_ = nullptr;
    XPFrame* frameFile_ = nullptr;
    std::array<XPFrame*, 4> frmAsse_{};
    std::array<XPCombo*, 3> cbxSweepsArchive_{};
    XPText* nameFileTxt_ = nullptr;
    FlexGrid* gridArchiveScanTab_ = nullptr;
    platform::PictureBox* pictureGTEM_ = nullptr;
    XPFrame* frameAntenna_ = nullptr;
    std::array<XPOption*, 2> optionAntenna_{};
    XPFrame* frameCDist_ = nullptr;
    std::array<XPOption*, 3> optionCdist_{};
    XPFrame* frameDist_ = nullptr;
    std::array<QWidget*, 2> distanceLbl_{};
    std::array<XPText*, 2> distanceTxt_{};
    QWidget* barPnl_ = nullptr;
    QWidget* panelStatus_ = nullptr;
    XPButton* buttonStart_ = nullptr;
    XPButton* buttonExit_ = nullptr;
    platform::PictureBox* picture1_ = nullptr;

    /// The first activation has come: previews are shown from then on.
    bool attivato_ = false;
    /// The combo whose scan table is shown and whose scan-table slot a read fills; -100 none.
    int16_t slotAnteprima_ = -100;
    /// The folders of Sweep/ as the combos were last filled.
    QStringList elencoCartelle_;
    /// The preview's table and each position's general settings from its last header read.
    core::ScanTabRec scanTabAnteprima_;
    std::array<core::ParComuniRec, 3> parComuni_{};
    /// The X, Y and Z tables as Start read them.
    std::array<core::ScanTabRec, 3> scanTab_{};
    /// The window is closed by the program after a run, not by the operator.
    bool chiusuraDaProgramma_ = false;
    bool scaricato_ = false;
};

} // namespace correl
