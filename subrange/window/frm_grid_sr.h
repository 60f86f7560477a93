#pragma once

// The Sub Range window `FrmGridSR`: the band grid with its in-place cells, the detector boxes,
// the hold time and tune steps of the final measurement, and the buttons that load and save
// tables, build the frequency table and start the final measurement. Modeless, owned by the
// main window; its closing gives the main window back what the opening took.

#include "subrange/grid/grid_model.h"

#include <QDialog>
#include <array>
#include <vector>

class QLabel;
class QTimer;
class XPButton;
class XPCheck;
class XPFrame;
class XPText;

namespace subrange {

class FrmGridSR : public QDialog {
    Q_OBJECT

public:
    explicit FrmGridSR(QWidget* owner);
    ~FrmGridSR() override;

    /// The grid as values; the window shows it after every operation (`Mostra`).
    GrigliaSR griglia;
    /// The snapshot of the last Edit Frequencies Table: the bands, the first limit's name and
    /// switch (-1: no table built yet).
    sweep::SubRangeTabRec CopiaSubRange{};
    QString CopiaNomeLimite;
    int16_t CopiaStatoLimite = -1;
    bool AttivazioneFatta = false;
    bool TastieraAperta = false;

    // Controls.
    XPFrame* FraGridSR = nullptr;
    QLabel* LBFStart = nullptr;
    QLabel* LBFStop = nullptr;
    QLabel* LBNPicchi = nullptr;
    QLabel* LBMargin = nullptr;
    /// `TBFStart`, `TBFStop`, `TBNPicchi`, `TBMargin`: element i is the cell of row i.
    std::array<std::vector<XPText*>, NumColonneSR> celle;
    XPButton* CMBRemoveRowSR = nullptr;
    XPButton* CMBSaveSRAs = nullptr;
    XPButton* CMBLoadSR = nullptr;
    XPButton* CMBEditFreqTab = nullptr;
    XPButton* CMBExecuteSR = nullptr;
    XPButton* CMBExitSR = nullptr;
    XPFrame* FraDetectorSR = nullptr;
    std::array<XPCheck*, 6> CHKDetectorSR{};
    XPFrame* FraLimitSR = nullptr;
    QWidget* LBLimSR = nullptr;
    XPFrame* FraHighestPeaksSR = nullptr;
    QWidget* LBHighestPeaksSR = nullptr;
    XPFrame* FraHoldTimeSR = nullptr;
    XPText* TBHoldTimeSR = nullptr;
    XPFrame* FraNumStepFTSR = nullptr;
    XPText* TBNumStepFTSR = nullptr;
    QTimer* TimerInsFreqGraf = nullptr;

    /// The model shown: cells created or destroyed to its rows, texts, colours, the Margin
    /// column's state, the Remove caption, the table buttons, the grid frame's height, and the
    /// focus it asks for.
    void Mostra();
    /// `LoadSubRange`: the table named `nome` (Table/<nome>.FSR) loaded into the window.
    void LoadSubRange(const QString& nome);
    /// `AggiornaFrmGridSR`'s refresh of the Margin column and the limit frame.
    void AggiornaLimite();
    /// Confirms cell (riga, colonna) with the text it holds, as the Enter key does.
    void ConfermaCellaGriglia(int riga, int colonna);
    /// The frequency picked on the graph into the focused F.Start or F.Stop cell.
    void TimerInsFreqGrafTimer();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Layout (frm_grid_sr_layout.cpp).
    void creaControlli();
    void CreaGridSRVuota();
    XPText* creaCella(int colonna, int riga);
    void allineaRighe();

    // Handlers (frm_grid_sr.cpp).
    void FormActivate();
    void CMBLoadSRClick();
    void CMBSaveSRAsClick();
    void CMBRemoveRowSRClick();
    void CMBEditFreqTabClick();
    void CMBExitSRClick();
    void CHKDetectorSRClick(int indice);
    void TBNumStepFTSRApplica(bool tastiera);
    void TBHoldTimeSRApplica(bool tastiera);
    /// Hides the four buttons and steps off the screen around a file dialog; the answer.
    QString chiediNome(const QString& titolo, bool load);

    // Cells (frm_grid_sr_cells.cpp).
    void collegaCella(XPText* cella, int colonna);
    void CellaGotFocus(XPText* cella);
    void CellaLostFocus(XPText* cella);
    void CellaDblClick(XPText* cella);
    bool CellaKeyDown(XPText* cella, int tasto);
    /// Row and column of a cell of the grid; false for another control.
    bool posizione(const XPText* cella, int& riga, int& colonna) const;
    void leggiCelle();

    /// The reason of the last focus loss of a cell: a switch to another window is no leaving
    /// of the cell and confirms nothing.
    Qt::FocusReason uscitaCella_ = Qt::OtherFocusReason;
};

/// The open window, or null.
FrmGridSR* FinestraGridSR();

} // namespace subrange
