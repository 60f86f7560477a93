#pragma once

// `FrmGenPulTQ7`: the TQ70's calibration pulse generator: on and off, band, repetition
// frequency or a single isolated pulse, output attenuation, and the band's spectral density.
// A change is queued for the running mode in the Analyzer and Manual tabs, sent at once in the
// Sweep and Click tabs, and nothing in the Sweeps Archive, where the window shows the stored
// measure's values greyed.

#include <QDialog>
#include <array>
#include <cstdint>

class QLabel;
class XPButton;
class XPCheck;
class XPCombo;
class XPFrame;
class XPOption;
class XPText;

namespace settings {

/// Raised while the main window unticks `OptGenPulseTQ` itself (switching the RF output on
/// switches the generator off): the box's handler then leaves the change alone.
inline int16_t SospendiGenPulTQ70 = 0;

class FrmGenPulTQ7 : public QDialog {
    Q_OBJECT
public:
    explicit FrmGenPulTQ7(QWidget* owner);

    /// The load steps: the stored values shown (the receiver told that a generator off is
    /// off), the Manual reading restarted, everything greyed in the Sweeps Archive.
    void Carica();

    void CompilaCBXBandTQ();
    void CompilaCBXFreqRip();
    void VariazioneFreqRipTQ();
    void VariazioneAttenuatorTQ();

    XPCheck* OptGenPulseTQ() const { return optGenPulseTQ_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OptGenPulseTQChange();
    void CBXBandTQClick();
    void CBXBandTQChange();
    void CMBIsolatePulseTQClick();
    void ImpostaTestoAttenuatore(const QString& testo);
    /// Shows a repetition frequency in `CBXFreqRip` without raising its change.
    void MostraFreqRip(const QString& testo);
    void MostraSfondo(XPCombo* combo, int32_t oleColor);
    /// The close steps, once, however the window closes.
    void Chiudi();

    XPCheck* optGenPulseTQ_ = nullptr;
    XPCombo* cbxBandTQ_ = nullptr;
    XPCombo* cbxFreqRip_ = nullptr;
    XPButton* cmbIsolatePulseTQ_ = nullptr;
    XPText* tbAttenuatorTQ_ = nullptr;
    QWidget* lbSpecDensity_ = nullptr;
    /// The five frames, all but the Exit button.
    std::array<QWidget*, 5> frames_{};
    /// Set while the window writes `TBAttenuatorTQ` itself.
    bool scritturaAttenuatore_ = false;
    /// Enter applied the repetition frequency: the focus loss that follows does not.
    bool invioFatto_ = false;
    bool freqRipModificata_ = false;
    bool chiusa_ = false;
};

/// Creates and loads the window owned by the main window: modeless, or modal (returning when
/// it closes) for the Sweeps Archive.
void MostraFrmGenPulTQ7(bool modale);
/// Unticks `OptGenPulseTQ` with `SospendiGenPulTQ70` raised, creating the window if needed.
void AzzeraOptGenPulseTQ();
/// True (-1) while the window is shown.
int16_t FrmGenPulTQ7Mostrata();
/// Closes the window when it is open (the tab change).
void ChiudiFrmGenPulTQ7();
/// The window, or null.
FrmGenPulTQ7* IstanzaFrmGenPulTQ7();

} // namespace settings
