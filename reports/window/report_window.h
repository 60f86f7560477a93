#pragma once

// What the two report windows of a stored sweep share: the grid with its limit swatches and
// progress bar, the margin box, the save buttons, "Save as Freqencies Table" and Exit, and the
// close protocol around a running build (the flags of report_state.h). Each window adds its
// detector options, its layouts and its texts. Modeless, owned by the main window; twips,
// converted at the widget edge.

#include "reports/window/report_columns.h"
#include "reports/window/report_grid.h"
#include "reports/window/report_layout.h"

#include <QDialog>
#include <array>
#include <initializer_list>
#include <vector>

class FlexGrid;
class XPButton;
class XPFrame;
class XPOption;
class XPText;

namespace reports {

class FinestraReportBase : public QDialog {
    Q_OBJECT
public:
    FlexGrid* GridReport = nullptr;
    XPFrame* FRMMargin = nullptr;
    XPText* TBMargin = nullptr;
    std::array<QWidget*, 2> LBColorLim{};
    QWidget* PBReport = nullptr;
    XPButton* CMBSaveAsText = nullptr;
    XPButton* CMBSaveAsPDF = nullptr;
    XPButton* CMBSaveAsRTF = nullptr;
    XPButton* CMBSaveAsFreqTab = nullptr;
    XPButton* CMBExit = nullptr;

    /// `TopPulsantiReport`: the top of the button row as the window loaded it.
    double TopPulsantiReport = 0;

    /// The columns the grid shows now.
    const std::vector<ColonnaReport>& Colonne() const { return colonne_; }

    /// `Unload` by the program (unload mode 1); false when the unload was refused.
    bool Scarica();
    /// The close box (unload mode 0).
    void closeEvent(QCloseEvent* event) override;

    /// The columns and rows of the window's layout built again.
    virtual void Ricostruisci() = 0;
    virtual void SalvaReportComTesto(int16_t tipo, bool conIntestazione) = 0;

    void TBMarginChange();
    void TBMarginInvio();
    void TBMarginLostFocus();
    void GridReportMouseMove();
    void CMBSaveAsFreqTabClick();
    void CMBExitClick();

protected:
    /// The button row side by side from `sinistra`, `spazio` apart (twips). The layout moves
    /// only Exit, to the button row's width less its own and a margin, and puts a wide grid's
    /// left edge at Save as text's: so the row starts at the window's margin and its spaces are
    /// what the layout's margins leave over.
    static void AffiancaPulsanti(std::initializer_list<XPButton*> fila, int sinistra, int spazio);
    /// The shared controls, placed over the window's own (the grid at `topGriglia`).
    FinestraReportBase(QWidget* owner, const char* nome, int topGriglia);
    /// The load's shared steps: `FinestraReportAperta` = `finestra`, the flags cleared, the button
    /// row's top kept, the window zero high.
    void Carica(int16_t finestra);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

    /// QueryUnload: false cancels the unload. The close box during a build only stops it.
    virtual bool QueryUnload(int modo);
    /// The margin box shows `MargineReport`, the caret kept.
    void MostraMargine();
    /// A window grown by its layout beyond the screen's right edge moves left onto it.
    void TieniSulloSchermo();
    /// The detector options side by side in their frame, each as wide as its caption, and what
    /// the frames over the grid need to show them, the frame's title and the margin box whole.
    BisognoFrame AffiancaOpzioniDet(const XPFrame* frame, const std::array<XPOption*, 6>& opzioni);
    /// After a redraw: the rebuild, then the window closes when a stop was asked meanwhile.
    void RidisegnaERicostruisci();
    /// The shared part of `FinestraReport`.
    FinestraReport Parti();

    std::vector<ColonnaReport> colonne_;
    bool attivata_ = false;
    bool margineCambiato_ = false;
    bool chiusuraDaProgramma_ = false;
    bool scaricata_ = false;

private:
    void chiudi();
};

/// The open report window, or null.
FinestraReportBase* FinestraReportAperta();

/// The menus File, Options and Tools, disabled while a report window is open.
void AbilitaMenuReport(bool on);

/// The report windows' option and label controls, made once for both.
QWidget* ControlloReport(const char* classe, QWidget* contenitore);
XPButton* PulsanteReport(QWidget* w, const char* nome, const char* testo, int left, int width);
/// The options file of the panels in use, written whole.
void SalvaOpzioniReport();

} // namespace reports
