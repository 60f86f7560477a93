#pragma once

// The detector and hold-time checks before a sweep: Rms-Avg where the receiver lacks it and
// the double smart detector on old firmware are refused; the smart detector on FFT ranges
// questions the peak-scan hold time; a hold time too short for the slow detectors is raised.
// They work on `core::g::ScanTabRec` and mark cells on the grid given, when there is one (the
// main window's `GridScanTab` in the overloads without a grid argument).

#include <cstdint>
#include <optional>

class FlexGrid;

namespace core {
struct IdentitaRxRec;
struct ScanTabRangeRec;
} // namespace core

namespace sweep {

/// Rms-Avg refused in the rows while `rxlink::DisponibileRmsAvg` is not True; with the
/// mast-table the prescan detectors are judged too, in the Ancillary column. Row 0 keeps its
/// own detectors and hold time afterwards.
bool ControllaDetRMSAVGScanTab(FlexGrid* grid);
bool ControllaDetRMSAVGScanTab();

/// The double smart detector refused below the fifth firmware threshold.
void ControllaFWPerDSD(float& releaseFW, int16_t& ok, FlexGrid* grid);
void ControllaFWPerDSD(float& releaseFW, int16_t& ok);

/// At most one question per run on the peak-scan hold time of a smart-detector FFT row (a
/// field no grid cell shows).
void ControllaFFTSD(int16_t& ok);

/// The least hold times (ms) of QPeak, Rms-Avg and C-Avg, decided from row 0 and the receiver;
/// nothing when hold times are not judged at all.
struct MinimiHoldTime {
    float qpeak = 0;
    float rmsAvg = 0;
    float cAvg = 0;
};
std::optional<MinimiHoldTime> DetMinimiHoldTime(const core::ScanTabRangeRec& riga0,
                                                const core::IdentitaRxRec& id);
/// The hold time the row is to be raised to; nothing when its hold time is long enough.
std::optional<float> HoldTimeRialzato(const core::ScanTabRangeRec& riga,
                                      const MinimiHoldTime& minimi);

/// Raises short hold times, one notice per raised row; the flag stays True.
void ControllaHoldTime(int16_t& ok, FlexGrid* grid);
void ControllaHoldTime(int16_t& ok);

} // namespace sweep
