/*
 * Resets sweep points to their empty state and picks the one detector that stands for a set of
 * selection flags.
 */
#include "graph/sweep_points.h"

#include "core/globals.h"

namespace graph {

namespace {

constexpr int16_t AncMastTable = 5;

} // namespace

void AzzeraPuntoSweep(SweepPointRec& punto) {
    punto.LivDet.fill(LivelloAssente);
    punto.FreqMis = 0;
    punto.RangeMis = -1;
    punto.PosMast = PosizioneAssente;
    punto.PosTable = PosizioneAssente;
}

int16_t PrimoDetSelezionato(const std::array<int16_t, 6>& flags) {
    if (core::g::ParComuniRec.Accessorio == AncMastTable) {
        // With flags on 1 and 3 and only 3 in the prescan, the result is 3; without a match the
        // plain search gives 1.
        const auto& prescan = core::g::ParComuniRec.DetectorPrescan;
        for (int16_t d = 0; d < 6; ++d)
            if (flags[size_t(d)] == 1 && prescan[size_t(d)] == 1)
                return d;
    }
    for (int16_t d = 0; d < 6; ++d)
        if (flags[size_t(d)] == 1)
            return d;
    return 0;
}

} // namespace graph
