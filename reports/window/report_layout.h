#pragma once

// The report windows fitted to their grid each time it is filled: the grid's height from its
// rows (at most what the screen leaves), its width from its columns, the progress bar and the
// button row under it, the window around both and the frames over the grid's width. Twips,
// worked out from the sizes the window has now; the window applies them.

#include <vector>

namespace reports {

struct MisureReport {
    int righe = 1; ///< the grid's rows, the heading included
    double altezzaRiga0 = 500;
    double altezzaRiga1 = 315;
    std::vector<int> larghezzeColonne;
    double gridTop = 0;
    /// The (first) detector frame's top and height.
    double frameTop = 0;
    double frameHeight = 0;
    double pbHeight = 0;
    double pulsanteHeight = 0;
    /// The button row's widths summed and its gap each side (200 one-detector, 300 two-limit).
    double sommaPulsanti = 0;
    double gap = 200;
    /// The top of the button row as the window loaded it.
    double topPulsanti = 0;
    double schermoHeight = 0;
    double exitWidth = 0;
    double saveLeft = 0;
};

struct DimensioniReport {
    double gridHeight = 0;
    double gridWidth = 0;
    double gridLeft = 0;
    /// Unchanged for an empty grid (negative).
    double pbTop = -1;
    double pulsantiTop = 0;
    double windowHeight = 0;
    double windowWidth = 0;
    double exitLeft = 0;
};

DimensioniReport DimensionaReport(const MisureReport& m);

/// What the frames over the grid hold, twips: the detector options side by side, and the margin
/// box with the frame's caption.
struct BisognoFrame {
    double detectors = 0;
    double margine = 0;
};

/// The one-detector window's frames: the progress bar as wide as the window less 300, the
/// detector and margin frames side by side over the grid, each at least as wide as what it
/// holds; a window too narrow for them grows to hold them.
struct FrameReport {
    double pbWidth = 0;
    double detLeft = 0;
    double detWidth = 0;
    double marginLeft = 0;
    double marginWidth = 0;
    double windowWidth = 0;
};
FrameReport FrameFrmReport(const DimensioniReport& l, const BisognoFrame& bisogno);

/// The two-limit window's frames, by the limit lines enabled: one detector frame and the margin
/// frame over the grid's halves, or both detector frames and a margin frame of 1100; each at
/// least as wide as what it holds, in a window grown to hold them.
struct FrameReportDSD {
    double det1Left = 0;
    double det2Left = 0;
    double detWidth = 0;
    double marginLeft = 0;
    double marginWidth = 0;
    double windowWidth = 0;
};
FrameReportDSD FrameFrmReportDSD(const DimensioniReport& l, bool limite1, bool limite2,
                                 const BisognoFrame& bisogno);

} // namespace reports
