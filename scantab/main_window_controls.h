#pragma once

// The main-window controls the scan tables read and set, as handles on the registered main
// window (core/main_window.h): the two scan-table grids with their in-cell editors, the
// scan-table list, Undo and the worst-line options of the Sweep tab, and the controls the
// worst-line availability and the detector selections touch.

#include "core/main_window.h"
#include "platform/flex_grid.h"
#include "platform/xp_button.h"
#include "platform/xp_check.h"
#include "platform/xp_combo.h"
#include "platform/xp_option.h"
#include "platform/xp_text.h"

#include <QAction>
#include <QTimer>
#include <QWidget>

namespace scantab::mw {

using core::mainwin::Control;
using core::mainwin::ControlArray;
using core::mainwin::Layer;

/// Each tab's content: 0 Sweeps Archive, 1 Sweep, 2 Analyzer, 3 Manual, 4 Click.
inline const ControlArray<QWidget> FrmPosition{"FrmPosition", 5, Layer::ScanTab};
inline const Control<FlexGrid> GridScanTab{"GridScanTab", Layer::ScanTab};
inline const Control<FlexGrid> GridArchiveScanTab{"GridArchiveScanTab", Layer::ScanTab};
inline const Control<XPText> TBCella{"TBCella", Layer::ScanTab};
inline const Control<XPCombo> CBXCella{"CBXCella", Layer::ScanTab};
inline const Control<XPButton> CMBExecuteSweep{"CMBExecuteSweep", Layer::ScanTab};

inline const Control<XPCombo> CBXScanTab{"CBXScanTab", Layer::ScanTab};
/// 0 carries a caret position in its "Tag" property, as text.
inline const ControlArray<QTimer> TimerSelScanTab{"TimerSelScanTab", 2, Layer::ScanTab};
inline const Control<XPButton> CMBUndo{"CMBUndo", Layer::ScanTab};

/// 0 Single, 1 the count of `TBNWorst`, 2 Infinite.
inline const ControlArray<XPOption> OPTWors{"OPTWors", 3, Layer::ScanTab};
inline const Control<XPText> TBNWorst{"TBNWorst", Layer::ScanTab};
inline const Control<XPCombo> CBXLisn{"CBXLisn", Layer::ScanTab};
inline const Control<XPOption> OptRFOut{"OptRFOut", Layer::ScanTab};
inline const Control<XPOption> OptTracking{"OptTracking", Layer::ScanTab};

inline const Control<XPCheck> CHKLock{"CHKLock", Layer::ScanTab};
inline const Control<QAction> MNUMakeTabFreq{"MNUMakeTabFreq", Layer::ScanTab};

} // namespace scantab::mw
