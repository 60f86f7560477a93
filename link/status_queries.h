#pragma once

// Single pieces of receiver state: the MIL filters and the Rms-Avg detector, the user port, the
// hold time, the battery, the attenuation and, on the newer receivers, the maximum attenuation;
// and the two RF input links of the F-variants and OEM models, with the choice of the link that
// covers a frequency range. Every query follows the standard retry pattern of the exchange.

#include "core/call_table.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace rxlink {

/// The two RF input links (F-variants and OEM models). Frequencies in MHz.
struct LinkRFRec {
    /// Bit 0: link 1 calibrated; bit 1: link 2 calibrated; 3 = both usable.
    int16_t MascheraLink = 0;
    /// The link in use, 1 or 2.
    int16_t LinkCorrente = 0;
    double Link1FMin = 0;
    double Link1FMax = 0;
    double Link2FMin = 0;
    double Link2FMax = 0;
    /// Captions of the link check boxes.
    QString NomeLink1;
    QString NomeLink2;
    /// "LINK1" / "LINK2" when the link has a name, else empty: the check boxes' tool tips.
    QString DescrLink1;
    QString DescrLink2;
    /// The link check boxes are to be refreshed by the next input read.
    int16_t AggiornaCHKLink = 0;

    bool operator==(const LinkRFRec&) const = default;
};

namespace g {
inline LinkRFRec LinkRFRec;
} // namespace g

/// The range of the current input that the frequency checks use (MHz); the configuration read
/// resets them to these defaults.
inline constexpr float FreqMinRadDefault = 28;
inline constexpr float FreqMinIngressoDefault = 30;
inline constexpr float FreqMaxIngressoDefault = 6000;
inline float FreqMinRadRx = FreqMinRadDefault;
inline float FreqMinIngressoRx = FreqMinIngressoDefault;
inline float FreqMaxIngressoRx = FreqMaxIngressoDefault;
/// -1.0 while "/SIMVX28" makes a 6 GHz unit stand in for the 18 GHz one, else 0.
inline float CorrezioneSimVX28 = 0;

/// The Rms-Avg detector is available (True = -1). `DisponibileMIL` is in rbw_lists.h.
inline int16_t DisponibileRmsAvg = 0;

/// What the queries need from the subsystems above the link (the pending-settings queue and the
/// sweep run); unset, nothing happens.
struct StatusHooks {
    /// Raises the full initial-settings request of the pending-settings queue.
    std::function<void()> AlzaRichiestaImpIniziale;
    /// The sweep run's stop request (the Execute/Stop button during a run).
    std::function<bool()> StopSweepRichiesto;
};
StatusHooks& statusHooks();

/// Every member of `StatusHooks`, for the check that none is left unset by mistake.
inline constexpr std::array statusHooksMembers{
    core::member<&StatusHooks::AlzaRichiestaImpIniziale>("AlzaRichiestaImpIniziale"),
    core::member<&StatusHooks::StopSweepRichiesto>("StopSweepRichiesto"),
};
static_assert(sizeof(StatusHooks) == core::CallTableSize(statusHooksMembers.size()));

/// "#?MIL*": True = -1 when the MIL IF filters are enabled; a TQ60/TQ70 is True without asking;
/// False after an abort.
int16_t LeggiAbilitazioneMIL(QWidget* window);
/// "#?CRA*": the same for the Rms-Avg detector.
int16_t LeggiAbilitazioneRmsAvg(QWidget* window);
/// `DisponibileMIL`: False below firmware threshold 0, else the receiver's answer. A change
/// builds the Analyzer or Manual bandwidth list and `CBXBWIF` again (`CompilaBWIFRx`).
void ControllaMILRx(QWidget* window);
/// `DisponibileRmsAvg`: True below firmware threshold 1, else the receiver's answer.
void ControllaRmsAvgRx(QWidget* window);

/// "#?UPP*": the user-port value; nothing after an abort, or after a time-out beyond the third
/// retry while the sweep run's stop is requested.
std::optional<int16_t> LeggiUserPortRx(QWidget* window);
/// "#?UHT*": the text after "UHT=", blanks trimmed (its line end stays). Nothing at once for a
/// reply without "UHT=", nor after an abort, so that the caller keeps the hold time it has.
std::optional<QString> LeggiHoldTimeRx(QWidget* window);

/// The parsed battery reply: the first and second values and the charging state.
void DecodificaBatteriaRx(const QString& risposta, QString& primoValore, QString& secondoValore,
                          int16_t& stato);
/// A decoded battery reply: the receiver's text, the extension unit's text, the charging state.
struct BatteryReading {
    QString primoValore;
    QString secondoValore;
    int16_t stato = 0;
};
/// "#?BAT*": nothing after an abort, so that the caller keeps what it shows.
std::optional<BatteryReading> LeggiBatteriaRx(QWidget* window);

/// "#?MAA*": the maximum attenuation of a newer receiver, dB; nothing after an abort, so that
/// the caller keeps what it has.
std::optional<int16_t> LeggiAttMaxTQ(QWidget* window);
/// "#?MAT*": the attenuation in use, dB, shown with `VisAttAuto`; nothing after an abort (the
/// caller keeps its value and sees `AbortRx`). A success after a failed try raises the
/// initial-settings request.
std::optional<int16_t> LeggiAttRx(QWidget* window);

/// Decodes a "#?LNK*" reply into `LinkRFRec` (mask, ranges, names) and the radiated minimum.
void DecodificaLinkRx(const QString& risposta);
/// "#?LNK*" through the two-line exchange, then `DecodificaLinkRx` and the check boxes' state.
void LeggiLinkRx(QWidget* window);
/// "#SLNK" + link + "*" until the receiver confirms the link; updates the unit flags and
/// `LinkCorrente`.
void ImpostaLinkRx(QWidget* window, int16_t link);

/// The other link when it covers the frequency (MHz) and the current one does not: 0, 1 or 2.
int16_t DeterminaLinkPerFreq(double freqMHz);
/// Switches to the wanted link (below 1: the one that covers start or stop), then reads the
/// input and the frequency limits again. Only with link commands and both links calibrated.
void ImpostaLinkPerFreq(double startMHz, double stopMHz, int16_t linkVoluto, QWidget* window);
/// `UnitaLink6` and `UnitaLink18` from the unit a link reply names.
void DeterminaEstensioneDaLink(const QString& risposta);

} // namespace rxlink
