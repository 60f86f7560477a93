#pragma once

// `FrmInsertionLoss` ("Insertion Loss"): the function on or off and its tolerance. Every change
// is stored and saved at once; Cancel and the close box put back the values the window opened
// with.

#include <QDialog>
#include <cstdint>

class XPButton;
class XPCheck;
class XPFrame;
class XPText;

namespace sweep {

class FrmInsertionLoss : public QDialog {
    Q_OBJECT
public:
    explicit FrmInsertionLoss(QWidget* owner);
    /// The tolerance box losing the focus as the window goes calls nothing of it any more.
    ~FrmInsertionLoss() override;

    XPCheck* ChkInsertionLoss() const { return chkInsertionLoss_; }
    XPText* TBDifMaxInsLos() const { return tbDifMaxInsLos_; }
    XPButton* CMBOKExport() const { return cmbOK_; }
    XPButton* CMBDefaultExport() const { return cmbDefault_; }
    XPButton* CMBCancel() const { return cmbCancel_; }

    /// The tolerance box read, clamped to 0 .. 100 dB, shown, stored and saved.
    void VariazioneTBDifMaxInsLos();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void ChkInsertionLossClick();
    void TBDifMaxInsLosChange();
    void CMBDefaultExportClick();
    void CMBCancelClick();
    void SettaIconaFRMInsLoss();
    void ControllaVarInsLos();
    void RipristinaInsLos();
    /// The tolerance box shows the stored tolerance.
    void MostraTolleranza();
    /// Unloads the window from code (OK, Cancel, Enter).
    void Scarica();

    XPFrame* frmTolerance_ = nullptr;
    XPText* tbDifMaxInsLos_ = nullptr;
    XPCheck* chkInsertionLoss_ = nullptr;
    XPButton* cmbOK_ = nullptr;
    XPButton* cmbDefault_ = nullptr;
    XPButton* cmbCancel_ = nullptr;

    int16_t attivoSalvato_ = 0;
    float tolleranzaSalvata_ = 0;
    bool attivata_ = false;
    bool chiusuraDaCodice_ = false;
};

/// Shows the window modally over the main window and returns when it has closed.
void MostraFrmInsertionLoss();

} // namespace sweep
