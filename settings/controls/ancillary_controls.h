#pragma once

// The ancillary combo `CBXLisn` (what sits in front of the receiver input: a LISN, the antenna,
// the switch box or the mast-table) and the LISN-out check `CHKLisnout`, with the connection
// of these and of the line, polarisation, ZF27 and link checks to their handlers.

namespace settings {

/// In the Analyzer and Manual tabs `CHKLisnout` is shown while `CBXLisn` shows the fifth entry
/// of the ancillary list, else hidden and cleared; in the other tabs it is hidden.
void VisulizzaCHKLisnout();

/// First event: a text the list does not offer becomes the name of the stored ancillary.
void CBXLisnChange();
/// Second event: the choice is applied (the Sweep tab by its code, the Analyzer and Manual
/// tabs by its list position).
void CBXLisnClick();

/// Second event (it has no first): the checked line is queued again, so that it is sent with
/// the new LISN-out state.
void CHKLisnoutClick();

/// Connects `CBXLisn`, `CHKLisnout`, `CHKLineSwitch`(0-3), `CHKAntenna`(0-1), `CHKAntennaZF27`,
/// `CHKFiltroZF27` and `CHKLink`(0-3) of the registered main window to their handlers:
/// Change to the first event, Click to the second. Called once, after the window has built
/// and registered its controls.
void CollegaControlliAncillari();

} // namespace settings
