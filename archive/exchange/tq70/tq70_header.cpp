/*
 * Reads the fixed-layout TQ70 header into a HeaderTQ70Rec and decides whether it can be converted.
 * LeggiHeaderTQ70 picks the fields from their byte offsets and judges nothing, so even a short or
 * foreign file yields a record. DifettoHeaderTQ70 must therefore accept the record before its
 * counts and sizes are relied on.
 */
#include "archive/exchange/tq70/tq70_header.h"

#include "archive/exchange/receiver_values.h"
#include "platform/win1252.h"

namespace archive {

namespace {

// Byte offsets and lengths within the file. The blocks join up: four ranges of 136 bytes from 68
// end at 612, where the limiter field starts, and four texts of 16 from 2684 end at 2748, the
// first identification.
constexpr qsizetype OffNumeroRange = 2;
constexpr qsizetype OffNome = 4;
constexpr qsizetype LunghezzaNome = 64;
constexpr qsizetype OffRange = 68;
constexpr qsizetype DimRange = 136;
constexpr qsizetype OffLimitatore = 612;
constexpr qsizetype OffWorst = 614;
constexpr qsizetype OffPunti = 1648;
constexpr qsizetype OffBitDati = 1652;
constexpr qsizetype OffFattore = 2664;
constexpr qsizetype LunghezzaTesto = 16;
constexpr qsizetype OffDimensioneDati = 2680;
constexpr qsizetype OffRBW = 2684;
constexpr qsizetype OffId1 = 2748;
constexpr qsizetype OffId2 = 2764;

/// A text field up to its first byte 0.
QString testo(const QByteArray& b, qsizetype at, qsizetype lunghezza) {
    QByteArray campo = b.mid(at, lunghezza);
    if (const qsizetype zero = campo.indexOf('\0'); zero >= 0)
        campo.truncate(zero);
    return platform::FromAnsi(campo);
}

// `at` is the first byte of the range record, and the offsets below count from it.
RangeTQ70Rec leggiRange(const QByteArray& b, qsizetype at) {
    RangeTQ70Rec r;
    r.Ingresso = at < b.size() ? uint8_t(b[at]) : 0;
    r.StartHz = CampoF64(b, at + 12);
    r.StopHz = CampoF64(b, at + 20);
    r.StepHz = CampoF32(b, at + 28);
    r.BitDetector = CampoU16(b, at + 48);
    r.HoldTimeS = CampoF32(b, at + 52);
    r.Preselettore = CampoU16(b, at + 56);
    r.Preamplificatore = CampoU16(b, at + 58);
    // Kept as four raw bytes and padded with zeros if the file ends early, so the later conversion
    // to a float always has its full width.
    r.HoldTimePeak = b.mid(at + 108, 4).leftJustified(4, '\0');
    r.SmartDetector = CampoU16(b, at + 112);
    r.MinAttenuazione = CampoU16(b, at + 114);
    r.Margine = CampoI16(b, at + 116);
    r.LimiteRx = CampoI16(b, at + 118);
    return r;
}

} // namespace

HeaderTQ70Rec LeggiHeaderTQ70(const QByteArray& b) {
    HeaderTQ70Rec h;
    h.Identificatore = CampoU16(b, 0);
    h.NumeroRange = CampoU16(b, OffNumeroRange);
    h.NomeMisura = testo(b, OffNome, LunghezzaNome);
    // All four records are read whatever NumeroRange says; range 2, for example, starts at 68 + 2
    // * 136 = 340.
    for (int k = 0; k < RangeHeaderTQ70; ++k)
        h.Range[size_t(k)] = leggiRange(b, OffRange + k * DimRange);
    h.LimitatoreImpulsi = CampoU16(b, OffLimitatore);
    h.WorstLine = CampoI16(b, OffWorst);
    h.NumeroPunti = CampoU32(b, OffPunti);
    h.BitDetectorDati = CampoU32(b, OffBitDati);
    h.Fattore = testo(b, OffFattore, LunghezzaTesto);
    h.DimensioneDati = CampoI32(b, OffDimensioneDati);
    for (int k = 0; k < RangeHeaderTQ70; ++k)
        h.TestoRBW[size_t(k)] = testo(b, OffRBW + k * LunghezzaTesto, LunghezzaTesto);
    h.Identificazione1 = testo(b, OffId1, LunghezzaTesto);
    h.Identificazione2 = testo(b, OffId2, LunghezzaTesto);
    return h;
}

// Only bits listed in BitDetector count; other bits set in the field are ignored.
int NumeroDetectorDati(const HeaderTQ70Rec& header) {
    int n = 0;
    for (const int bit : BitDetector)
        n += (header.BitDetectorDati & uint32_t(bit)) != 0 ? 1 : 0;
    return n;
}

// Returns the first defect found. The range count is bounded here because it later limits the loop
// over the four-element arrays.
QString DifettoHeaderTQ70(const HeaderTQ70Rec& h) {
    if (h.Identificatore != IdentificatoreTQ70)
        return QStringLiteral("identifier %1, not 4662").arg(h.Identificatore);
    if (h.DimensioneDati < 1)
        return QStringLiteral("data size %1").arg(h.DimensioneDati);
    if (h.NumeroRange < 1 || h.NumeroRange > RangeHeaderTQ70)
        return QStringLiteral("%1 ranges, not 1 to 4").arg(h.NumeroRange);
    // Computed in 64 bits, since a 32-bit point count times its bytes could overflow. Each point
    // takes 4 bytes for its frequency and 2 per detector: 1,000 points with 2 detectors need 4,000
    // + 4,000 = 8,000 bytes.
    const qint64 punti = h.NumeroPunti;
    const qint64 attesa = 4 * punti + 2 * punti * NumeroDetectorDati(h);
    if (punti < 1 || attesa != h.DimensioneDati)
        return QStringLiteral("%1 points and %2 detectors need %3 bytes, the header says %4")
            .arg(punti)
            .arg(NumeroDetectorDati(h))
            .arg(attesa)
            .arg(h.DimensioneDati);
    return {};
}

} // namespace archive
