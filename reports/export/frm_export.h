#pragma once

// `FRMExport` ("Export Settings"): the column separator of text exports and the JPEG quality.
// Every change goes to the options file at once; Cancel and the close box put back the whole
// options record of the opening, from the snapshot taken then.

#include "core/par_stand_rec.h"

#include <QDialog>
#include <QStringList>

class QSlider;
class XPButton;
class XPCombo;
class XPText;

namespace reports {

/// `ElencoSeparatoriTXT`: the separator names, index = `SeparatoreTXT`.
inline const QStringList ElencoSeparatoriTXT = {QStringLiteral("TAB"), QStringLiteral(","),
                                                QStringLiteral(";")};

class FRMExport : public QDialog {
    Q_OBJECT
public:
    explicit FRMExport(QWidget* owner);
    /// The controls are cut off first: a box losing its focus as the window goes would call a
    /// handler of a window already half destroyed.
    ~FRMExport() override;

    /// `CMBCancel` is enabled while the separator or the quality differs from the opening.
    void ControllaVarExport();
    /// The options file and record of the opening back, shown in the controls.
    void RipristinaExport();

    /// Every way of closing ends here; the close box and Escape put the options back first.
    void done(int result) override;

    XPCombo* CBXSeparatore() const { return cbxSeparatore_; }
    QSlider* SLDFactorQuality() const { return slider_; }
    XPText* TBQualita() const { return tbQualita_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void creaControlli();
    /// Activation: the snapshot and the copy of the opening, the values shown.
    void Attivazione();
    void MostraQualita(bool slider);
    void CompilaSeparatori();
    void CBXSeparatoreClick();
    void SLDFactorQualityMouseUp();
    void TBQualitaChange();
    void TBQualitaInvio();
    void TBQualitaDblClick();
    void CMBDefaultExportClick();
    void CMBOKExportClick();
    void CMBCancelClick();
    void salva();

    core::ParStandRec copiaIniziale_;
    bool saltaAttivazione_ = false;
    bool compilazione_ = false;
    bool chiusaDaCodice_ = false;
    XPCombo* cbxSeparatore_ = nullptr;
    QSlider* slider_ = nullptr;
    XPText* tbQualita_ = nullptr;
    XPButton* cmbCancel_ = nullptr;
};

/// `MNUExport`: the window, created on first use, shown modally over the main window.
void MostraFRMExport();

} // namespace reports
