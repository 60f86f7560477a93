// A positioner preset (Panels/<name>.DPT) as the positioner window applies it from its list:
// the file loaded, then its fields checked into the live configuration. A file too short is
// refused with a message and changes nothing; what is applied is a configuration the checks
// accept as it is, and a preset saved from it loads back the same.

#include "core/globals.h"
#include "core/par_comuni_rec.h"
#include "core/positioner_fields.h"
#include "fuzz/fuzz_support.h"
#include "masttable/presets/preset_dpt.h"

#include <cstdlib>

namespace {

const QString Nome = QStringLiteral("P.DPT");

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInput(QStringLiteral("Panels/") + Nome, data, size);
    core::g::ParComuniRec = {};
    core::g::PresetDPTRec = {};
    const QByteArray vivo = core::ToBytes(core::g::ParComuniRec);
    (void)fuzz::TakeMessageShown();
    const masttable::EsitoPreset esito = masttable::CaricaPresetDPT(Nome);
    if (esito != masttable::EsitoPreset::Letto) {
        // Refused with a message, nothing taken.
        if (!fuzz::TakeMessageShown() || core::ToBytes(core::g::ParComuniRec) != vivo ||
            masttable::ToBytes(core::g::PresetDPTRec) !=
                masttable::ToBytes(masttable::PresetDPTRec{}))
            abort();
        return 0;
    }
    masttable::CopiaDaPresetDPT();
    const QByteArray applicato = core::ToBytes(core::g::ParComuniRec);
    const core::ParComuniRec& p = core::g::ParComuniRec;
    if (p.ModelloMT < core::BaseIndiceDeviceMT ||
        p.ModelloMT >= core::BaseIndiceDeviceMT + int16_t(core::ListaModelliMT.size()))
        abort();

    // Checked once, the configuration passes the checks unchanged.
    masttable::CopiaInPresetDPT();
    masttable::CopiaDaPresetDPT();
    if (core::ToBytes(core::g::ParComuniRec) != applicato)
        abort();

    masttable::SalvaPresetDPT(Nome);
    const QByteArray salvato = masttable::ToBytes(core::g::PresetDPTRec);
    core::g::PresetDPTRec = {};
    if (masttable::CaricaPresetDPT(Nome) != masttable::EsitoPreset::Letto ||
        masttable::ToBytes(core::g::PresetDPTRec) != salvato)
        abort();
    return 0;
}
