#pragma once

// `FrmAspect` ("Aspect"): the style and gradient colours of the XP buttons and the style and
// colours of the labels. Every change goes to the options file and is applied to this window
// and the main window at once; Cancel and the close box put back the whole options record of
// the opening.

#include "core/par_stand_rec.h"

#include <QDialog>
#include <QStringList>
#include <array>

class XPButton;
class XPCombo;

namespace shell {

class FrmAspect : public QDialog {
    Q_OBJECT
public:
    /// Opens on the main window (its owner), takes the snapshot and the copy that Cancel uses.
    explicit FrmAspect(QWidget& mainForm);
    ~FrmAspect() override;

    /// Fill a style list and show the stored style.
    void CompilaCBXStyleButton();
    void CompilaCBXStyleLabel();
    /// Puts the options of the opening back, reapplies and shows them.
    void RipristinaApect();
    /// `CMBCancel` is enabled while a button or label colour or style differs from the opening.
    void ControllaVarApect();

    /// Every way of closing ends here; the close box and Escape put the options back first.
    void done(int result) override;

signals:
    /// The window has closed: the Options menu may be used again.
    void Chiusa();

private:
    void creaControlli();
    void CBXStyleButtonClick();
    void CBXStyleLabelClick();
    /// The colour buttons of a group follow its style: one "Color" button for a single fill.
    void mostraPulsantiColore();
    void CMBStartEndColorButtonClick(int indice);
    void CMBStartEndColorLabelClick(int indice);
    void CMBDefaultButtonClick();
    void CMBDefaultLabelClick();
    void CMBOKClick();
    void CMBCancelClick();
    /// Saves the options file and applies the aspect here and on the main window.
    void salvaEApplica();
    void chiusura();

    QWidget& main_;
    core::ParStandRec copiaParStandIniziale_;
    QStringList nomiStyleButton_;
    QStringList nomiStyleLabel_;
    bool chiusaDaCodice_ = false;
    bool chiusa_ = false;
    XPCombo* cbxStyleButton_ = nullptr;
    XPCombo* cbxStyleLabel_ = nullptr;
    XPButton* cmbExampleButton_ = nullptr;
    QWidget* lbExampleLabel_ = nullptr;
    std::array<XPButton*, 2> cmbColorButton_{};
    std::array<XPButton*, 2> cmbColorLabel_{};
    XPButton* cmbCancel_ = nullptr;
};

} // namespace shell
