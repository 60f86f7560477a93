// The correlation utility's parameter file (DEFAULT.PCR in its current folder) as its start
// loads it: the older 636-byte layout converted and written back, another length loaded only
// on the operator's Yes (each input is loaded once answered No, once Yes), the options kept to
// their buttons, and the model's constants from what was loaded. What is saved then loads back
// unasked and the same.

#include "core/globals.h"
#include "correl/correl_param_rec.h"
#include "correl/param_file.h"
#include "correl/tem_model.h"
#include "fuzz/fuzz_support.h"

#include <QDir>
#include <cstdlib>

namespace {

void caricaDaCapo() {
    correl::g::CorrelParamRec = {};
    correl::ImpostaDefaultPCR(correl::g::CorrelParamRec, core::g::DirBase);
    correl::CaricaFilePCR(correl::CorrelParamFile);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    // The file is the one of the current folder, as the utility names it.
    if (!QDir::setCurrent(core::g::DirBase))
        abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const bool si : {false, true}) {
        fuzz::WriteInput(correl::CorrelParamFile, data, size);
        fuzz::AnswerYes(si);
        caricaDaCapo();
        const correl::CorrelParamRec caricato = correl::g::CorrelParamRec;
        // The window checks the buttons of these indexes.
        if (caricato.OpzioneAltezza < 0 || caricato.OpzioneAltezza > 1 ||
            caricato.OpzioneDistanza < 0 || caricato.OpzioneDistanza > 2)
            abort();
        correl::CalcolaFattoreTEM();

        correl::SalvaFilePCR(correl::CorrelParamFile);
        (void)fuzz::TakeMessageShown();
        fuzz::AnswerYes(false);
        caricaDaCapo();
        if (fuzz::TakeMessageShown() ||
            correl::ToBytes(correl::g::CorrelParamRec) != correl::ToBytes(caricato))
            abort();
    }
    return 0;
}
