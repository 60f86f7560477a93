#pragma once

// Which peak tools of the Sweeps Archive view are available for the shown measure: the
// highest-peak check and count, the multi-marker frame with its detector choice and file-table
// button, the frequency and sub-range table menus and the symbol menu.

#include <cstdint>
#include <optional>

class QWidget;

namespace graph {

/// What the rule reads.
struct StatoPicchi {
    /// At most one stored result selected in the archive.
    bool singola = false;
    /// A used row steps by frequency table, or the measure is a sub-range one with a used row.
    bool tabellaOSubRange = false;
    bool detMultipli = false;
    /// `CHKLock` ticked.
    bool bloccato = false;
    /// The selected mast-table archive node is a measure node.
    bool nodoMisuraMT = false;
    /// The ancillary selection is the mast table.
    bool mastTable = false;
    /// A used row has the double smart detector.
    bool smartDet = false;
    /// `ModoSubRange` is 1 or 2.
    bool subRange = false;
};

struct AbilitazioniPicchi {
    /// The highest-peak check is cleared and the multi-marker list refreshed.
    bool azzera = false;
    bool makeTabFreq = false;
    bool makeTabSubRange = false;
    bool symbolOnPeaks = false;
    bool frmMultiMarker = false;
    /// `CHKShowHighestPeaks` and `TBNumOFPeaks`; none: left as they are.
    std::optional<bool> picchi;
    /// The detector choice and file-table button follow the check (else they are disabled).
    bool cbxDaCheck = false;
    /// The peak symbols are drawn again.
    bool ridisegnaSimboli = false;
    bool operator==(const AbilitazioniPicchi&) const = default;
};

/// The first matching case: several results, a table or sub-range measure, the lock, a
/// mast-table measure node, otherwise everything (the highest-peak check and count enabled
/// again).
AbilitazioniPicchi RegolaControlliPicchi(const StatoPicchi& stato);

/// True when a row that the double smart detector, the frequency-table step or the sub-range
/// mode brings into play selects a number of detectors other than one.
bool ControllaDetMultipliScanTab();

/// The state the rule reads from the scan table, the settings and `CHKLock`, with what the
/// archive knows of its selection.
StatoPicchi LeggiStatoPicchi(bool singola, bool nodoMisuraMT);

/// Applies the rule to the controls of `form` (the main window).
void AbilitaControlliPicchi(QWidget& form, bool singola, bool nodoMisuraMT);
/// `CBXDetectorMeasSweep` and `CMBFileTable` enabled exactly while `CHKShowHighestPeaks` is
/// ticked.
void AbilitaCBXDetMeasSweep(QWidget& form);

} // namespace graph
