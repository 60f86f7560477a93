// The client area of the main window: the graph, the Manual meter panel (with its bar meters)
// and the Click result frame at the top left, the mode tabs with their frames, the common-parameter
// column with its frame, the Exit button and the Click Details grid, and the two resize timers.

#include "platform/flex_grid.h"
#include "platform/picture_box.h"
#include "platform/ss_tab.h"
#include "platform/xp_button.h"
#include "platform/xp_frame.h"
#include "shell/click_grid_stack.h"
#include "shell/main_controls.h"
#include "shell/main_form.h"
#include "shell/main_layout.h"
#include "shell/manual_meter_controls.h"

#include <QEvent>
#include <QFrame>
#include <QTabWidget>
#include <QTimer>

namespace shell {

namespace {

constexpr int FrmPositionCount = 5;

// Design sizes (twips) that let the window fit a 1024 x 768 screen. A maximised window's outer
// width W of 15360 gives the mode tabs W - column - 300 = 11100, which holds a tab frame of
// 11040; the column's frame holds its settings in two columns side by side. The column frame's
// design height, which the window's smallest size counts, is what the Sweeps Archive needs for
// its tree and six detectors; only the Manual's battery, ZF27 frame and mast-table buttons shown
// at once need more, and a window maximised on that screen holds them too.
constexpr int FrameWidth = 11040;
constexpr int ColumnWidth = 3960;
constexpr int ColumnFrameWidth = 3900;
constexpr int ColumnFrameHeight = 8925;
constexpr int ExitWidth = 2220;
constexpr int ExitHeight = 450;

/// Hands the size changes of `MainPict` to the graph.
class MainPictResizeWatcher final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && layoutHooks().MainPictResize)
            layoutHooks().MainPictResize();
        return QObject::eventFilter(watched, event);
    }
};

/// A click grid, said as `what`, hidden until its filler shows it: its title line is the fixed
/// line 0. The fillers size it to its columns (and the evaluation grids to their lines), so only
/// the Click Details grid may need to scroll, and only down.
FlexGrid* grid(QWidget* container, const char* name, const char* what, bool scorreInBasso) {
    auto* table = NameControl(new FlexGrid(container), name);
    table->setAccessibleName(QString::fromLatin1(what));
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (!scorreInBasso)
        table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->hide();
    return table;
}

QFrame* borderlessFrame(QWidget* container, const char* name, int index = -1) {
    auto* frame = NameControl(new QFrame(container), name, index);
    frame->setFrameShape(QFrame::NoFrame);
    return frame;
}

void createPictures(QWidget* area) {
    auto* mainPict = NameControl(new platform::PictureBox(area), "MainPict");
    mainPict->setAccessibleName(QStringLiteral("Spectrum graph"));
    twips::Move(mainPict, 0, 0, 15000, 6000);
    // The graph takes the keys that step its markers.
    mainPict->setFocusPolicy(Qt::StrongFocus);
    mainPict->installEventFilter(new MainPictResizeWatcher(mainPict));
    // The sub-range shading's brush and its clean copy of the graph, never shown.
    for (int i = 0; i < 2; ++i) {
        auto* banda = NameControl(new platform::PictureBox(area), "PictBandeSR", i);
        banda->SetAutoRedraw(true);
        banda->hide();
    }

    // The Manual meter panel, whose unit is the pixel (shell/manual_meter_controls.h).
    auto* scalePict = NameControl(new platform::PictureBox(area), "ScalePict");
    scalePict->setAccessibleName(QStringLiteral("Level meters"));
    twips::Move(scalePict, 0, 0, 15000, 6000);
    scalePict->hide();

    auto* frmTab = NameControl(new XPFrame(area), "FRMTab");
    twips::Move(frmTab, 0, 0, 15000, 6000);
    frmTab->hide();
    const char* const grids[][2] = {{"MSFLGWorstLineSearch", "Worst Line Search"},
                                    {"MSFLGLqCalculation", "Lq Calculation"},
                                    {"MSFLGFinalTestReport", "Final Test Report"}};
    QWidget* stack = CreateClickGridStack(frmTab);
    for (int i = 0; i < 3; ++i)
        twips::Move(grid(stack, grids[i][0], grids[i][1], false), 3000, 1950 * i, 9000, 1800);
}

void createModeFrames(QTabWidget* ssTabMode) {
    NameControl(ssTabMode, "SSTabMode");
    twips::Move(ssTabMode, 0, 6100, 15000, 3600);
    // Children of the tab control itself, in its coordinates: each shows only with its tab.
    for (int i = 0; i < FrmPositionCount; ++i) {
        QFrame* frame = borderlessFrame(ssTabMode, "FrmPosition", i);
        twips::Move(frame, 30, 450, FrameWidth, 3000);
        frame->setVisible(i == 0);
    }
}

void createCommonColumn(QWidget* area) {
    auto* ssTabComuni = NameControl(new SSTab(area), "SSTabComuni");
    ssTabComuni->addTab(new QWidget(ssTabComuni), QString());
    // Its one tab has no caption and the frames start at its top, where the original's opaque
    // frames covered it: shown, it would lie under the first frame's title.
    ssTabComuni->setTabBarAutoHide(true);
    twips::Move(ssTabComuni, 15300, 0, ColumnWidth, 10500);

    twips::Move(borderlessFrame(ssTabComuni, "FrmPosCom"), (ColumnWidth - ColumnFrameWidth) / 2, 50,
                ColumnFrameWidth, ColumnFrameHeight);
    auto* exit = NameControl(new XPButton(QStringLiteral("Exit"), ssTabComuni), "CMBExit");
    twips::Move(exit, (ColumnWidth - ExitWidth) / 2, 9800, ExitWidth, ExitHeight);
    twips::Move(grid(ssTabComuni, "MSFLClickDetails", "Click Details", true), 180, 150,
                ColumnWidth - 360, 3000);
}

void createTimers(MainForm& form) {
    // The Manual bar layout once the meter panel keeps its size; the stored sweep's redraw
    // once the graph keeps its size. Their ticks belong to the Manual mode and the graph.
    auto* resizeMa = NameControl(new QTimer(&form), "TimerResizeMa");
    resizeMa->setInterval(200);
    QObject::connect(resizeMa, &QTimer::timeout, resizeMa, [resizeMa] {
        if (layoutHooks().TimerResizeMaTimer)
            layoutHooks().TimerResizeMaTimer();
        else
            resizeMa->stop();
    });
    auto* resizeMainPict = NameControl(new QTimer(&form), "TimerResizeMainPict");
    resizeMainPict->setInterval(100);
    QObject::connect(resizeMainPict, &QTimer::timeout, resizeMainPict, [resizeMainPict] {
        if (layoutHooks().TimerResizeMainPictTimer)
            layoutHooks().TimerResizeMainPictTimer();
        else
            resizeMainPict->stop();
    });
}

} // namespace

void CreateMainArea(MainForm& form) {
    QWidget* area = form.centralWidget();
    createPictures(area);
    CreateManualMeterControls(form);
    createModeFrames(form.SSTabMode());
    createCommonColumn(area);
    createTimers(form);
}

} // namespace shell
