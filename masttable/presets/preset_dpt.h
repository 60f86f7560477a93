#pragma once

// The positioner presets: named copies of the positioner fields of the general settings, one
// file `Panels/<name>.DPT` each, read and written through the one record `PresetDPTRec`.

#include "core/par_comuni_rec.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace masttable {

/// Bytes of a preset file: the record whole, little-endian, packed.
inline constexpr int PresetDPTFileSize = 732;
inline constexpr int LunghezzaRiservaDPT = 584;
inline constexpr int LunghezzaNomeLimiteMT = 60;

/// The positioner configuration in the preset file's order (the general settings keep the same
/// fields under the names noted).
struct PresetDPTRec {
    int16_t ModelloMT = 0;
    int16_t MinTable = 0; ///< `LimiteTavola1`
    int16_t MaxTable = 0; ///< `LimiteTavola2`
    int16_t MastAbilitato = 0;
    int16_t MinMast = 0; ///< `LimiteMast1`
    int16_t MaxMast = 0; ///< `LimiteMast2`
    std::array<int16_t, 2> IndirizzoGPIB{};
    int16_t Polarizzazione = 0;
    int16_t ScanAutomatico = 0; ///< `AutoScanMT`
    int16_t PassoTable = 0;     ///< `PassoTavola`
    int16_t PassoMast = 0;
    int16_t PrioritaMast = 0;    ///< `PrioritaMT`
    int16_t FreqSopraLimite = 0; ///< `NumFreqLimMT`
    int16_t NumPicchi = 0;       ///< `NumFrequenzeMT`
    int16_t PassoTune = 0;       ///< `OpzioneMT`
    /// 60 single-byte characters (Windows-1252), blank-padded; `NomeLimitMT`.
    QString NomeLimiteMT = QString(LunghezzaNomeLimiteMT, QChar(0));
    int16_t RevisioneTable = 0;          ///< `TavolaInversa`
    int16_t MaxSwingTable = 0;           ///< `SwingMaxTavola`
    int16_t PassoSwingTable = 0;         ///< `SwingPassoTavola`
    int16_t MaxSwingMast = 0;            ///< `SwingMaxMast`
    int16_t PassoSwingMast = 0;          ///< `SwingPassoMast`
    std::array<int16_t, 6> DetPreScan{}; ///< `DetectorPrescan`
    float MargineLimite = 0;             ///< dB; `MargineMT`
    float HoldTimePreScan = 0;           ///< ms; `HoldTimeMT`
    int16_t IndirizzoGPIBSingolo = 0;    ///< `IndirizzoSingolo`
    int32_t PortaETHTable = 0;           ///< `PortaETHTavola`
    std::array<int16_t, 4> IPTable{};    ///< `IPTavola`
    int32_t PortaETHMast = 0;
    std::array<int16_t, 4> IPMast{};
    /// Never set by the program: read with the record and written back unchanged.
    QByteArray RiservaDPT = QByteArray(LunghezzaRiservaDPT, '\0');

    bool operator==(const PresetDPTRec&) const = default;
};

QByteArray ToBytes(const PresetDPTRec& rec);
/// The record of the first 732 bytes; the caller has checked that there are as many.
PresetDPTRec PresetDPTFromBytes(const QByteArray& bytes);

/// The positioner fields of `par` as a preset, with `riserva` as its reserved bytes; the name
/// kept as 60 characters, as the file holds it.
PresetDPTRec PresetDaParComuni(const core::ParComuniRec& par, const QByteArray& riserva);
/// Every positioner field of `preset` into `par`.
void ApplicaPresetAParComuni(const PresetDPTRec& preset, core::ParComuniRec& par);
/// Every positioner field of `da` into `a`, as they stand.
void CopiaCampiDeviceMT(const core::ParComuniRec& da, core::ParComuniRec& a);
/// The positioner fields of the two are the same (the name as its 60 characters, the floats
/// exactly); the reserved bytes are not compared.
bool StessiCampiDeviceMT(const PresetDPTRec& a, const PresetDPTRec& b);

/// The live positioner fields into `PresetDPTRec`; `RiservaDPT` is left as it is.
void CopiaInPresetDPT();
/// `PresetDPTRec` into the live fields, after the general settings' checks of the positioner
/// fields have run on it, so that a damaged or older preset gives a valid configuration.
void CopiaDaPresetDPT();

/// The path of the preset `nomeFile` (name + ".DPT") in Panels/: an existing file of that name
/// whatever its case, else the name as given; empty when the name is no single file name.
QString PercorsoPresetDPT(const QString& nomeFile);
/// Writes `PresetDPTRec` whole at offset 0 of the file, keeping any bytes beyond it. A failed
/// write asks "Cannot open file " + CR + path with Retry and Cancel; Cancel ends the program.
void SalvaPresetDPT(const QString& nomeFile);

enum class EsitoPreset {
    Letto,       ///< the file was read into `PresetDPTRec`
    Creato,      ///< it did not exist: the live fields were written under the name
    Danneggiato, ///< shorter than a record (or no valid name): told, nothing changed
};
/// Reads the preset `nomeFile` into `PresetDPTRec` (a longer file gives its first 732 bytes);
/// creates a missing one from the live fields. A file too short for the record is not read:
/// the operator is told and `PresetDPTRec` stays as it was. A failed read asks "Failed
/// loading" with Retry and Cancel; Cancel ends the program.
EsitoPreset CaricaPresetDPT(const QString& nomeFile);

} // namespace masttable

namespace core::g {

/// The one preset record of the run: all zero until a preset operation fills it.
inline masttable::PresetDPTRec PresetDPTRec;

} // namespace core::g
