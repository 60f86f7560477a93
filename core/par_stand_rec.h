#pragma once

#include "core/nul_text.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace core {

class RecordReader;
class RecordWriter;

/// Bytes of the options file: the record written whole from offset 0.
constexpr int ParStandFileSize = 2096;

/// The options-and-colours record: what belongs to the workstation rather than to a set-up.
/// Colours are 32-bit OLE colours (0x00BBGGRR, or a system colour 0x800000nn). The first seven
/// fields are the window style `SchemaAspetto`, whose bytes the correlation utility also reads.
struct ParStandRec {
    int32_t ColoreInizioPulsanti = 0;
    int32_t ColoreFinePulsanti = 0;
    int16_t StilePulsanti = 0;
    int32_t ColoreInizioEtichette = 0;
    int32_t ColoreFineEtichette = 0;
    int16_t StileEtichette = 0;
    int16_t OpzioneEtichette = 0;
    QByteArray reserved22 = QByteArray(42, '\0');
    QByteArray reserved64 = QByteArray(168, '\0');
    /// 0 Sweeps Archive, 1 Sweep, 2 Analyzer, 3 Manual, 4 Click.
    int16_t TabModoCorrente = 0;
    /// 0 serial port, 1 USB.
    int16_t LinkTypeRx = 0;
    int16_t PortaCOM = 0;
    QString NomeScanTab = NulText(200);
    QString NomePannello = NulText(200);
    QString NomeMisura = NulText(200);
    int32_t QualitaJPG = 0;
    /// Index into `ScanTabBandTab`.
    int16_t BandaScanTab = 0;
    int16_t SeparatoreTXT = 0;
    int16_t DetectorReport = 0;
    float MargineReport = 0; ///< dB
    int16_t Detector1ReportDSD = 0;
    int16_t Detector2ReportDSD = 0;
    QByteArray reserved856 = QByteArray(198, '\0');
    float CentroWF = 0; ///< dB
    float SpanWF = 0;   ///< dB
    QByteArray reserved1062 = QByteArray(396, '\0');
    int32_t ColoreSfondoMa = 0;
    int32_t ColoreEtichetteMa = 0;
    int32_t ColoreBarMeterMa = 0;
    // Two-entry colours: 0 screen, 1 bitmap.
    std::array<int32_t, 2> ColoreMaxHoldAn{};
    std::array<int32_t, 2> ColoreSfondoGrafico{};
    std::array<int32_t, 2> ColoreEtichetteGrafico{};
    int16_t TipoGriglia = 0;
    std::array<int32_t, 2> ColoreGriglia{};
    std::array<int32_t, 2> ColoreSottoGriglia{};
    std::array<int32_t, 2> ColoreGrigliaTratteggiata{};
    /// One per detector: 0-5 screen, 6-11 bitmap.
    std::array<int32_t, 12> ColoreDetRif{};
    std::array<int32_t, 12> ColoreDetConfronto{};
    /// One per limit slot: 0-9 screen, 10-19 bitmap.
    std::array<int32_t, 20> ColoreLimit{};
    QString NomeMisuraWF = NulText(200);
    QString NomeWFAperto = NulText(200);
};

/// The default colour block: the colour and style fields held apart from the record, source of
/// the "Default" buttons and of the repairs of `ControllaParStand`.
struct ColoriDefaultRec {
    int32_t ColoreInizioPulsanti = 0;
    int32_t ColoreFinePulsanti = 0;
    int16_t StilePulsanti = 0;
    int32_t ColoreInizioEtichette = 0;
    int32_t ColoreFineEtichette = 0;
    int16_t StileEtichette = 0;
    int16_t OpzioneEtichette = 0;
    int32_t ColoreSfondoMa = 0;
    int32_t ColoreEtichetteMa = 0;
    int32_t ColoreBarMeterMa = 0;
    std::array<int32_t, 2> ColoreMaxHoldAn{};
    std::array<int32_t, 2> ColoreSfondoGrafico{};
    std::array<int32_t, 2> ColoreEtichetteGrafico{};
    int16_t TipoGriglia = 0;
    std::array<int32_t, 2> ColoreGriglia{};
    std::array<int32_t, 2> ColoreSottoGriglia{};
    std::array<int32_t, 2> ColoreGrigliaTratteggiata{};
    std::array<int32_t, 12> ColoreDetRif{};
    std::array<int32_t, 12> ColoreDetConfronto{};
    std::array<int32_t, 20> ColoreLimit{};

    bool operator==(const ColoriDefaultRec&) const = default;
};

/// Appends the record in its file layout (ParStandFileSize bytes).
void WriteParStand(RecordWriter& out, const ParStandRec& rec);
/// Reads one record from the reader's position; a short input leaves zeros in the rest.
ParStandRec ReadParStand(RecordReader& in);

QByteArray ToBytes(const ParStandRec& rec);
/// Only the first ParStandFileSize bytes are read; any further bytes are ignored. Beyond the
/// end of a short input the record holds zeros, or the bytes of `beyondEnd`.
ParStandRec ParStandFromBytes(const QByteArray& bytes);
ParStandRec ParStandFromBytes(const QByteArray& bytes, const ParStandRec& beyondEnd);

} // namespace core
