/*
 * Places the main window's controls by arithmetic in twips, from the window's outer size and the
 * current mode tab. A resize enters through FormResize, which either forces the window back to
 * maximised or runs the full layout; that places the common column and the mode tabs first, then
 * the parts of the current tab. The order matters, because later steps read back positions that
 * earlier ones have just set. The Click grid also depends on the full height and width its filler
 * leaves in two globals, and the Manual layout ends by arming a timer.
 */
#include "shell/main_layout.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "platform/flex_grid.h"
#include "shell/main_controls.h"

#include <QFrame>
#include <QHeaderView>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>

namespace shell {

using namespace twips;

namespace {

// The values are compared with CurrentTab and with the "Index" property of the FrmPosition frames,
// so they must follow the order of the tabs.
enum Tab { SweepsArchive = 0, Sweep = 1, Analyzer = 2, Manual = 3, Click = 4 };

/// From this Analyzer hold time on (ms) a resize makes the Analyzer give up its sweep.
constexpr float RestartHoldTimeMs = 5000;
constexpr int ResizeMaIntervalMs = 200;

/// What every placement starts from: the window's outer size, the heights of the two tab
/// strips (twips) and the current mode tab.
struct Measures {
    int W = 0;
    int H = 0;
    int Tm = 0;
    int Tc = 0;
    int tab = -1;
};

// Uses the tab bar's size hint, which does not depend on the geometry it has now. A null pointer
// or a widget that is not a QTabWidget counts as a strip of height 0.
int stripHeight(const QWidget* tabControl) {
    const auto* tab = qobject_cast<const QTabWidget*>(tabControl);
    return tab ? tab->tabBar()->sizeHint().height() * PerPixel : 0;
}

Measures measure(const QWidget& form) {
    Measures m;
    const QRect outer = form.frameGeometry();
    m.W = outer.width() * PerPixel;
    m.H = outer.height() * PerPixel;
    m.Tm = stripHeight(FindControl(form, "SSTabMode"));
    m.Tc = stripHeight(FindControl(form, "SSTabComuni"));
    m.tab = core::mainwin::CurrentTab();
    return m;
}

/// The rectangle of the graph, the meter panel and the Click frame: right of it the common
/// column, under it the mode tabs.
double viewWidth(const QWidget& form, const Measures& m) {
    // The common column starts at W - its width - 200, so the 250 here leaves a 50 twip gap.
    // viewHeight does the same against the mode tabs, with 600 here and 550 in
    // RiposizionaControlli.
    return m.W - Width(FindControl(form, "SSTabComuni")) - 250;
}

double viewHeight(const QWidget& form, const Measures& m) {
    return m.H - Height(FindControl(form, "SSTabMode")) - m.Tm - 600;
}

/// Row `r` of a grid in twips. A row the grid does not have yet, or one of no height, counts
/// with the grid's default row height, so that an empty grid cannot divide by zero.
int rowHeightTwips(const FlexGrid& grid, int r) {
    const int twips = r < grid.Rows() ? grid.RowHeight(r) : 0;
    return twips > 0 ? twips : grid.verticalHeader()->defaultSectionSize() * PerPixel;
}

// Needs FRMErrore already placed, since its lower edge sets the column height. With that edge at
// 9600 and the tree's top at 1000, the tree becomes 8575 high and FRMDetSelMeas 8625.
void archiveColumnHeights(QWidget& form) {
    QWidget* posCom = FindControl(form, "FrmPosCom");
    const QWidget* errore = FindControl(form, "FRMErrore");
    SetHeight(posCom, Top(errore) + Height(errore));
    QWidget* tree = FindControl(form, "TreeViewFileSweep");
    SetHeight(tree, Height(posCom) - Top(tree) - 25);
    SetHeight(FindControl(form, "FRMDetSelMeas"), Height(tree) + 50);
}

void manualColumnHeights(QWidget& form) {
    const QWidget* zf27 = FindControl(form, "FraZF27");
    QWidget* stop = FindControl(form, "CMBStopMT");
    SetTop(stop, Top(zf27) + Height(zf27) + 50);
    SetTop(FindControl(form, "CMBPauseMT"), Top(zf27) + Height(zf27) + 50);
    SetHeight(FindControl(form, "FrmPosCom"), Top(stop) + Height(stop) + 50);
}

/// The column ends 50 twips under its last control.
void columnEndsUnder(QWidget& form, const char* ultimo) {
    const QWidget* c = FindControl(form, ultimo);
    SetHeight(FindControl(form, "FrmPosCom"), Top(c) + Height(c) + 50);
}

} // namespace

// The function-local static is built at the first call, so callers can fill the hooks during
// start-up whatever the initialisation order.
LayoutHooks& layoutHooks() {
    static LayoutHooks hooks;
    return hooks;
}

void FormResize(QWidget& form) {
    const int tab = core::mainwin::CurrentTab();
    if (SweepInCorso == core::True && tab == Sweep) {
        // The mask drops the active-window flag; with it, a maximised window that has the focus
        // would compare as different and be set again.
        const Qt::WindowStates stato =
            form.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
        if (stato != Qt::WindowMaximized)
            form.setWindowState(Qt::WindowMaximized);
        return;
    }
    if (tab == Analyzer && core::g::ParComuniRec.HoldTimeAn >= RestartHoldTimeMs)
        RiavvioAnDaResize = core::True;
    RiposizionaControlli(form);
}

void RiposizionaControlli(QWidget& form) {
    const Measures m = measure(form);
    QWidget* comuni = FindControl(form, "SSTabComuni");
    QWidget* modo = FindControl(form, "SSTabMode");
    // CentraControlli centres on the widths of both tab controls and on the height of the mode
    // tabs, so it runs after this block.
    SetLeft(comuni, m.W - Width(comuni) - 200);
    SetTop(modo, m.H - Height(modo) - m.Tm - 550);
    SetHeight(comuni, m.H - m.Tc - 550);
    SetWidth(modo, m.W - Width(comuni) - 300);
    CentraControlli(form);

    QWidget* exit = FindControl(form, "CMBExit");
    QWidget* errore = FindControl(form, "FRMErrore");
    // The bottom of the common column fixes the Exit button, and the button fixes FRMErrore above
    // it. The archive heights and the battery frame below build on these two, so this stays ahead
    // of the switch.
    SetTop(exit, Top(comuni) + Height(comuni) - Height(exit) - 100);
    SetTop(errore, Top(exit) - Height(errore) - 100);

    switch (m.tab) {
    case SweepsArchive:
        archiveColumnHeights(form);
        ResizeSweep(form);
        break;
    case Sweep:
        columnEndsUnder(form, "CMBExecuteSweep");
        ResizeSweep(form);
        break;
    case Analyzer:
        columnEndsUnder(form, "FraZF27");
        ResizeAnalyzer(form);
        break;
    case Manual:
        manualColumnHeights(form);
        ResizeManual(form);
        break;
    case Click: {
        QWidget* battery = FindControl(form, "Frmbattery");
        SetTop(battery, Top(exit) - Height(battery) - 50);
        ResizeClick(form);
        break;
    }
    default:
        break;
    }
}

void CentraControlli(QWidget& form) {
    const int t = core::mainwin::CurrentTab();
    // The frames share one name and differ only by "Index". A frame without that property reads as
    // 0 and would show in the Sweeps Archive tab.
    for (QWidget* frame : form.findChildren<QWidget*>(QStringLiteral("FrmPosition")))
        frame->setVisible(frame->property("Index").toInt() == t);

    const QWidget* modo = FindControl(form, "SSTabMode");
    if (auto* frame = FindControl<QFrame>(form, "FrmPosition", t)) {
        frame->setFrameShape(QFrame::NoFrame);
        SetLeft(frame, Width(modo) / 2.0 - Width(frame) / 2.0);
        // Half the strip height moves the centre down to the page under the strip: with a tab
        // control of 3000, a frame of 1800 and a strip of 400, the top is 1500 - 900 + 200 = 800,
        // which leaves 400 above and below.
        SetTop(frame, Height(modo) / 2.0 - Height(frame) / 2.0 + stripHeight(modo) / 2.0);
    }
    const QWidget* comuni = FindControl(form, "SSTabComuni");
    if (auto* posCom = FindControl<QFrame>(form, "FrmPosCom")) {
        posCom->setFrameShape(QFrame::NoFrame);
        SetLeft(posCom, Width(comuni) / 2.0 - Width(posCom) / 2.0);
    }
    QWidget* details = FindControl(form, "MSFLClickDetails");
    SetLeft(details, Width(comuni) / 2.0 - Width(details) / 2.0);
}

void ResizeMainPict(QWidget& form) {
    const Measures m = measure(form);
    Move(FindControl(form, "MainPict"), 0, 0, viewWidth(form, m), viewHeight(form, m));
}

void ResizeAnalyzer(QWidget& form) {
    ResizeMainPict(form);
}

void ResizeSweep(QWidget& form) {
    ResizeMainPict(form);
}

void ResizeManual(QWidget& form) {
    const Measures m = measure(form);
    Move(FindControl(form, "ScalePict"), 0, 0, viewWidth(form, m), viewHeight(form, m));
    // Starting a running QTimer restarts it, so while the window is being dragged the tick waits
    // until 200 ms have passed since the last resize.
    if (auto* timer = form.findChild<QTimer*>(QStringLiteral("TimerResizeMa")))
        timer->start(ResizeMaIntervalMs);
}

void ResizeClick(QWidget& form) {
    const Measures m = measure(form);
    QWidget* frmTab = FindControl(form, "FRMTab");
    Move(frmTab, 10, 0, viewWidth(form, m), viewHeight(form, m));
    for (const char* name :
         {"MSFLGWorstLineSearch", "MSFLGLqCalculation", "MSFLGFinalTestReport"}) {
        QWidget* grid = FindControl(form, name);
        SetLeft(grid, Width(frmTab) / 2.0 - Width(grid) / 2.0);
    }

    auto* details = FindControl<FlexGrid>(form, "MSFLClickDetails");
    if (!details)
        return;
    const QWidget* comuni = FindControl(form, "SSTabComuni");
    const QWidget* battery = FindControl(form, "Frmbattery");
    const QWidget* exit = FindControl(form, "CMBExit");
    // Counted at the height the grid has before this run. The full height is used only if it ends
    // more than 100 twips above the battery frame and this count covers all rows.
    int16_t n = NumRowVisTCD(form, Height(details));
    if (Top(details) + AltezzaPienaTCD >= Top(battery) - 100 || details->Rows() > n) {
        SetHeight(details, Top(comuni) + Height(comuni) - Height(battery) - Height(exit) - 330);
        n = NumRowVisTCD(form, Height(details));
        // The grid ends on a whole row.
        SetHeight(details, rowHeightTwips(*details, 0) + rowHeightTwips(*details, 1) +
                               double(rowHeightTwips(*details, 2)) * (n - 3) + 85);
    } else {
        SetHeight(details, AltezzaPienaTCD);
    }
    // Runs last because the final height decides whether the width needs room for a scroll bar.
    DimensionaTabClickDetails(form, Height(details), LarghezzaPienaTCD);
}

void PosizionaCBXLisn(QWidget& form) {
    const QWidget* ancillary = FindControl(form, "FRMAncillary");
    QWidget* lisn = FindControl(form, "CBXLisn");
    SetTop(lisn, (Height(ancillary) - Height(lisn)) / 2.0);
}

int16_t NumRowVisTCD(QWidget& form, int32_t altezzaTwips) {
    const auto* details = FindControl<FlexGrid>(form, "MSFLClickDetails");
    if (!details)
        return 0;
    // Rows 0 and 1 are measured one by one and added back as 2; the others are taken to be as high
    // as row 2. A height smaller than the first two rows gives less than 2, possibly a negative
    // number.
    const double righe =
        double(altezzaTwips - rowHeightTwips(*details, 0) - rowHeightTwips(*details, 1)) /
            rowHeightTwips(*details, 2) +
        2;
    // The clamp keeps the value within int16_t before the conversion.
    return core::CIntOr(std::clamp(righe, -32768.0, 32767.0), 0);
}

void DimensionaTabClickDetails(QWidget& form, int32_t altezzaTwips, int32_t larghezzaTwips) {
    auto* details = FindControl<FlexGrid>(form, "MSFLClickDetails");
    if (!details)
        return;
    // Room for the vertical scroll bar when not every row fits.
    const bool scorre = details->Rows() > NumRowVisTCD(form, altezzaTwips);
    // The width is set before the left edge, which is computed from it.
    SetWidth(details, double(larghezzaTwips) + (scorre ? 350 : 85));
    SetLeft(details, Width(FindControl(form, "SSTabComuni")) / 2.0 - Width(details) / 2.0);
}

} // namespace shell
