#pragma once

// `FrmMSGBOXIEC` ("IEC 62493 Annex E"): the figure F of the stored measure shown, with the
// formula it sums and its verdict, Pass up to 0.85 and Fail above.

#include <QDialog>
#include <QImage>

class QLabel;
class XPButton;

namespace sweep {

/// The verdict texts and the label colours (OLE) of a figure.
struct VerdettoIEC {
    QString Limite;
    QString Esito;
    int32_t ColorBegin = 0;
    int32_t ColorEnd = 0;
    int32_t ColoreEtichetta = 0;
};
/// "F <= 0.85" and "Pass" in green up to 0.85 (compared as Singles), else "F > 0.85" and
/// "Fail" in red.
VerdettoIEC DetVerdettoIEC(float f);

/// The formula: the sum from 20 kHz to 10 MHz of J_Cap(f_n) / J_Lim(f_n), 113 x 52 pixels.
QImage ImmagineFormulaIEC();

class FrmMSGBOXIEC : public QDialog {
    Q_OBJECT
public:
    explicit FrmMSGBOXIEC(QWidget* owner);

    QLabel* LbValIEC() const { return lbValIEC_; }
    QWidget* LbLimIEC() const { return lbLimIEC_; }
    QWidget* LbIECPF() const { return lbIECPF_; }
    XPButton* CMBOK() const { return ok_; }

protected:
    void done(int result) override;

private:
    QLabel* lbF_ = nullptr;
    QLabel* pictIEC_ = nullptr;
    QLabel* lbValIEC_ = nullptr;
    QWidget* lbLimIEC_ = nullptr;
    QWidget* lbIECPF_ = nullptr;
    XPButton* ok_ = nullptr;
};

/// Tools > Test IEC 62493: the first node of the archive tree selected and clicked, so that its
/// settings with F are loaded, then the box shown modally.
void MNUIECClick();

} // namespace sweep
