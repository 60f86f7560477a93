// The progress file of an unfinished mast-table test (Sweep/<measure>/ADVMT.AD0) as a resumed
// test reads it: from the bytes, and through the file.

#include "core/globals.h"
#include "fuzz/fuzz_support.h"
#include "masttable/progress/progress_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    core::g::ParStandRec.NomeMisura = QStringLiteral("Meas");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::Input(data, size);
    const masttable::AvvMTDecodificato d = masttable::DecodificaAvvMT(bytes);
    if (d.Record) {
        // A record read is one the program may build paths from, and its own save reads back.
        if (!masttable::NomeListaMTValido(d.Record->NomeLista.trimmed()))
            abort();
        if (!masttable::DecodificaAvvMT(masttable::CodificaAvvMT(*d.Record, false)).Record)
            abort();
    } else if (d.Motivo.isEmpty()) {
        abort();
    }
    fuzz::WriteInput(QStringLiteral("Sweep/Meas/ADVMT.AD0"), data, size);
    masttable::AvvMTRec r;
    const masttable::EsitoAvvMT esito = masttable::CaricaAvvMastTable(r, 0);
    if ((esito == masttable::EsitoAvvMT::Letto) != d.Record.has_value())
        abort();
    return 0;
}
