#pragma once

// Fields of the main window that the setting routines and the running modes share. They live
// here, below the shell, because the dispatchers and handlers of this layer read and set them.

#include "settings/queue/pending_queue.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace settings {

/// The Analyzer or Manual entry has finished setting its mode up.
inline int16_t ModoAnMaPronto = 0;
/// `OptDetManual` queued a detector change the Manual reading has not seen yet.
inline int16_t CambioDetMaPendente = 0;
/// Requests to the Manual reading: reset the endless max hold; lay the bar meters out again.
inline int16_t ResetMaxHoldInfMa = 0;
inline int16_t RidisegnaBarMeter = 0;
/// The Analyzer view must be rebuilt by the next sweep reader.
inline int16_t RidisegnaAn = 0;
/// Sweeps until the Analyzer hold time is read back.
inline int16_t ContaRiletturaHT = 0;
/// The start/stop pair was checked and may be sent (frequency-range rules).
inline int16_t ValidazioneFreqAnFatta = 0;
/// A line of the LT52 or TQ LISN is switched on.
inline int16_t LineaLT52TQAttiva = 0;
/// Reference-level offsets of the Analyzer and of Manual.
inline float OffsetRefLevAn = 0;
inline float OffsetRefLevMa = 0;
/// What the Analyzer dispatch applied last; Analyzer entry sets -1000 and "" so the first
/// entry of each is always sent.
inline float MinAttApplicataAn = -1000;
inline QString RFOutApplicatoAn;

/// The newer receivers' Analyzer parameters of the last block, read by their Analyzer reader.
struct ParAnTQRecType {
    double FreqStartHz = 0;
    double FreqStopHz = 0;
    float HoldTimeS = 0;
    int16_t BWIF = 0;
    int16_t IndiceAtt = 0;
    QString PreAmp;
    QString Presel;
    QString PulseLim;
};
inline ParAnTQRecType ParAnTQRec;
/// The five block texts (start, stop, detector, hold time, bandwidth) last remembered, and
/// whether they all changed at the last block.
inline std::array<QString, 5> ParTQRicordati;
inline int16_t ParTQCambiati = 0;

// The Manual reading's requests and counters, which it tests at fixed points. Its full
// re-initialisation request is `RichiestaImpIniziale`; "a receiver setting has just changed" is
// `ConservaTracce` (both settings/queue/pending_queue.h), which the Manual reading keeps for two
// readings (`ContaLettDopoImp`) and the Analyzer's scale redraw clears.
inline int16_t ContaLettDopoImp = 0;
/// A new Manual frequency waits to be applied by the next tick, which switches the RF link for
/// it (set by the link checks of the Manual tab).
inline int16_t FreqPendenteMa = 0;
/// Consecutive measurement readings refused by the plausibility check; zeroed by each Manual
/// dispatch.
inline int16_t TentativiDetMa = 0;
/// The sum of the ticked conversion factors at the Manual frequency, dB; 0 when not used.
inline float ValoreFactMa = 0;
/// The usable height of the Manual bar meters, pixels; 0 = to be measured again.
inline int32_t AltezzaBarreMa = 0;

/// True while the Analyzer loop or the Manual reading timer runs; cleared to end the mode.
inline int16_t LoopModoAttivo = 0;
/// An Analyzer setting has just been applied: the sweep reader gives up the sweep in progress.
inline int16_t ImpCambiataAn = 0;
/// Counter of the Analyzer preselector-availability step; the start/stop member restarts it.
inline int16_t ContatoreCheckPreSel = 0;

/// The Analyzer sweep reader restarts its accumulated traces at the end of the next sweep and
/// clears this (set by the preamplifier, preselector, pulse-limiter and attenuator handlers).
inline int16_t RiavvioTracceAn = 0;
/// Settings were applied: the Analyzer loop sizes its trace arrays afresh at its next pass even
/// for an unchanged point count, and clears this.
inline int16_t ForzaRidimTracce = 0;
/// While raised, the `OptPresel` handler ignores the change: the option is being shown from the
/// stored settings (display of the settings, preselector check).
inline int16_t BloccoOptPresel = 0;
/// While raised, `TBTGFreq`'s change handler ignores the change (the tracking handler writes
/// "---" into it).
inline int16_t ScritturaTGFreqInCorso = 0;
/// While raised, the `CHKAntenna` first-event handler ignores the change.
inline int16_t BloccoCHKAntenna = 0;
/// The operator's answer to the ZF27 RF-output warning, kept until the mode entry has finished
/// (2 = Cancel: the shell then returns to the Sweeps Archive); 0 when none is pending.
inline int16_t RispostaRFOutZF27 = 0;

/// The second step of a two-step mast-table test: 0 none pending, 1 the prescan has ended and
/// the measuring step is pending, 2 the operator asked to resume or restart an unfinished test.
/// Set by the sweep run's end and by `CMBMeasInc`; the Manual mode entry runs the measuring
/// step while it is above 0 and clears it afterwards.
inline int16_t StatoStep2MT = 0;

/// The Analyzer loop's request to start a waterfall recording, served by the next dispatch.
inline int16_t MarcaWaterfallAn = 0;
/// The newer receivers' stream point count as the stream start reported it (-1 after an
/// abort), read by their Analyzer reader.
inline int32_t PuntiStreamTQ = 0;

/// Marker views of the sweep graph: [0] a peak symbol was clicked, [1] the marker readout is
/// shown (both set by the graph), [2] the mast-table run waits for input (set by it); the
/// common-parameter panel reads them and clears [2].
inline std::array<int16_t, 3> FlagViste{};
/// While raised, the `CBXUnitaDiMisura` handler ignores the change (the panel writes it).
inline int16_t BloccoCBXUnitaDiMisura = 0;
/// Raised while the panel shows the limit and the factor selections, so that their handlers
/// do not take the writes for the operator's choice.
inline int16_t AggiornaLimitiInCorso = 0;
inline int16_t AggiornaFattoriInCorso = 0;
/// The factor files of Factors/ (titles) that `ComboFact` offers, filled by the factor lists.
inline QStringList ListaFileFattori;
/// The titles of the factor files in the shown measure's own Factors/ folder.
inline QStringList ListaFattoriMisura;
/// The factor selection the views apply: per slot 0-6 its check value and its combo's name.
struct FacSelTabRec {
    std::array<int16_t, 7> On{};
    std::array<QString, 7> Nome;
};
inline FacSelTabRec FacSelTab;

/// The dynamics index last chosen in `CBXDinamica` (the reference-level buttons, the markers
/// and the stored-sweep display read it); while `CHKLock` is ticked the settings follow it.
inline int16_t DinamicaCorrente = 0;
/// The Manual IF bandwidth chosen is "AUTO CISPR" (set and cleared by the bandwidth handlers).
inline int16_t AutoCisprMa = 0;
/// The IF-bandwidth name last chosen, carried between the Analyzer and Manual (written by the
/// bandwidth handlers).
inline QString TestoBWIFScelto;

/// True (-1) while the graph is drawn for a picture, the clipboard or a report (set by those
/// exports): the graph colours then come from the picture set (index 1 of each colour pair of
/// `ParStandRec`), else the screen set.
inline int16_t ColoriImmagine = 0;
/// The Sweep graph's frequency window, MHz: the window shown, and the full span within which
/// zooming keeps it. `DetFreqMinMaxScanTab` sets both pairs from the used rows of the scan table.
struct FreqGrafSweepRec {
    float MaxMHz = 0;
    float MinMHz = 0;
    float SpanMaxMHz = 0;
    float SpanMinMHz = 0;

    bool operator==(const FreqGrafSweepRec&) const = default;
};
inline FreqGrafSweepRec FreqGrafSweep;

/// The TQ70 pulse-generator window `FrmGenPulTQ7` is open (set and cleared by that window; the
/// main window's activation and mode dispatch read it).
inline int16_t FinestraGenPulAperta = 0;

/// While raised, the first-event handlers of `CHKLineSwitch` and of `CHKLink` ignore the change
/// (their handlers set the other items of the array).
inline int16_t BloccoCHKLineSwitch = 0;
inline int16_t BloccoCHKLink = 0;
/// The battery text the TQ70's Analyzer stream carries (kept by its stream reader).
inline QString BatteriaStreamTQ70;
/// What the battery refresh keeps between calls: the due time of the next refresh (seconds on
/// the battery clock, 0 = at the next call) and the last receiver and extension texts.
struct StatoBatteriaRecType {
    double ProssimoAggiornamento = 0;
    QString TestoRx;
    QString TestoEstensione;
};
inline StatoBatteriaRecType StatoBatteriaRec;

/// Offsets that follow the dynamics step d (set by `DetOFFSETRefLev`): [0] 95 - d, the Manual
/// reference offset; [1] 90 - d, the Manual bar-meter scale; [2] 100 - d, the Analyzer
/// reference offset; [3] -2000 x the dynamics index, the Analyzer scale offset in 1/100 dB.
inline std::array<int16_t, 4> OffsetDinamica{};
/// Set by the display of the stored settings: while clear, an Analyzer bandwidth choice clears
/// `AutoCisprMa`.
inline int16_t MantieniAutoCisprMa = 0;
/// Raised while the first event of `ChKCoupled` runs, so that the bandwidth it chooses does not
/// uncouple it through `CBXBWIF`'s first event.
inline int16_t BloccoChKCoupled = 0;

// Further fields of the main window used by the setting routines follow.

/// Everything above back to its start value: for tests and for a new program run.
void ResetStatoFinestra();

} // namespace settings
