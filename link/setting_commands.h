#pragma once

// One setting procedure per receiver parameter. Each builds "#S" + code + value + "*", names the
// two texts an acknowledging reply must hold and the label of the error frame, and hands them to
// `InviaComandoSetRx`; acknowledgement is the only result. Some apply model rules (a parameter
// the model lacks is not sent), and on a TQ60 or TQ70 in the Sweep tab four of them only keep
// their value for the combined command the sweep start sends (`ImpostaParSweepTQ`).
//
// The window is the main window: the exchange shows its errors there, and the procedures read
// its `SSTabMode`, `OptRFOut`, `CHKLisnout`, `CHKLineSwitch` (by name). A null window means
// the main window found by name.
//
// A value outside its table (an on/off index other than 0 or 1, a minimum-attenuation index
// outside 0-5, an attenuator index outside `ListaAttRx`, FM on a receiver without the command)
// is a caller fault: nothing is sent and a warning is logged, so no malformed command reaches
// the receiver.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

class QWidget;

namespace rxlink {

// --- State the procedures share with the read-back and the sweep ---------------------------

/// The newer receivers' combined sweep settings, in order: pulse limiter word, RF-output word,
/// tracking word, tracking-generator frequency (frequency text without "*"). Empty until set.
inline std::array<QString, 4> ParSweepTQ;
/// The IF-bandwidth code last applied to or read back from the receiver.
inline int16_t UltimoCodiceRBWRx = 0;
/// True (-1) when the last IF-bandwidth request was sent, False when it was skipped.
inline int16_t RBWInviato = 0;
/// The input last commanded by `ImpostaCondRadRx`: 1 conducted, 2 radiated.
inline int16_t IngressoImpostato = 0;

/// The model code of the TQ70 in `ModelloMisura`.
inline constexpr int16_t ModelloMisuraTQ70 = 26;
/// The "L2 TQ" LISN of the newer receivers in `Accessorio`.
inline constexpr int16_t AccessorioL2TQ = 8;

// --- Value texts of the commands -------------------------------------------------------------

/// A 16-bit integer in decimal, "-" when negative.
QString TestoInteroRx(int16_t n);
/// A 64-bit decimal: 15 significant digits, trailing zeros dropped, "." as separator, a "0"
/// before a leading point ("0.5", "-0.25", "12.5", "100").
QString TestoDecimaleRx(double x);
/// A 32-bit decimal: as above with 7 significant digits.
QString TestoDecimaleSngRx(float x);
/// A frequency in MHz as the receiver reads it: kHz + "e3" (150 MHz "150000e3", 0.0095 MHz
/// "9.5e3").
QString TestoFreqRx(double freqMHz);
/// The on/off word of index 0 or 1 ("OFF", "ON"); no value for another index.
std::optional<QString> ParolaOnOffRx(int16_t indice);

// --- Preamplifier helpers --------------------------------------------------------------------

/// The preamplifier word of index 0/1: "LN" in place of "ON" on a TQ70 with low noise chosen,
/// else the on/off word; empty for another index.
QString DetValorePreAmp(int16_t indice);
/// "L. Noise"/"Low Noise" or "L. Dist."/"Low Distortion" by `BassoRumore`; empty unless
/// `sempre` is 1 or a TQ70 is the model measured.
QString DetCaptionLowNoise(int16_t corto, int16_t sempre);

// --- Tracking generator, RF output and the TQ sweep settings -------------------------------

/// "#STGL" + level: only while `UscitaRF` is on.
void ImpostaLivelloGenRx(QWidget* form, double livello);
/// "#SGAT0*".
void InserisciAttRFOutRx(QWidget* form);
/// "#STGF" + frequency: TQ in the Sweep tab only keeps it; else only while `UscitaRF` is on.
void ImpostaFreqTrackingRx(QWidget* form, double freqMHz);
/// "#SSSW " + the four `ParSweepTQ` texts joined by ";": TQ only.
void ImpostaParSweepTQ(QWidget* form);
/// "#STGS" + on/off: TQ in the Sweep tab only keeps it.
void ImpostaRFOutRx(QWidget* form, int16_t indice);
/// "#STGT" + on/off: TQ in the Sweep tab only keeps it; else only while `UscitaRF` is on.
void ImpostaTrackingRx(QWidget* form, int16_t indice);

// --- Receiver front end and detector ---------------------------------------------------------

/// "#S" + tag ("AHT" or "MHT") + hold time.
void ImpostaHoldTimeRx(QWidget* form, float tempoMs, const QString& tag);
/// "#SRBW" + code; skipped (`RBWInviato` False) when the code is `UltimoCodiceRBWRx`. The
/// caller stores the code it applied.
void ImpostaRBWRx(QWidget* form, int16_t codice);
/// "#S" + tag ("APS" or "MPS") + on/off; never with the 18 GHz extension unit.
void ImpostaPreSelRx(QWidget* form, int16_t indice, const QString& tag);
/// "#SHIS" + n.
void ImpostaPreSel7M5Rx(QWidget* form, int16_t n);
/// "#SCRN" + on/off(|choice - 1|): choice 1 turns the display off. Not under "/NOSETDISP".
void ImpostaDisplayRx(QWidget* form, int16_t scelta);
/// "#S" + tag ("APA" or "MPA"): through "OFF" first whenever the new word is not "OFF".
void ImpostaPreAmpRx(QWidget* form, int16_t indice, const QString& tag);
/// "#SPLM" + on/off: TQ in the Sweep tab only keeps it; else only without an extension unit.
void ImpostaPulseLimRx(QWidget* form, int16_t indice);
/// "#S" + tag ("AAT" or "MAT") + the `ListaAttRx` value at the index (AUTO is -1).
void ImpostaAttRx(QWidget* form, int16_t indice, const QString& tag);
/// "#SDIS" + dynamics + ";" + reference level, corrected and clamped: base family only.
void ImpostaDinRefLevRx(QWidget* form, int16_t dinamicaDb, int16_t livRifDb);
/// "#STAT" + the `TabMinAttRx` value at index 0-5.
void ImpostaMinAttRx(QWidget* form, int16_t indice);
/// "#SDMV" + volume (the OEM models' curve): only while a demodulator is on.
void ImpostaVolumeRx(QWidget* form, int16_t volume);
/// "#SDMD" + OFF/AM/FM (LT52, OEM, TQ) or OFF/ON (the others, which have no FM).
void ImpostaDemodulatoreRx(QWidget* form, int16_t modo);
/// "#SADT" + code: the Analyzer detector.
void ImpostaDetectorRx(QWidget* form, int16_t codice);

// --- Inputs, the ZF27 and the lines ----------------------------------------------------------

/// "#SIHP" + on/off.
void ImpostaFiltroHPZF27(QWidget* form, int16_t indice);
/// "#SMODH*" (flag not 0) or "#SMODA*".
void ImpostaIngressoZF27(QWidget* form, int16_t flag);
/// "#SITG 0/1/2*" by `OptRFOut` and the flag, then `DisattivaCapMetZF27`.
void ImpostaTrackingZF27(QWidget* form, int16_t flag);
/// The ZF27 tracking command: "#SITG 0*" with the RF output off, else "#SITG 1*" for the HiZ
/// receiver (flag not 0) and "#SITG 2*" for the rod antenna.
QString TrackingZF27Command(bool rfOutOn, int16_t flag);
/// "#SICMOFF*".
void DisattivaCapMetZF27(QWidget* form);
/// The conducted (flag 0) or radiated input, with the TQ, OEM and LT52 rules.
void ImpostaCondRadRx(QWidget* form, int16_t radiato);
/// With flag exactly 1 and the "L2 TQ" LISN: `CHKLisnout` on and every `CHKLineSwitch` off.
void AggiornaLisnOutTQ(int16_t radiato);
/// "#SUPP" + position: the SWB9 switch box on the user port.
void ImpostaLineaSWB9(QWidget* form, int16_t posizione);
/// "#SLSA" (with `CHKLisnout` on) or "#SLSN" + line: the receiver's own LISN output.
void ImpostaLineaLisnLT52(QWidget* form, int16_t linea);

/// A setting command with its log label and the reply token it waits for.
struct SettingCommand {
    QString command;
    QString label;
    QString token;
};
/// The LT52 LISN line: "#SLSA" + line with the LISN output on, else "#SLSN" + line.
SettingCommand LisnLT52Command(bool lisnOut, int16_t line);
/// "#SUPP" + line: a LISN on the user port.
void ImpostaLineaLisn(QWidget* form, int16_t linea);
/// "#SCAA" + line.
void ImpostaLineaLN33(QWidget* form, int16_t linea);

// --- TQ70 pulse generator --------------------------------------------------------------------

/// "#SPWD 1000*" (on) or "#SPWD 0*".
void ImpostaGenPulPWDTQ70(QWidget* form, int16_t acceso);
/// "#SGOU0*" (on) or "#SGOU1*" (off): the digit is inverted.
void ImpostaGenPulGOUTQ70(QWidget* form, int16_t acceso);
/// "#SPRF " + n.
void ImpostaFreqRipTQ70(QWidget* form, int16_t n);
/// "#SGBN" + "B" (flag not 0) or "A".
void ImpostaBandaTQ70(QWidget* form, int16_t flag);
/// "#SIGL" + attenuation (dB).
void ImpostaAttGenPulTQ70(QWidget* form, int16_t attDb);

// --- Sweep control, limits and tables kept in the receiver -----------------------------------

/// "#SSTP*" on the base family; on a TQ the sweep stop of the identification.
void ImpostaBreakRx(QWidget* form);
/// "#ASBK*" without purging first (waiting bytes are not discarded): base family only.
void AbortSweepRx(QWidget* form);
/// "#SLIW" + data, as the caller prepared it.
void ScriviLimCustomRx(QWidget* form, const QString& dati);
/// "#SLDW" + data: the double Smart Detector's limit.
void ScriviLimCustomDSDRx(QWidget* form, const QString& dati);
/// "#SLIE" + name, the name passed through `FiltraNomeComandoRx`.
void ScriviNomeLimCustomRx(QWidget* form, const QString& nome);
/// "#SLIM" + margin (dB).
void ImpostaMargineRx(QWidget* form, float margineDb);
/// "#SSFW " + data.
void ScriviTabFreqRx(QWidget* form, const QString& dati);

} // namespace rxlink
