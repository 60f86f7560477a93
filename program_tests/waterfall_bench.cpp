/*
 * Takes the shared bench records and overwrites only the fields a waterfall recording depends on,
 * so every other option and panel setting stays as the bench has it.
 */
#include "program_tests/waterfall_bench.h"

#include "program_tests/bench_records.h"
#include "program_tests/record_layouts.h"

namespace program_tests {

RecordBytes WaterfallOptions(const QString& name) {
    RecordBytes options = BenchOptions();
    options.text(epn::NomeMisuraWF, epn::NomeLength, name);
    return options;
}

RecordBytes WaterfallPanel() {
    RecordBytes panel = BenchPanel();
    panel.f64(eam::FreqStartAn, 9.95);
    panel.f64(eam::FreqStopAn, 10.05);
    panel.text(eam::TestoBWIF, 20, QStringLiteral("10 kHz"));
    panel.i16(eam::IndiceBWIF, 3);
    panel.i16(eam::RBWAccoppiata, 0);
    panel.i16(eam::MaxHoldAn, 0);
    return panel;
}

} // namespace program_tests
