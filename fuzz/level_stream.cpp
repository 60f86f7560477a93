// The receiver's level stream of a sweep pass: whatever bytes arrive after the sweep
// definition was accepted, in pieces of any size. The row is one a run accepts (the checks
// before a run refuse the others); the receiver's bytes are the input.
//
// Input: byte 0 the selected detectors (bits 0 to 5, none meaning Peak alone) and, in bit 6, a
// row stepped by a frequency table; byte 1 the piece size less one; then the stream.

#include "sweep/run/level_stream.h"
#include "core/freq_tab_rec.h"
#include "fuzz/fuzz_support.h"

#include <algorithm>
#include <cstdlib>

namespace {

sweep::LevelStreamRow row(uint8_t scelta) {
    sweep::LevelStreamRow r;
    r.startMHz = 0.15;
    r.stepMHz = 0.005;
    r.stopMHz = 30.0;
    r.pointCount = 5971;
    for (int k = 0; k < sweep::NumDetectors; ++k)
        r.selected[size_t(k)] = (scelta >> k & 1) != 0;
    if ((scelta & 0x3F) == 0)
        r.selected[0] = true;
    r.stepFromTable = (scelta & 0x40) != 0;
    if (r.stepFromTable) {
        // Ten frequencies of the range on its step grid, then the empty entry.
        for (int i = 0; i < 10; ++i)
            r.table.Voci[size_t(i)].Frequenza = 0.15 + 0.5 * i;
    }
    return r;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const sweep::LevelStreamRow r = row(data[0]);
    const qsizetype pezzo = qsizetype(data[1]) + 1;
    const QByteArray stream = fuzz::Input(data + 2, size - 2);
    sweep::LevelStreamDecoder decoder(r);
    QByteArray buffer;
    int32_t ultimo = -1;
    for (qsizetype at = 0; at < stream.size(); at += pezzo) {
        buffer += stream.mid(at, pezzo);
        const sweep::LevelStreamResult result = decoder.Decode(buffer);
        for (const sweep::DecodedPoint& p : result.points) {
            // Grid indices stay in the range's arrays and go up.
            if (p.index < 0 || p.index >= r.pointCount || p.index <= ultimo ||
                p.firstUnwritten > p.index)
                abort();
            ultimo = p.index;
        }
    }
    return 0;
}
