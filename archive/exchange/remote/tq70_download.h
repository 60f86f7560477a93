#pragma once

// The load of one measure a TQ70 keeps in its memory, over USB only: its 4,096-byte header
// ("#?Q7S i*") and its data ("#?Q7D i*") fetched into TQ70.Q7S and TQ70.Q7D of Sweep/ and
// converted into a new measure folder.

#include <cstdint>

class QWidget;

namespace archive {

class FrmLoadswpRemote;

/// `LoadSweepTQ70`: the measure of list position `p`; `modo` 0 a single load, 1 a batch's load
/// but the last, -1 the last. A serial link is refused before anything is sent.
void LoadSweepTQ70(FrmLoadswpRemote& finestra, int16_t p, int16_t modo);

/// `ScaricaScanTableTQ70`: the header into TQ70.Q7S; false when none came and the operator
/// gave up, or nothing is selected.
bool ScaricaScanTableTQ70(FrmLoadswpRemote& finestra, int16_t p);

/// `ScaricaDatiTQ70`: the data, the size the header just converted announces, into TQ70.Q7D;
/// false when they stopped short and the operator gave up, or nothing is selected.
bool ScaricaDatiTQ70(FrmLoadswpRemote& finestra, int16_t p);

/// `LeggiBWIFTQRetrieve`: the receiver's IF-bandwidth list ("#?BWL*") decoded; no reply asks
/// Retry or Cancel, and Cancel gives false.
bool LeggiBWIFTQRetrieve(QWidget* window);

} // namespace archive
