#pragma once

// The kinds of repair the settings check applies, and its stages. Stored settings are never
// rejected: a value outside its range is clamped or replaced by its default.

#include "core/number_text.h"
#include "core/text_entry.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace settings::check {

/// A value other than 0 and 1 becomes the default.
inline void Flag01(int16_t& v, int16_t predefinito = 0) {
    if (v != 0 && v != 1)
        v = predefinito;
}

/// A value outside 0..ultimo becomes the default.
inline void Scelta(int16_t& v, int ultimo, int16_t predefinito = 0) {
    if (v < 0 || v > ultimo)
        v = predefinito;
}

/// min(v, b), then max(that, a): with a > b the result is a. An integer field takes the
/// result rounded as the run time assigned it (half to even).
template <typename T, typename A, typename B> void Limita(T& v, A a, B b) {
    using C = std::common_type_t<T, A, B>;
    const C r = core::MaxVar(core::MinVar(C(v), C(b)), C(a));
    if constexpr (std::is_same_v<T, int16_t>)
        v = core::CIntOr(double(r), v);
    else
        v = static_cast<T>(r);
}

/// The absolute value; the most negative value, which has none in its width, takes the
/// default.
template <typename T> void Assoluto(T& v, T predefinito) {
    v = v == std::numeric_limits<T>::min() ? predefinito : static_cast<T>(std::abs(v));
}

/// Any value other than 0 becomes True.
inline void VeroSeNonZero(int16_t& v) {
    if (v != 0)
        v = -1;
}

/// Any value other than 0 and True becomes 0.
inline void ZeroSeNonVero(int16_t& v) {
    if (v != 0 && v != -1)
        v = 0;
}

/// The stages, each for the tabs its caller runs it in.
void ControllaParGenerali();                     // every tab but Click
void ControllaParRicevitore();                   // Analyzer and Manual
void ControllaParAnalyzer();                     // Analyzer: input, links and Analyzer fields
void ControllaParManual();                       // Manual: input, links and Manual fields
void ControllaParArchivio(bool sweepLockTicked); // Sweeps Archive
void ControllaParVisualizzazione();              // every tab
void ControllaParPosizionatore();                // every tab

} // namespace settings::check
