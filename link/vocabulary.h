#pragma once

// The fixed vocabulary that the receiver protocol and the main window share: on/off words,
// detector names and letters, line and switch-box names, attenuation, minimum-attenuation and
// dynamics steps, result kinds, polarisations, the pulse generator's steps, and the level-unit
// offsets. The IF-filter names are `TabNomiRBW` (link/rbw_names.h) and the scan-table band
// names `core::ScanTabBandTab` (core/scan_tab_bands.h); both are included here so that one
// header gives the whole vocabulary.

#include "core/scan_tab_bands.h"
#include "link/rbw_names.h"

#include <QLatin1String>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

namespace rxlink {

/// Column-separator choices of the text export: choice 0 is a tab character, the others the
/// character named.
inline constexpr std::array<QLatin1String, 3> TabSeparatoriTXT = {
    QLatin1String("TAB"), QLatin1String(","), QLatin1String(";")};

struct NomeDetRec {
    QLatin1String Nome;
    /// The code of the sweep-definition command and the scan-table cells.
    QLatin1String Lettera;
};
/// Detector names and letters by detector index.
inline constexpr std::array<NomeDetRec, 6> TabNomiDet = {{
    {QLatin1String("Peak"), QLatin1String("P")},
    {QLatin1String("QPeak"), QLatin1String("Q")},
    {QLatin1String("Rms"), QLatin1String("R")},
    {QLatin1String("Avg"), QLatin1String("A")},
    {QLatin1String("Rms-Avg"), QLatin1String("N")},
    {QLatin1String("C-Avg"), QLatin1String("C")},
}};

/// LISN line names, two characters each.
inline constexpr std::array<QLatin1String, 4> TabNomiLinee = {
    QLatin1String("N "), QLatin1String("L1"), QLatin1String("L2"), QLatin1String("L3")};
/// Output names of the SWB9 switch box, shown on the line check boxes in place of the lines.
inline constexpr std::array<QLatin1String, 4> TabNomiUsciteSWB9 = {
    QLatin1String("W"), QLatin1String("X"), QLatin1String("Y"), QLatin1String("Z")};
/// The mast-table ancillary as the scan-table grids name it.
inline constexpr QLatin1String TitoloTavolaMast("Table - Mast");

struct TipoRisultatoVoceRec {
    /// Two characters, as the files hold it.
    QLatin1String CodiceFile;
    QLatin1String NomeBreve;
    QLatin1String NomeLungo;
};
/// Result kinds by index: reference, measure, difference, envelope.
inline constexpr std::array<TipoRisultatoVoceRec, 4> TipoRisultatoTab = {{
    {QLatin1String("^R"), QLatin1String("Ref."), QLatin1String("Reference")},
    {QLatin1String("^M"), QLatin1String("Meas."), QLatin1String("Measure")},
    {QLatin1String("^D"), QLatin1String("Dif."), QLatin1String("Difference")},
    {QLatin1String("^E"), QLatin1String("Env."), QLatin1String("Envelope")},
}};

/// Antenna polarisation codes (two characters) and names, by index: vertical, horizontal.
inline constexpr std::array<QLatin1String, 2> TabPolarizzazione = {QLatin1String("V "),
                                                                   QLatin1String("H ")};
inline constexpr std::array<QLatin1String, 2> TabNomiPolarizzazione = {QLatin1String("Vertical"),
                                                                       QLatin1String("Horizontal")};

/// Bands of the TQ70 pulse generator.
inline constexpr std::array<QLatin1String, 2> TabBandaGenImp = {QLatin1String("A"),
                                                                QLatin1String("B")};
/// The last index of `TabAttGenImp`: the upper clamp of the pulse-generator attenuation.
inline constexpr int16_t UltimoIndiceAttGenImp = 40;
/// Attenuation steps of the TQ70 pulse generator, 0 to 40 dB, each right-aligned to two
/// characters (" 7", "40").
const std::array<QString, UltimoIndiceAttGenImp + 1>& TabAttGenImp();

/// Preamplifier states as the scan-table cells show them: off, low distortion, low noise.
inline constexpr std::array<QLatin1String, 3> TabPreAmpRx = {
    QLatin1String("OFF"), QLatin1String("LD"), QLatin1String("LN")};

/// The on/off words of the protocol: index 0 off, 1 on.
inline constexpr std::array<QLatin1String, 2> TabOnOff = {QLatin1String("OFF"),
                                                          QLatin1String("ON")};

/// Minimum-attenuation steps, dB, by index 0-5.
inline constexpr std::array<int16_t, 6> TabMinAttRx = {0, 10, 20, 30, 40, 50};

struct DinamicaRec {
    int16_t Valore; ///< dB
    QLatin1String Caption;
};
/// Display dynamics (level span of the graph and bar meters) and the dynamics combo's items.
inline constexpr std::array<DinamicaRec, 11> TabDinamicaRx = {{
    {10, QLatin1String("10")},
    {20, QLatin1String("20")},
    {40, QLatin1String("40")},
    {60, QLatin1String("60")},
    {80, QLatin1String("80")},
    {100, QLatin1String("100")},
    {120, QLatin1String("120")},
    {140, QLatin1String("140")},
    {160, QLatin1String("160")},
    {180, QLatin1String("180")},
    {200, QLatin1String("200")},
}};

/// Constants the Manual bar meters read.
inline constexpr int16_t CodiceBarraMa1 = 1;
inline constexpr int16_t CodiceBarraMa2 = 4;

/// The attenuator steps of the connected model. Index 0 is always AUTO: value -1, caption
/// "AUTO"; every other caption is the decimal text of its value.
struct ListaAttRec {
    QList<int16_t> Valori; ///< dB
    QStringList Caption;
};
inline ListaAttRec ListaAttRx;

/// AUTO, 0 .. 55 dB in 5 dB steps (13 entries): the list before any receiver is known.
void CompilaListaAttStep5();
/// AUTO, 0 .. 52 dB in 2 dB steps (28 entries).
void CompilaListaAttStep2();
/// AUTO, 0, 10, 20, 30; only AUTO, 0, 10 while `AntennaZF27` is 1 (the HiZ input).
void CompilaListaAttStep10();
/// AUTO, 0, 10.
void CompilaListaAtt0e10();

/// Level-unit offsets of the current unit (`ParComuniRec.UnitaMisura`), tenths of a dB.
struct OffsetUnitaRec {
    int16_t OffsetA = 0;
    int16_t OffsetB = 0;
    /// (OffsetA + OffsetB) / 10, dB.
    float OffsetTotale = 0;
};
inline OffsetUnitaRec OffsetUnitaRx;

/// The two offsets of a unit index 0-7 (7, which names no unit, has those of dBm); any other
/// index leaves both outputs unchanged.
void DetOffsetUnita(int16_t unita, int16_t& offsetA, int16_t& offsetB);
/// Makes the unit current: its offsets into `OffsetUnitaRx` (kept for an unknown index), the
/// index into `UnitaMisura`, and the total offset recomputed.
void ImpostaUnitaCorrente(int16_t unita);

/// The numeric firmware release: the number before the first blank of the firmware text, read
/// with "."; 0 when the text has no blank or begins with one.
float DetNumRelFW(const QString& testoFW);
/// `DetNumRelFW` of the identified firmware text `ReleaseFWRx`.
float NumRelFWRx();

/// The pending-settings queue lives in the settings subsystem, above the link: it registers its
/// reset here (an empty queue of one entry {slot 0, value 0}, no initial request pending), and
/// `InizTabelleRx` calls it.
inline std::function<void()> AzzeraCodaImpRx;

/// Called once by the main window's load, before the general settings are read: resets the
/// pending-settings queue and makes the 5 dB attenuator list. The other tables are constant.
void InizTabelleRx();

} // namespace rxlink
