#pragma once

// What the Analyzer grid draws and prints, computed from values: the level lines with their
// pens, the vertical lines, which levels get a number, and the label texts.

#include <QString>
#include <cstdint>
#include <vector>

namespace graph {

struct GridPen {
    int32_t colour = 0;
    /// DrawStyle: solid or dot.
    int style = 0;
    bool operator==(const GridPen&) const = default;
};

/// The grid colours of the active set and the grid type (0 solid, other dotted).
struct GridColours {
    int32_t main = 0;
    int32_t sub = 0;
    int32_t dotted = 0;
    /// `TipoGriglia`.
    int16_t type = 0;
    /// Pen of the 20 dB (2 dB at 10 dB dynamics) lines and of the frame.
    GridPen mainPen() const;
    /// Pen of the other lines and of the vertical lines.
    GridPen subPen() const;
};

struct LevelLine {
    float y = 0;
    GridPen pen;
};

/// The horizontal lines from the grid bottom upwards (1/100 dB): every 5 dB up to 5 dB below
/// the top, or every 0.5 dB up to the top at 10 dB dynamics. A line between the steps keeps the
/// pen of the line before it (black solid before the first).
std::vector<LevelLine> LevelLines(float top, int16_t dynamicsDb, const GridColours& c);

/// The frequencies of the vertical lines, start to stop by a tenth of the span.
std::vector<double> VerticalLineFrequencies(double startMHz, double stopMHz, float spanMHz);

/// The levels (1/100 dB) that get a number: the bottom line, every 20 dB line and the top.
std::vector<float> NumberedLevels(float top, int16_t dynamicsDb);

/// Height of the band above the grid where the unit and division texts stand, 1/100 dB.
float HeaderBandHeight(int16_t dynamicsDb);

/// The text without trailing zeros, and without its point when only the point is left
/// ("80.0" -> "80", "1.500" -> "1.5"). A text without a point stays as it is.
QString RemoveRightZero(const QString& testo);
/// A level number, right-aligned in five characters ("   80", " -120").
QString LevelText(float livello);
/// "10 MHz/Div" from 10 MHz up, "100 kHz/Div" below.
QString DivisionText(float spanMHz);
/// "12.500000 MHz".
QString FrequencyText(double freqMHz);
/// "F Center:12.500000 MHz".
QString CentreText(double freqMHz);

} // namespace graph
