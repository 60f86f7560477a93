#pragma once

// The sweep-definition command of one scan-table row ("#SSFD ...*"), and for rows that step by
// frequency table the list of points the receiver measures, stored in it with "#SSFW".

#include "core/freq_tab_rec.h"

#include <QList>
#include <QString>
#include <cstdint>

class QWidget;

namespace sweep {

/// The LISN line code the run prepares for the current pass (TQ60/TQ70 only); "0" at its start.
inline QString CodiceLisnTQ = QStringLiteral("0");

/// The row cannot be swept; the operator has been told why and the run ends.
inline const QString ComandoRifiutato = QStringLiteral("---");
/// The row's frequency table gives no point in its range: the run skips the pass.
inline const QString ComandoSenzaFreq = QStringLiteral("NO_FREQ");

/// The most points one frequency-table row may measure.
inline constexpr int NumMaxPuntiTabFreq = 100;

struct PuntiTabFreq {
    enum class Esito { Punti, FuoriRange, Troppi };
    Esito esito = Esito::Punti;
    /// MHz, in table order; each entry's window ascending, no two within 1 Hz.
    QList<double> puntiMHz;
};

/// The points of a frequency-table row: around every table entry from start to stop (MHz),
/// `passi` steps each side, clipped to the range. Entries below the start are cleared in
/// `tabella` and give no point; no point lies above the stop. A step of 0 or less gives each
/// entry's own frequency only. Troppi when a candidate comes after the 100th point.
PuntiTabFreq DeterminaPuntiTabFreq(core::FreqTabMTRec& tabella, double startMHz, double stopMHz,
                                   double stepMHz, int16_t passi);

/// The command of scan-table row `riga` (0..9) for the connected receiver, ComandoRifiutato or
/// ComandoSenzaFreq. Normalises the row in place (automatic step, trimmed table name,
/// preamplifier); a table row leaves its points in `FreqTabMTRec` and sends them first.
QString DeterminaComandoSweep(QWidget* form, int16_t riga);

} // namespace sweep
