#pragma once

// The main-window controls the reports and exports read or set, as handles on the registered
// main window (core/main_window.h).

#include "core/main_window.h"
#include "platform/flex_grid.h"
#include "platform/picture_box.h"
#include "platform/xp_check.h"
#include "platform/xp_option.h"

#include <QAction>
#include <QTimer>
#include <QWidget>

namespace reports::mw {

using core::mainwin::Control;
using core::mainwin::ControlArray;
using core::mainwin::Layer;

// The pictures composed and exported.
inline const Control<platform::PictureBox> MainPict{"MainPict", Layer::Reports};
inline const Control<platform::PictureBox> ScalePict{"ScalePict", Layer::Reports};
inline const Control<QTimer> TimerLoopRead{"TimerLoopRead", Layer::Reports};

// The File menu's export commands.
inline const Control<QAction> MNUSaveImage{"MNUSaveImage", Layer::Reports};
inline const Control<QAction> MNUSsaveClipboard{"MNUSsaveClipboard", Layer::Reports};
/// 0 "Save As Text", 1 "Save As PDF", 2 "Save As RTF".
inline const ControlArray<QAction> MNUSaveAs{"MNUSaveAs", 3, Layer::Reports};

// What the settings legend reads of the setting controls and the Manual view.
inline const Control<QWidget> CBXBWIF{"CBXBWIF", Layer::Reports};
inline const Control<QWidget> CBXAttenuator{"CBXAttenuator", Layer::Reports};
inline const Control<QWidget> CBXMinAtt{"CBXMinAtt", Layer::Reports};
inline const Control<QWidget> CBXUnitaDiMisura{"CBXUnitaDiMisura", Layer::Reports};
inline const Control<QWidget> CBXLisn{"CBXLisn", Layer::Reports};
inline const ControlArray<QWidget> CHKLineSwitch{"CHKLineSwitch", 4, Layer::Reports};
inline const ControlArray<QWidget> CHKAntenna{"CHKAntenna", 2, Layer::Reports};
/// Label controls (text in "Caption"): each factor's value, the sum's title and value.
inline const ControlArray<QWidget> Factlev{"Factlev", 6, Layer::Reports};
inline const Control<QWidget> LBGlobal{"LBGlobal", Layer::Reports};
inline const Control<QWidget> LBSommaFactlev{"LBSommaFactlev", Layer::Reports};
/// The Manual row caption "Level" and the factor-free values under the bars.
inline const Control<QWidget> LBLevel{"LBLevel", Layer::Reports};
inline const ControlArray<QWidget> CorrLevelPnl{"CorrLevelPnl", 6, Layer::Reports};

// What the stored measure's blocks and columns read.
inline const Control<FlexGrid> GridArchiveScanTab{"GridArchiveScanTab", Layer::Reports};
inline const Control<XPCheck> CHKLock{"CHKLock", Layer::Reports};
inline const ControlArray<XPOption> OPTWors{"OPTWors", 3, Layer::Reports};
inline const ControlArray<XPCheck> CHKDetector{"CHKDetector", 6, Layer::Reports};
inline const ControlArray<XPCheck> ChkFact{"ChkFact", 6, Layer::Reports};
/// The caption of the stored result set on display (created by the archive).
inline const Control<QWidget> LBSweepArchive{"LBSweepArchive", Layer::Reports};

/// The text a control shows: a label control's "Caption", a combo's or a box's text, a
/// button's caption; empty for none.
QString TestoControllo(const QWidget* controllo);

} // namespace reports::mw
