#pragma once

// The trace-information panel of the waterfall window and the parameter block printed under an
// exported picture.

#include <cstdint>

namespace platform {
class PictureBox;
}

namespace waterfall {

class FrmWaterfall;

/// `VisualizzaDatiTracciaWF`: the panel for trace slot `slot`; a slot outside the loaded
/// traces leaves it as it is.
void VisualizzaDatiTracciaWF(FrmWaterfall& w, int32_t slot);

/// `StampaParaWFSuImage`: the marked trace's block and the factor list (with `blocco` and the
/// marker on), then the test comment; x and y end where the printing ended.
void StampaParaWFSuImage(FrmWaterfall& w, platform::PictureBox& p, float& x, float& y, int32_t slot,
                         bool blocco, bool graficoTempo);

} // namespace waterfall
