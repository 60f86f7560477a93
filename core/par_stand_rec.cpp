/*
 * Converts the options record to and from its fixed layout of 2096 bytes. The layout has no tags
 * or lengths, so the writer and the reader must visit the same fields in the same order and
 * widths; a change to one needs the same change in the other. Going field by field also leaves out
 * struct padding: ColoreInizioEtichette starts at offset 10. The byte-array functions at the end
 * wrap this pair, and the fallback for a short input passes through the writer as well.
 */
#include "core/par_stand_rec.h"

#include "core/record_io.h"

namespace core {

namespace {

// The count comes from the array type and is not stored: 12 colours take 48 bytes. Resizing an
// array in the record therefore moves every later field.
template <std::size_t N> void writeI32s(RecordWriter& out, const std::array<int32_t, N>& values) {
    for (int32_t v : values)
        out.i32(v);
}

template <std::size_t N> void readI32s(RecordReader& in, std::array<int32_t, N>& values) {
    for (int32_t& v : values)
        v = in.i32();
}

} // namespace

void WriteParStand(RecordWriter& out, const ParStandRec& r) {
    out.i32(r.ColoreInizioPulsanti);
    out.i32(r.ColoreFinePulsanti);
    out.i16(r.StilePulsanti);
    out.i32(r.ColoreInizioEtichette);
    out.i32(r.ColoreFineEtichette);
    out.i16(r.StileEtichette);
    out.i16(r.OpzioneEtichette);
    // Padding with zeros or cutting to exactly 42 bytes keeps the later offsets fixed even if the
    // member was given another length. The fields before it take 4+4+2+4+4+2+2 = 22 bytes.
    out.bytes(r.reserved22.leftJustified(42, '\0', true));
    out.bytes(r.reserved64.leftJustified(168, '\0', true));
    out.i16(r.TabModoCorrente);
    out.i16(r.LinkTypeRx);
    out.i16(r.PortaCOM);
    // The three names fill offsets 238 to 837, 200 bytes each.
    out.text(r.NomeScanTab, 200);
    out.text(r.NomePannello, 200);
    out.text(r.NomeMisura, 200);
    out.i32(r.QualitaJPG);
    out.i16(r.BandaScanTab);
    out.i16(r.SeparatoreTXT);
    out.i16(r.DetectorReport);
    out.f32(r.MargineReport);
    out.i16(r.Detector1ReportDSD);
    out.i16(r.Detector2ReportDSD);
    out.bytes(r.reserved856.leftJustified(198, '\0', true));
    out.f32(r.CentroWF);
    out.f32(r.SpanWF);
    out.bytes(r.reserved1062.leftJustified(396, '\0', true));
    out.i32(r.ColoreSfondoMa);
    out.i32(r.ColoreEtichetteMa);
    out.i32(r.ColoreBarMeterMa);
    writeI32s(out, r.ColoreMaxHoldAn);
    writeI32s(out, r.ColoreSfondoGrafico);
    writeI32s(out, r.ColoreEtichetteGrafico);
    out.i16(r.TipoGriglia);
    writeI32s(out, r.ColoreGriglia);
    writeI32s(out, r.ColoreSottoGriglia);
    writeI32s(out, r.ColoreGrigliaTratteggiata);
    writeI32s(out, r.ColoreDetRif);
    writeI32s(out, r.ColoreDetConfronto);
    writeI32s(out, r.ColoreLimit);
    // The colours end at offset 1696, and the two names of 200 bytes bring the total to 2096,
    // which must stay equal to ParStandFileSize.
    out.text(r.NomeMisuraWF, 200);
    out.text(r.NomeWFAperto, 200);
}

// Values are taken as stored, without range checks; ControllaParStand repairs them later. Each
// read advances the reader, so the statements cannot be reordered.
ParStandRec ReadParStand(RecordReader& in) {
    ParStandRec r;
    r.ColoreInizioPulsanti = in.i32();
    r.ColoreFinePulsanti = in.i32();
    r.StilePulsanti = in.i16();
    r.ColoreInizioEtichette = in.i32();
    r.ColoreFineEtichette = in.i32();
    r.StileEtichette = in.i16();
    r.OpzioneEtichette = in.i16();
    // Reserved bytes are kept as read, so that a later save writes them back instead of clearing
    // them.
    r.reserved22 = in.bytes(42);
    r.reserved64 = in.bytes(168);
    r.TabModoCorrente = in.i16();
    r.LinkTypeRx = in.i16();
    r.PortaCOM = in.i16();
    r.NomeScanTab = in.text(200);
    r.NomePannello = in.text(200);
    r.NomeMisura = in.text(200);
    r.QualitaJPG = in.i32();
    r.BandaScanTab = in.i16();
    r.SeparatoreTXT = in.i16();
    r.DetectorReport = in.i16();
    r.MargineReport = in.f32();
    r.Detector1ReportDSD = in.i16();
    r.Detector2ReportDSD = in.i16();
    r.reserved856 = in.bytes(198);
    r.CentroWF = in.f32();
    r.SpanWF = in.f32();
    r.reserved1062 = in.bytes(396);
    r.ColoreSfondoMa = in.i32();
    r.ColoreEtichetteMa = in.i32();
    r.ColoreBarMeterMa = in.i32();
    readI32s(in, r.ColoreMaxHoldAn);
    readI32s(in, r.ColoreSfondoGrafico);
    readI32s(in, r.ColoreEtichetteGrafico);
    r.TipoGriglia = in.i16();
    readI32s(in, r.ColoreGriglia);
    readI32s(in, r.ColoreSottoGriglia);
    readI32s(in, r.ColoreGrigliaTratteggiata);
    readI32s(in, r.ColoreDetRif);
    readI32s(in, r.ColoreDetConfronto);
    readI32s(in, r.ColoreLimit);
    r.NomeMisuraWF = in.text(200);
    r.NomeWFAperto = in.text(200);
    return r;
}

QByteArray ToBytes(const ParStandRec& rec) {
    RecordWriter out;
    WriteParStand(out, rec);
    return out.data();
}

namespace {

// left() drops whatever follows the record and leaves a shorter input as it is; the reader then
// turns to beyondEnd for the missing part.
ParStandRec decode(const QByteArray& bytes, QByteArray beyondEnd) {
    RecordReader in(bytes.left(ParStandFileSize), std::move(beyondEnd));
    return ReadParStand(in);
}

} // namespace

// With an empty fallback, the fields missing from a short input read as zeros.
ParStandRec ParStandFromBytes(const QByteArray& bytes) {
    return decode(bytes, {});
}

// Serialising the fallback puts its bytes at the same offsets as the missing ones. An input of
// 1696 bytes keeps all its own colours and takes only NomeMisuraWF and NomeWFAperto from
// beyondEnd.
ParStandRec ParStandFromBytes(const QByteArray& bytes, const ParStandRec& beyondEnd) {
    return decode(bytes, ToBytes(beyondEnd));
}

} // namespace core
