// A panel file (Panels/*.EAM) as a mode entry loads it, older layouts converted.

#include "core/globals.h"
#include "core/panel_files.h"
#include "core/par_comuni_rec.h"
#include "fuzz/fuzz_support.h"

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
    (void)core::ToBytes(core::g::ParComuniRec);
    return 0;
}
