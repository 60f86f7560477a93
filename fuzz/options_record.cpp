// The options file (Panels/Untitled.EPN) as the start-up reads it: the load, then the field
// checks, which repair every field they check once and for all.

#include "core/globals.h"
#include "core/par_stand_check.h"
#include "core/par_stand_file.h"
#include "core/par_stand_rec.h"
#include "fuzz/fuzz_support.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    core::g::ParStandRec = {};
    core::CaricaFileEPN(fuzz::WriteInput(QStringLiteral("Panels/Untitled.EPN"), data, size));
    core::ControllaParStand();
    const QByteArray once = core::ToBytes(core::g::ParStandRec);
    core::ControllaParStand();
    if (core::ToBytes(core::g::ParStandRec) != once)
        abort();
    return 0;
}
