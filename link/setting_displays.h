#pragma once

// The main-window displays that follow the receiver: the IF-bandwidth combo and frame, the
// attenuator frame, the Manual detector options, the link check boxes and the Full Span
// caption, with the one-shot checks that re-apply a bandwidth or an attenuation the receiver
// did not take.

// `UltimoCodiceRBWRx`, the code of the last bandwidth read back, stands with the setting
// commands that it pairs with.
#include "link/setting_commands.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

class QComboBox;
class QWidget;

namespace rxlink {

/// The IF-bandwidth name read back (or list entry 0 when entry 0 is chosen): compared by the
/// bandwidth check.
inline QString TestoBWIFLetto;
/// The Manual IF-bandwidth name read back.
inline QString NomeBWIFMa;
/// The attenuation the receiver last reported, dB: compared by the attenuation check.
inline int16_t AttLettaRx = 0;
/// The last index of `ListaRBWRx` after the combo was refilled.
inline int16_t UltimoIdxRBW = 0;
/// While True (-1) the `CBXBWIF` handlers ignore a change made by the program.
inline int16_t BloccoEventiBWIF = 0;
inline int16_t SaltaApplicaBWIF = 0;
/// Retries of the two checks since their value last agreed; 10 show the error frame.
inline int16_t TentativiVerificaBWIF = 0;
inline int16_t TentativiVerificaAtt = 0;

/// What the displays read of the status queries and the read-back. Unset, each is the link's
/// own (`LeggiRBWRx`, `DisponibileRmsAvg`, `FreqMinRadRx`); tests put their own in.
struct SorgentiDisplayRx {
    std::function<int16_t(QWidget* window)> LeggiRBWRx;
    std::function<bool()> DisponibileRmsAvg;
    /// MHz.
    std::function<float()> FreqMinRadRx;
};
SorgentiDisplayRx& sorgentiDisplayRx();

/// Refills `CBXBWIF` from `ListaRBWRx` in the Analyzer and Manual tabs, keeping the shown name
/// when the new list has it, else entry 0 (which also becomes `TestoBWIF`).
void RicompilaCBXBWIF();
/// Reads the receiver's IF bandwidth back, shows it and arms the bandwidth check (1 s). Nothing
/// under "/LOADINPUT"; after an abort it only clears the error frame.
void RileggiVisRBW(int16_t tabModo);
/// Shows an attenuation the receiver reported (dB) and arms the attenuation check (0.5 s).
void VisAttAuto(int16_t attDb);
/// Enables the Manual detector options that the IF filter `codice` and the hold time allow.
void AbilitaDisabilitaDetMa(int16_t codice);
/// Enables the link check boxes; disabling also drops the current link's highlighting.
void AbilitaDisabilitaCHKLink(bool abilita);
/// "Full Span", or with a second line the span of the connected model in MHz.
void VisCaptionFullSpan();
/// Six decimals, no digit before the point below 1 (".150000", "30.000000").
QString FormattaFreqMa(double freqMHz);
/// The index before the first entry equal to `testo` among the first `lista->count()` entries
/// (so entry 0 also gives -1); -1 when none or the array is empty.
int16_t TrovaIDInArray(const QComboBox* lista, const QString& testo, const QStringList& array);

/// The bandwidth check (first refresh timer): the chosen entry against `TestoBWIFLetto`;
/// re-applies the choice of `CBXBWIF` (its second event) while they differ, with the error
/// frame after 10 retries. The caller has stopped the timer.
void VerificaBWIFLetto();
/// The attenuation check (second refresh timer): the chosen attenuation against `AttLettaRx`,
/// only when it is not AUTO; re-applies the choice of `CBXAttenuator`.
void VerificaAttLetta();

/// The caption `VisCaptionFullSpan` writes, or no value when it leaves the caption unchanged.
/// d1 = 1000 - `FreqStartAn`, d2 = `FreqStopAn` - 1000.
std::optional<QString> CaptionFullSpan();

} // namespace rxlink
