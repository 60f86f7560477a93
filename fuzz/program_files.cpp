// The program's own small files that a person or another program may have changed: the
// remembered folders (Panels/Untitled.PTH), the serial-port map (Panels/COMPORTS.TXT) and the
// head of a recorded receiver stream replayed under "/LOADINPUT".

#include "core/globals.h"
#include "core/ultimi_percorsi.h"
#include "fuzz/fuzz_support.h"
#include "link/frm_replay.h"
#include "link/port_map.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInput(QStringLiteral("Panels/Untitled.PTH"), data, size);
    try {
        core::CaricaFilePTH();
    } catch (const fuzz::ProgramEnded&) {
    }
    (void)core::ToBytes(core::g::UltimiPercorsiRec);

    // A map read back from its own writing is the same map.
    const QList<rxlink::PortaSeriale> mappa =
        rxlink::AssegnaNumeri(rxlink::LeggiMappaPorte(QString::fromUtf8(fuzz::Input(data, size))),
                              {QStringLiteral("/dev/ttyUSB0")});
    const QList<rxlink::PortaSeriale> riletta =
        rxlink::LeggiMappaPorte(rxlink::ScriviMappaPorte(mappa));
    if (riletta.size() != mappa.size())
        abort();

    if (const auto testa = rxlink::CercaTestaReplay(fuzz::Input(data, size)))
        if (testa->posizioneSeguente < 1 || qsizetype(testa->posizioneSeguente) > qsizetype(size))
            abort();
    return 0;
}
