#pragma once

// Every main-window control and menu item that the setting routines read or set, as a handle
// on the registered main window (core/main_window.h). A control the link declares already is
// taken from the link's table, so that each control is declared once. The types are the ones
// the window creates; a test builds the real window and checks each declaration.

#include "core/main_window.h"
#include "link/main_window_controls.h"
#include "link/vocabulary.h"
#include "platform/gemlot.h"
#include "platform/xp_controls.h"

#include <QAction>
#include <QFrame>
#include <QSlider>
#include <QTimer>

namespace settings {

using core::mainwin::CurrentTab;
using core::mainwin::TabAnalyzer;
using core::mainwin::TabClick;
using core::mainwin::TabManual;
using core::mainwin::TabSweep;
using core::mainwin::TabSweepsArchive;

} // namespace settings

namespace settings::mw {

using core::mainwin::Control;
using core::mainwin::ControlArray;
using core::mainwin::Layer;

using core::mainwin::SSTabMode;
using rxlink::mw::CBXAttenuator;
using rxlink::mw::CBXBWIF;
using rxlink::mw::CBXMinAtt;
using rxlink::mw::ChKCoupled;
using rxlink::mw::CHKLink;
using rxlink::mw::FraZF27;
using rxlink::mw::FRMAttenuator;
using rxlink::mw::FRMBWIF;
using rxlink::mw::MNULowDistNois;
using rxlink::mw::MNUPreAmpTQ70;
using rxlink::mw::OptDetManual;
using rxlink::mw::OptPreAmp;
using rxlink::mw::OptPresel;
using rxlink::mw::TBFreqMa;
using rxlink::mw::TimerAggiornaControlli;

// Receiver column: front end, generator, ancillary, dynamics, unit.
inline const Control<XPOption> OptPulseLim{"OptPulseLim", Layer::Settings};
inline const Control<XPFrame> FRMGenerator{"FRMGenerator", Layer::Settings};
inline const Control<XPOption> OptRFOut{"OptRFOut", Layer::Settings};
inline const Control<XPOption> OptTracking{"OptTracking", Layer::Settings};
inline const Control<XPFrame> FRMFrequencygen{"FRMFrequencygen", Layer::Settings};
inline const Control<XPText> TBTGFreq{"TBTGFreq", Layer::Settings};
inline const Control<XPFrame> FRMLevelgen{"FRMLevelgen", Layer::Settings};
inline const Control<XPText> TBLevel{"TBLevel", Layer::Settings};
inline const Control<XPCombo> CBXLisn{"CBXLisn", Layer::Settings};
inline const Control<XPCheck> CHKLisnout{"CHKLisnout", Layer::Settings};
/// 0 N, 1 L1, 2 L2, 3 L3.
inline const ControlArray<XPCheck> CHKLineSwitch{"CHKLineSwitch", 4, Layer::Settings};
inline const ControlArray<XPCheck> CHKAntenna{"CHKAntenna", 2, Layer::Settings};
inline const Control<XPCheck> CHKFiltroZF27{"CHKFiltroZF27", Layer::Settings};
inline const Control<XPCheck> CHKAntennaZF27{"CHKAntennaZF27", Layer::Settings};
inline const Control<XPCombo> CBXDinamica{"CBXDinamica", Layer::Settings};
inline const Control<XPCombo> CBXUnitaDiMisura{"CBXUnitaDiMisura", Layer::Settings};

// Battery frames and indicators.
inline const Control<XPFrame> Frmbattery{"Frmbattery", Layer::Settings};
inline const Control<XPFrame> FrmbatteryVR41{"FrmbatteryVR41", Layer::Settings};
inline const Control<XPFrame> FrmbatteryVX23{"FrmbatteryVX23", Layer::Settings};
inline const Control<Gemlot> BAT_VR41{"BAT_VR41", Layer::Settings};
inline const Control<Gemlot> BAT_VX23{"BAT_VX23", Layer::Settings};

// Limits and factors.
inline const ControlArray<XPCombo> ComboLimit{"ComboLimit", 5, Layer::Settings};
inline const ControlArray<XPCheck> ChkLimit{"ChkLimit", 5, Layer::Settings};
inline const ControlArray<XPCombo> ComboFact{"ComboFact", 6, Layer::Settings};
inline const ControlArray<XPCheck> ChkFact{"ChkFact", 6, Layer::Settings};
inline const Control<XPCheck> ChkSommaFact{"ChkSommaFact", Layer::Settings};
/// Items 0-4 mark the limit selections, items 100-105 the factor selections.
/// The colour marks of the factor combos: items 100 to 105 (0 to 4 mark the limits).
inline const ControlArray<QWidget> ShapeCBXLim{"ShapeCBXLim", 100, 6, Layer::Settings};

// Sweep tab.
inline const Control<XPCheck> ChkTimerSweep{"ChkTimerSweep", Layer::Settings};
inline const Control<XPText> TBTimerSweep{"TBTimerSweep", Layer::Settings};
/// 0 trigger on the first input, 1 on the second.
inline const ControlArray<XPCheck> ChkTriggerSweep{"ChkTriggerSweep", 2, Layer::Settings};

// Sweeps Archive tab.
inline const Control<XPCheck> CHKLock{"CHKLock", Layer::Settings};

// Analyzer tab.
inline const Control<XPText> TextFreqStart{"TextFreqStart", Layer::Settings};
inline const Control<XPText> TextFreqStop{"TextFreqStop", Layer::Settings};
inline const Control<XPText> TextFreqCenter{"TextFreqCenter", Layer::Settings};
inline const Control<XPText> TextFreqSpan{"TextFreqSpan", Layer::Settings};
inline const Control<XPText> TBHoldTimeAn{"TBHoldTimeAn", Layer::Settings};
/// 0 Peak, 1 Average, 2 RMS: the Analyzer's own order.
inline const ControlArray<XPOption> OPTDetector{"OPTDetector", 3, Layer::Settings};
inline const ControlArray<XPCheck> CHKMarkers{"CHKMarkers", 2, Layer::Settings};
inline const Control<XPCheck> ChkMaxHold{"ChkMaxHold", Layer::Settings};
inline const Control<XPCheck> ChkHoldWhenDone{"ChkHoldWhenDone", Layer::Settings};
inline const Control<XPButton> CMBManual{"CMBManual", Layer::Settings};

// Manual tab.
inline const Control<XPText> TBStepMa{"TBStepMa", Layer::Settings};
inline const Control<XPText> TBHoldTimeMa{"TBHoldTimeMa", Layer::Settings};
inline const Control<XPText> TBMaxHoldMa{"TBMaxHoldMa", Layer::Settings};
inline const Control<XPCheck> CHKMAxHoldInf{"CHKMAxHoldInf", Layer::Settings};
/// Item 2 is shown for the LT52 only.
inline const ControlArray<XPOption> SwitchDem{"SwitchDem", 3, Layer::Settings};
inline const Control<QSlider> SLDVolume{"SLDVolume", Layer::Settings};
inline const Control<XPButton> CMBAnalyzer{"CMBAnalyzer", Layer::Settings};
/// The level unit beside the bar meters: a label, whatever kind the Manual tab gives it.
inline const Control<QWidget> LBUMManual{"LBUMManual", Layer::Settings};
inline const Control<XPCheck> CheckLoopDataLog{"CheckLoopDataLog", Layer::Settings};
inline const Control<XPText> TBTimeLoopDataLog{"TBTimeLoopDataLog", Layer::Settings};
inline const Control<QTimer> TimerLoopRead{"TimerLoopRead", Layer::Settings};

// Error frame and positioner frame.
inline const Control<QFrame> FRMErrore{"FRMErrore", Layer::Settings};
inline const Control<QFrame> FrmPosCom{"FrmPosCom", Layer::Settings};

// Menus.
inline const Control<QAction> MNUSymbolOnPeaks{"MNUSymbolOnPeaks", Layer::Settings};
inline const Control<QAction> MNUOverwriteWarning{"MNUOverwriteWarning", Layer::Settings};
inline const Control<QAction> MNUorderForDate{"MNUorderForDate", Layer::Settings};
inline const Control<QAction> MNUCheckSweepArchiveSize{"MNUCheckSweepArchiveSize", Layer::Settings};
/// 0 FFT, 1 swept.
inline const ControlArray<QAction> MNUZF27FFTSwept{"MNUZF27FFTSwept", 2, Layer::Settings};
/// 0 zoom mode A, 1 zoom mode B.
inline const ControlArray<QAction> MNUZoomMode{"MNUZoomMode", 2, Layer::Settings};

} // namespace settings::mw
