#pragma once

// The main-window controls the settings declare (settings/main_window_controls.h) that the
// window does not create yet, each with the subsystem that will add it. Each change that adds
// one takes it off this list.

#include "shell/tests/pending_control.h"

inline constexpr PendingControl kPendingSettingsControls[] = {
    // The lock check box of the Sweeps Archive tab.
    {"CHKLock", "Scan tables"},
    // The Analyzer tab's range boxes, hold time, detectors, markers and buttons.
    {"TextFreqStart", "Analyzer mode"},
    {"TextFreqStop", "Analyzer mode"},
    {"TextFreqCenter", "Analyzer mode"},
    {"TextFreqSpan", "Analyzer mode"},
    {"TBHoldTimeAn", "Analyzer mode"},
    {"OPTDetector", "Analyzer mode"},
    {"CHKMarkers", "Analyzer mode"},
    {"ChkMaxHold", "Analyzer mode"},
    {"ChkHoldWhenDone", "Analyzer mode"},
    {"CMBManual", "Analyzer mode"},
    // The Manual tab's step, hold times, demodulator, volume, unit label and data log.
    {"TBStepMa", "Manual mode"},
    {"TBHoldTimeMa", "Manual mode"},
    {"TBMaxHoldMa", "Manual mode"},
    {"CHKMAxHoldInf", "Manual mode"},
    {"SwitchDem", "Manual mode"},
    {"SLDVolume", "Manual mode"},
    {"CMBAnalyzer", "Manual mode"},
    {"LBUMManual", "Manual mode"},
    {"CheckLoopDataLog", "Manual mode"},
    {"TBTimeLoopDataLog", "Manual mode"},
    // Items of the Options menu.
    {"MNUSymbolOnPeaks", "Menus"},
    {"MNUOverwriteWarning", "Menus"},
    {"MNUorderForDate", "Menus"},
    {"MNUCheckSweepArchiveSize", "Menus"},
    {"MNUZF27FFTSwept", "Menus"},
    {"MNUZoomMode", "Menus"},
};
