#pragma once

// The values of the TQ70 pulse generator as its window turns typed and chosen texts into them:
// the repetition frequency by band (a list position, a typed number or the isolated pulse),
// the output attenuation and the spectral density of each band.

#include "core/par_comuni_rec.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace settings::genpul {

inline constexpr int16_t BandaA = 0;
inline constexpr int16_t BandaB = 1;
inline constexpr int16_t FreqRipMinHz = 1;
inline constexpr int16_t FreqRipMaxHz = 10000;
inline constexpr int16_t AttMaxDb = 40;
/// The repetition frequency both bands take when the band is chosen, Hz; the band's list
/// position is that entry's, so the list and the value sent agree.
inline constexpr int16_t FreqRipPredefinitaHz = 100;

/// The band names, by band.
inline const QStringList NomiBande = {QStringLiteral("A"), QStringLiteral("B")};

/// The repetition-frequency texts of a band (A or B); empty for any other band.
const QStringList& ElencoBanda(int16_t banda);
/// The text of the list's last entry, which stands for the isolated pulse.
QString TestoImpulsoIsolato();

/// The stored list position of the band's repetition frequency (`ParGenImp1` for A,
/// `ParGenImp2` for B); null for any other band.
int16_t* IndiceBanda(core::ParComuniRec& par);
/// The list position of the entry whose number is `hz`, or none (the isolated pulse has no
/// number).
std::optional<int16_t> PosizioneFrequenza(int16_t banda, int hz);

/// The band chosen: its list position and the value become the band's default.
void ScegliBanda(core::ParComuniRec& par, int16_t banda);

/// The text the repetition-frequency combo shows for the stored values: the entry at the
/// band's position when an entry has the stored frequency, else that frequency as text.
QString TestoFreqRipMostrato(const core::ParComuniRec& par);
/// The band's position is the isolated pulse.
bool ImpulsoIsolatoScelto(const core::ParComuniRec& par);

/// A typed repetition frequency, rounded and clamped to 1-10000 Hz. A text that is not a
/// number gives the stored value back.
int16_t FreqRipDaTesto(const QString& testo, const core::ParComuniRec& par);
/// Stores a repetition frequency applied as a number: `ParGenImp3`, and the band's position
/// when its list has the number; a number off the list leaves the isolated-pulse position, so
/// that the queued frequency is not taken for a single pulse.
void ApplicaFreqRip(core::ParComuniRec& par, int16_t hz);

/// The leading number of a typed attenuation, rounded and clamped to 0-40 dB (0 without one).
int16_t AttenuazioneDaTesto(const QString& testo);

/// "135 dBµV / MHz" for band A, "103 dBµV / MHz" for band B; none for any other band.
std::optional<QString> DensitaSpettrale(int16_t banda);

} // namespace settings::genpul
