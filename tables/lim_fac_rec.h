#pragma once

// Limit lines and conversion factors: one table of up to 202 frequency/level points, its
// 1,972-byte file (VSL in "Limits", VSC in "Factors") with the older 1,262-byte form converted on
// load, and the slot set `LimFacTab` every user of a table loads into first.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace tables {

struct LimFacRec {
    static constexpr int NumPunti = 202;
    static constexpr int NumRiservati = 101;
    static constexpr int DimNome = 50;
    static constexpr int DimCommento = 100;
    /// Bytes on disk.
    static constexpr int Size = 1972;
    /// Bytes of the older form: frequencies, levels and the name.
    static constexpr int SizeVecchio = 1262;

    /// Hz; points from entry 0 upward, 0 after the last.
    std::array<float, NumPunti> Freq{};
    /// Hundredths of dB on the common scale of the unit offsets (a limit) or the correction.
    std::array<int16_t, NumPunti> Liv{};
    /// Carried over from the older form, never read: kept as the bytes it holds.
    QByteArray Nome = QByteArray(DimNome, '\0');
    /// 1 = linear in frequency, anything else = log frequency.
    int16_t Lineare = 0;
    /// Level unit shown and edited: 0 dBm ... 6 dBpT, 7 dB.
    int16_t Unita = 0;
    std::array<float, NumRiservati> Riservato1{};
    std::array<int16_t, NumRiservati> Riservato2{};
    QByteArray Commento = QByteArray(DimCommento, '\0');

    bool operator==(const LimFacRec&) const = default;
};

/// The record as its file holds it.
QByteArray ScriviLimFacRec(const LimFacRec& rec);
/// The record from exactly `LimFacRec::Size` bytes; fields past a shorter input read as zeros.
LimFacRec LeggiLimFacRec(const QByteArray& bytes);

/// Loads the limit or factor file at path into a table of the caller's own, with the rules of
/// `LeggiFileLimFac`: a 1,262-byte file is converted in place first; then one record is read
/// when the file holds exactly 1,972 bytes. A missing file leaves the table as it was quietly,
/// one of another length after the warning "This file is not as expected". True when the table
/// now holds the file's record.
bool LeggiTabellaLimFac(const QString& path, LimFacRec& tabella);

/// Loads the file at path into the slot: limit slots (1, 2, 11..13) from "Limits", factor
/// slots (3..10) from "Factors" (the folder is created; a bare name refers to it). A 1,262-byte
/// file is converted in place first. A missing file, or one of another length after the warning
/// "This file is not as expected", leaves the slot empty, so that nothing is drawn or sent
/// under the new name from the table loaded before. Either way the slot's remembered segment
/// starts again. Slot 0 and slots that do not exist do nothing. True when the slot now holds the
/// file's table.
bool LeggiFileLimFac(const QString& path, int16_t slot);

/// Loads factor k (0..7) from DirBase + "Factors/" + the trimmed name + ".VSC" into slot k + 3
/// as `LeggiFileLimFac` does; a name that is no plain file name loads nothing and empties the
/// slot. Another k does nothing. True when the slot now holds the file's table.
bool CaricaFileFac(const QString& nome, int16_t k);

/// Writes the slot whole as a file of exactly 1,972 bytes, replacing any file of that name.
/// False when it could not be written.
bool SalvaFileLimFac(const QString& path, int16_t slot);

/// True when the file's length is `expected`; a file of another length gets the warning, a
/// missing or unreadable one gives False quietly.
bool ControllaLunghezzaFileLimFac(const QString& path, int32_t expected);

/// Points of a frequency array: non-zero frequencies, a repeated one (a step) counted once.
template <std::size_t N> int16_t ContaPuntiFreq(const std::array<float, N>& freqs) {
    int16_t count = 0;
    float last = 0;
    for (float f : freqs) {
        if (f != 0 && f != last) {
            ++count;
            last = f;
        }
    }
    return count;
}

/// The points of a slot, counted as `ContaPuntiFreq`; 0 for a slot that does not exist.
int16_t ContaPuntiLimFac(int16_t slot);

/// Factor k (0..7) lives in slot k + 3: slots 3..10 are the factors'.
inline constexpr int16_t PrimoSlotFattore = 3;
inline constexpr int16_t UltimoSlotFattore = 10;

/// The slot the sweep view's limit selector (0..4) loads and draws: 1, 2, then 11..13.
constexpr int16_t SlotLimiteSweep(int16_t selettore) {
    return selettore < 2 ? int16_t(selettore + 1) : int16_t(selettore + 9);
}

} // namespace tables

namespace core::g {

/// Slot 0 unused; 1 and 2 limits (1 is the table editor's); 3..10 factors 0..7 (3 is the
/// editor's); 11..13 the sweep view's limit selectors 2..4, which must never draw over the
/// factors. A slot keeps its table until the next load into it.
inline std::array<tables::LimFacRec, 14> LimFacTab{};

/// Per slot, the segment (index of its upper point, 1..201; 0 = none yet) that the last
/// interpolation in the slot's table used. Kept outside the table so that the level of point
/// 201 of a full table stays the table's own; a load into the slot sets it back to 0.
inline std::array<int16_t, std::tuple_size_v<decltype(LimFacTab)>> SegmentoLimFacTab{};

} // namespace core::g
