#pragma once

// The main-window controls that the mode loops read or set, as handles on the registered main
// window (core/main_window.h): the demodulator switch, the RF output, the Manual reading timer,
// the mode-entry timer, and the menus, notices and bars of the Analyzer loop.

#include "core/main_window.h"
#include "platform/picture_box.h"
#include "platform/xp_button.h"
#include "platform/xp_option.h"

#include <QAction>
#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace modes::mw {

using core::mainwin::Control;
using core::mainwin::ControlArray;
using core::mainwin::Layer;

/// 0 demodulator off, 1 AM, 2 FM.
inline const ControlArray<XPOption> SwitchDem{"SwitchDem", 3, Layer::Modes};
inline const Control<XPOption> OptRFOut{"OptRFOut", Layer::Modes};
inline const Control<QTimer> TimerLoopRead{"TimerLoopRead", Layer::Modes};
inline const Control<QTimer> TimerTask{"TimerTask", Layer::Modes};

// The Analyzer trace stream's labels and bars.
/// 1 the missing end marker, 2 "OVER RANGE", 3 the attenuation being adjusted.
inline const ControlArray<QWidget> LBDelayCR{"LBDelayCR", 4, Layer::Modes};
/// The hold-time bars: 1 Manual, 2 Analyzer, 3 Sweep (0 the sweep-start countdown).
inline const ControlArray<QWidget> PBTimerSweep{"PBTimerSweep", 4, Layer::Modes};
/// The frequency being swept, over the graph.
inline const Control<QWidget> LBFreqTrc{"LBFreqTrc", Layer::Modes};

// The Analyzer loop and its display controls.
/// The save menus, disabled while a trace is acquired and enabled while it is held.
inline const Control<QAction> MNUSaveImage{"MNUSaveImage", Layer::Modes};
inline const Control<QAction> MNUSsaveClipboard{"MNUSsaveClipboard", Layer::Modes};
inline const ControlArray<QAction> MNUSaveAs{"MNUSaveAs", 3, Layer::Modes};
inline const Control<QAction> MNUWaterfall{"MNUWaterfall", Layer::Modes};
/// "Change Settings or press here", over the graph while the loop waits after a cancelled
/// no-response message.
inline const Control<XPButton> CMBChangeSettigs{"CMBChangeSettigs", Layer::Modes};
/// The progress frame of a stream start of more than 100,000 points.
inline const Control<QWidget> FrmPBTriggerSweep{"FrmPBTriggerSweep", Layer::Modes};
inline const Control<QWidget> PBTriggerSweep{"PBTriggerSweep", Layer::Modes};

// The Analyzer's setting controls that Hold When Done freezes, in the order they are saved.
inline const Control<QWidget> CMBMarkerCenter{"CMBMarkerCenter", Layer::Modes};
inline const Control<QWidget> TextFreqStart{"TextFreqStart", Layer::Modes};
inline const Control<QWidget> TextFreqStop{"TextFreqStop", Layer::Modes};
inline const Control<QWidget> TextFreqCenter{"TextFreqCenter", Layer::Modes};
inline const Control<QWidget> TextFreqSpan{"TextFreqSpan", Layer::Modes};
inline const Control<QWidget> CMBFullSpan{"CMBFullSpan", Layer::Modes};
inline const Control<QWidget> FRMHoldTime{"FRMHoldTime", Layer::Modes};
inline const Control<QWidget> TBHoldTimeAn{"TBHoldTimeAn", Layer::Modes};
inline const Control<QWidget> OptTracking{"OptTracking", Layer::Modes};
inline const Control<QWidget> TBLevel{"TBLevel", Layer::Modes};
inline const Control<QWidget> TBTGFreq{"TBTGFreq", Layer::Modes};
inline const Control<QWidget> FRMFrequencygen{"FRMFrequencygen", Layer::Modes};
inline const Control<QWidget> CBXUnitaDiMisura{"CBXUnitaDiMisura", Layer::Modes};
inline const Control<QWidget> CBXBWIF{"CBXBWIF", Layer::Modes};
inline const Control<QWidget> ChKCoupled{"ChKCoupled", Layer::Modes};
inline const Control<QWidget> CBXAttenuator{"CBXAttenuator", Layer::Modes};
inline const Control<QWidget> CBXMinAtt{"CBXMinAtt", Layer::Modes};
inline const Control<QWidget> CBXDinamica{"CBXDinamica", Layer::Modes};
inline const Control<QWidget> CMBRefLevelPiu{"CMBRefLevelPiu", Layer::Modes};
inline const Control<QWidget> CMBRefLevelMeno{"CMBRefLevelMeno", Layer::Modes};
inline const Control<QWidget> OptPresel{"OptPresel", Layer::Modes};
inline const Control<QWidget> OptPreAmp{"OptPreAmp", Layer::Modes};
inline const Control<QWidget> OptPulseLim{"OptPulseLim", Layer::Modes};
inline const Control<QWidget> CBXLisn{"CBXLisn", Layer::Modes};
inline const ControlArray<QWidget> CHKLineSwitch{"CHKLineSwitch", 4, Layer::Modes};
inline const ControlArray<QWidget> CHKAntenna{"CHKAntenna", 2, Layer::Modes};
inline const ControlArray<QWidget> ComboLimit{"ComboLimit", 5, Layer::Modes};
inline const ControlArray<QWidget> ChkLimit{"ChkLimit", 5, Layer::Modes};
inline const ControlArray<QWidget> ComboFact{"ComboFact", 6, Layer::Modes};
inline const ControlArray<QWidget> ChkFact{"ChkFact", 6, Layer::Modes};

// The Manual panel's controls of the display handlers.
/// Item 3 captions the max-hold time box.
inline const ControlArray<QWidget> LBCapMa{"LBCapMa", 4, Layer::Modes};
inline const Control<QWidget> TBMaxHoldMa{"TBMaxHoldMa", Layer::Modes};
inline const Control<QWidget> CMBLogData{"CMBLogData", Layer::Modes};

// The Manual bar meters on `ScalePict` (the panel's unit is the pixel), one set per detector
// 0 Peak .. 5 C-Avg, and the panel's single labels.
inline const Control<platform::PictureBox> ScalePict{"ScalePict", Layer::Modes};
inline const ControlArray<platform::PictureBox> BarMeter{"BarMeter", 6, Layer::Modes};
/// The max-hold line inside each bar.
inline const ControlArray<QLabel> LineMax{"LineMax", 6, Layer::Modes};
/// The limit strips over the left and right edges of each bar.
inline const ControlArray<platform::PictureBox> BarLimS{"BarLimS", 6, Layer::Modes};
inline const ControlArray<platform::PictureBox> BarLimD{"BarLimD", 6, Layer::Modes};
inline const ControlArray<platform::PictureBox> PCTTacche{"PCTTacche", 6, Layer::Modes};
/// Label controls: the titles, the max-hold, current and factor-free values.
inline const ControlArray<QWidget> LBTitoloBarMeter{"LBTitoloBarMeter", 6, Layer::Modes};
inline const ControlArray<QWidget> MaxLevelPnl{"MaxLevelPnl", 6, Layer::Modes};
inline const ControlArray<QWidget> LevelPnl{"LevelPnl", 6, Layer::Modes};
inline const ControlArray<QWidget> CorrLevelPnl{"CorrLevelPnl", 6, Layer::Modes};
/// The model of the tick labels, inside `PCTTacche`(0); the scale loads the others.
inline const ControlArray<QLabel> LbManual{"LbManual", 1, Layer::Modes};
inline const Control<QWidget> LBOverRange{"LBOverRange", Layer::Modes};
/// The row captions "Level" and "Max Hold".
inline const Control<QWidget> LBLevel{"LBLevel", Layer::Modes};
inline const Control<QWidget> LBMaxOld{"LBMaxOld", Layer::Modes};
inline const Control<QTimer> TimerResizeMa{"TimerResizeMa", Layer::Modes};

} // namespace modes::mw
