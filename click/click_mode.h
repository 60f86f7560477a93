#pragma once

// The Click mode: entering the tab fetches the receiver's click report, stores it as
// ClickTMP.STR, shows it in the three evaluation grids and offers to save it as a .CKR file in
// Click/; when the receiver cannot be reached a stored report is opened instead.

#include <QString>
#include <cstdint>

namespace click {

/// Enters the Click mode (the dispatcher has set the menus the shell owns).
void Attivaclick();

/// Fetches, stores, shows and offers to save the report; `interattivo` for the button, false
/// on entering the mode.
void RetrieveVR41Report(bool interattivo);

/// Asks for a stored .CKR file, loads and shows it. Cancelled on entering the mode, the main
/// window is asked to close as program code asks (its close handling decides).
void OpenClickReport(bool interattivo);

/// The report's name ("Untitled" when empty) as `NomeClickCorrente` and in the grid frame's
/// caption.
void AggiornaCaptionForm(const QString& nome);

/// Asks the receiver's identity: 1 LT52, 2 a ZF27 front end, 3 TQ60, 4 TQ70, 0 otherwise (also
/// when the query was given up or aborted).
int16_t ControllaPresenzaLT52_ZF27Click_TQ();

/// The report in `ClickFreqTab` shown: Click Details hidden, the grid frame and the export
/// frames shown, the three grids built and laid out.
void MostraReportClick();

} // namespace click
