#pragma once

// The Click tab's picture exports: one evaluation grid, or all visible grids composed under the
// report's name, to the clipboard or to a BMP (or JPEG) file in Click/. The linked selection's
// highlight is lifted for every capture and put back afterwards.

#include <QImage>
#include <QString>
#include <cstdint>

class FlexGrid;

namespace click {

class FrmBMPClick;

/// The first line (from 0) whose first cell has that back colour, or -1.
int TrovaIDRigaInBaseAlColore(FlexGrid& grid, int32_t colore);

/// The grid's own picture with no line highlighted; the highlight is back afterwards.
QImage ImmagineTabellaSenzaEvidenza(FlexGrid& grid);

/// The grid's picture on the clipboard, as a bitmap.
void ImpostaIMGTamInClipBoard(FlexGrid& grid);

/// Shows the composition window with the visible grids' pictures stacked under the report's
/// name, 100 twips apart, as wide as the widest grid and 100 twips.
FrmBMPClick* PreparaImmagineClickGlobale();

/// The composition window's picture on the clipboard, and returned; the window is closed
/// again and the grids' highlights are back.
QImage TutteIMGTamInClipBoard();

/// Ask for a .BMP (or .JPG) file in Click/ and write the grid's picture, or the composition.
void SaveClickFileBMP(FlexGrid& grid);
void SaveTutiClickFileBMP();

/// The picture filter of the save dialogs, the report outputs' (BMP and JPEG).
QString FiltroImmagineClick();

/// The buttons of the clipboard and file frames: 0 to 2 one grid each, 3 all of them.
void CMBClipBoardClick(int indice);
void CMBFileClick(int indice);

} // namespace click
