#include "tables/lim_fac_interp.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "tables/lim_fac_rec.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tables {

namespace {

constexpr int UltimoPunto = LimFacRec::NumPunti - 1;
/// A factor table whose first frequency is below this (in Hz) is empty.
constexpr float FreqMinFattore = 9.0f;

/// The segment (point i-1 to point i, i >= 1) that holds f, or i = 0 when f is at or below the
/// first point; empty when f lies beyond the table.
std::optional<int> trovaSegmento(const LimFacRec& t, int16_t memo, float f) {
    int i = std::clamp<int>(memo, 1, UltimoPunto);
    // A segment ending on an empty entry was remembered for a table since replaced.
    if (t.Freq[i] != 0 && t.Freq[i - 1] <= f && f <= t.Freq[i])
        return i;
    i = 0;
    while (f > t.Freq[i]) {
        ++i;
        if (i > UltimoPunto)
            return std::nullopt;
    }
    return i;
}

/// The level of a limit on segment i (i >= 1, its two frequencies distinct).
std::optional<int16_t> livelloLimite(const LimFacRec& t, float f, int i) {
    const bool lineare = t.Lineare == 1;
    const auto x = [lineare](float freq) {
        return lineare ? static_cast<double>(freq) : std::log(static_cast<double>(freq));
    };
    const float s = core::CSng(static_cast<double>(static_cast<float>(t.Liv[i] - t.Liv[i - 1])) /
                               (x(t.Freq[i]) - x(t.Freq[i - 1])));
    float b = core::CSng(t.Liv[i] - x(t.Freq[i]) * s);
    // At a step (two points of one frequency) the lower of its levels applies.
    if (i < UltimoPunto && t.Freq[i] == t.Freq[i + 1] && t.Freq[i] == f) {
        const int j = t.Liv[i] <= t.Liv[i + 1] ? i : i + 1;
        b = core::CSng(t.Liv[j] - x(t.Freq[j]) * s);
    }
    return core::CInt(x(f) * s + b);
}

} // namespace

int16_t InterpolaLivLimFac(float f, int16_t slot) {
    if (slot < 0 || slot >= static_cast<int16_t>(core::g::LimFacTab.size()))
        return NessunLimite;
    const LimFacRec& t = core::g::LimFacTab[size_t(slot)];
    int16_t& memo = core::g::SegmentoLimFacTab[size_t(slot)];
    // A table without points limits nothing, also at 0 Hz where its empty first point lies.
    if (t.Freq[0] == 0)
        return NessunLimite;
    const std::optional<int> segmento = trovaSegmento(t, memo, f);
    if (!segmento)
        return NessunLimite;
    const int i = *segmento;
    if (i == 0)
        return f == t.Freq[0] ? t.Liv[0] : NessunLimite;
    // Only a remembered step pair has no width: its first level, and no division by zero.
    if (static_cast<float>(t.Freq[i] - t.Freq[i - 1]) == 0)
        return t.Liv[i - 1];
    const std::optional<int16_t> value = livelloLimite(t, f, i);
    if (!value)
        return NessunLimite;
    memo = static_cast<int16_t>(i);
    return *value;
}

int16_t CalcolaValoreFacFreq(float f, int16_t k) {
    const int slot = k + PrimoSlotFattore;
    if (slot < 0 || slot > UltimoSlotFattore)
        return 0;
    return ValoreFattoreTabella(core::g::LimFacTab[size_t(slot)],
                                core::g::SegmentoLimFacTab[size_t(slot)], f);
}

int16_t ValoreFattoreTabella(const LimFacRec& t, int16_t& memo, float f) {
    if (t.Freq[0] < FreqMinFattore)
        return 0;
    const std::optional<int> segmento = trovaSegmento(t, memo, f);
    if (!segmento)
        return 0;
    const int i = *segmento;
    if (i == 0)
        return f == t.Freq[0] ? t.Liv[0] : 0;
    if (t.Freq[i] == t.Freq[i - 1])
        return t.Liv[i - 1];
    const float s = core::CSng(static_cast<double>(static_cast<float>(t.Liv[i] - t.Liv[i - 1])) /
                               (static_cast<double>(t.Freq[i]) - t.Freq[i - 1]));
    const float b = core::CSng(t.Liv[i] - static_cast<double>(t.Freq[i]) * s);
    const std::optional<int16_t> value = core::CInt(static_cast<double>(f) * s + b);
    if (!value)
        return 0;
    memo = static_cast<int16_t>(i);
    return *value;
}

double CalcolaSommaFacFreq(double freqMHz) {
    if (freqMHz == 0)
        return 0;
    double somma = 0;
    const float f = core::CSng(freqMHz * 1000000);
    for (int16_t k = 0; k <= 3; ++k) {
        if (core::g::ParComuniRec.FattoreOn[k] == 1)
            somma += CalcolaValoreFacFreq(f, k);
    }
    return somma;
}

} // namespace tables
