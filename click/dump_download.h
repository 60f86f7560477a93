#pragma once

// The click dump's download: after the query the receiver sends its raw records, no reply
// line. The bytes are read until the dump is complete, or the receiver falls silent for 0.5 s,
// sends more than the dump holds, or takes longer than the dump's time on the line allows;
// the window keeps processing its events and shows the count on `BarPnl`.

#include <QByteArray>
#include <cstdint>

class QWidget;

namespace click {

enum class EsitoDump {
    /// Exactly the dump's bytes arrived.
    Completo,
    /// Fewer (then silence or the time allowed passed) or more than the dump holds.
    Incompleto,
    /// `AbortRx` ended the download.
    Interrotto,
};

struct DumpRicevuto {
    EsitoDump esito = EsitoDump::Incompleto;
    QByteArray byte;
};

inline constexpr int64_t SilenzioDumpMs = 500;

/// Reads the dump of `dimensione` bytes that the query just asked for. The window's caption
/// reads "loadig Click Report" meanwhile and is put back afterwards; `BarPnl` is hidden at the
/// end.
DumpRicevuto RiceviDumpClick(QWidget& finestra, int32_t dimensione);

} // namespace click
