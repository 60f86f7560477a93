#pragma once

// What the sweep view (Sweep and Sweeps Archive tabs) draws at every x position of its log
// frequency axis: one point record per position, 0..`NPuntiGraf`, holding the levels of the six
// detectors there and the measured point they came from. Markers, the readout box, the
// multi-marker labels, the peak search, the zoom and the pointer handlers read these tables
// instead of the stored files. The sweep-view frame sizes them; the stored-sweep redraw fills
// them. Detector index 0..5 in the order of `TabNomiDet`: Peak, QPeak, Rms, Avg, Rms-Avg, C-Avg.

#include <array>
#include <cstdint>
#include <vector>

namespace graph {

/// A level of -20000 is no value.
inline constexpr int16_t LivelloAssente = -20000;
/// A mast height or table angle that was not recorded.
inline constexpr int16_t PosizioneAssente = -20000;

struct SweepPointRec {
    /// 1/100 dB of the stored sweep's unit: the highest level of the measured points that fall
    /// on this position.
    std::array<int16_t, 6> LivDet{};
    /// MHz: the measured point that supplied the reference detector's level (0 = none).
    double FreqMis = 0;
    /// The x position of that measured point itself.
    int16_t XMis = 0;
    /// MHz: the step of that point's scan-table range.
    float StepMis = 0;
    /// 0..9, -1 none.
    int16_t RangeMis = 0;
    /// cm and degrees recorded with that point.
    int16_t PosMast = 0;
    int16_t PosTable = 0;
    /// MHz: the last measured point stored at this position.
    double Freq = 0;
};

/// One multi-marker entry, copied from the point at the marker's x position.
struct PeakMKRec {
    double Freq = 0; ///< MHz
    int16_t Liv = 0; ///< 1/100 dB; -20000 none (0 in an entry never written)
    int16_t X = 0;
    int16_t PosMast = 0;
    int16_t PosTable = 0;
    bool operator==(const PeakMKRec&) const = default;
};

/// The multi-marker list state. Its detector column and peak count live in the settings
/// record (`ColonnaDetMultiMK`, `NumeroPicchi`), saved with the panel.
struct MultiMKTabRec {
    /// 0..CLng(NPuntiGraf / 2); rebuilt (and so cleared) by each refresh of the list.
    std::vector<PeakMKRec> PicchiMK;
    /// Index in `TabNomiDet` of the detector chosen in `CBXDetectorMeasSweep`.
    int16_t DetPicchiSel = 0;
    /// Frequency of the multi-marker selected on the graph; -1 none.
    float ValMKSel = -1;
    /// A list built from the frequency list met a frequency without a level in the column.
    int16_t FlagLivVuotoMK = 0;
    /// True while the sub-range window takes frequencies from the graph.
    int16_t InsFreqDaGrafSR = 0;
};

/// Marks every field of a point as empty: no levels, no measured point, no positions.
void AzzeraPuntoSweep(SweepPointRec& punto);

/// The first detector (0..5) whose flag is 1; with the mast-table ancillary a first pass looks
/// for one that is also a prescan detector of the positioner configuration. 0 when none is 1.
int16_t PrimoDetSelezionato(const std::array<int16_t, 6>& flags);

} // namespace graph

namespace core::g {

/// The points of the sweep on display (in a comparison: of the compared sweep), 0..NPuntiGraf.
inline std::vector<graph::SweepPointRec> PuntiSweep;
/// The points of the locked sweep while a comparison is shown.
inline std::vector<graph::SweepPointRec> PuntiSweep2;
/// True while a locked sweep and a compared sweep are shown together.
inline int16_t ConfrontoAttivo = 0;
inline graph::MultiMKTabRec MultiMKTab;

} // namespace core::g
