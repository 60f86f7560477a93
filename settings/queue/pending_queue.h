#pragma once

// The pending-settings queue: a setting control's handler stores its value in the general
// settings, saves the working panel and pushes {slot, value} here; only the running mode's
// dispatcher sends settings to the receiver, between two readings. Slots are numbered anew at
// each Analyzer or Manual entry, so an entry is always compared with the slots' current numbers.

#include <QString>
#include <cstdint>
#include <variant>
#include <vector>

namespace settings {

/// A queued value as the pushing handler gives it.
using ValoreImp = std::variant<int16_t, float, double, QString>;

struct ImpPendenteRec {
    /// The parameter's current slot number; 0 or less marks an empty or cancelled entry.
    int16_t Slot = 0;
    ValoreImp Valore = int16_t{0};
};

struct CodaImpRxRec {
    /// Never empty: after a reset it holds one entry {0, 0} and the count is 0.
    std::vector<ImpPendenteRec> Voci{ImpPendenteRec{}};
    int16_t Conteggio = 0;
};

inline CodaImpRxRec CodaImpRx;

/// Back to one empty entry with count 0.
void AzzeraCodaImpRx();
/// Appends {slot, value} at index count. A queue already holding 32,767 entries keeps them
/// and drops the new one, so the 16-bit count never wraps.
void AccodaImpRx(int16_t slot, ValoreImp valore);

/// The value converted as the applier's argument type asks: integers round half to even,
/// texts are read leniently.
int16_t ValoreIntero(const ValoreImp& valore);
int32_t ValoreLungo(const ValoreImp& valore);
float ValoreSingolo(const ValoreImp& valore);
double ValoreDoppio(const ValoreImp& valore);

/// One slot number per receiver parameter; 0 until a mode entry numbers it.
struct TabIDParRxRec {
    int16_t IDParBWIF = 0;
    int16_t IDParAtt = 0;
    int16_t IDParMinAtt = 0;
    int16_t IDParDinamica = 0;
    int16_t IDParRefLevel = 0;
    int16_t IDParVolume = 0;
    int16_t IDParMaxHoldMa = 0;
    int16_t IDParDetectorMa = 0;
    int16_t IDParSwitchDem = 0;
    int16_t IDParFattoreMa = 0;
    int16_t IDParPresel = 0;
    int16_t IDParPreAmp = 0;
    int16_t IDParPulseLim = 0;
    int16_t IDParFrequenzaMa = 0;
    int16_t IDParStepFreqMa = 0;
    int16_t IDParFStart = 0;
    int16_t IDParFStop = 0;
    int16_t IDParHoldTime = 0;
    int16_t IDParRFOut = 0;
    int16_t IDParLivello = 0;
    int16_t IDParTracking = 0;
    int16_t IDParTGFreq = 0;
    int16_t IDParDetectorAn = 0;
    int16_t IDParUnit = 0;
    int16_t IDParCF = 0;
    int16_t IDParMaxHoldInf = 0;
    int16_t IDParLineSwitch = 0;
    int16_t IDParVHSwitch = 0;
    int16_t IDParImmagineMa = 0;
    int16_t IDParBarreMa = 0;
    int16_t IDParLimit = 0;
    int16_t IDParWaterfall = 0;
    int16_t IDParFiltroZF27 = 0;
    int16_t IDParAntennaZF27 = 0;
    int16_t IDParHighDynTQ70 = 0;
    int16_t IDParDisplayTQ70 = 0;
    // The pulse generator's slots: its own window pushes them too.
    int16_t IDParGenPulTQ70 = 0;
    int16_t IDParGenPul2TQ70 = 0;
    int16_t IDParFreqRipTQ70 = 0;
    int16_t IDParBandaTQ70 = 0;
    int16_t IDParFreqRip2TQ70 = 0;
    int16_t IDParAttGenPulTQ70 = 0;
};

inline TabIDParRxRec TabIDParRx;
/// The line-switch slot as the positioner window queues its positions.
inline int16_t IDParLineSwitchPosizionatori = 0;

/// Numbers the 31 Analyzer parameters 1 to 31 (Analyzer entry); the others keep their numbers.
void NumeraSlotAnalyzer();
/// Numbers the 38 Manual parameters 1 to 38 (Manual entry); the others keep their numbers.
void NumeraSlotManual();

// Flags shared by the queue's users (True = -1).
/// The next Analyzer scale redraw keeps the stored traces; the Manual reading clears it too.
inline int16_t ConservaTracce = 0;
/// The running mode sends its complete initial setting list before the queue.
inline int16_t RichiestaImpIniziale = 0;
/// The drain first switches the receiver's own LISN output off.
inline int16_t AzzeraLineaLisnRx = 0;

} // namespace settings
