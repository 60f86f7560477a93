// The two lists of a receiver's stored sweeps, one reply line each: the TQ70's "Q7M=" and the
// VR41UT's "FSA=", as the Remote Load window lists them.

#include "archive/exchange/remote/remote_lists.h"
#include "fuzz/fuzz_support.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray reply = fuzz::Input(data, size);
    const archive::ElencoSweepRemoti q7m = archive::ElencoDaQ7M(reply);
    // Every listed line has its memory index and description; a message stands alone.
    if (q7m.messaggio
            ? q7m.righe.size() != 1
            : q7m.indici.size() < q7m.righe.size() || q7m.descrizioni.size() != q7m.righe.size())
        abort();
    const archive::ElencoSweepRemoti fsa = archive::ElencoDaFSA(reply);
    if (fsa.messaggio ? fsa.righe.size() != 1 : fsa.righe.isEmpty())
        abort();
    // No more lines than the reply has entries.
    if (!fsa.messaggio && fsa.righe.size() > reply.count(';'))
        abort();
    return 0;
}
