/*
 * Stacks the evaluation grids that are not hidden and derives the state of the buttons, export
 * frames and grid frame from the same test. `PosizionaTabelle` has to run after the grids are
 * filled, because every top depends on the height of the grid above it. Frames are only ever
 * hidden here, so showing them again is up to the caller's side.
 */
#include "click/grid_layout.h"

#include "click/click_state.h"
#include "click/main_window_controls.h"
#include "shell/main_controls.h"

#include <array>

namespace click {

namespace {

constexpr int DistanzaTabelle = 100;

std::array<FlexGrid*, NumTabelle> tabelle() {
    return {mw::MSFLGWorstLineSearch(), mw::MSFLGLqCalculation(), mw::MSFLGFinalTestReport()};
}

void mostra(QWidget* controllo, bool visibile) {
    if (controllo)
        controllo->setVisible(visibile);
}

} // namespace

void SistemaCMBCBST(XPButton& pulsante, bool visibile, FlexGrid& grid) {
    pulsante.setVisible(visibile);
    grid.SetRow(0);
    grid.SetCol(0);
    pulsante.setText(grid.Text());
}

void PosizionaTabelle() {
    using shell::twips::Height;
    using shell::twips::SetTop;
    using shell::twips::Top;
    const std::array<FlexGrid*, NumTabelle> grids = tabelle();
    // A missing grid counts as not visible. `isHidden` asks for the grid's own flag, so a grid
    // still counts while its tab or window is not on screen.
    std::array<bool, NumTabelle> visibili{};
    for (int k = 0; k < NumTabelle; ++k)
        visibili[size_t(k)] = grids[size_t(k)] && !grids[size_t(k)]->isHidden();

    // Each visible grid under the one before it; the first at the recorded top.
    const FlexGrid* sopra = nullptr;
    for (int k = 0; k < NumTabelle; ++k) {
        if (!visibili[size_t(k)])
            continue;
        // A hidden grid leaves no gap: with the first grid 2000 twips high and the second hidden,
        // the third goes to `TopTabelle` + 2100.
        SetTop(grids[size_t(k)], sopra ? Top(sopra) + Height(sopra) + DistanzaTabelle : TopTabelle);
        sopra = grids[size_t(k)];
    }

    // Hidden grids pass through here too, so their buttons are hidden and their current cell also
    // ends at 0, 0.
    for (const auto& pulsanti : {&mw::CMBClipBoard, &mw::CMBFile})
        for (int k = 0; k < NumTabelle; ++k)
            if (XPButton* b = (*pulsanti)(k); b && grids[size_t(k)])
                SistemaCMBCBST(*b, visibili[size_t(k)], *grids[size_t(k)]);

    const bool qualcuna = sopra != nullptr;
    mostra(mw::CMBClipBoard(3), qualcuna);
    mostra(mw::CMBFile(3), qualcuna);
    if (!qualcuna) {
        NascondiEsportazioni();
        mostra(mw::FRMTab(), false);
    }
}

void NascondiEsportazioni() {
    for (int f = 1; f <= 3; ++f)
        mostra(mw::FraClick(f), false);
}

} // namespace click
