#pragma once

// Which of the preselector, preamplifier and pulse limiter (`OptPresel`, `OptPreAmp`,
// `OptPulseLim`) the operator may use: by model, by the input in use and, for the
// preselector, by the Analyzer range and what the receiver reports. Where a model cannot have
// an option the stored choice is corrected too; the operator's preselector choice is sent
// again when the receiver reports another state.

#include <cstdint>

class QTimer;

class QWidget;

namespace settings {

/// The receiver reported its preselector as not available ("***").
inline int16_t PreselNonDisponibile = 0;
/// Set while these rules change `OptPulseLim`, so that its click handler does nothing.
inline int16_t AggiornaPLInCorso = 0;
/// Interval of the delayed preselector re-apply, ms.
inline constexpr int IntervalloTimerPreMs = 50;

/// Option boxes of the LT52.
void AbilitaDisabilitaPSPAPLLT52();
/// Option boxes of the other conducted/radiated models and of the TQ60 and TQ70.
void AbilitaDisabilitaPSPAPL30P();
/// Manual availability.
void AbilitaDisabilitaPreSelMa();
/// Analyzer availability, while the mode loop runs. `attesa` is the window's counter
/// (`ContatoreCheckPreSel`): F variants query the preselector only from 2 on.
void AbilitaDisabilitaPreSelAn(QWidget* finestra, int16_t& attesa);
/// Reads the receiver's preselector state and corrects `OptPresel`.
void ControllaPreSelAn(QWidget* finestra);
/// Stores the value of `OptPresel`, saves the panel and queues it.
void SettaPreSelAnMa();
/// The one-shot timer of the delayed re-apply, whose tick runs `TimerPreTick`. The settings
/// own it: it belongs to no window, so it is made at first use and lives as long as the
/// application.
QTimer& TimerPre();
/// The tick of `TimerPre`: re-applies the preselector value kept in the timer's "Tag"
/// property, unless the preselector is not available.
void TimerPreTick();

/// Kinds of scan table by input: no filled row, only conducted (stop at most 30 MHz), only
/// radiated, both.
inline constexpr int16_t ScanTabVuota = 0;
inline constexpr int16_t ScanTabCondotta = 1;
inline constexpr int16_t ScanTabRadiata = 2;
inline constexpr int16_t ScanTabCondRad = 3;
int16_t ControllaPresenzaCondRad();

/// The sweep view's `OptPulseLim` for one scan row's frequency (MHz), by the model code.
void VisPLSweepArchiveSuFreq(double freq);
/// The sweep view's `OptPulseLim` for the whole scan table.
void VisPLSweepArchiveIniz();
/// During a sweep: sends the pulse limiter again before a range at `freq` (MHz) is measured.
void ControllaImpPLCondRad(double freq);

} // namespace settings
