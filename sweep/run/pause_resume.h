#pragma once

// Pause and resume of a running sweep: the Pause button beside Execute/Stop, what its clicks
// record, the "#ASPA*" / "#ASRE*" exchanges that the run starts at each of its wait cycles, and
// the end-of-sweep marker check of the run's receive buffer.
//
// The receive buffer is the run's: the bytes received and not yet decoded, which it hands to
// the level-stream decoder. Every exchange here appends to it what arrives meanwhile, so that
// no point of the stream is lost.

#include <QByteArray>
#include <cstdint>

namespace sweep {

inline constexpr int16_t PausaNessuna = 0;
/// Pause requested, or the receiver paused.
inline constexpr int16_t PausaRichiesta = 1;
inline constexpr int16_t RipresaRichiesta = 2;

/// `PausaNessuna`, `PausaRichiesta` or `RipresaRichiesta`; the Stop branch of Execute/Stop puts
/// it back to `PausaNessuna`, and nothing else but the Pause button and the exchanges changes
/// it.
inline int16_t StatoPausaSweep = PausaNessuna;
/// True once "SFD_END" has been found in the receive buffer; the run clears it before each
/// sweep definition.
inline int16_t FlagSweepFinito = 0;

/// Whether this run offers the Pause button: the firmware reports the pause (release at least
/// the battery-display threshold of `SoglieFWTab`) and the receiver is not of the F/TQ family
/// on a serial link. When offered, the button's caption becomes "Pause".
bool ControllaVisCMBPausa(float releaseFW);

/// Halves Execute (the width saved before the run, twips, / 2 - 50) and shows Pause beside it
/// with the same width and top, 75 twips to its right.
void MostraCMBPauseSweep(int32_t larghezzaSalvata);
/// Gives Execute its saved width back and hides Pause.
void NascondiCMBPauseSweep(int32_t larghezzaSalvata);

/// The click of Pause: requests the pause, then the resume; a second resume request changes
/// nothing.
void CMBPauseSweepClick();
/// Connects Pause to its click; run once the main window has registered.
void CollegaCMBPauseSweep();

/// Called by the run at the start of every wait cycle. A requested pause sends "#ASPA*" until
/// the receiver falls silent (at most 4 times, else "Pause Failed" and the sweep goes on), then
/// holds the run here, the windows alive, until the operator resumes or stops. A requested
/// resume sends "#ASRE*" until the receiver takes it, or until `AbortRx` or a stop. Bytes that
/// arrive meanwhile go to `ringBuffer`, up to a "SERR" reply.
void ControllaPausaSweep(float releaseFW, QByteArray& ringBuffer);

/// Cuts `ringBuffer` at the first "SFD_END" and raises `FlagSweepFinito`; a marker at its very
/// start also resets the link's receive indices and stream synchronisation. Without a whole
/// marker nothing changes.
void ControllaSweepFinito(QByteArray& ringBuffer);

} // namespace sweep
