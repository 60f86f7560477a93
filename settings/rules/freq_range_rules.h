#pragma once

// Which Analyzer range and IF bandwidth the connected receiver may use: the start/stop
// validation that every new pair goes through, the two-band and input rules of the models
// that split their range, the minimum span, the coupled IF bandwidth and the model's
// frequency rounding. Accepted values are stored in `core::g::ParComuniRec` and queued on
// `CodaImpRx`; the running mode sends them.

#include <QString>
#include <cstdint>

namespace settings {

/// The four Analyzer limits of a band, MHz.
struct LimitiAnRec {
    double FStartMin = 0;
    double FStartMax = 0;
    double FStopMin = 0;
    double FStopMax = 0;

    bool operator==(const LimitiAnRec&) const = default;
};

/// The last limits of the two-band rule; all 0 until it first sets them.
inline LimitiAnRec LimitiAnRicordati;
/// Set by every completed validation; the two-band rule's next start change consumes it.
inline int16_t SaltaStopVX26 = 0;
/// The input the window works with: 0 not yet set (mode entry), 1 conducted, 2 radiated.
inline int16_t IngressoAttivo = 0;
/// Outcome of the last input question: 1 switched, 2 declined (read by the Analyzer loop).
inline int16_t EsitoCambioIngresso = 0;
/// An input switch was proposed; the Analyzer sweep reader reads and clears it.
inline int16_t CambioIngressoProposto = 0;
/// Set by the start/stop/centre/span box handlers while they run the validation.
inline int16_t ImmissioneDigitata = 0;
/// Set by the mode-tab click; cleared by the validation.
inline int16_t CambioModoInCorso = 0;
/// While set, the focus-loss handlers of `TextFreqStart` and `TextFreqStop` do nothing.
inline int16_t SospendiUscitaBoxAn = 0;
/// The Analyzer pass restart the input switch requests (2: restart and skip this trace);
/// served by the Analyzer loop.
inline int16_t RichiestaRiavvioAn = 0;
/// Newer receivers: 1 = the Analyzer loop is left and its entry runs again.
inline int16_t RiavvioAnTQ = 0;
/// The pair the marker or peak capture prepared for the Analyzer (MHz), and whether the next
/// validation is still to compare the accepted pair with it.
inline double CapturedStartMHz = 0;
inline double CapturedStopMHz = 0;
inline int16_t CapturedPairPending = 0;

/// All the fields above back to their start values.
void ResetRegoleFreq();

/// The single entry for a new Analyzer start/stop pair (the texts of `TextFreqStart` and
/// `TextFreqStop`): limits, input and minimum-span rules, then stores, shows and queues the
/// accepted pair and re-chooses a coupled IF bandwidth.
void VariazioneFStartFStopParCom();

/// The two-band rule of the receivers split at 1 GHz: adapts `limiti` (in/out) and the
/// proposed pair to one band and remembers the limits in `LimitiAnRicordati`.
void DeterminaLimFStartFStopAnVX26(LimitiAnRec& limiti, double& start, double& stop);

/// Kinds of edit passed to the input rule.
inline constexpr int16_t ModificaStartStop = 0;
inline constexpr int16_t ModificaSpan = 1;
inline constexpr int16_t ModificaCentro = 2;

/// The input rule of the models with a conducted and a radiated input (and the newer
/// receivers): proposes, asks for and makes an input switch. Returns whether the pair is
/// accepted; a switch gives `limiti` the new input's values.
bool DeterminaLimFStartFStopAn30P(LimitiAnRec& limiti, double& start, double& stop, double centro,
                                  double span, bool daCentroSpan, int16_t tipoModifica);

/// Widens a too narrow pair to the minimum span of the IF bandwidth (and of the frequency).
/// Returns whether the span needs more than a million points at that bandwidth, so that the
/// bandwidth must be coupled (which the caller does). `shownBandwidthMHz` as for
/// `DeterminaLimiteMinStepFiltro`.
[[nodiscard]] bool ControllaDifMinFStartFStop(double& start, double& stop, double startMin,
                                              double stopMax, double shownBandwidthMHz);

/// When the IF bandwidth is coupled: chooses the bandwidth for the Analyzer span and applies
/// it through `GestOptBwIf`.
void FiltroCoupled();
/// The receiver code to use for a base-family RBW code: unchanged except on a TQ60/TQ70,
/// which gets the code of its own list with the same name (0 when there is none).
int16_t DetIDFiltoCoupTQ(int16_t codice);
/// Stores the IF bandwidth at `indice` of `ListaRBWRx`, saves the panel and queues its code.
void GestOptBwIf(int16_t indice);
/// The minimum Analyzer step for the IF bandwidth at `indice`, MHz (0 for an unknown index).
double DeterminaStepFiltroAn(int16_t indice);
/// The minimum Analyzer span for the IF bandwidth at `indice`, MHz. An F variant takes it from
/// `shownBandwidthMHz`, the bandwidth `CBXBWIF` shows (0 when it names none).
double DeterminaLimiteMinStepFiltro(int16_t indice, double shownBandwidthMHz);
/// True when the Analyzer span is below 9 times `shownBandwidthMHz`, the bandwidth `CBXBWIF`
/// shows.
bool ControlloSpanconRBW(double shownBandwidthMHz);
/// The bandwidth `CBXBWIF` shows, MHz; 0 when it names none.
double ShownBandwidthMHz();
/// The first `ListaRBWRx` entry containing `testo` (case-blind); the stored index when none.
int16_t TrovaRBWSelAM(const QString& testo);

/// The frequency (MHz) as a TQ60 or TQ70 takes it: rounded half to even to 4 or 6 decimals
/// (TQ60, above/at most 30.1 MHz) or 5 or 7 (TQ70, above/at most 30 MHz); others unchanged.
double RoundsaFreqTQ60TQ70(double freqMHz);

/// Shows "Frequency range adjusted" (2.5 s) when the new pair differs from the old one.
void ControllaVisMsgBoxFreqL1L2An(double startVecchio, double startNuovo, double stopVecchio,
                                  double stopNuovo);

/// The lowest start and highest stop (MHz) of the connected model; values the model table
/// leaves unchanged keep what the caller passed in.
void DeterminaLMinFStartLMaxFStop(float& startMin, float& stopMax);

/// Offers the three demodulator options and the volume on the OEM types and newer receivers.
void ControllaSwitchDemOEMF();

} // namespace settings
