#pragma once

// The table editor window `FrmTableLimFacFT`: one grid over the working list
// `core::g::FreqTabMTRec` with an edit box over the current cell, for the four kinds of
// `core::g::TipoTabellaEditor` (0 limit, 1 factor, 2 frequency table, 3 mast-table list). The
// window builds its controls and connects their events; what they do lives in the files beside
// this one, as functions of the window. Sizes and positions are twips, converted at the widget
// edge.

#include <QDialog>
#include <QString>

class FlexGrid;
class QTimer;
class XPButton;
class XPCheck;
class XPCombo;
class XPText;

namespace tables {

class FrmTableLimFacFT : public QDialog {
public:
    /// Sets itself up for the current kind (the window's load) and is not yet shown.
    explicit FrmTableLimFacFT(QWidget* owner = nullptr);
    /// Takes the window's event filters away first: the controls' last events, sent while the
    /// QWidget part takes them down, would reach a window whose own part is gone.
    ~FrmTableLimFacFT() override;

    // Window fields.
    bool RichiestaUscita = false;
    bool PrimaAttivazioneFatta = false;
    bool StopImport = false;
    bool SaltaLostFocusTB = false;
    /// The name the save dialog proposes: the one last loaded here, empty for the default.
    QString NomeProposto;

    FlexGrid* TabFreqTable = nullptr;
    XPText* TBCella = nullptr;
    XPCombo* CBXUMTableLim = nullptr;
    XPCheck* CHKBoxLimLin = nullptr;
    XPButton* CMBSaveFTAs = nullptr;
    XPButton* CMBLoadFT = nullptr;
    XPButton* CMBLoadFromTXTFT = nullptr;
    XPButton* CMBSaveFTAsText = nullptr;
    XPButton* CMBSaveFTAsPDF = nullptr;
    XPButton* CMBSaveFTAsRTF = nullptr;
    XPButton* CMBRemoveRowTab = nullptr;
    XPButton* CMBUndo = nullptr;
    XPButton* CMBExitFT = nullptr;
    XPButton* CMBStop = nullptr;
    /// The `Dravin` bar of an import: "Min", "Max" and "Value" properties.
    QWidget* PBFreqTable = nullptr;
    QTimer* TimerAutoOpenFT = nullptr;
    QTimer* TimerInsFreqGraf = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QList<QObject*> filtri_;
};

/// The open editor, or null.
FrmTableLimFacFT* EditorAperto();

} // namespace tables
