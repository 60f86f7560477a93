// The receiver's text replies through every decoder that takes one: identification (with the
// identity a waterfall file records), status, settings read back, the IF-bandwidth and limit
// lists, the newer receivers' Analyzer parameters and the Manual reading's fields.

#include "fuzz/fuzz_support.h"
#include "link/analyzer_param.h"
#include "link/identification.h"
#include "link/rbw_lists.h"
#include "link/settings_readback.h"
#include "link/status_queries.h"
#include "link/status_replies.h"
#include "modes/manual_reply.h"
#include "shell/ident_rx_waterfall.h"
#include "tables/receiver_limits.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString risposta = QString::fromLatin1(fuzz::Input(data, size));
    (void)rxlink::ParseRadiatedRange(risposta);
    (void)rxlink::ParseAttenuationReply(risposta);
    (void)rxlink::ParseMaxAttenuationReply(risposta);
    (void)rxlink::DecodificaParAnalyzerTQ(risposta);
    (void)rxlink::DecodificaRBWRx(risposta);
    (void)rxlink::ConvertiTestoRBW(risposta);
    rxlink::DecodificaListaRBWTQ(risposta);
    QString primo, secondo;
    int16_t stato = 0;
    rxlink::DecodificaBatteriaRx(risposta, primo, secondo, stato);
    rxlink::DecodificaLinkRx(risposta);
    (void)rxlink::DeterminaModelloRx(risposta);
    rxlink::DeterminaOpt1TQ(risposta);
    // The identity fills a 10-character field of one line.
    const QString identita = shell::IdentRxWaterfall(risposta);
    if (identita.size() > 10 || identita.contains(QLatin1Char('\r')) ||
        identita.contains(QLatin1Char('\n')))
        abort();
    tables::CompilaElencoLimitiRx(risposta);
    (void)modes::ControllaDetUguali(risposta);
    for (int16_t n = 1; n <= 6; ++n) {
        (void)modes::DeterminaPQPAR(n, risposta);
        const QString campo = modes::TestoCampoDet(n, risposta);
        (void)modes::LivelloCampoDet(campo);
        (void)modes::LivelloMisuraMT(campo, 1.5f);
    }
    return 0;
}
