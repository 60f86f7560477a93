#pragma once

// What the setting procedures' files share: the common send step and the model and window
// facts their rules read. Not for use outside the setting procedures.

#include <QString>
#include <cstdint>

class QWidget;

namespace rxlink::detail {

/// The common step: `InviaComandoSetRx` with the tokens `token0` and `token1`.
void InviaImpostazione(QWidget* form, const QString& comando, const QString& etichetta,
                       const QString& token0, const QString& token1 = QStringLiteral("OK"),
                       bool svuotaPrima = true);

/// Logs a caller fault (a value outside its table); nothing is sent for it.
void ValoreFuoriTabella(const char* procedura, long long valore);

/// The window the procedures report to: the one passed, else the registered main window.
QWidget* Finestra(QWidget* form);

bool RxTQ();
bool RxOEM();
bool RxLT52();
/// A TQ60 or TQ70 with `tab` showing the Sweep: the combined sweep command carries the value.
bool TQInTabSweep(int16_t tab);

// The routines of the identification, the status queries and the setting displays that the
// procedures call. Defined apart because the displays' header declares a variable of its own
// that these files also declare.

/// The newer receivers' sweep stop.
void StopSweepRx();
/// The RF input in use: 1 conducted, 2 radiated, 0 after an abort.
int16_t IngressoInUsoRx(QWidget* form);
/// Reads the RF links again.
void RileggiLinkRx(QWidget* form);
/// Refills `CBXBWIF` from `ListaRBWRx`.
void RiempiCBXBWIF();

} // namespace rxlink::detail
