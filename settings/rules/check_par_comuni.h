#pragma once

// Repair of the general settings record against the connected receiver. A panel file may be
// old, damaged or written for another model; after these checks the main window's controls
// and the receiver commands never see an impossible value. The record is repaired in memory
// only: the next setting change saves it.
//
// A pending take-over of the settings from a marker or another view is `OrigineCattura`
// (settings/lisn_helpers.h): the check sets the receiver's input from the stored frequencies
// and clears it.

#include <cstdint>

namespace settings {

/// Checks every field of `core::g::ParComuniRec` for the mode tab `tab` and repairs what is
/// out of range, silently; `sweepLockTicked` is the state of the archive's lock check box,
/// which keeps the locked sweep's detectors. In the Analyzer and Manual tabs it also sets the
/// receiver's input and RF link from the stored frequencies and reads the receiver's
/// configuration back, since the band limits depend on the input. Ends with
/// `ControllaParComETH`.
void ControllaParComuni(int16_t tab, bool sweepLockTicked);

/// Checks the table and mast network endpoints (port and IPv4 octets).
void ControllaParComETH();

} // namespace settings
