#pragma once

// `FrmRepInsLoss`: the points at which the L1 and L2 reference levels differ by more than the
// tolerance, for one detector, with their text, PDF and RTF saves. OK goes on with the run;
// Cancel, confirmed, has the measure deleted (`CancellaMisuraInsLoss` = 1).

#include <QDialog>
#include <array>
#include <cstdint>

class FlexGrid;
class QLabel;
class XPButton;
class XPFrame;
class XPOption;

namespace sweep {

/// The kinds of a save.
inline constexpr int16_t SalvaTesto = 0;
inline constexpr int16_t SalvaPDF = 1;
inline constexpr int16_t SalvaRTF = 2;

class FrmRepInsLoss : public QDialog {
    Q_OBJECT
public:
    explicit FrmRepInsLoss(QWidget* owner);

    FlexGrid* GridInsLoss() const { return grid_; }
    XPOption* OPTDetector(int i) const { return opzioni_[size_t(i)]; }
    XPButton* CMBOK() const { return ok_; }
    XPButton* CMBSaveAsText() const { return salvaTesto_; }
    XPButton* CMBSaveAsPDF() const { return salvaPDF_; }
    XPButton* CMBSaveAsRTF() const { return salvaRTF_; }
    XPButton* CMBCancel() const { return cancel_; }
    /// OK, a confirmed Cancel or the close box ended the window (a save only hides it).
    bool Finita() const { return finita_; }

    void SalvaFileInsLosTXT(int16_t tipo, bool header);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void AbDisabOPTDetRepInsLoss();
    void InizTabInsLoss();
    void CompilaTabInsLoss();
    void DimensionaGridInsLoss(bool conRighe);
    /// The detector options in two rows of three, each column as wide as the widest caption;
    /// gives the width the frames need (twips).
    int32_t AffiancaOpzioni();
    void OPTDetectorClick(int16_t indice);
    void CMBCancelClick();
    void Chiudi(int16_t cancella);
    /// The text file's lines after the header, as the grid shows them.
    QByteArray TestoReport() const;

    FlexGrid* grid_ = nullptr;
    XPFrame* frmDetectors_ = nullptr;
    XPFrame* frmTolerance_ = nullptr;
    QLabel* lbTolerance_ = nullptr;
    std::array<XPOption*, 6> opzioni_{};
    XPButton* ok_ = nullptr;
    XPButton* salvaTesto_ = nullptr;
    XPButton* salvaPDF_ = nullptr;
    XPButton* salvaRTF_ = nullptr;
    XPButton* cancel_ = nullptr;
    QString unita_;
    bool attivata_ = false;
    bool finita_ = false;
    bool chiusuraDaCodice_ = false;
};

/// The measure title of the report: the trimmed measure name without its extension.
QString TitoloMisuraInsLoss();

/// Shows the report modally over the main window until OK, a confirmed Cancel or its close box.
void MostraFrmRepInsLoss();

} // namespace sweep
