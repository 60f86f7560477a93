#pragma once

// A sweep stored in a VR41 with the UT option, as its two replies give it: the scan table
// ("FSS", 6,512 bytes, of which a few fields are read) and the data ("FSF": a 1,024-byte head
// with up to ten band records, then the levels of the bands, two detectors a point), made into
// the header and the result files of a measure folder.

#include "core/par_comuni_rec.h"
#include "core/scan_tab_rec.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace archive {

inline constexpr qsizetype ByteScanTableFSS = 6512;
inline constexpr qsizetype TestaFSF = 1024;
/// The largest band a receiver sweeps, in points.
inline constexpr qint64 MaxPuntiBandaVR41UT = 1'001'000;

/// The FSS fields of the general settings and of row 0 (minimum attenuation, margin, hold time,
/// preselector, preamplifier). A reply shorter than the scan table leaves the fields it lacks
/// as they were.
void CampiDaFSS(QByteArrayView fss, core::ScanTabRangeRec& riga0, core::ParComuniRec& par);

struct BandaVR41UT {
    float startHz = 0;
    float stopHz = 0;
    float stepHz = 0;
    /// The detector word C.
    int16_t parola = 0;
    /// Byte offset of the band's levels in the data, and their length in 16-bit words (B).
    qint64 inizio = 0;
    qint64 parole = 0;
    qint64 punti = 0;
};

struct SweepVR41UT {
    int16_t parola = 0;
    QList<BandaVR41UT> bande;
};

/// The head and band records of an FSF data block, checked: 1 to 10 bands, each with a step
/// above 0, 1 to `MaxPuntiBandaVR41UT` points and its levels inside the block. Nothing, with
/// the reason in `difetto`, otherwise.
std::optional<SweepVR41UT> LeggiSweepVR41UT(QByteArrayView dati, QString& difetto);

/// The level slot that a band's second detector fills: the slot of the lowest of its detector
/// bits past Peak (the high byte's bits for a smart-detector word of 256 or more); -1 when the
/// word names no second detector.
int SlotSecondoDetector(int16_t parola);

/// Row k of the scan table for band `b`; the fields the FSS gives are taken from `base`
/// (row 0 from the reply, row k from row k - 1).
void RigaVR41UT(const BandaVR41UT& b, const core::ScanTabRangeRec& base,
                core::ScanTabRangeRec& riga);

/// The band's result records (six levels of 12 bytes a point, -20000 where there is none),
/// handed to `scrivi` in batches; false when `scrivi` refused one.
bool RisultatiBandaVR41UT(QByteArrayView dati, const BandaVR41UT& b,
                          const std::function<bool(QByteArrayView record)>& scrivi);

/// `ConvertiSweepVR41UT`: writes the measure `nome` (a checked folder of Sweep/) from the data
/// block: for each band its result file, then the header listing the bands written so far.
/// `scan` holds row 0's FSS fields and `par` the general settings. Data that fail
/// `LeggiSweepVR41UT` are refused with a message and nothing is written; a failed write is
/// reported and the half-made measure taken away.
bool ConvertiSweepVR41UT(QByteArrayView dati, const QString& nome, core::ScanTabRec scan,
                         const core::ParComuniRec& par, QWidget* barra);

} // namespace archive
