#pragma once

// Which receiver is connected: the IDN reply mapped to a model, variant and options, the
// firmware text and its thresholds, the extension unit or front end reported by "#?BCD*", the
// front ends' calibration and the RF input in use. Every mode start runs the configuration
// read `LeggiConfigRx`; it is the only writer of the identity records besides the writers the
// records name.

#include "core/call_table.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

class QComboBox;
class QWidget;

namespace rxlink {

/// What the identification needs from the windows above the link; unset, nothing happens.
struct IdentificationHooks {
    /// Clears the click-frequency flag of the 30P models (`ControllaClickFreq30P`).
    std::function<void()> AzzeraClickFreq30P;
};
IdentificationHooks& identificationHooks();

/// Every member of `IdentificationHooks`, for the check that none is left unset by mistake.
inline constexpr std::array identificationHooksMembers{
    core::member<&IdentificationHooks::AzzeraClickFreq30P>("AzzeraClickFreq30P"),
};
static_assert(sizeof(IdentificationHooks) ==
              core::CallTableSize(identificationHooksMembers.size()));

/// Opens the link (`ApriPortaRx`, messages as asked): true when it is open.
bool ApriLinkRx(bool mostraMessaggi);

/// The configuration read of every mode start. Full path: 1 with an extension or 30P-family
/// unit switched on, 0 with none or a front end, -1 when the operator aborted "#?BCD*". An LT52
/// or OEM model gives 1 on the radiated input, else 0. The short paths give
/// `EstensionePresente`.
int16_t LeggiConfigRx(QWidget* window);

/// "#?IDN*" until a recognised reply: the firmware text (up to its CR LF, blanks trimmed);
/// "---" when an unrecognised reply was given up, "" when the operator aborted a silent link.
QString LeggiIDNRx(QWidget* window);

/// Sets the identity and thresholds from an IDN reply; returns the 1-based position after the
/// matched prefix (the firmware text starts after the character there), 0 when unrecognised.
int16_t DeterminaModelloRx(const QString& risposta);

/// Firmware thresholds 0 to 4 = 0: those features never find the release too old.
void AzzeraSoglieFW();
/// `Opt1TQ` = 1 when the reply reports "Opt.1" (never with "/FORZACONDTQ").
void DeterminaOpt1TQ(const QString& risposta);
/// Sets `ComandiLinkFW` on an F-variant whose firmware release is above threshold 7.
void ControllaFWLinkCO6();
/// Front ends: "#?CAL*"; a missing or outdated calibration shows its message and sets `AbortRx`.
void ControllaCalibrazioneRx(QWidget* window);
/// The RF input: 1 conducted, 2 radiated (with its range and link), 0 after an abort.
int16_t LeggiCondRadRx(QWidget* window);
/// Captions, tool tips and bold type of the main window's link check boxes.
void VisualizzaCHKLink();
/// Stops a running sweep or stream without waiting for a reply.
void InviaStopSweepRx();
/// Empties the list and adds the trimmed texts in order.
void CompilaCBXDaArray(QComboBox* lista, const QStringList& testi);

} // namespace rxlink
