#pragma once

// The scan table: up to ten frequency rows and the table-wide options that drive a sweep. It is
// stored whole in the scan-table files (extension "EST") and at the head of every measure header.

#include "core/nul_text.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace core {

class RecordReader;
class RecordWriter;

/// One row of a scan table; 1,200 bytes on disk.
struct ScanTabRangeRec {
    static constexpr int Size = 1200;

    int16_t PreselRiga = 0;
    /// 0 OFF, 1 ON, 2 LN.
    int16_t PreampRiga = 0;
    /// MHz; 0 = row not used.
    double FreqStartRiga = 0;
    double FreqStopRiga = 0;
    int16_t StepDaTabella = 0;
    int16_t StepAuto = 0;
    double FreqStepRiga = 0;
    /// Frequency-table name, 60 characters.
    QString NomeTabFreqRiga = NulText(60);
    int16_t MinAttRiga = 0;
    float HoldTimeRiga = 0; ///< ms
    float MargineRiga = 0;  ///< dB
    /// Lines N, L1, L2, L3.
    std::array<int16_t, 4> LineeRiga{};
    int16_t SmartDetRiga = 0;
    /// Peak, QPeak, Rms, Avg, Rms-Avg, C-Avg.
    std::array<int16_t, 6> DetectorRiga{};
    QByteArray Riservato1 = QByteArray(202, '\0'); ///< 101 x i16
    int16_t LimitOnRiga = 0;
    QString NomeLimitRiga = NulText(60);
    int16_t PromptOnRiga = 0;
    QString TestoPromptRiga = NulText(200);
    int16_t IndiceRBWRiga = 0;
    int16_t NumPassiRiga = 0;
    /// V and H.
    std::array<int16_t, 2> PolarizzazioneRiga{};
    float HoldTimePeakRiga = 0; ///< ms
    int16_t Limit2OnRiga = 0;
    QString NomeLimit2Riga = NulText(60);
    /// MHz; the step the pre-sweep checks saved.
    double StepAutoForzato = 0;
    int16_t LinkRiga = 0;
    QByteArray Riservato2 = QByteArray(126, '\0'); ///< 63 x i16
    QByteArray Riservato3 = QByteArray(400, '\0'); ///< 100 x f32

    bool operator==(const ScanTabRangeRec&) const = default;
};

/// The whole scan table; 12,676 bytes on disk.
struct ScanTabRec {
    static constexpr int Size = 12676;
    static constexpr int Righe = 10;

    std::array<ScanTabRangeRec, Righe> RigheScanTab{};
    /// 0 to 2.
    int16_t ModoWorstLine = 0;
    int32_t NumWorstLine = 0;
    QString NomeTabScan = NulText(60);
    /// Grid row index 0 to 9.
    int16_t RigaGrigliaScanTab = 0;
    /// Grid row count 1 to 10.
    int16_t RigheGrigliaScanTab = 0;
    /// Carried for the sweep run.
    int32_t ValoreRunTab = 0;
    QByteArray Riservato1 = QByteArray(198, '\0'); ///< 99 x i16
    QByteArray Riservato2 = QByteArray(404, '\0'); ///< 101 x f32

    bool operator==(const ScanTabRec&) const = default;
};

void WriteScanTabRangeRec(RecordWriter& out, const ScanTabRangeRec& rec);
/// Reads one row from the reader's position; missing bytes read as zero.
ScanTabRangeRec ReadScanTabRangeRec(RecordReader& in);
void WriteScanTabRec(RecordWriter& out, const ScanTabRec& rec);
ScanTabRec ReadScanTabRec(RecordReader& in);

QByteArray ToBytes(const ScanTabRec& rec);
/// Reads the first 12,676 bytes; a shorter input leaves the rest zero, a longer one is cut.
ScanTabRec ScanTabRecFromBytes(const QByteArray& bytes);

/// The text of a row's link field: "..." for none (0), "1", "2"; "?" for a value no link has (a
/// damaged file), shown so that the line counts as filled and an edit of another cell does not
/// reset the whole row to its defaults.
QString TestoLinkRiga(int16_t link);

/// True when any compared field of the rows 0 to 9 or of the worst-line settings differs. The
/// three frequencies compare as singles; not compared are the preselector, the saved automatic
/// step, the reserved areas, the table name, the grid position and the run value.
bool ConfrontaScanTab(const ScanTabRec& a, const ScanTabRec& b);

} // namespace core
