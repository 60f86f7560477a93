/*
 * Fills a program folder with the files a session starts from, each built in memory as a binary
 * record of fixed offsets and then written out. SeedProgramFolder drives the work: the builders
 * return records or bytes for it to write, while TwoRangeMeasure writes its own files. Values are
 * computed from indexes, with no clock or random source used here, so expected contents can be
 * worked out by hand. RecordSize and OperatorFiles write nothing: one gives the size that goes
 * with an extension, the other hands a measure's files to the caller.
 */
#include "program_tests/random_operator/program_folder.h"

#include "program_tests/bench_records.h"
#include "program_tests/link_fixture.h"
#include "program_tests/positioner_panel.h"
#include "program_tests/record_layouts.h"
#include "program_tests/stored_measure.h"
#include "program_tests/waterfall_records.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <cmath>

namespace random_operator {

using program_tests::RecordBytes;

namespace {

/// The positioner emulator's MATURO NCD, at GPIB address 1.
constexpr int16_t MaturoNCD = 154;
/// The ancillary code of the mast-table.
constexpr int16_t MastTableAncillary = 5;

// Sixteen records of 1260 bytes make 20160, and ClickReport adds one byte after them: 20161 in
// all.
constexpr int ClickRecords = 16;
constexpr int ClickRecordSize = 1260;

// Creates the parent folders first, since opening a QFile does not. An existing file is replaced,
// and one that cannot be opened is left out silently.
void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile out(path);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(bytes);
}

/// Result records of `points` points whose Peak rises and falls around `floor` hundredths of
/// dBm, Avg 10 dB below it; the other detectors empty.
QByteArray Results(int points, int floor) {
    QByteArray results;
    for (int k = 0; k < points; ++k) {
        RecordBytes point(program_tests::LevelRecordSize);
        // A sawtooth that climbs 0.1 dB a point and drops back every 200 points: with a floor of
        // -8500, point 0 is -8500, point 199 is -6510 and point 200 is -8500 again. All values,
        // Avg included, stay well inside 16 bits for the floors used here.
        const int16_t peak = int16_t(floor + 10 * (k % 200));
        // Six 16-bit slots a point: slot 0 takes Peak, slot 3 Avg, and the other four the marker
        // for no level.
        for (int d = 0; d < 6; ++d)
            point.i16(2 * d, d == 0   ? peak
                             : d == 3 ? int16_t(peak - 1000)
                                      : program_tests::NoLevel);
        results += point.bytes();
    }
    return results;
}

/// A measure of the bench's two-row table (0.15-5 MHz and 6-30 MHz by 5 kHz), as a sweep leaves
/// it, with the mast and turntable position of each point of range 0 when `positions`.
void TwoRangeMeasure(const QString& folder, const QString& name, bool positions) {
    RecordBytes settings = program_tests::BenchPanel(true);
    settings.text(program_tests::eam::ReleaseSWMisura, 30, QStringLiteral("Rel. SW 1.0"));
    settings.i16(program_tests::eam::SubRangeMisura, 0);
    settings.i16(program_tests::eam::InsertionLoss, 0);
    const QString base = folder + QStringLiteral("/Sweep/") + name + QLatin1Char('/') + name;
    // The header is the scan table followed directly by the panel, the sum RecordSize gives for
    // ZEH. Swapping or padding the two would shift every panel field.
    write(base + QStringLiteral(".ZEH"),
          program_tests::BenchScanTable().bytes() + settings.bytes());
    // The counts follow from the table, both ends included: (5000 - 150) / 5 + 1 = 971 points and
    // (30000 - 6000) / 5 + 1 = 4801. A change of the bench table's rows must be carried over here.
    write(base + QStringLiteral(".RS0"), Results(971, -8500));
    write(base + QStringLiteral(".RS1"), Results(4801, -8000));
    if (positions) {
        QByteArray where;
        // One record for each point of RS0, hence the same 971. The first word alternates between
        // 100 and 150 and the second runs through 30, 60 and 90, so the pairs repeat every six
        // points.
        for (int k = 0; k < 971; ++k) {
            RecordBytes point(program_tests::PositionRecordSize);
            point.i16(0, int16_t(100 + 50 * (k % 2)));
            point.i16(2, int16_t(30 + 30 * (k % 3)));
            where += point.bytes();
        }
        write(base + QStringLiteral(".TM0"), where);
    }
}

/// A panel with the positioner emulator's NCD on the bus; `variant` 1 with the mast-table
/// ancillary and a small prescan grid, so that Execute runs the two-step test.
RecordBytes Panel(int variant) {
    using namespace program_tests::eam;
    RecordBytes p = program_tests::PositionerPanel(MaturoNCD);
    // A sweep starts at Execute: the operator ticks the trigger or the timer when they want.
    p.i16(TriggerSweep, 0);
    // Any other variant keeps the values of PositionerPanel. Here the table swings by at most 20
    // in steps of 10 and the mast not at all, which keeps the prescan short.
    if (variant == 1) {
        p.i16(Accessorio, MastTableAncillary);
        p.i16(AutoScanMT, 1);
        p.i16(NumFrequenzeMT, 2);
        p.i16(SwingMaxTavola, 20);
        p.i16(SwingPassoTavola, 10);
        p.i16(SwingMaxMast, 0);
        p.i16(SwingPassoMast, 0);
        p.f32(HoldTimeMT, 10);
    }
    return p;
}

/// A short table for quick sweeps: one row 0.15 to 1 MHz by 5 kHz, Peak and Avg, 10 ms.
RecordBytes ShortTable() {
    using namespace program_tests::est;
    RecordBytes t = program_tests::BenchScanTable(false);
    // Only the stop of row 0 changes; its start and step stay those of the bench table. From 0.15
    // to 1 MHz by 5 kHz that makes 171 points.
    t.f64(Row(0, FreqStopRiga), 1);
    // Row 1 is emptied as well as left out of the row count set below, so no stale frequencies
    // remain behind it.
    for (int field : {FreqStartRiga, FreqStopRiga, FreqStepRiga})
        t.f64(Row(1, field), 0);
    t.text(NomeTabScan, 60, QStringLiteral("Short"));
    t.i16(RigheGrigliaScanTab, 1);
    return t;
}

/// A frequency list of `count` entries from 1 MHz by 10 MHz: 14 bytes an entry in a
/// mast-table list, 10 in a frequency table.
QByteArray FrequencyList(int count, bool mastTable) {
    const int entry = mastTable ? 14 : 10;
    // Room for 202 entries whatever `count` is, so the sizes are 202 * 10 = 2020 and 202 * 14 =
    // 2828, those RecordSize gives for VSF and FTM. `count` must not exceed 202.
    RecordBytes list(202 * entry);
    for (int i = 0; i < count; ++i) {
        // Entry 2 holds 21 MHz and 4200. Both kinds of list share these first 10 bytes; the last 4
        // of a mast-table entry are not set.
        list.f64(i * entry, 1 + 10.0 * i);
        list.i16(i * entry + 8, int16_t(4000 + 100 * i));
    }
    return list.bytes();
}

/// The preset "Lab": the panel's positioner fields.
QByteArray Preset() {
    RecordBytes p(732);
    const RecordBytes panel = program_tests::PositionerPanel(MaturoNCD);
    using namespace program_tests::eam;
    // Pairs of an offset in the preset and the panel field copied there. IndirizzoGPIB is carried
    // over as two 16-bit halves, at 12 and 14. The values come from PositionerPanel and not Panel,
    // so the preset is the same for both variants.
    const std::array<std::pair<int, int>, 17> fields = {{{0, ModelloMT},
                                                         {2, LimiteTavola1},
                                                         {4, LimiteTavola2},
                                                         {6, MastAbilitato},
                                                         {8, LimiteMast1},
                                                         {10, LimiteMast2},
                                                         {12, IndirizzoGPIB},
                                                         {14, IndirizzoGPIB + 2},
                                                         {16, Polarizzazione},
                                                         {18, AutoScanMT},
                                                         {20, PassoTavola},
                                                         {22, PassoMast},
                                                         {24, PrioritaMT},
                                                         {26, NumFreqLimMT},
                                                         {28, NumFrequenzeMT},
                                                         {30, OpzioneMT},
                                                         {122, IndirizzoSingolo}}};
    for (const auto& [at, from] : fields)
        p.i16(at, panel.i16At(from));
    p.text(32, 60, QStringLiteral("NONE"));
    p.f32(118, 100);
    return p.bytes();
}

} // namespace

// Takes the extension in either case and gives 0 for one without an entry, such as WFA or RS0,
// whose length depends on the number of points. Callers must treat 0 as no fixed size.
int RecordSize(const QString& extension) {
    static const QMap<QString, int> sizes = {
        {QStringLiteral("EPN"), program_tests::epn::Size},
        {QStringLiteral("COL"), program_tests::epn::Size},
        {QStringLiteral("TMP"), program_tests::epn::Size},
        {QStringLiteral("EAM"), program_tests::eam::Size},
        {QStringLiteral("EST"), program_tests::est::Size},
        {QStringLiteral("VSH"), program_tests::est::Size},
        {QStringLiteral("ZEH"), program_tests::est::Size + program_tests::eam::Size},
        {QStringLiteral("VSL"), program_tests::vsl::Size},
        {QStringLiteral("VSC"), program_tests::vsl::Size},
        {QStringLiteral("VSF"), 2020},
        {QStringLiteral("FTM"), 2828},
        {QStringLiteral("DPT"), 732}};
    return sizes.value(extension.toUpper(), 0);
}

QByteArray WaterfallFile(int points, int traces) {
    const int record = program_tests::WaterfallRecordSize(points);
    // The space before the traces differs between a single trace and several, so the size has two
    // forms; the trace offsets come from WaterfallTraceAt and must fit in it. The 4 bytes of the
    // checksum are added at the end.
    const int size =
        traces >= 2 ? 1000 + traces * record : program_tests::WaterfallHeaderSize + record;
    RecordBytes file(size);
    file.i32(0, points - 1);
    file.i32(4, traces);
    // From 9.95 to 10.05 by 0.0025 is 40 steps, which fits the 41 points SeedProgramFolder asks
    // for. These three values do not follow `points`.
    file.f64(8, 9.95);
    file.f64(16, 10.05);
    file.f32(24, 0.0025f);
    file.text(30, 20, QStringLiteral("10 kHz"));
    file.text(50, 30, QStringLiteral("Rel. FW 2.13"));
    file.text(80, 30, QStringLiteral("Rel. SW 1.0"));
    file.text(110, 30, QStringLiteral("VR41"));
    file.text(140, 30, QStringLiteral("VR41"));
    int16_t lowest = INT16_MAX;
    int16_t highest = INT16_MIN;
    for (int k = 0; k < traces; ++k) {
        const int at = program_tests::WaterfallTraceAt(k, points);
        for (int j = 0; j < points; ++j) {
            // A parabola around the middle point, cut off at -80 and stored in hundredths. With 41
            // points, trace 0 has -2000 at j = 20, -3200 at j = 24 (offset 1) and -8000 at j = 0,
            // where -320 is cut off. Each later trace peaks 2 dB higher.
            const double offset = (j - points / 2) / 4.0;
            const int16_t level =
                int16_t(std::lround(std::max(-80.0, -20 + 2 * k - 12 * offset * offset) * 100));
            file.i16(at + 2 * j, level);
            lowest = std::min(lowest, level);
            highest = std::max(highest, level);
        }
        // Each trace's settings follow its levels directly, so their place moves with `points`.
        // The times are one second apart: 10:00:10, 10:00:11 and so on.
        const int settings = at + 2 * points;
        file.text(settings, 30, QStringLiteral("01/02/2024 10:00:%1.00").arg(10 + k));
        file.i16(settings + 30, 1);
        file.f32(settings + 32, 50);
        file.text(settings + 62, 10, QStringLiteral("AUTO"));
        file.i16(settings + 76, -1);
        for (int i = 0; i < 7; ++i)
            file.text(settings + 78 + 62 * i, 60, QStringLiteral("NONE"));
    }
    // The extremes over all traces, known only after the loop: -8000 and -1600 for the file of 41
    // points and 3 traces.
    file.i16(170, lowest);
    file.i16(172, highest);
    // The checksum covers everything before it, so a field set after this line would not be in the
    // file, and the trailer itself is not counted.
    const QByteArray bytes = file.bytes();
    RecordBytes trailer(4);
    trailer.i32(0, program_tests::WaterfallChecksum(bytes));
    return bytes + trailer.bytes();
}

QByteArray ClickReport() {
    RecordBytes dump(ClickRecords * ClickRecordSize + 1);
    for (int r = 0; r < ClickRecords; ++r) {
        const int at = r * ClickRecordSize;
        // The last four records are skipped here and overwritten as a whole after the loop.
        if (r >= 12)
            continue;
        dump.i16(at + 0, 0x1234);
        dump.i16(at + 2, r == 7 ? 1 : 0);
        dump.i16(at + 6, int16_t(r + 1));
        dump.i16(at + 8, int16_t(r));
        dump.i16(at + 10, int16_t(r + 1));
        dump.i16(at + 12, int16_t(r + 2));
        dump.i16(at + 14, int16_t(2 * r + 1));
        dump.i16(at + 16, int16_t(r - 3));
        dump.i16(at + 22, int16_t(60 * (r + 1)));
        dump.i16(at + 24, int16_t(r % 2 == 0 ? 0x0400 : 0x0008));
        dump.f32(at + 28, float(r + 0.5));
        // Three frequencies over the twelve records: 0 and 1 at 150000, 2 and 3 at 500000, 4 to 11
        // at 1400000.
        dump.f32(at + 32, r < 2 ? 150000.f : r < 4 ? 500000.f : 1400000.f);
        dump.f32(at + 36, float(40.5 + r));
        dump.f32(at + 40, float(2.5 + r));
        dump.i16(at + 44, 0x1000);
        dump.i16(at + 46, int16_t(r % 10));
        // Record r gets r + 1 clicks, the same number as in its words at 6 and 10, so each record
        // has a different length of list. The longest, record 11, ends at byte 180 of its 1260.
        for (int j = 0; j <= r; ++j) {
            const int click = at + 60 + 10 * j;
            dump.i32(click, 10 * (j + 1) + r);
            dump.i16(click + 4, int16_t(2 * j + 3));
            dump.i16(click + 6, int16_t(100 * (j + 1) + 1));
            dump.i16(click + 8, int16_t(150 + 10 * j));
        }
    }
    // Records 12 to 15 are erased; the byte after the dump stays 0.
    QByteArray bytes = dump.bytes();
    // Each replacement is as long as what it replaces, so the size and the offsets of the other
    // records hold.
    for (int r = 12; r < ClickRecords; ++r)
        bytes.replace(r * ClickRecordSize, ClickRecordSize, QByteArray(ClickRecordSize, '\xff'));
    return bytes;
}

// Keyed by bare file name, the folder part dropped, so the caller chooses where the files go.
QMap<QString, QByteArray> OperatorFiles() {
    QMap<QString, QByteArray> files;
    for (const auto& [path, bytes] : program_tests::StoredMeasure(LinkedMeasure))
        files.insert(QFileInfo(path).fileName(), bytes);
    return files;
}

// Writes over files of the same names and leaves others in the folder alone. `variant` is meant to
// be 0 or 1: Untitled.EAM gets that panel and Chamber.EAM the opposite one, so a session can load
// the other setup.
void SeedProgramFolder(const QString& folder, int variant, bool linkedShown) {
    using program_tests::LimitLine;
    const QString f = folder + QLatin1Char('/');
    RecordBytes options = program_tests::BenchOptions();
    // This only names the measure in the options; its files are what OperatorFiles returns.
    if (linkedShown)
        options.text(program_tests::epn::NomeMisura, program_tests::epn::NomeLength,
                     LinkedMeasure);
    write(f + QStringLiteral("Panels/Untitled.EPN"), options.bytes());
    write(f + QStringLiteral("Panels/Untitled.EAM"), Panel(variant).bytes());
    write(f + QStringLiteral("Panels/Bench.EST"), program_tests::BenchScanTable().bytes());
    write(f + QStringLiteral("Panels/Short.EST"), ShortTable().bytes());
    write(f + QStringLiteral("Panels/OneRow.EST"), program_tests::OneRowTable().bytes());
    write(f + QStringLiteral("Panels/Chamber.EAM"), Panel(1 - variant).bytes());
    write(f + QStringLiteral("Panels/Lab.DPT"), Preset());
    write(f + QStringLiteral("Limits/CISPR_B.VSL"), program_tests::BenchLimitLine().bytes());
    write(f + QStringLiteral("Limits/Flat.VSL"), LimitLine({{0.009, 40}, {3000, 40}}).bytes());
    RecordBytes cable = LimitLine({{0.15, 0.5}, {30, 1.5}, {1000, 4}});
    // A factor file has the layout of a limit line, so LimitLine builds it and only the unit field
    // is set afterwards. The antenna factor gets the same value.
    cable.i16(program_tests::vsl::Unita, 7);
    write(f + QStringLiteral("Factors/Cable.VSC"), cable.bytes());
    RecordBytes antenna = LimitLine({{30, 12}, {300, 15}, {1000, 22}});
    antenna.i16(program_tests::vsl::Unita, 7);
    write(f + QStringLiteral("Factors/Antenna.VSC"), antenna.bytes());
    // The flag must go with the extension: false gives the 2020 bytes of a VSF, true the 2828 of
    // an FTM.
    write(f + QStringLiteral("Table/Peaks.VSF"), FrequencyList(5, false));
    write(f + QStringLiteral("Mast-Table/Peaks.FTM"), FrequencyList(3, true));
    // StoredMeasure gives paths relative to the program folder, so they are appended as they are.
    for (const QString& name : {QStringLiteral("Bench"), QStringLiteral("Alpha")})
        for (const auto& [path, bytes] : program_tests::StoredMeasure(name))
            write(f + path, bytes);
    // The same two-range measure twice, with and without the TM0 file of positions, so that both
    // kinds are in the archive.
    TwoRangeMeasure(folder, QStringLiteral("Conducted"), false);
    TwoRangeMeasure(folder, QStringLiteral("Radiated"), true);
    write(f + QStringLiteral("Waterfall/") + WaterfallName + QStringLiteral(".WFA"),
          WaterfallFile(41, 3));
    write(f + QStringLiteral("Click/Bench.CKR"), ClickReport());
}

} // namespace random_operator
