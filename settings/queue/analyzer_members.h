#pragma once

// The Analyzer setting members: the Analyzer apply step hands each queued entry to the member of
// its slot, which sets that one parameter on the receiver through its setting procedure, raises
// `ImpCambiataAn` so that the sweep being read is given up, and redraws the graph and its limit
// lines where the parameter changes what they show. The members run with the sweep stopped and
// the main window disabled; none of them reports anything itself (the exchange does).

#include <QString>
#include <cstdint>

class QWidget;

namespace settings {

/// IF bandwidth (receiver code): sent unless already in use, read back and shown. After an
/// abort it only clears the error frame and ends the Analyzer loop.
void ImpLocaliBWIFAn(int16_t codice);
/// Attenuator, index into `ListaAttRx` ("AAT").
void ImpLocaliAttAn(int16_t indice);
/// Minimum attenuation, index into `TabMinAttRx`.
void ImpLocaliMinAttAn(int16_t indice);
/// Dynamics and reference level, dB each.
void ImpLocaliRLDynAn(int16_t dinamicaDb, int16_t livRifDb);
/// Preselector, 0 off, 1 on ("APS").
void ImpLocaliPreselAn(int16_t valore);
/// Preamplifier, 0 off, 1 on ("APA").
void ImpLocaliPreAmpAn(int16_t valore);
/// Pulse limiter, 0 off, 1 on.
void ImpLocaliPulseLimAn(int16_t valore);
/// Start and stop (MHz) in one "AFF" command; repaints the four frequency boxes and restarts
/// the preselector check. The Analyzer run also calls it to restart a sweep that gave no data.
void ImpLocaliFreqStartStopAn(double startMHz, double stopMHz);
/// Hold time, ms ("AHT"); `TBHoldTimeAn` shows it applied unless it reads "---".
void ImpLocaliHoldTimeAn(float tempoMs);
/// Generator RF output, 0 off, 1 on.
void ImpLocaliRFOutAn(int16_t valore);
/// Generator level, dB.
void ImpLocaliLivelloAn(double livelloDb);
/// Tracking generator, 0 off, 1 on: the generator-frequency box follows it.
void ImpLocaliTrackingAn(int16_t valore);
/// Tracking-generator frequency, MHz.
void ImpLocaliTGFreqenzaAn(double freqMHz);
/// Analyzer detector, option index + 1.
void ImpLocaliDetectorAn(int16_t codice);
/// Level unit, index into `TabNomiUnita`: no receiver command.
void ImpLocaliUnitAn(int16_t unita);
/// Conversion factors: nothing to send, only the flag and the redraw.
void ImpLocaliCFAn(int16_t valore);
/// LISN line members by LISN model (`Accessorio`), line position p; a line the model lacks
/// sends nothing. SWB9 switch box (model 4).
void ImpLocaliLineSwitchSWB9An(int16_t posizione);
/// The receiver's own LISN (LT52, TQ60/TQ70: models 6 and 8); position 0 switches it off.
void ImpLocaliLineSwitchL2LT52TQAn(int16_t posizione);
/// LN33 (model 7).
void ImpLocaliLineSwitchLN33An(int16_t posizione);
/// Every other LISN model, on the user port.
void ImpLocaliLineSwitchAn(int16_t posizione);
/// Antenna polarisation: nothing to send, only the flag and the redraw.
void ImpLocaliVHSwitchAn(int16_t valore);
/// Reloads the limit files of the first two shown limits into limit slots 1 and 2.
void ImpLocaliLimitAn();
/// ZF27 HP 150 kHz filter, 0 or 1.
void ImpLocaliFiltroZF27An(int16_t valore);
/// ZF27 input (rod antenna or HiZ), 0 or 1; the tracking input follows unless front end 2 on
/// an F variant.
void ImpLocaliAntennaZF27An(int16_t valore);
/// TQ70 pulse generator on/off.
void ImpLocaliTQ70GenPulAn(int16_t valore);
/// TQ70 pulse repetition frequency.
void ImpLocaliTQ70FreqRipAn(int16_t valore);
/// TQ70 pulse band, 0 A, 1 B.
void ImpLocaliTQ70BandAn(int16_t valore);
/// TQ70 pulse-generator attenuation, dB.
void ImpLocaliTQ70AttImpGenAn(int16_t attDb);

/// Queue helpers of the start/stop check: push {`IDParFStart` or `IDParFStop`, MHz as a
/// double} without saving the panel, sending or flagging anything.
void ImpLocaliStartFrq(double freqMHz);
void ImpLocaliStopFrq(double freqMHz);

/// "#S" + tag + start kHz + "e3," + stop kHz + "e3*" ("#SAFF30000e3,1000000e3*"), acknowledged
/// by the tag and "OK" (error label "set Frequency"). A null window is the main window.
void ImpostaFreqStartStop(double startMHz, double stopMHz, const QString& tag, QWidget* window);
/// "#S" + tag + kHz rounded to 9 decimals + "e3*" ("#SMAF150e3*"), acknowledged likewise.
void ImpostaFrequenza(double freqMHz, const QString& tag, QWidget* window);

} // namespace settings
