#pragma once

// The positioner link: commands and replies over GPIB through the bus of platform/gpib_bus.h,
// and the MATURO FCU's over TCP (tcp_link.h). One device descriptor per axis; the
// single-controller models use the one of axis 0 at `IndirizzoSingolo` whatever the caller
// passes. A reply is read into a buffer of 50 blanks and judged by the status of the read
// just made, three failures silent, the fourth "DEVICE ERROR".

#include <QString>
#include <array>
#include <cstdint>

namespace masttable {

/// The device descriptors of the turntable (0) and the mast (1); 0 until opened.
inline std::array<int16_t, 2> DescrittoriGpibMT{};
/// True (-1) makes the next open of that axis ask the bus for its descriptor again; the limits
/// query at the start of every run sets both.
inline std::array<int16_t, 2> DaAprireGpibMT{};
/// True while the last open found no GPIB library (nor a simulated bus); cleared by every open.
inline int16_t LibreriaGpibMancante = 0;

/// Bytes of every reply buffer.
inline constexpr int LunghezzaBufferGpib = 50;

/// Sends `testo` to the controller of `asse` at `indirizzo` (see above for the models that
/// ignore them); with "/LOGCOMGPIB" or "/LOGCRGPIB" it is logged first.
void InviaComandoMT(const QString& testo, int16_t indirizzo, int16_t asse);
/// One reply of `asse`: the 50-blank buffer as the read left it (the FCU's: the text received).
QString LeggiRispostaMT(int16_t asse);
/// Opens the axis: 1 when it can be used; 0, after "No DEVICE found" (or the FCU's "Ethernet
/// Eommunication error") and with `FlagErroreDispositivoMT` raised, when not.
int16_t ApriDispositivoMT(int16_t indirizzo, int16_t asse);
/// The status of the read just made: 0 good, 1 read again (after 0.5 s; the counter counts the
/// failures), 2 given up after "DEVICE ERROR".
int16_t ControllaStatoGpibMT(int16_t& tentativi);
/// A failed read counted in `tentativi`: true, after 0.5 s, while it is one of the three that
/// are tried again silently; after the fourth "DEVICE ERROR" is shown, `FlagErroreDispositivoMT`
/// raised, and false.
bool RiprovaLetturaMT(int16_t& tentativi);
/// The first non-zero serial-poll byte of `asse` within `secondi`; -1 at the time-out; 16 at
/// once (after 0.05 s) for the FCU.
int16_t AttendiStatoSerialeMT(float secondi, int16_t asse);
/// Points the descriptor of slot `asse` at `indirizzo`.
void ImpostaIndirizzoGpibMT(int16_t indirizzo, int16_t asse);
/// The descriptor the axis talks through: slot 0 for the single-controller models.
int16_t DetDescrittoreDispositivoMT(int16_t asse);
/// Reads into `buffer`: from its front on GPIB, replaced by the text received over TCP.
void LeggiRispostaGpibTcpMT(int16_t descrittore, int16_t asse, QString& buffer);

/// Tests: the link as at the program's start.
void AzzeraLinkGpibMT();

} // namespace masttable
