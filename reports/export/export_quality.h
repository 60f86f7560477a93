#pragma once

// The JPEG quality as the export settings window reads it from its text box.

#include <QString>
#include <cstdint>
#include <optional>

namespace reports {

inline constexpr int16_t QualitaJPGMinima = 10;
inline constexpr int16_t QualitaJPGMassima = 100;

/// The typed quality: the number at the start of the text once its first "," is a ".", made
/// positive, rounded half to even and brought into 10..100 (a text without a number is 10).
/// Empty when the number does not fit a 16-bit integer: the window then shows the stored one.
std::optional<int16_t> QualitaDigitata(const QString& testo);

} // namespace reports
