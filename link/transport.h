#pragma once

// The only way to the receiver: open, close, write one command, count and read the bytes that
// arrived, purge. Serial (QSerialPort through the port map) or USB (libftdi), as
// `ParStandRec.LinkTypeRx` says; any other link type does nothing but log commands.
//
// The namespace is `rxlink`, not `link`: <unistd.h>, which the C++ library pulls into every Qt
// header, declares a global function link(), and a namespace of the same name cannot coexist
// with it.

#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstdint>

class QFile;

namespace rxlink {

class TransportBackend;

/// Opens the link of the chosen type; true when it is open and configured. Pass true when an
/// operator's action opens it, false for silent opens. A serial port that cannot be opened is
/// always reported ("COMM PORT n not Available").
bool ApriPortaRx(bool mostraMessaggi);

/// Closes the link. On USB it also checks the driver library (the "FTD2XX.dll" message).
void ChiudiPortaRx();

/// True from `ChiudiPortaRx` until the next successful `ApriPortaRx`.
bool LinkClosedByProgram();

/// Writes one command. In the OEM edition the leading "#" becomes "#OE" (or "#" + the
/// "/PREF=" text) and the caller's text holds the prefixed form afterwards: pass a copy.
/// The command is logged before the write is tried; a failed write is left to the caller's
/// time-out.
void ScriviComandoRx(QString& comando);

/// Number of received bytes waiting; 0 when none or on any failure. Refreshes the port itself,
/// so a caller may poll it without processing events.
int32_t ByteDisponibiliRx();

/// Waits for received bytes while none is waiting: blocks until some arrive or `upTo` has passed
/// (give it the time left to the caller's deadline), the window events running meanwhile; a
/// link that is only polled pauses as a poll does. The caller counts the bytes again after it.
void AttendiByteRx(std::chrono::milliseconds upTo);
/// The same for a wait that polls without yielding: no event runs.
void AttendiByteSenzaEventiRx(std::chrono::milliseconds upTo);

/// Up to n of the bytes already received. The result holds only bytes that really arrived:
/// its length may be below n (even 0), and every caller must use the returned length, never n.
/// Under "/LOADINPUT" it is the replay record whatever n is.
QByteArray LeggiByteRx(int32_t n);

/// Purges the link (sending pending output first on serial) and resets the receive ring.
void SvuotaBufferRx();

/// Bytes still in the serial output queue; 0 on USB, when closed or when the query fails.
int32_t ByteInUscitaCOM();

/// The last open of the USB link / serial port failed with a reported error (True = -1).
/// Cleared at the start of every open, close and USB listing attempt.
inline int16_t ErroreAperturaUSB = 0;
inline int16_t ErroreAperturaCOM = 0;
/// True once a serial link has been opened in this run (the system's serial port functions
/// chosen for it): a measure header records it. Nothing clears it.
inline int16_t SelezionatoCOMWin32 = 0;
/// The missing-driver message has been shown; the main window clears it at every mode
/// activation and sweep start so that it is shown again.
inline int16_t AvvisoFTD2XXMostrato = 0;

/// "/LOGIBCFLUSH": every non-zero receive count goes to the reply log as "Rx: " + count.
inline int16_t LogRicezioneAttivo = 0;
/// The OEM command prefix, the text after "/PREF=" up to the next "/".
inline QString PrefissoOEM;

// Replay under "/LOADINPUT". The replay timer fills the record and its state:
// 0 = no record; 1 = a record that stays after it is read; 2 = a record one read consumes.
inline int16_t StatoReplayRx = 0;
inline QByteArray RecordReplayRx;
/// The replay timer has read the head of the file; clearing it restarts the replay.
inline int16_t ReplayAvviato = 0;
/// The replay window is loaded (set and cleared by that window).
inline int16_t FinestraReplayAperta = 0;

/// Sets `LogRicezioneAttivo` and `PrefissoOEM` from the command line: called once by the main
/// window while it loads.
void InizializzaOpzioniLink();

/// Closes the "/PLOTINPUT" recording and the "/LOADINPUT" replay file: the main window's
/// unload calls it.
void ChiudiFileRegistrazione();

/// The replay file under "/LOADINPUT" (open for reading from its start after `ApriPortaRx`),
/// or null: the replay timer reads it.
QFile* FileReplayRx();

/// Tests only: every link operation of type 0 or 1 goes to this backend (not owned) in place
/// of the serial port or the USB device; null restores the real transports.
void setTransportBackendForTests(TransportBackend* backend);

} // namespace rxlink
