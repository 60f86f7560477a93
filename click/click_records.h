#pragma once

// The receiver's click report: the dump and the click files hold N records back to back, in one
// of three historical forms, little-endian and packed. The loader turns any of them into the
// twelve records of the current form that the grids show; the older forms' records are
// converted field by field.

#include <QByteArray>
#include <array>
#include <cstdint>

namespace click {

/// One click: its time (tenths of a second, -1 where the form carries none), its duration and
/// the interval to the next click (half milliseconds) and the level difference (hundredths of
/// dB; bit 15 set: no value, 0x7FFF: out of range). It is a click only when `Intervallo` > 0.
struct ClickSingoloRec {
    int32_t Tempo = 0;
    int16_t Durata = 0;
    int16_t Intervallo = 0;
    int16_t DeltaLivello = 0;

    bool operator==(const ClickSingoloRec&) const = default;
};

/// An entry of the old form: the same fields without the time.
struct ClickSingoloVecchioRec {
    int16_t Durata = 0;
    int16_t Intervallo = 0;
    int16_t DeltaLivello = 0;

    bool operator==(const ClickSingoloVecchioRec&) const = default;
};

inline constexpr int NumClickPerRecord = 120;

/// Bytes 0 to 47 of a record, the same in every form.
struct ClickTestaRec {
    /// 0x1234 or 0x1235: the record holds a result; anything else: an empty slot.
    uint16_t Marcatore = 0;
    int16_t LineaPeggiore = 0;
    int16_t Riservato4 = 0;
    int16_t ClickTotali = 0;
    int16_t Click10ms = 0;
    int16_t Click20ms = 0;
    /// In a switching-operation record, the number of switching operations.
    int16_t Click200ms = 0;
    /// Half milliseconds.
    int16_t DurataAltro = 0;
    int16_t EccezioniE4 = 0;
    int16_t Riservato18 = 0;
    int16_t Riservato20 = 0;
    /// Seconds.
    int16_t TempoOsservazione = 0;
    uint16_t FlagEsito = 0;
    uint16_t Riservato26 = 0;
    float RateN = 0;
    /// Not above 0: no frequency (a switching-operation evaluation).
    float FrequenzaHz = 0;
    /// dBµV; in a switching-operation record the factor f.
    float Limite = 0;
    float ValoreLq = 0;
    /// Bit 0x1000: the lines are three-phase lines.
    uint16_t FlagLinea = 0;
    int16_t IndiceSoglia = 0;

    bool operator==(const ClickTestaRec&) const = default;
};

/// A record of the current form, 1,260 bytes on file.
struct ClickFreqRec : ClickTestaRec {
    int16_t ModoLq = 0;
    int16_t Riservato50 = 0;
    int32_t Riservato52 = 0;
    int32_t Riservato56 = 0;
    std::array<ClickSingoloRec, NumClickPerRecord> Click{};

    bool operator==(const ClickFreqRec&) const = default;
};

/// A record of the middle form, 1,260 bytes on file: bytes 48 to 59 are three 32-bit values, and
/// the entries' times carry nothing.
struct ClickFreqRecMedio : ClickTestaRec {
    int32_t Valore48 = 0;
    int32_t Riservato52 = 0;
    int32_t Riservato56 = 0;
    std::array<ClickSingoloRec, NumClickPerRecord> Click{};

    bool operator==(const ClickFreqRecMedio&) const = default;
};

/// A record of the old form, 780 bytes on file: the middle form's 60-byte head, then entries of
/// 6 bytes.
struct ClickFreqRecVecchio : ClickTestaRec {
    int32_t Valore48 = 0;
    int32_t Riservato52 = 0;
    int32_t Riservato56 = 0;
    std::array<ClickSingoloVecchioRec, NumClickPerRecord> Click{};

    bool operator==(const ClickFreqRecVecchio&) const = default;
};

inline constexpr int DimensioneTestaClick = 60;
inline constexpr int DimensioneRecordClick = 1260;
inline constexpr int DimensioneRecordClickVecchio = 780;
inline constexpr int NumRecordClick = 12;
inline constexpr int NumRecordClickVecchio = 10;

/// Dump sizes of the three forms: 10 old records, 10 middle ones, 16 of the current form.
inline constexpr int32_t DimensioneDumpVecchio = 7800;
inline constexpr int32_t DimensioneDumpMedio = 12600;
inline constexpr int32_t DimensioneDumpCorrente = 20160;

using ClickFreqTabRec = std::array<ClickFreqRec, NumRecordClick>;

/// The file form chosen by the length of a click file.
enum class FormaClick { Vecchia, Media, Corrente };

/// Old 7,800..7,900 bytes, middle 12,600..12,700, any other length the current form.
FormaClick FormaDaLunghezza(int64_t lunghezza);

/// Whether the record holds a result.
bool RecordValido(const ClickTestaRec& record);

/// Reading a record of each form from its bytes (a short text reads as zeros where it ends).
ClickFreqRec LeggiClickFreqRec(const QByteArray& bytes);
ClickFreqRecMedio LeggiClickFreqRecMedio(const QByteArray& bytes);
ClickFreqRecVecchio LeggiClickFreqRecVecchio(const QByteArray& bytes);

/// Old to middle: the head copied, every time -1.
void ConvertiClickFreqRecVecchio(const ClickFreqRecVecchio& vecchio, ClickFreqRecMedio& medio);
/// Middle to current: bytes 0 to 47 copied, `ModoLq` and `Riservato50` 0 (the value at byte 48
/// dropped), the last two 32-bit values kept, every time -1.
void ConvertiClickFreqRecMedio(const ClickFreqRecMedio& medio, ClickFreqRec& corrente);

/// What a click file's bytes give: its form, the twelve records (those its form does not fill
/// and what a short file lacks all zero) and whether the clicks carry their times.
struct ContenutoClick {
    FormaClick forma = FormaClick::Corrente;
    ClickFreqTabRec records{};
    bool conTempo = true;
};

/// The bytes a loader needs of a file of `lunghezza` bytes: the records its form reads.
int64_t ByteDaLeggere(int64_t lunghezza);

/// Decodes the first bytes of a click file of `lunghezza` bytes.
ContenutoClick DecodificaClick(const QByteArray& inizio, int64_t lunghezza);

} // namespace click

namespace core::g {

/// The click report shown: records 0 and 2 (10 and 11) the Lq calculations, 1, 3, 4 and 5 the
/// final test, 6 to 9 the lines of the worst line search.
inline click::ClickFreqTabRec ClickFreqTab{};

} // namespace core::g
