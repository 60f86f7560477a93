#pragma once

// What the main window offers for the connected model: the input, band limits, IF-bandwidth,
// attenuator and minimum-attenuation lists in their combos, and the TQ70's preamplifier and
// preselector captions and menu items.

#include <QStringList>
#include <cstdint>
#include <functional>

class QWidget;

namespace rxlink {

/// The captions in `CBXAttenuator`, "AUTO" first.
inline QStringList ListaAttCombo;
/// The last index of the attenuator list that may be offered (below 0 when none).
inline int16_t UltimoIdxAttCombo = 0;
/// The last index of the minimum-attenuation steps offered.
inline int16_t UltimoIdxMinAtt = 0;
/// The largest minimum attenuation offered, dB.
inline int16_t MinAttMaxCombo = 0;

/// Widths of the preamplifier and preselector buttons, twips: the TQ70's captions are longer.
/// The original's 1300 and 1600 scaled by 1.077, the ratio kept, so that "Pre Amp. L. Noise"
/// fits beside the wider indicator of our options.
inline constexpr int LarghezzaOptNormaleTwips = 1400;
inline constexpr int LarghezzaOptTQ70Twips = 1725;

/// The configuration query and the Rms-Avg check. Unset, each is the link's own
/// (`LeggiConfigRx`, `ControllaRmsAvgRx`); tests put their own in.
struct SorgentiConfigRx {
    std::function<int16_t(QWidget* window)> LeggiConfigRx;
    std::function<void(QWidget* window)> ControllaRmsAvgRx;
};
SorgentiConfigRx& sorgentiConfigRx();

/// Reads the configuration, records the extension unit and, when `RileggiConfigRx` asks for
/// it, sets the input, band limits and the three combos for the model. A silent receiver
/// leaves the combos as they were, with the link error shown.
void ConfiguraControlliRx(int16_t tabModo);
/// Builds `ListaRBWRx` for the input in use (the extension unit's or the receiver's own) and
/// `tabModo`, and fills `CBXBWIF` with it.
void CompilaBWIFRx(int16_t tabModo);
/// "Pre Amplifier", or on a TQ70 "Pre Amp. L. Noise" / "Pre Amp. L. Dist." with its menus on.
void ImpostaCaptionMenuPreAmp();
/// "Pre Selector", or on a TQ70 in the Manual tab "Pre Sel. HiDyn" while "High Dynamic" is
/// checked, with that item shown.
void ImpostaCaptionMenuPreSel();

} // namespace rxlink
