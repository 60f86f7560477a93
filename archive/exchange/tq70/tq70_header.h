#pragma once

// The TQ70's measure header (`ScanTabQ7SFile`, extension Q7S): exactly 4,096 bytes,
// little-endian, of which only these fields are read.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace archive {

inline constexpr qsizetype DimensioneHeaderTQ70 = 4096;
inline constexpr uint16_t IdentificatoreTQ70 = 4662;
/// The header holds four range records.
inline constexpr int RangeHeaderTQ70 = 4;

struct RangeTQ70Rec {
    /// Low 4 bits: the input type 1 to 6; bits 16, 32, 64, 128: lines or polarisations.
    uint8_t Ingresso = 0;
    double StartHz = 0;
    double StopHz = 0;
    /// -1: automatic.
    float StepHz = 0;
    uint16_t BitDetector = 0;
    float HoldTimeS = 0;
    uint16_t Preselettore = 0;
    /// 0 off, 1 low noise, 2 on.
    uint16_t Preamplificatore = 0;
    /// Copied unchanged into the row's single.
    QByteArray HoldTimePeak = QByteArray(4, '\0');
    uint16_t SmartDetector = 0;
    uint16_t MinAttenuazione = 0;
    int16_t Margine = 0;
    /// A limit stored in the receiver; negative: none.
    int16_t LimiteRx = -1;
};

struct HeaderTQ70Rec {
    uint16_t Identificatore = 0;
    uint16_t NumeroRange = 0;
    QString NomeMisura;
    std::array<RangeTQ70Rec, RangeHeaderTQ70> Range{};
    uint16_t LimitatoreImpulsi = 0;
    /// 1 none, 2 to 31,999 that many lines, 32,000 all.
    int16_t WorstLine = 0;
    /// The data file's point count and detector bits.
    uint32_t NumeroPunti = 0;
    uint32_t BitDetectorDati = 0;
    QString Fattore;
    int32_t DimensioneDati = 0;
    std::array<QString, RangeHeaderTQ70> TestoRBW;
    QString Identificazione1;
    QString Identificazione2;
};

/// The fields of a header's bytes (texts end at their first byte 0, all of the field when it
/// has none); bytes missing beyond the end read as 0.
HeaderTQ70Rec LeggiHeaderTQ70(const QByteArray& bytes);

/// The detector bits of the data file set, counted.
int NumeroDetectorDati(const HeaderTQ70Rec& header);

/// Why a header cannot be converted: empty when it can. It must have the identifier 4662, 1 to
/// 4 ranges, and a data size of at least 1 that is 4n + 2n per detector of its n points
/// (n >= 1).
QString DifettoHeaderTQ70(const HeaderTQ70Rec& header);

} // namespace archive
