// A panel file (Panels/*.EAM) as a mode entry loads it, older layouts converted, then the
// settings' repair of the tabs that read no receiver (the Sweeps Archive, Sweep and Click).

#include "core/globals.h"
#include "core/panel_files.h"
#include "core/par_comuni_rec.h"
#include "fuzz/fuzz_support.h"
#include "settings/rules/check_par_comuni.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    core::g::ParComuniRec = {};
    const QString path = fuzz::WriteInput(QStringLiteral("Panels/Untitled.EAM"), data, size);
    try {
        core::CaricaFileEAM(path);
    } catch (const fuzz::ProgramEnded&) {
        // "Failed loading" answered with Cancel: a refused layout.
    }
    const core::ParComuniRec letto = core::g::ParComuniRec;
    for (int16_t tab : {0, 1, 4}) {
        core::g::ParComuniRec = letto;
        settings::ControllaParComuni(tab, tab == 0);
        (void)core::ToBytes(core::g::ParComuniRec);
    }
    return 0;
}
