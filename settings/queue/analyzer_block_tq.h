#pragma once

// The newer receivers (TQ60, TQ70) take their Analyzer settings as one parameter block of nine
// fields, "#SAFD " + the fields joined by ";" + "*", rather than one command per setting.

#include <QString>
#include <array>
#include <cstdint>

class QWidget;

namespace settings {

/// The nine fields of the block, in the order the receiver reads them.
struct AnalyzerBlockField {
    enum : int16_t {
        Start,
        Stop,
        Detector,
        HoldTime,
        Bandwidth,
        Attenuation,
        Preamp,
        Preselector,
        PulseLimiter,
        Count
    };
};

/// The block's texts; an empty text is a field not filled yet.
using AnalyzerBlockTQ = std::array<QString, AnalyzerBlockField::Count>;

/// True when every field holds a text.
bool IsAnalyzerBlockComplete(const AnalyzerBlockTQ& block);
/// The fields joined by ";" in block order ("0.15e6;30e6;P;1;3;-1;OFF;ON;OFF").
QString AnalyzerBlockText(const AnalyzerBlockTQ& block);

/// Sends "#SAFD " + block + "*" and waits for a reply holding "AFD" and "OK" (errors in the
/// window's error frame, retried until accepted or `AbortRx`).
void ImpostaParaAnTQ(QWidget* form, const QString& block);

/// Queues the nine Analyzer parameters with their current values, in this order: IF
/// bandwidth (the receiver's code), attenuator index, preselector, preamplifier, pulse
/// limiter, start, stop (MHz), hold time (ms), detector.
void ReimpostaParaTQ();

} // namespace settings
