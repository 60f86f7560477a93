#pragma once

// `FrmTableMast`, the positioner window of a radiated test, shown modeless beside the main
// window while mast and turntable are driven. Three uses, chosen when it loads: display only
// (the picture and the two position labels), operator-driven measuring (typed targets, jogs and
// Next Frequency) and typed positioning in the Analyzer and Manual modes (typed targets and
// jogs; each accepted target queues a positioning request). It talks to the runs only through
// run_window_state.h and the request word; the operator cannot close it, only minimise it.

#include <QPointer>
#include <QWidget>
#include <cstdint>

class QLabel;
class QTimer;
class XPButton;
class XPFrame;
class XPText;

namespace platform {
class PictureBox;
}

namespace masttable {

class FrmTableMast : public QWidget {
    Q_OBJECT

public:
    /// The window's Load: its place beside `principale`, caption, flags and use.
    explicit FrmTableMast(QWidget* principale);
    ~FrmTableMast() override;

    /// The program's unload: the request word for a waiting run, the flags; the window goes.
    void Scarica();

    void ControllaMinMaxMast();
    void ControllaMinMaxTable();

    platform::PictureBox* PictTableMast = nullptr;
    QLabel* PictureTab = nullptr;
    QLabel* PictureMastL = nullptr;
    QLabel* PictureMastR = nullptr;
    QWidget* PBMastTable = nullptr;
    QWidget* LBMast = nullptr;
    QWidget* LBTable = nullptr;
    XPFrame* FraMast = nullptr;
    XPText* TBMast = nullptr;
    QWidget* LBUMMast = nullptr;
    XPButton* CMBMastPiu = nullptr;
    XPButton* CMBMastMeno = nullptr;
    XPFrame* FraTable = nullptr;
    XPText* TBTable = nullptr;
    QWidget* LBUMTable = nullptr;
    XPButton* CMBTablePiu = nullptr;
    XPButton* CMBTableMeno = nullptr;
    XPButton* CMBNextFreq = nullptr;
    QTimer* TimerMT = nullptr;
    /// The jog `TimerMT` will take: "0".."3", "" none.
    QString TagTimerMT;

    /// True when the last typed angle was taken on the stop side of a window through 0 degrees.
    bool LatoFineTableMT = false;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreaControlli();
    void Disponi();
    void Collega();
    void Jog(const char* tag, bool fermo);
    void TimerMTTimer();
    void CMBNextFreqClick();

    bool scaricata_ = false;
};

/// Twips of the window's heights in its three uses.
inline constexpr int AltezzaSoloVista = 5450;
inline constexpr int AltezzaDigitata = 6095;
inline constexpr int AltezzaConProssima = 6695;
/// Twips of its client width.
inline constexpr int LarghezzaFrmTableMast = 4300;

/// The loaded window, or null.
FrmTableMast* FinestraTableMast();
/// Loads the window when needed and shows it modeless beside the main window.
FrmTableMast& MostraFrmTableMast();
/// Unloads the window when it is loaded.
void ControllaChiusuraFrmTableMast();
/// Enables or disables the two target frames of a loaded window.
void ImpControlliFrmTableMast(int16_t abilita);
/// The typed targets show (operator-driven measuring or typed positioning).
bool TargetDigitatiVisibili();

} // namespace masttable
