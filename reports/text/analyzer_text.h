#pragma once

// The Analyzer trace as text: the head block, the two title rows and one line of frequency and
// level per point, in fixed-width columns with the export separator.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <vector>

namespace reports {

/// What the trace's text is made of.
struct TracciaTXT {
    QString titoloFile; ///< the file's name without folder and extension
    QDateTime momento;  ///< today's date and time of the head line
    QString relSW;      ///< "Rel. SW " + version, or empty before the first pass
    QString relFW;      ///< "Rel. FW " + firmware, or empty
    QString detector;   ///< "Peak", "Avg" or "Rms"
    QString unita;      ///< the unit combo's text
    QString separatore;
    double startMHz = 0;
    double stopMHz = 0;
    double stepMHz = 0;
    float offsetCampioni = 0; ///< hundredths of dB to dBm
    bool noThreshold = false; ///< "/NOLIMTRAT"
};

/// The lines (Windows-1252, each ended by CR LF) of `traccia` (hundredths of dB, -32000 no
/// data): the head block before the first point, then each point up to the first empty one or
/// the first at or beyond the stop frequency, whichever comes first.
QByteArray TestoTracciaAnalyzer(const TracciaTXT& t, const std::vector<int16_t>& traccia);

} // namespace reports
