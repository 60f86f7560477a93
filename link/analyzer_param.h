#pragma once

// The newer receivers' reply to the Analyzer start: after the first blank, fields separated by
// ";" that carry the receiver's actual Analyzer settings.

#include <QString>
#include <cstdint>
#include <optional>

namespace rxlink {

/// The decoded fields, by their place in the reply; the Analyzer mode gives 3..6 and 8..13
/// their meaning. Field 14 is not decoded. A field the reply does not bound keeps no value.
struct ParAnalyzerTQRec {
    std::optional<double> FreqStartHz; // 1
    std::optional<double> FreqStopHz;  // 2
    std::optional<double> Campo3;
    std::optional<int16_t> Campo4;
    std::optional<float> Campo5;
    std::optional<int16_t> Campo6;
    std::optional<QString> NomeBWIF; // 7
    std::optional<int16_t> Campo8;
    std::optional<QString> Campo9;
    std::optional<int16_t> Campo10;
    std::optional<QString> Campo11;
    std::optional<QString> Campo12;
    std::optional<QString> Campo13;
    std::optional<int32_t> NumeroPunti; // 15
};

/// Decodes the fields the reply holds between their own separators: fields 1..14 need both
/// bounding separators, field 15 the 14th ";". Numbers are read by their leading value, integers
/// rounded half to even; an integer out of its range is left without value. A reply without a
/// blank gives no field.
ParAnalyzerTQRec DecodificaParAnalyzerTQ(const QString& risposta);

/// Fills only the caller's variables of the fields that were decoded.
template <typename T> void AssegnaSePresente(T& variabile, const std::optional<T>& campo) {
    if (campo)
        variabile = *campo;
}

} // namespace rxlink
