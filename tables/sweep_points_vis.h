#pragma once

// The points of the stored sweep on display in the archive view, in the order of its frequency
// axis. Whoever changes them bumps the revision, so that the level index built over them is
// built again.

#include <array>
#include <cstdint>
#include <vector>

namespace tables {

/// A level of -20000 is no value.
inline constexpr int16_t LivelloSweepAssente = -20000;

struct PuntoSweepVisRec {
    /// MHz.
    double Frequenza = 0;
    /// One per detector column 0..5, hundredths of dB in the receiver's sample scale.
    std::array<int16_t, 6> Livelli{LivelloSweepAssente, LivelloSweepAssente, LivelloSweepAssente,
                                   LivelloSweepAssente, LivelloSweepAssente, LivelloSweepAssente};
    /// cm.
    int16_t AltezzaMast = 0;
    /// Degrees.
    int16_t AngoloTavola = 0;
};

} // namespace tables

namespace core::g {

/// Empty until a stored sweep has been drawn.
inline std::vector<tables::PuntoSweepVisRec> PuntiSweepVis;
/// Bumped after every change of `PuntiSweepVis`.
inline uint64_t RevisionePuntiSweepVis = 0;

} // namespace core::g
