#pragma once

// `StampaParaComAnMa`: the legend of the receiver settings printed under a saved picture of the
// Analyzer graph or the Manual view: the front-end options, IF bandwidth and attenuation, the
// limit lines, the ancillary device (in the Manual view also frequency and hold times), the
// factors, the trace legend, the positioner block of a mast-table set-up and the test comment.

#include <QString>
#include <array>

namespace core {
struct ParComuniRec;
}
namespace platform {
class PictureBox;
}

namespace reports {

/// Prints the legend at (x, y) on `pict`, already made taller by the caller, for the view of
/// the current tab (Manual or Analyzer). y ends one line below the factors column's last line
/// (y itself when that column printed nothing).
void StampaParaComAnMa(platform::PictureBox& pict, float x, float& y);

/// The Manual view's lines under the ancillary: its frequency, hold time and max hold as the
/// operator typed them ("Frequency 0.00001 MHz", "Hold Time 100 ms", "Max Hold 2000 ms").
std::array<QString, 3> RigheManualLegenda(const core::ParComuniRec& par);

} // namespace reports
