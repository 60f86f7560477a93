/*
 * Builds binary records for tests by writing values at fixed byte offsets, with no state kept
 * between calls. The options, panel and scan table builders each start from a record of their
 * layout's Size, lay the pattern over its reserved areas and then write the fields one by one.
 * Names tie the records together: the options and the scan table share BenchTable, the panel and
 * row 0 share BenchLimit. The first-range table is cut from the full scan table, and the limit
 * line is built from a list of points.
 */
#include "program_tests/bench_records.h"

#include "program_tests/record_layouts.h"

#include <array>

namespace program_tests {

namespace {

// Minus one sets all 16 bits. Other switches here are stored as 1, so the two forms must not be
// swapped.
constexpr int16_t True = -1;

/// A colour of its own for each place k, inside RGB(255, 255, 255) as the checks want.
int32_t Colour(int k) {
    // For k = 7 the sums 270, 436 and 586 wrap to 14, 180 and 74. The factor 37 is odd, so the red
    // part alone repeats only after 256 places.
    return Rgb((37 * k + 11) % 256, (59 * k + 23) % 256, (83 * k + 5) % 256);
}

// Each pair is an offset and a length. `base` shifts the offsets, so one list written for a single
// row can serve every row.
template <size_t N> void FillReserved(RecordBytes& r, const int (&areas)[N][2], int base = 0) {
    for (const auto& area : areas)
        r.pattern(base + area[0], area[1]);
}

// `field` is an offset inside the row, in bytes, so a caller may add to it to reach a later
// element of an array field.
void SetRow(RecordBytes& t, int row, int field, int16_t value) {
    t.i16(est::Row(row, field), value);
}

} // namespace

RecordBytes BenchOptions() {
    using namespace epn;
    RecordBytes r(Size);
    FillReserved(r, Reserved);
    r.i32(ColoreInizioPulsanti, Colour(1));
    r.i32(ColoreFinePulsanti, Colour(2));
    r.i16(StilePulsanti, 1);
    r.i32(ColoreInizioEtichette, Colour(3));
    r.i32(ColoreFineEtichette, Colour(4));
    r.i16(StileEtichette, 4);
    r.i16(OpzioneEtichette, 2);
    r.i16(TabModoCorrente, 0);
    r.i16(LinkTypeRx, 0);
    r.i16(PortaCOM, 1);
    // The file name carries the extension, while NomeMisura below takes the bare table name.
    r.text(NomeScanTab, NomeLength, BenchTable + QStringLiteral(".EST"));
    r.text(NomePannello, NomeLength, QStringLiteral("Untitled.EAM"));
    r.text(NomeMisura, NomeLength, BenchTable);
    r.i32(QualitaJPG, 85);
    r.i16(BandaScanTab, 5);
    r.i16(SeparatoreTXT, 2);
    r.i16(DetectorReport, 3);
    r.f32(MargineReport, 6.5f);
    r.i16(Detector1ReportDSD, 1);
    r.i16(Detector2ReportDSD, 4);
    r.f32(CentroWF, -20);
    r.f32(SpanWF, 120);
    r.i32(ColoreSfondoMa, Colour(5));
    r.i32(ColoreEtichetteMa, Colour(6));
    r.i32(ColoreBarMeterMa, Colour(7));
    // Two 4-byte colours lie side by side in each field. The bases go up by two, so the passes
    // take 8, 10 to 18 and then 9, 11 to 19 with no place used twice.
    for (int i = 0; i < 2; ++i) {
        r.i32(ColoreMaxHoldAn + 4 * i, Colour(8 + i));
        r.i32(ColoreSfondoGrafico + 4 * i, Colour(10 + i));
        r.i32(ColoreEtichetteGrafico + 4 * i, Colour(12 + i));
        r.i32(ColoreGriglia + 4 * i, Colour(14 + i));
        r.i32(ColoreSottoGriglia + 4 * i, Colour(16 + i));
        r.i32(ColoreGrigliaTratteggiata + 4 * i, Colour(18 + i));
    }
    r.i16(TipoGriglia, 1);
    // Places 20 to 31 and 32 to 43; the limit colours after them take 44 to 63. A new colour needs
    // a place from 64 on to stay distinct.
    for (int i = 0; i < 12; ++i) {
        r.i32(ColoreDetRif + 4 * i, Colour(20 + i));
        r.i32(ColoreDetConfronto + 4 * i, Colour(32 + i));
    }
    for (int i = 0; i < 20; ++i)
        r.i32(ColoreLimit + 4 * i, Colour(44 + i));
    r.text(NomeMisuraWF, NomeLength, QStringLiteral("Bench waterfall"));
    r.text(NomeWFAperto, NomeLength, QStringLiteral("Bench waterfall"));
    return r;
}

RecordBytes BenchPanel(bool overwriteWarning) {
    using namespace eam;
    RecordBytes r(Size);
    FillReserved(r, Reserved);
    // Analyzer.
    r.f64(FreqStartAn, 1.5);
    r.f64(FreqStopAn, 25);
    r.i16(DetectorAn, 2);
    r.f32(HoldTimeAn, 50);
    r.f32(MarkerAn, 1);
    r.f32(MarkerAn + 4, 0);
    r.i16(RBWAccoppiata, 0);
    r.i16(MaxHoldAn, 1);
    r.i16(HoldWhenDone, 0);
    r.i16(IngressoAn, 1);
    // Manual.
    r.f64(FreqMa, 15.1234567);
    r.f32(StepFreqMa, 0.1f);
    r.i16(VolumeMa, 40);
    r.i16(DemodulatoreMa, 1);
    r.i16(DetectorMa, 2);
    r.i16(ModoMisuraMa, 1);
    r.i16(IngressoMa, 1);
    r.i16(LogDatiMa, 1);
    r.i16(TempoLogDatiMa, 5);
    r.f32(HoldTimeMa, 200);
    r.f32(MaxHoldTimeMa, 2000);
    // Front end and selections.
    r.text(TestoBWIF, 20, QStringLiteral("9 kHz-C"));
    r.i16(IndiceBWIF, 2);
    r.i16(MinAtt, 1);
    r.i16(Attenuatore, 3);
    r.i16(Preselettore, 1);
    r.i16(Preamplificatore, 0);
    r.i16(LimitOn, 1);
    r.text(NomeLimit, 60, BenchLimit);
    // Slot 0 holds the bench limit; slots 1 to 9 follow at 60-byte steps, the last at offset 540
    // from NomeLimit.
    for (int i = 1; i < 10; ++i)
        r.text(NomeLimit + 60 * i, 60, QStringLiteral("NONE"));
    r.i16(Antenna, 0);
    r.i16(Antenna + 2, 1);
    r.i16(Accessorio, 0);
    r.i16(MarcaConversione, -1);
    r.i16(RefLevel, 100);
    r.f64(LivelloTG, 75);
    r.f64(FreqTG, 12.5);
    r.i16(PulseLimiter, 1);
    for (int i = 0; i < 7; ++i)
        r.text(NomeFattore + 60 * i, 60, QStringLiteral("NONE"));
    r.i16(UnitaMisura, 2);
    r.i16(Dinamica, 5);
    // Display, archive and file options.
    r.i16(NumeroPicchi, 12);
    r.i16(ColonnaDetMultiMK, 1);
    r.i16(AvvisoSovrascrittura, overwriteWarning ? True : 0);
    r.i16(OrdinaPerData, True);
    r.i16(CancellaImpExp, 1);
    r.i16(UnitaTabella, 4);
    r.i16(PassoScroll, 2);
    r.i16(ControlloDimArchivio, 0);
    r.i16(ModoZoom, True);
    r.i16(TempoTimerSweep, 120);
    r.i16(TriggerSweep, 2);
    // The positioners.
    r.i16(ModelloMT, 151);
    r.i16(LimiteTavola1, 10);
    r.i16(LimiteTavola2, 350);
    r.i16(MastAbilitato, 1);
    r.i16(LimiteMast1, 100);
    r.i16(LimiteMast2, 400);
    r.i16(IndirizzoGPIB, 3);
    r.i16(IndirizzoGPIB + 2, 7);
    r.i16(Polarizzazione, 1);
    r.i16(AutoScanMT, 1);
    r.i16(PassoTavola, 15);
    r.i16(PassoMast, 50);
    r.i16(PrioritaMT, 1);
    r.i16(NumFreqLimMT, 1);
    r.i16(NumFrequenzeMT, 10);
    r.i16(OpzioneMT, 3);
    r.text(NomeLimitMT, 60, QStringLiteral("NONE"));
    r.i16(TavolaInversa, 1);
    r.i16(SwingMaxTavola, 90);
    r.i16(SwingPassoTavola, 15);
    r.i16(SwingMaxMast, 200);
    r.i16(SwingPassoMast, 50);
    r.i16(DetectorPrescan, 1);
    r.i16(DetectorPrescan + 2, 1);
    r.i16(IndirizzoSingolo, 5);
    r.f32(MargineMT, 6);
    r.f32(HoldTimeMT, 500);
    r.i32(PortaETHTavola, 5025);
    r.i32(PortaETHMast, 5026);
    for (int i = 0; i < 4; ++i) {
        // One octet goes into each 16-bit field, so i = 3 writes 20 at IPTavola + 6.
        r.i16(IPTavola + 2 * i, int16_t(std::array{192, 168, 1, 20}[i]));
        r.i16(IPMast + 2 * i, int16_t(std::array{192, 168, 2, 21}[i]));
    }
    // Sub-ranges and reports.
    r.i16(DetectorSR, 1);
    r.i16(DetectorSR + 4, 1);
    r.i16(AutoSalvaReport, 2);
    r.i16(NumPassiFTSR, 4);
    r.i16(SimboliPicchi, True);
    r.f32(InsertionLossDefault, 3.5f);
    r.f32(HoldTimeSR, 300);
    // The newer receivers' choices.
    r.i16(MetodoZF27, 1);
    r.i16(LinkMa, 2);
    r.i16(LinkAn, 2);
    r.i16(BassoRumore, 1);
    r.i16(GeneratoreImpulsi, 1);
    r.i16(RiservaGenImp, 1);
    r.i16(BandaGenImp, 1);
    r.i16(ParGenImp1, 3);
    r.i16(ParGenImp2, 4);
    r.i16(ParGenImp3, 250);
    r.i16(PreAmpTQ70, 0); // the display shutdown is a TQ70's; the bench receiver is a VR41
    r.i16(ParGenImp4, 12);
    return r;
}

RecordBytes BenchScanTable(bool rowLimit) {
    using namespace est;
    RecordBytes t(Size);
    for (int row = 0; row < Righe; ++row) {
        // The row's list counts from the row's own start, so row 2 is shifted by 2 * RowSize.
        FillReserved(t, RowReserved, row * RowSize);
        // The text fields are set in all rows, including those the bench gives no range, before
        // rows 0 and 1 receive their values.
        t.text(Row(row, NomeTabFreqRiga), 60, QString());
        t.text(Row(row, NomeLimitRiga), 60, QStringLiteral("NONE"));
        t.text(Row(row, NomeLimit2Riga), 60, QStringLiteral("NONE"));
        t.text(Row(row, TestoPromptRiga), 200, QString());
    }
    FillReserved(t, Reserved);

    SetRow(t, 0, PreselRiga, 1);
    SetRow(t, 0, PreampRiga, 0);
    t.f64(Row(0, FreqStartRiga), 0.15);
    t.f64(Row(0, FreqStopRiga), 5);
    // In MHz, as are the limits: 0.15 to 5 in steps of 0.005 makes 970 steps.
    t.f64(Row(0, FreqStepRiga), 0.005);
    SetRow(t, 0, MinAttRiga, 1);
    t.f32(Row(0, HoldTimeRiga), 10);
    SetRow(t, 0, DetectorRiga, 1);
    // Six bytes on is the fourth 16-bit element, which gives row 0 a second detector; row 1 sets
    // only the first.
    SetRow(t, 0, DetectorRiga + 6, 1);
    SetRow(t, 0, IndiceRBWRiga, 2);
    SetRow(t, 0, PolarizzazioneRiga, 1);
    // Without the limit the name stays "NONE" from the loop above, and neither margin nor switch
    // is written.
    if (rowLimit) {
        t.f32(Row(0, MargineRiga), 3);
        SetRow(t, 0, LimitOnRiga, 1);
        t.text(Row(0, NomeLimitRiga), 60, BenchLimit);
    }

    SetRow(t, 1, PreselRiga, 0);
    // Row 1 starts at 6, not at 5 where row 0 stops, so the two ranges leave a gap.
    t.f64(Row(1, FreqStartRiga), 6);
    t.f64(Row(1, FreqStopRiga), 30);
    t.f64(Row(1, FreqStepRiga), 0.005);
    SetRow(t, 1, MinAttRiga, 0);
    t.f32(Row(1, HoldTimeRiga), 100);
    SetRow(t, 1, DetectorRiga, 1);
    SetRow(t, 1, IndiceRBWRiga, 2);
    SetRow(t, 1, PolarizzazioneRiga, 1);

    t.text(NomeTabScan, 60, BenchTable);
    t.i16(RigaGrigliaScanTab, 1);
    t.i16(RigheGrigliaScanTab, 5);
    return t;
}

RecordBytes BenchFirstRangeTable() {
    RecordBytes table = BenchScanTable(true);
    // Only the three frequencies of row 1 are zeroed; its detector, hold time and other settings
    // stay as the full table has them.
    for (int field : {est::FreqStartRiga, est::FreqStopRiga, est::FreqStepRiga})
        table.f64(est::Row(1, field), 0);
    return table;
}

RecordBytes BenchLimitLine() {
    // Points are frequency and level, in rising frequency. The two at 5 make the step from 56 to
    // 60, so their order matters.
    return LimitLine({{0.15, 66}, {0.5, 56}, {5, 56}, {5, 60}, {30, 60}});
}

} // namespace program_tests
