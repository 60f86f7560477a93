#pragma once

// The layout of the insertion-loss report in twips, as a function of the grid's rows and the
// controls' sizes: the grid grows with its rows up to the screen, the buttons sit under it (or
// under the room of ten rows), and the window is as wide as the grid or the row of buttons.

#include <cstdint>

namespace sweep {

struct MisureRepInsLoss {
    int32_t AltezzaIntestazione = 500; ///< H0, the heading row
    int32_t AltezzaRiga = 315;         ///< H1, a data row
    /// The grid's row count, heading included.
    int32_t Righe = 1;
    int32_t GridTop = 0;
    int32_t GridWidth = 0;
    /// The sum of the column widths.
    int32_t LarghezzaColonne = 0;
    /// The sum of the five buttons' widths.
    int32_t LarghezzaBottoni = 0;
    int32_t OKWidth = 0;
    int32_t OKHeight = 0;
    int32_t SaveAsTextLeft = 0;
    int32_t AltezzaSchermo = 0;
    /// What the detector and tolerance frames hold: the options and the tolerance text whole.
    int32_t LarghezzaMinimaFrame = 0;
};

struct LayoutRepInsLoss {
    int32_t GridLeft = 0;
    int32_t GridWidth = 0;
    int32_t GridHeight = 0;
    /// The five buttons' top.
    int32_t BottoniTop = 0;
    int32_t OKLeft = 0;
    int32_t SaveAsTextLeft = 0;
    int32_t SaveAsPDFLeft = 0;
    int32_t SaveAsRTFLeft = 0;
    int32_t CancelLeft = 0;
    int32_t FrameWidth = 0;
    int32_t DetectorsLeft = 0;
    int32_t ToleranceLeft = 0;
    int32_t FormWidth = 0;
    int32_t FormHeight = 0;
    /// The room of a vertical scroll bar: 250 when not every row is in view, else 0.
    int32_t ScrollBar = 0;
};

/// `DimensionaGridInsLoss`: `conRighe` tells that the table has at least one data row; the
/// button widths of Save as text and Save as PDF place the next buttons. The frames over the
/// grid's halves are at least as wide as what they hold, in a window grown to hold them.
LayoutRepInsLoss DimensionaGridInsLoss(const MisureRepInsLoss& m, bool conRighe,
                                       int32_t saveTextWidth, int32_t savePDFWidth);

} // namespace sweep
