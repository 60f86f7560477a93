#pragma once

// The download of one sweep stored in a VR41 with the UT option: its scan table ("#?FSS n*")
// and its data ("#?FSF n*", a byte count then the bytes) fetched into a private scratch file
// and converted into a new measure folder of Sweep/.

#include "core/par_comuni_rec.h"
#include "core/scan_tab_rec.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

class QFile;
class QWidget;

namespace archive {

class FrmLoadswpRemote;

/// `LeggiByteAttesiRx`: up to 1 s, without serving events, for `m` bytes; everything waiting
/// is read, the first `m` returned and the rest left in `RingBufferRx`. After 1 s
/// "VR41 does not RESPOND" and nothing.
QByteArray LeggiByteAttesiRx(bool svuota, int m);

/// `ScaricaScanTableVR41UT`: the FSS reply of sweep `n` into row 0 and the general settings.
/// A missing or short reply is asked again three times at once, then with "Download data
/// scan table" in the error frame until the operator gives up (`AbortRx`), which leaves the
/// records as they were.
void ScaricaScanTableVR41UT(int n, QWidget* window, core::ScanTabRangeRec& riga0,
                            core::ParComuniRec& par);

/// `RiceviFileRx`: `count` data bytes into `file` (emptied first), those that came with the
/// count first; the bytes written, or 0 after 0.2 s without a byte (the file is emptied again,
/// and with no attempt left "VR41UT does not RESPOND" is shown).
qint64 RiceviFileRx(qint64 count, QFile& file, const QString& nome, int tentativiRimasti,
                    FrmLoadswpRemote& finestra);

/// `ScaricaSweepVR41UT`: 0 converted, 1 failed (the window is closing), -1 a byte count below
/// 1,024 (nothing written).
int16_t ScaricaSweepVR41UT(const QString& nome, int n, FrmLoadswpRemote& finestra);

/// `LoadSweepVR41UT`: the sweep of list position `p` downloaded as a measure of Sweep/; `modo`
/// 0 one sweep (the name asked in the save dialog), 1 a batch's sweep but the last, -1 the last.
/// False when the save dialog was given up (the window then stays open).
bool LoadSweepVR41UT(FrmLoadswpRemote& finestra, int16_t p, int16_t modo);

} // namespace archive
