#pragma once

// The base family's answer to one sweep request "#SAGO*": "AGO=OK" CR LF and a 48-byte
// header (start, stop and step as little-endian singles in Hz at offsets 8, 12 and 16, the
// attenuation as a signed 16-bit value in dB at 26), followed at once by the level bytes.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace modes {

/// Bytes of the header block, from the first byte of "AGO=OK".
inline constexpr int32_t DimHeaderAGO = 48;

/// What the header carries, decoded.
struct HeaderAGORec {
    float FreqStartMHz = 0;
    float FreqStopMHz = 0;
    double StepMHz = 0;
    int16_t AttenuazioneDb = 0;
};

/// Where the block starts in `bytes` (0-based) and what it holds: the first "AGO=OK" CR LF
/// with at least 49 bytes from its first byte up to `scritti` (the bytes received). No value
/// when the marker is absent or the block is incomplete.
struct HeaderTrovato {
    int32_t inizio = 0;
    HeaderAGORec header;
};
std::optional<HeaderTrovato> DecodificaHeaderAGO(const QByteArray& bytes, int32_t scritti);

/// The sweep's point count from an accepted header: (stop - start + step / 1.5) / step,
/// rounded half to even.
int32_t NumeroPuntiHeader(float startMHz, float stopMHz, double stepMHz);

/// Asks for one sweep (unless the waterfall step already sent the request: `inviaRichiesta`
/// False), waits for its header and takes it over into the header state. The point count
/// when a header was accepted (the receive buffer then begins with the levels); 0 when the
/// mode was already left; -1 on a time-out, a missing or incomplete block, or a header the
/// check refuses.
int32_t GetVR41Header(bool& inviaRichiesta);

/// Whether the header state (`FreqStartHdrAn`, `FreqStopHdrAn`, `StepHdrAn`, `AttHdrAn`) is
/// plausible for the connected receiver: band limits, at least two points, fewer points than
/// a measure may hold, attenuation a multiple of the attenuator step within 0 to 55 dB.
/// Always true under "/LOADINPUT".
void ChkDataSweep(bool& ok);

/// Start and stop of the header state through their own text (7 significant digits).
void FormattaSSSSweep();

/// The frequency pattern for a step (MHz): "0." and one "0" per significant decimal of the
/// step written with six ("0.0000" for 0.0125, "0." for 1).
QString DeterminaFormatoFreq(double& stepMHz);

} // namespace modes
