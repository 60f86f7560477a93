#pragma once

// The command-line switches the main window reads once at its load, the status texts of a
// stored measure that the archive graph's tooltip appends, the positioner model list, and three
// small helpers of the main window (auto-report ticks, bar-meter clearing, frequency labels).
//
// Read elsewhere, straight from the command line: "NOWHEEL" and "NOMENUEVENT" by the hook
// installers, "/NOCONTROLRS232" by the Analyzer entry, "/LOADINPUT" and "/PLOTINPUT" by the
// link. "/LOGIBCFLUSH" and "/PREF=" are read by rxlink::InizializzaOpzioniLink.

#include <QString>
#include <array>
#include <cstdint>

namespace shell {

/// "/NOLIMTRAT": True (-1) makes the text and report level formatting write levels at or below
/// the display threshold as numbers instead of "---".
inline int16_t NoLevelThreshold = 0;
/// "/NORIDIMGRTF": True (-1) keeps the main window at its size for the picture of an RTF report
/// (no report resize, the parameter block in its normal width).
inline int16_t NoRidimImmagineRTF = 0;
/// "/NOCOMPER": True (-1) draws the TQ60/TQ70 Analyzer trace without merging the points that
/// fall on one drawing position, and steps the Analyzer marker by the nominal point step.
inline int16_t NoCompressioneAn = 0;
/// "/CMANDB": its 1-based position in the command line, 0 when absent; above 0 the Manual
/// reading queries the detectors with "#?DETA*".
inline int16_t UsaQueryDETA = 0;

/// The positioner model names by configured model number (0 "MOCK", no positioner).
inline std::array<QString, 9> ListaModelliMT;

/// Sets the switch flags above from the command line (core::RigaComando).
void ReadCommandLineSwitches();

/// Under "/INFOCOMUSB", the link of the stored measure: " (COM)", " (COM Bluetooth)" or
/// " (USB)"; otherwise empty.
QString DetStInfoComUSB();
/// Under "/INFOSR", " S.R.F." or " S.R." for the measure's sub-range kind; otherwise empty.
QString DetStSR();
/// Under "/INFOMOD", a blank and the model name of the measure's model code 1-26; otherwise,
/// and for any other code, empty.
QString DetStInfoMacchina();

/// Fills `ListaModelliMT`.
void InizDeviceList();

/// Ticks the item of the main window's `MNUAutoSaveRep` array that `AutoSalvaReport` chooses
/// (1-3 = item 0-2, 0 = none); any other value leaves the ticks as they are.
void VisCHKAutoSaveReport();

/// For every index of the main window's `BarMeter` array: clears the drawings of `BarLimS`,
/// `BarLimD`, `PCTTacche` and `BarMeter` (their invokable Cls()) and hides `LineMax`.
void CancellaBarMete();

/// Hides the frequency labels `LBFr`(0..10), those from 1 upwards emptied of their captions.
void NascondiLBFR();

} // namespace shell
