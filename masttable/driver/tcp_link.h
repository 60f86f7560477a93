#pragma once

// The MATURO FCU's TCP link: one connection at a time, to the endpoint of the axis being
// commanded (another axis closes it and connects to its own endpoint), silent retries before
// the operator is asked, and replies read until the line falls silent. The socket is the
// splash window's `Winsock1` (a socket of this module's own when there is no splash window, as
// in tests); every wait reads `platform::clock()` and keeps the windows alive.

#include <QByteArray>
#include <QString>
#include <cstdint>

class QTcpSocket;

namespace masttable {

/// The axis of the current connection; -1 none (a new connection with the next command).
inline int16_t AsseTcpMT = -1;
/// True (-1) while a connection made here is up.
inline int16_t ConnessoTcpMT = 0;
/// True (-1) after the program closed the socket.
inline int16_t ChiusoTcpMT = 0;

/// The socket's state in the numbers of the Winsock control: 0 closed, 1 open, 2 listening,
/// 4 resolving the host, 6 connecting, 7 connected, 8 the peer is closing, 9 error.
inline constexpr int16_t StatoTcpConnesso = 7;

/// The connect wait, the reply's silence, and the bounds of one reply read: its bytes and its
/// whole time, so that a peer that never falls silent cannot hold the read.
inline constexpr int AttesaConnessioneMs = 10000;
inline constexpr int SilenzioRispostaMs = 500;
inline constexpr int MaxByteRispostaTcp = 256;
inline constexpr int MaxDurataRispostaMs = 2000;

/// Connects to the endpoint of `asse` (0 the turntable, another the mast): three silent
/// retries per kind of failure (refused at once, or not connected within 10 s), then, with
/// `mostraErrori` not 0, "Error State Over IP: " + the state with Retry and Cancel. Cancel
/// stops the axes that were connected, closes the socket and the receiver link and ends the
/// program; without `mostraErrori` it returns without a connection.
void ConnettiTcpMT(int16_t mostraErrori, int16_t asse);
/// True: connects with errors shown; anything else closes.
void ConnettiDisconnettiTcpMT(int16_t connetti, int16_t asse);
void ChiudiTcpMT();
/// True (-1) while the socket is connected.
int16_t DetConnessoTcpMT();
/// Sends the text as single-byte characters; a refused send is tried again 0.1 s later, four
/// times in all, then dropped.
void InviaTcpMT(const QString& testo);
/// The bytes waiting, 0 when no connection made here is up.
qint64 DatiDisponibiliTcpMT();
/// The waiting bytes, at most `massimo`; empty when not connected.
QByteArray LeggiDatiTcpMT(qint64 massimo);
/// One reply of `asse`: everything received until 0.5 s pass without new data, at most
/// `MaxByteRispostaTcp` bytes and `MaxDurataRispostaMs`; connects first when needed.
QString LeggiRispostaTcpMT(int16_t asse);

/// The socket in use.
QTcpSocket& Winsock1();
/// The Winsock state number of the socket.
int16_t StatoWinsock();

/// Tests: the link as at the program's start (the connection closed, the counters cleared).
void AzzeraLinkTcpMT();

} // namespace masttable
