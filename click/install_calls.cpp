/*
 * Binds the Click tab's buttons and grids to their handlers and gives the shell the two functions
 * through which it enters the Click mode. `InstallCalls` only fills the shell's table; the
 * connections are made when `CollegaControlliClick` runs, which needs the controls to exist, since
 * a missing one is skipped silently. Running it twice on the same controls would connect them
 * twice, and every handler would then run twice per event.
 */
#include "click/install_calls.h"

#include "click/click_mode.h"
#include "click/click_state.h"
#include "click/linked_selection.h"
#include "click/main_window_controls.h"
#include "click/picture_export.h"
#include "click/text_export.h"
#include "shell/mode_calls.h"

namespace click {

namespace {

// The button is also the connection's context object, so the action is dropped together with it.
void alClick(XPButton* pulsante, std::function<void()> azione) {
    if (pulsante)
        QObject::connect(pulsante, &XPButton::Click, pulsante, std::move(azione));
}

// The lambdas may keep the bare grid pointer because the grid is both sender and context: they
// cannot run after it is gone.
void collegaGriglia(FlexGrid* grid, int tabella) {
    if (!grid)
        return;
    QObject::connect(grid, &FlexGrid::MouseMove, grid,
                     [grid, tabella] { MouseMoveGriglia(*grid, tabella); });
    QObject::connect(grid, &FlexGrid::Click, grid,
                     [grid, tabella] { ClickGriglia(*grid, tabella); });
}

} // namespace

void CollegaControlliClick() {
    alClick(mw::CMBRetrieveVR41Report(), [] { RetrieveVR41Report(true); });
    alClick(mw::CMBOpenClickReport(), [] { OpenClickReport(true); });
    // The index is captured by value, as the lambdas run long after the loop variable has ended.
    for (int i = 0; i < 3; ++i)
        alClick(mw::CMBSaveClickAs(i), [i] { CMBSaveClickAsClick(i); });
    for (int i = 0; i < 4; ++i) {
        alClick(mw::CMBClipBoard(i), [i] { CMBClipBoardClick(i); });
        alClick(mw::CMBFile(i), [i] { CMBFileClick(i); });
    }
    collegaGriglia(mw::MSFLGWorstLineSearch(), TabWorstLineSearch);
    collegaGriglia(mw::MSFLGLqCalculation(), TabLqCalculation);
    collegaGriglia(mw::MSFLGFinalTestReport(), TabFinalTestReport);
}

void InstallCalls() {
    shell::ModeCalls& modes = shell::modeCalls();
    modes.Attivaclick = Attivaclick;
    modes.CollegaControlliClick = CollegaControlliClick;
}

} // namespace click
