/*
 * Converts the scan table between its structs and its fixed disk layout, and compares two tables.
 * ToBytes and ScanTabRecFromBytes wrap the table routines, which call the row routines ten times
 * and then handle the table-wide fields. The layout exists only as the order and widths of the
 * calls, so each write routine and its read routine must change together. Comparison works on the
 * structs, not on the bytes, because some stored fields do not count as a difference.
 */
#include "core/scan_tab_rec.h"

#include "core/number_text.h"
#include "core/record_io.h"

namespace core {

namespace {

// Writes the elements without a count; the array's size in the struct fixes the width on disk, so
// resizing one moves every later field.
template <std::size_t N> void writeArray(RecordWriter& out, const std::array<int16_t, N>& values) {
    for (int16_t v : values)
        out.i16(v);
}

template <std::size_t N> void readArray(RecordReader& in, std::array<int16_t, N>& values) {
    for (int16_t& v : values)
        v = in.i16();
}

/// A fixed-length text holds exactly n characters, padded with blanks, whatever was assigned.
QString fixed(const QString& text, int n) {
    // With n = 5, "AB" becomes "AB" and three blanks, and "ABCDEFG" becomes "ABCDE".
    QString out = text.left(n);
    if (out.size() < n)
        out.append(QString(n - out.size(), QChar(' ')));
    return out;
}

// Trailing blanks do not count, since both sides are padded: a name read back at its full 60
// characters equals the same name as typed. Text beyond n is ignored.
bool sameText(const QString& a, const QString& b, int n) {
    return fixed(a, n) == fixed(b, n);
}

// Frequencies pass through CSng, so a difference below single precision is no change: 30.0 and
// 30.0000001 MHz become the same single. The other numbers must match exactly.
bool rowsDiffer(const ScanTabRangeRec& a, const ScanTabRangeRec& b) {
    return a.PreampRiga != b.PreampRiga || CSng(a.FreqStartRiga) != CSng(b.FreqStartRiga) ||
           CSng(a.FreqStopRiga) != CSng(b.FreqStopRiga) || a.StepDaTabella != b.StepDaTabella ||
           a.StepAuto != b.StepAuto || CSng(a.FreqStepRiga) != CSng(b.FreqStepRiga) ||
           !sameText(a.NomeTabFreqRiga, b.NomeTabFreqRiga, 60) || a.MinAttRiga != b.MinAttRiga ||
           a.HoldTimeRiga != b.HoldTimeRiga || a.HoldTimePeakRiga != b.HoldTimePeakRiga ||
           a.MargineRiga != b.MargineRiga || a.LineeRiga != b.LineeRiga ||
           a.SmartDetRiga != b.SmartDetRiga || a.DetectorRiga != b.DetectorRiga ||
           a.LimitOnRiga != b.LimitOnRiga || !sameText(a.NomeLimitRiga, b.NomeLimitRiga, 60) ||
           a.Limit2OnRiga != b.Limit2OnRiga || !sameText(a.NomeLimit2Riga, b.NomeLimit2Riga, 60) ||
           a.PromptOnRiga != b.PromptOnRiga ||
           !sameText(a.TestoPromptRiga, b.TestoPromptRiga, 200) ||
           a.IndiceRBWRiga != b.IndiceRBWRiga || a.NumPassiRiga != b.NumPassiRiga ||
           a.PolarizzazioneRiga != b.PolarizzazioneRiga || a.LinkRiga != b.LinkRiga;
}

} // namespace

// Field order and widths are the file format and add up to ScanTabRangeRec::Size. The first seven
// fields take 32 bytes, so NomeTabFreqRiga starts at offset 32; the fields up to LinkRiga end at
// 674, and the last two reserved areas (126 and 400) bring the row to 1200.
void WriteScanTabRangeRec(RecordWriter& out, const ScanTabRangeRec& rec) {
    out.i16(rec.PreselRiga);
    out.i16(rec.PreampRiga);
    out.f64(rec.FreqStartRiga);
    out.f64(rec.FreqStopRiga);
    out.i16(rec.StepDaTabella);
    out.i16(rec.StepAuto);
    out.f64(rec.FreqStepRiga);
    out.text(rec.NomeTabFreqRiga, 60);
    out.i16(rec.MinAttRiga);
    out.f32(rec.HoldTimeRiga);
    out.f32(rec.MargineRiga);
    writeArray(out, rec.LineeRiga);
    out.i16(rec.SmartDetRiga);
    writeArray(out, rec.DetectorRiga);
    // Padded with zeros or cut to exactly 202 bytes whatever length was assigned, so that
    // LimitOnRiga always lands at offset 326 of the row.
    out.bytes(rec.Riservato1.leftJustified(202, '\0', true));
    out.i16(rec.LimitOnRiga);
    out.text(rec.NomeLimitRiga, 60);
    out.i16(rec.PromptOnRiga);
    out.text(rec.TestoPromptRiga, 200);
    out.i16(rec.IndiceRBWRiga);
    out.i16(rec.NumPassiRiga);
    writeArray(out, rec.PolarizzazioneRiga);
    // Stored here, at offset 598, and not beside HoldTimeRiga.
    out.f32(rec.HoldTimePeakRiga);
    out.i16(rec.Limit2OnRiga);
    out.text(rec.NomeLimit2Riga, 60);
    out.f64(rec.StepAutoForzato);
    out.i16(rec.LinkRiga);
    out.bytes(rec.Riservato2.leftJustified(126, '\0', true));
    out.bytes(rec.Riservato3.leftJustified(400, '\0', true));
}

// Mirrors WriteScanTabRangeRec call for call; a field read out of turn or with another width would
// garble those after it. Values are taken as they stand, without range checks.
ScanTabRangeRec ReadScanTabRangeRec(RecordReader& in) {
    ScanTabRangeRec rec;
    rec.PreselRiga = in.i16();
    rec.PreampRiga = in.i16();
    rec.FreqStartRiga = in.f64();
    rec.FreqStopRiga = in.f64();
    rec.StepDaTabella = in.i16();
    rec.StepAuto = in.i16();
    rec.FreqStepRiga = in.f64();
    rec.NomeTabFreqRiga = in.text(60);
    rec.MinAttRiga = in.i16();
    rec.HoldTimeRiga = in.f32();
    rec.MargineRiga = in.f32();
    readArray(in, rec.LineeRiga);
    rec.SmartDetRiga = in.i16();
    readArray(in, rec.DetectorRiga);
    // Reserved bytes are kept as read, so that loading and saving a row does not wipe them.
    rec.Riservato1 = in.bytes(202);
    rec.LimitOnRiga = in.i16();
    rec.NomeLimitRiga = in.text(60);
    rec.PromptOnRiga = in.i16();
    rec.TestoPromptRiga = in.text(200);
    rec.IndiceRBWRiga = in.i16();
    rec.NumPassiRiga = in.i16();
    readArray(in, rec.PolarizzazioneRiga);
    rec.HoldTimePeakRiga = in.f32();
    rec.Limit2OnRiga = in.i16();
    rec.NomeLimit2Riga = in.text(60);
    rec.StepAutoForzato = in.f64();
    rec.LinkRiga = in.i16();
    rec.Riservato2 = in.bytes(126);
    rec.Riservato3 = in.bytes(400);
    return rec;
}

void WriteScanTabRec(RecordWriter& out, const ScanTabRec& rec) {
    for (const ScanTabRangeRec& row : rec.RigheScanTab)
        WriteScanTabRangeRec(out, row);
    // The ten rows fill 12000 bytes, so the table-wide fields start at that offset; they add 74
    // bytes and the reserved areas 602, which makes 12676.
    out.i16(rec.ModoWorstLine);
    out.i32(rec.NumWorstLine);
    out.text(rec.NomeTabScan, 60);
    out.i16(rec.RigaGrigliaScanTab);
    out.i16(rec.RigheGrigliaScanTab);
    out.i32(rec.ValoreRunTab);
    out.bytes(rec.Riservato1.leftJustified(198, '\0', true));
    out.bytes(rec.Riservato2.leftJustified(404, '\0', true));
}

ScanTabRec ReadScanTabRec(RecordReader& in) {
    ScanTabRec rec;
    for (ScanTabRangeRec& row : rec.RigheScanTab)
        row = ReadScanTabRangeRec(in);
    rec.ModoWorstLine = in.i16();
    rec.NumWorstLine = in.i32();
    rec.NomeTabScan = in.text(60);
    rec.RigaGrigliaScanTab = in.i16();
    rec.RigheGrigliaScanTab = in.i16();
    rec.ValoreRunTab = in.i32();
    rec.Riservato1 = in.bytes(198);
    rec.Riservato2 = in.bytes(404);
    return rec;
}

QByteArray ToBytes(const ScanTabRec& rec) {
    RecordWriter out;
    WriteScanTabRec(out, rec);
    return out.data();
}

ScanTabRec ScanTabRecFromBytes(const QByteArray& bytes) {
    // The cut lets a caller pass a longer block that begins with a scan table. The reader is
    // local, so the caller does not learn that the input was short.
    RecordReader in(bytes.left(ScanTabRec::Size));
    return ReadScanTabRec(in);
}

QString TestoLinkRiga(int16_t link) {
    switch (link) {
    case 0:
        return QStringLiteral("...");
    case 1:
        return QStringLiteral("1");
    case 2:
        return QStringLiteral("2");
    default:
        return QStringLiteral("?");
    }
}

bool ConfrontaScanTab(const ScanTabRec& a, const ScanTabRec& b) {
    bool differs = false;
    // All ten rows are compared, unused ones included; after the first difference the remaining
    // rows are no longer examined.
    for (int i = 0; i < ScanTabRec::Righe; ++i)
        differs = differs || rowsDiffer(a.RigheScanTab[i], b.RigheScanTab[i]);
    return differs || a.ModoWorstLine != b.ModoWorstLine || a.NumWorstLine != b.NumWorstLine;
}

} // namespace core
