#include "core/par_stand_check.h"

#include "core/globals.h"
#include "core/name_checks.h"
#include "core/number_text.h"
#include "core/scale_clamps.h"
#include "core/scan_tab_bands.h"

#include <limits>
#include <optional>

namespace core {

namespace {

constexpr int32_t MaxRgb = 0xFFFFFF; // RGB(255, 255, 255)

/// Absolute value of a colour, then the range of plain RGB colours; a system colour
/// (0x800000nn, negative) therefore becomes 0x7FFFFFnn and is replaced as well.
void checkColour(int32_t& colour, int32_t fallback) {
    if (colour == std::numeric_limits<int32_t>::min())
        colour = fallback; // its absolute value overflows
    else
        colour = colour < 0 ? -colour : colour;
    if (colour > MaxRgb)
        colour = fallback;
}

template <std::size_t N>
void checkColours(std::array<int32_t, N>& colours, const std::array<int32_t, N>& fallbacks) {
    for (std::size_t i = 0; i < N; ++i)
        checkColour(colours[i], fallbacks[i]);
}

/// Absolute value of a 16-bit field; empty where it overflows (-32768).
std::optional<int16_t> absI16(int16_t v) {
    if (v == std::numeric_limits<int16_t>::min())
        return std::nullopt;
    return int16_t(v < 0 ? -v : v);
}

/// The absolute value, or fallback on overflow or above upper.
int16_t checkUpTo(int16_t v, int16_t upper, int16_t fallback) {
    const auto a = absI16(v);
    return a && *a <= upper ? *a : fallback;
}

/// MaxVar(MinVar(v, upper), lower): a value that compares with nothing takes the upper bound.
template <typename T> T clampVar(T v, T lower, T upper) {
    const T low = v <= upper ? v : upper;
    return low >= lower ? low : lower;
}

int16_t checkClamped(int16_t v, int16_t upper) {
    return clampVar<int16_t>(absI16(v).value_or(0), 0, upper);
}

void cleanName(QString& name) {
    SostituisciNomeNonValido(name);
    name = Trim(name);
    if (name.isEmpty() || name.at(0) == QChar(0))
        name = QStringLiteral("Untitled");
}

void checkWaterfallScale(float& centre, float& span) {
    centre = clampVar(centre, -327.0f, 327.0f);
    if (span == 0)
        span = 400;
    span = clampVar(span, 2.0f, 400.0f);
    // Rounding the moved centre can leave the window up to 0.005 dB outside the range, which
    // the next check would shrink again; a second pass makes the repaired window final, so the
    // stored options pass their check unchanged.
    for (int pass = 0; pass < 2; ++pass) {
        const float before = span;
        LimitaSpanScala(centre, span);
        if (span == before)
            break;
        span = clampVar(span, 2.0f, 400.0f);
        span = float(RoundDecimals(span, 2));
        LimitaCentroScala(centre, span);
    }
}

} // namespace

void ControllaParStand(ParStandRec& r, const ColoriDefaultRec& d) {
    checkColour(r.ColoreSfondoMa, d.ColoreSfondoMa);
    checkColour(r.ColoreEtichetteMa, d.ColoreEtichetteMa);
    checkColour(r.ColoreBarMeterMa, d.ColoreBarMeterMa);
    checkColours(r.ColoreMaxHoldAn, d.ColoreMaxHoldAn);
    checkColours(r.ColoreSfondoGrafico, d.ColoreSfondoGrafico);
    r.TipoGriglia = checkUpTo(r.TipoGriglia, 1, d.TipoGriglia);
    checkColours(r.ColoreGriglia, d.ColoreGriglia);
    checkColours(r.ColoreSottoGriglia, d.ColoreSottoGriglia);
    checkColours(r.ColoreGrigliaTratteggiata, d.ColoreGrigliaTratteggiata);
    checkColours(r.ColoreEtichetteGrafico, d.ColoreEtichetteGrafico);
    checkColours(r.ColoreDetRif, d.ColoreDetRif);
    checkColours(r.ColoreDetConfronto, d.ColoreDetConfronto);
    checkColours(r.ColoreLimit, d.ColoreLimit);

    // Files older than the six limit colours hold black in slots 2-4 of both sets.
    int blackPairs = 0;
    for (int i = 2; i <= 4; ++i)
        if (r.ColoreLimit[i] == 0 && r.ColoreLimit[i + 10] == 0)
            ++blackPairs;
    if (blackPairs == 3)
        for (int i = 2; i <= 4; ++i) {
            r.ColoreLimit[i] = d.ColoreLimit[i];
            r.ColoreLimit[i + 10] = d.ColoreLimit[i + 10];
        }

    checkColour(r.ColoreInizioPulsanti, d.ColoreInizioPulsanti);
    checkColour(r.ColoreFinePulsanti, d.ColoreFinePulsanti);
    r.StilePulsanti = checkUpTo(r.StilePulsanti, 1, d.StilePulsanti);
    checkColour(r.ColoreInizioEtichette, d.ColoreInizioEtichette);
    checkColour(r.ColoreFineEtichette, d.ColoreFineEtichette);
    r.StileEtichette = checkUpTo(r.StileEtichette, 8, d.StileEtichette);
    r.OpzioneEtichette = absI16(r.OpzioneEtichette).value_or(d.OpzioneEtichette);

    r.TabModoCorrente = checkUpTo(r.TabModoCorrente, 5, 0);
    r.LinkTypeRx = checkUpTo(r.LinkTypeRx, 1, 1);
    {
        const int16_t port = checkUpTo(r.PortaCOM, 99, 1);
        r.PortaCOM = port < 1 ? 1 : port;
    }
    {
        // The absolute value goes through a 16-bit conversion, which overflows above 32767.
        const int32_t q = r.QualitaJPG;
        const bool fits = q > -32768 && q < 32768;
        r.QualitaJPG = clampVar<int32_t>(fits ? (q < 0 ? -q : q) : 100, 10, 100);
    }
    r.BandaScanTab = checkClamped(r.BandaScanTab, int16_t(ScanTabBandTab.size() - 1));
    for (int separator : ScanTabBandSeparators)
        if (r.BandaScanTab == separator)
            r.BandaScanTab = 0;
    r.SeparatoreTXT = checkClamped(r.SeparatoreTXT, 2);
    r.DetectorReport = checkClamped(r.DetectorReport, 5);
    r.Detector1ReportDSD = checkClamped(r.Detector1ReportDSD, 5);
    r.Detector2ReportDSD = checkClamped(r.Detector2ReportDSD, 5);
    r.MargineReport = clampVar(r.MargineReport, -999.0f, 999.0f);
    checkWaterfallScale(r.CentroWF, r.SpanWF);

    cleanName(r.NomeMisuraWF);
    cleanName(r.NomeWFAperto);
}

void ControllaParStand() {
    ControllaParStand(g::ParStandRec, g::ColoriDefault);
}

} // namespace core
