#pragma once

// `StampaDeviceMT`: the positioner block under a picture of a mast-table set-up: the model with
// its GPIB address, the travel of table and mast, and in the Sweeps Archive tab the settings of
// the prescan and of the measuring step.

#include <QString>
#include <cstdint>

namespace core {
struct ParComuniRec;
}
namespace platform {
class PictureBox;
}

namespace reports {

/// Prints the block from two lines below y at x, from the positioner fields of `ParComuniRec`;
/// the two steps' settings only when `tab` is the Sweeps Archive. y becomes the picture's
/// CurrentY after the last print.
void StampaDeviceMT(float x, float& y, platform::PictureBox& pict, int16_t tab);

/// The prescan's hold time and the measuring step's margin lines as the operator typed them
/// ("Hold Time (ms): 100", "Margin [dB]: 0.5").
QString TestoHoldTimeMT(const core::ParComuniRec& p);
QString TestoMargineMT(const core::ParComuniRec& p);

} // namespace reports
