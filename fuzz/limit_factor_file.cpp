// A limit file (Limits/*.VSL) and a factor file (Factors/*.VSC) as a slot loads them, the older
// 1,262-byte form converted in place, and the levels read from them across the whole band.

#include "core/globals.h"
#include "fuzz/fuzz_support.h"
#include "tables/lim_fac_interp.h"
#include "tables/lim_fac_rec.h"

namespace {

constexpr int16_t SlotLimite = 1;
constexpr int16_t Fattore = 0;

/// Every point of the table, the halves between them and beyond both ends, in ascending order
/// as a sweep asks, then once more from the top as a new pass does.
void leggiLivelli(int16_t slot) {
    const auto& freq = core::g::LimFacTab[size_t(slot)].Freq;
    for (int giro = 0; giro < 2; ++giro) {
        float prima = 0;
        for (float f : freq) {
            const float meta = prima / 2 + f / 2;
            for (float x : {meta, f}) {
                (void)tables::InterpolaLivLimFac(x, slot);
                (void)tables::CalcolaValoreFacFreq(x, Fattore);
            }
            prima = f;
        }
        (void)tables::InterpolaLivLimFac(prima * 2, slot);
        (void)tables::CalcolaValoreFacFreq(prima * 2, Fattore);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tables::LeggiFileLimFac(fuzz::WriteInput(QStringLiteral("Limits/L.VSL"), data, size),
                            SlotLimite);
    fuzz::WriteInput(QStringLiteral("Factors/F.VSC"), data, size);
    tables::CaricaFileFac(QStringLiteral("F"), Fattore);
    leggiLivelli(SlotLimite);
    core::g::ParComuniRec.FattoreOn[Fattore] = 1;
    for (float f : core::g::LimFacTab[size_t(SlotLimite)].Freq)
        (void)tables::CalcolaSommaFacFreq(double(f) / 1e6);
    return 0;
}
