// A positioner preset (Panels/<name>.DPT) as the positioner window applies it from its list:
// the file loaded, then its fields checked into the live configuration. A file too short is
// refused with a message and changes nothing; what is applied keeps the checks' invariants,
// and a preset saved from it loads back the same.

#include "core/globals.h"
#include "core/par_comuni_rec.h"
#include "core/positioner_fields.h"
#include "fuzz/fuzz_support.h"
#include "masttable/presets/preset_dpt.h"

#include <cstdlib>

namespace {

const QString Nome = QStringLiteral("P.DPT");

bool entro(int valore, int minimo, int massimo) {
    return valore >= minimo && valore <= massimo;
}

/// The invariants of the positioner checks: a known model, the travels and swings inside their
/// ranges, a swing step no larger than its swing and a swing no larger than the upper travel
/// limit, two distinct controller addresses, endpoints a socket can take.
bool accettata(const core::ParComuniRec& p) {
    const int modelli = int(core::ListaModelliMT.size());
    bool ok =
        entro(p.ModelloMT, core::BaseIndiceDeviceMT, core::BaseIndiceDeviceMT + modelli - 1) &&
        entro(p.LimiteTavola1, 0, p.LimiteTavola2) &&
        entro(p.LimiteTavola2, 0, core::LimiteMaxTavola) &&
        entro(p.LimiteMast1, 0, p.LimiteMast2) && entro(p.LimiteMast2, 0, core::LimiteMaxMast) &&
        entro(p.SwingPassoTavola, 0, p.SwingMaxTavola) &&
        entro(p.SwingMaxTavola, 0, p.LimiteTavola2) && entro(p.SwingPassoMast, 0, p.SwingMaxMast) &&
        entro(p.SwingMaxMast, 0, p.LimiteMast2) && p.IndirizzoGPIB[0] != p.IndirizzoGPIB[1] &&
        p.DetectorPrescan[0] == 1 && p.HoldTimeMT >= 0 && entro(p.PortaETHTavola, 0, 65535) &&
        entro(p.PortaETHMast, 0, 65535);
    for (const auto& ip : {p.IPTavola, p.IPMast})
        for (const int16_t ottetto : ip)
            ok = ok && entro(ottetto, 0, 255);
    return ok;
}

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
    if (!accettata(core::g::ParComuniRec))
        abort();

    masttable::CopiaInPresetDPT();
    masttable::SalvaPresetDPT(Nome);
    const QByteArray salvato = masttable::ToBytes(core::g::PresetDPTRec);
    core::g::PresetDPTRec = {};
    if (masttable::CaricaPresetDPT(Nome) != masttable::EsitoPreset::Letto ||
        masttable::ToBytes(core::g::PresetDPTRec) != salvato)
        abort();
    return 0;
}
