#pragma once

// The Detector page's rules as functions of the six detector boxes (Peak, QPeak, Rms, Avg,
// Rms-Avg, C-Avg): Peak stays on outside the Table Mast ancillary; the smart detector keeps
// Peak and one detector, or Peak, QPeak and one more (the double smart detector); the hold
// time follows the slow detectors (QPeak, Rms-Avg, C-Avg). The page applies the results.

#include <array>
#include <cstdint>
#include <optional>

namespace scantab {

using BoxDetector = std::array<bool, 6>;

/// Peak and QPeak ticked and exactly three boxes ticked. It does not look at the smart box.
bool ControllaCondizioniDSD(const BoxDetector& det);
/// The lowest index from `da` to 5 whose box is ticked; -1 when none is.
int PrimoDetector(const BoxDetector& det, int da);

/// The default and the least hold time (ms) of the ticked slow detectors.
int16_t HoldTimeDefaultBox(const BoxDetector& det);
int16_t HoldTimeMinBox(const BoxDetector& det);

struct EsitoDetector {
    BoxDetector det{};
    /// The hold time the box is reset to, when the rule resets it.
    std::optional<int16_t> holdTimeMs;
};

/// The operator changed box `i` (the boxes as they now stand): what the page then shows.
EsitoDetector RegolaClickDetector(BoxDetector det, int i, bool smart, bool tableMast);
/// The smart-detector box was ticked: Peak and the first other detector that was on stay,
/// QPeak by default; the double smart detector stays as it is.
EsitoDetector RegolaSmartAttivato(BoxDetector det, bool tableMast);

} // namespace scantab
