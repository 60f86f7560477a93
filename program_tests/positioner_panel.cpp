/*
 * Copies the bench's panel record and overwrites just its positioner fields, so the rest stays as
 * BenchPanel made it.
 */
#include "program_tests/positioner_panel.h"

#include "program_tests/bench_records.h"
#include "program_tests/record_layouts.h"

namespace program_tests {

RecordBytes PositionerPanel(int16_t model) {
    using namespace eam;
    RecordBytes p = BenchPanel(false);
    p.i16(ModelloMT, model);
    p.i16(LimiteTavola1, 30);
    p.i16(LimiteTavola2, 90);
    p.i16(PassoTavola, 30);
    p.i16(TavolaInversa, 0);
    p.i16(MastAbilitato, 1);
    p.i16(LimiteMast1, 100);
    p.i16(LimiteMast2, 150);
    p.i16(PassoMast, 50);
    p.i16(IndirizzoGPIB, 1);
    // Offsets count bytes, so + 2 reaches the second 16-bit address value.
    p.i16(IndirizzoGPIB + 2, 1);
    p.i16(IndirizzoSingolo, 1);
    p.i16(Polarizzazione, 0);
    return p;
}

} // namespace program_tests
