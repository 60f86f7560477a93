#pragma once

// The correlation's parameters: the measures chosen, the output name, the heights and the two
// options, kept between sessions in "DEFAULT.PCR" (1,292 bytes); and the older 636-byte layout
// of the same file, read only to convert it.

#include "core/nul_text.h"
#include "correl/tem_model.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace correl {

struct CorrelParamRec {
    static constexpr int Size = 1292;
    static constexpr int LunghezzaCartella = 400;
    static constexpr int LunghezzaNome = 200;
    static constexpr int LunghezzaRiserva = 40;

    QString Cartella = core::NulText(LunghezzaCartella);
    /// X, Y and Z.
    std::array<QString, 3> NomeFile = core::NulTexts<3>(LunghezzaNome);
    QString NomeOut = core::NulText(LunghezzaNome);
    /// Set only by the conversion of an older file.
    QString Riserva1 = core::NulText(LunghezzaRiserva);
    QString Riserva2 = core::NulText(LunghezzaRiserva);
    /// 0: 1-4 m; 1: 2-6 m.
    int16_t OpzioneAltezza = 0;
    /// 0: 3 m; 1: 10 m; 2: 30 m.
    int16_t OpzioneDistanza = 0;
    float AltezzaEUT = 0;   ///< m
    float AltezzaSetto = 0; ///< m

    bool operator==(const CorrelParamRec&) const = default;
};

/// The older layout: names of 36 characters.
struct CorrelParamOldRec {
    static constexpr int Size = 636;
    static constexpr int LunghezzaNome = 36;

    QString Cartella;
    std::array<QString, 3> NomeFile;
    QString NomeOut;
    QString Riserva1;
    QString Riserva2;
    int16_t OpzioneAltezza = 0;
    int16_t OpzioneDistanza = 0;
    float AltezzaEUT = 0;
    float AltezzaSetto = 0;
};

namespace g {
/// The one parameter record of the program.
inline CorrelParamRec CorrelParamRec;
} // namespace g

/// The record's bytes, texts blank-padded to their lengths.
QByteArray ToBytes(const CorrelParamRec& rec);
/// The first 1,292 bytes; what a shorter input lacks keeps the value of `beyondEnd`.
CorrelParamRec CorrelParamFromBytes(const QByteArray& bytes, const CorrelParamRec& beyondEnd);
CorrelParamOldRec CorrelParamOldFromBytes(const QByteArray& bytes);

/// The older record's fields in the current layout, its texts padded to the new lengths.
CorrelParamRec ConvertiCorrelParamOld(const CorrelParamOldRec& old);

/// `ImpostaDefaultPCR`: the measures' folder, X, Y, Z empty, OUT "correlated", 1-4 m, 3 m,
/// EUT 0.8 m, septum 1 m. The spare texts keep what they held.
void ImpostaDefaultPCR(CorrelParamRec& rec, const QString& cartellaCorrente);

/// An option index a damaged file holds outside its buttons reads as the first button.
int16_t OpzioneValida(int16_t indice, int16_t ultimo);

ParametriModello ParametriDaRecord(const CorrelParamRec& rec);

} // namespace correl
