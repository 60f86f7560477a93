/*
 * Turns a ParComuniRec into its fixed binary layout and back, one field after another with no tags
 * or field names in between. The writer and the reader list the same fields in the same order and
 * widths, so a field's position is simply the sum of the widths before it. Small array helpers
 * serve both directions. ToBytes wraps the writer for callers who want a whole buffer, while the
 * decoding functions end in one shared helper that runs the reader and reports whether the input
 * ran out. A change to order or width on one side must be mirrored on the other, or every later
 * field is read from the wrong place.
 */
#include "core/par_comuni_rec.h"

#include "core/record_io.h"

namespace core {

namespace {

// The element count is deduced from the array and no count is written, so resizing an array in the
// struct moves everything that follows it in the file.
template <std::size_t N> void writeI16s(RecordWriter& out, const std::array<int16_t, N>& values) {
    for (int16_t v : values)
        out.i16(v);
}

// Iterates by reference so that the values land in the array; it takes exactly N values, matching
// what writeI16s put out.
template <std::size_t N> void readI16s(RecordReader& in, std::array<int16_t, N>& values) {
    for (int16_t& v : values)
        v = in.i16();
}

// Each text has a field of n bytes whatever its length, so ten limit names of 60 take 600 bytes
// even when they are empty.
template <std::size_t N>
void writeTexts(RecordWriter& out, const std::array<QString, N>& texts, int n) {
    for (const QString& t : texts)
        out.text(t, n);
}

template <std::size_t N> void readTexts(RecordReader& in, std::array<QString, N>& texts, int n) {
    for (QString& t : texts)
        t = in.text(n);
}

// Forces the area to exactly n bytes: a shorter array is padded with zeros and a longer one is
// cut. An array of 600 bytes written with n = 604 gains 4 zeros, so a wrong-sized area cannot
// shift the fields after it.
void writeReserved(RecordWriter& out, const QByteArray& bytes, int n) {
    out.bytes(bytes.leftJustified(n, '\0', true));
}

} // namespace

// The number in a reserved field's name is its byte offset from the start of the record, which
// gives a check on the order: the analyzer fields take 8+8+2+4+4+4+2+2+2+2 = 38 bytes, and
// reserved38 follows. After inserting or resizing a field, these sums no longer agree.
void WriteParComuni(RecordWriter& out, const ParComuniRec& r) {
    out.f64(r.FreqStartAn);
    out.f64(r.FreqStopAn);
    out.i16(r.DetectorAn);
    out.f32(r.HoldTimeAn);
    out.f32(r.MarkerAn[0]);
    out.f32(r.MarkerAn[1]);
    out.i16(r.RBWAccoppiata);
    out.i16(r.MaxHoldAn);
    out.i16(r.HoldWhenDone);
    out.i16(r.IngressoAn);
    writeReserved(out, r.reserved38, 604);

    out.f64(r.FreqMa);
    out.f32(r.StepFreqMa);
    out.i16(r.VolumeMa);
    out.i16(r.DemodulatoreMa);
    // This 16-bit hold time, at offset 658, stays in the layout beside the float HoldTimeMa at
    // 866, because CaricaFileEAM falls back on it when the float is 0.
    out.i16(r.HoldTimeMaVecchio);
    out.i16(r.HoldTimeMaVecchioRx);
    out.i16(r.DetectorMa);
    out.i16(r.ModoMisuraMa);
    out.i16(r.IngressoMa);
    out.i16(r.LogDatiMa);
    out.i16(r.TempoLogDatiMa);
    writeReserved(out, r.reserved672, 194);
    out.f32(r.HoldTimeMa);
    out.f32(r.MaxHoldTimeMa);
    writeReserved(out, r.reserved874, 396);

    out.text(r.TestoBWIF, 20);
    out.i16(r.IndiceBWIF);
    out.i16(r.MinAtt);
    out.i16(r.Attenuatore);
    out.i16(r.Preselettore);
    out.i16(r.Preamplificatore);
    writeI16s(out, r.Linee);
    writeI16s(out, r.LimitOn);
    writeTexts(out, r.NomeLimit, 60);
    writeI16s(out, r.Antenna);
    writeReserved(out, r.reserved1932, 198);
    writeReserved(out, r.reserved2130, 404);
    out.i16(r.Accessorio);
    // Sits at offset 2536, well before Dinamica at 3000, so a file cut between the two still has
    // its own mark but not its own dynamics.
    out.i16(r.MarcaConversione);
    out.i16(r.RefLevel);
    out.i16(r.UscitaRF);
    out.f64(r.LivelloTG);
    out.i16(r.Tracking);
    out.f64(r.FreqTG);
    out.i16(r.PulseLimiter);
    writeTexts(out, r.NomeFattore, 60);
    writeI16s(out, r.FattoreOn);
    out.i16(r.SommaFattori);
    out.i16(r.UnitaMisura);
    out.i16(r.Dinamica);
    writeReserved(out, r.reserved3002, 200);
    writeReserved(out, r.reserved3202, 404);

    out.i16(r.NumeroPicchi);
    out.i16(r.ColonnaDetMultiMK);
    out.i16(r.AvvisoSovrascrittura);
    out.i16(r.OrdinaPerData);
    out.i16(r.CancellaImpExp);
    out.i16(r.UnitaTabella);
    out.i16(r.PassoScroll);
    out.i16(r.ControlloDimArchivio);
    out.i16(r.ModoZoom);
    out.i16(r.TempoTimerSweep);
    out.i16(r.TimerSweep);
    out.i16(r.TriggerSweep);
    out.i16(r.InsertionLoss);

    out.i16(r.ModelloMT);
    out.i16(r.LimiteTavola1);
    out.i16(r.LimiteTavola2);
    out.i16(r.MastAbilitato);
    out.i16(r.LimiteMast1);
    out.i16(r.LimiteMast2);
    writeI16s(out, r.IndirizzoGPIB);
    out.i16(r.Polarizzazione);
    out.i16(r.AutoScanMT);
    out.i16(r.PassoTavola);
    out.i16(r.PassoMast);
    out.i16(r.PrioritaMT);
    out.i16(r.NumFreqLimMT);
    out.i16(r.NumFrequenzeMT);
    out.i16(r.OpzioneMT);
    out.text(r.NomeLimitMT, 60);
    out.i16(r.TavolaInversa);
    out.i16(r.SwingMaxTavola);
    out.i16(r.SwingPassoTavola);
    out.i16(r.SwingMaxMast);
    out.i16(r.SwingPassoMast);
    writeI16s(out, r.DetectorPrescan);
    out.i16(r.reserved3746);
    out.i16(r.IndirizzoSingolo);

    writeI16s(out, r.DetectorSR);
    out.i16(r.AutoSalvaReport);
    out.i16(r.NumPassiFTSR);
    out.i16(r.SimboliPicchi);
    writeReserved(out, r.reserved3768, 54);
    out.f32(r.InsertionLossDefault);
    out.f32(r.MargineMT);
    out.f32(r.HoldTimeMT);
    out.f32(r.FattoreIEC62493);
    out.f32(r.HoldTimeSR);
    writeReserved(out, r.reserved3842, 384);

    out.text(r.ReleaseSWMisura, 30);
    out.text(r.ReleaseFWMisura, 30);
    out.text(r.TestoMisura1, 10);
    out.text(r.TestoMisura2, 10);
    out.i16(r.ModoInsertionLoss);
    out.text(r.TestoMisura3, 12);
    out.i16(r.LinkMisura);
    out.i16(r.ModelloMisura);
    out.i16(r.SubRangeMisura);
    out.i16(r.AntennaZF27);
    out.i16(r.FiltroZF27);
    out.i16(r.SerialeWin32Misura);
    out.i16(r.MetodoZF27);
    out.i16(r.LinkMa);
    out.i16(r.LinkAn);
    // The two port numbers take four bytes each, unlike the 16-bit fields around them; with the
    // two address arrays they fill offsets 4338 to 4361.
    out.i32(r.PortaETHTavola);
    writeI16s(out, r.IPTavola);
    out.i32(r.PortaETHMast);
    writeI16s(out, r.IPMast);

    out.i16(r.BassoRumore);
    out.i16(r.GeneratoreImpulsi);
    out.i16(r.reserved4366);
    out.i16(r.BandaGenImp);
    out.i16(r.ParGenImp1);
    out.i16(r.ParGenImp2);
    out.i16(r.ParGenImp3);
    out.i16(r.PreAmpTQ70);
    out.i16(r.reserved4378);
    out.i16(r.ParGenImp4);
    writeI16s(out, r.reserved4382);
    writeReserved(out, r.reserved4390, 134);
    writeReserved(out, r.reserved4524, 404);
    // Exactly 85 texts go out whatever the list holds: missing entries are written as empty and
    // entries past the 85th are dropped. The fixed part ends at 4928 and an empty text takes 2
    // bytes, so 4928 + 85 × 2 gives the 5098 of ParComuniFileSize.
    for (int i = 0; i < ParComuniVarTexts; ++i)
        out.varText(i < r.varTexts.size() ? r.varTexts[i] : QString());
}

// Mirrors WriteParComuni call for call. It does not interpret values: the old-layout conversion
// and the hold time fallback are left to CaricaFileEAM, so a record read here can still carry an
// old mark.
ParComuniRec ReadParComuni(RecordReader& in) {
    ParComuniRec r;
    r.FreqStartAn = in.f64();
    r.FreqStopAn = in.f64();
    r.DetectorAn = in.i16();
    r.HoldTimeAn = in.f32();
    r.MarkerAn[0] = in.f32();
    r.MarkerAn[1] = in.f32();
    r.RBWAccoppiata = in.i16();
    r.MaxHoldAn = in.i16();
    r.HoldWhenDone = in.i16();
    r.IngressoAn = in.i16();
    // Reserved bytes are taken as they are, so writing the record again puts them back unchanged.
    r.reserved38 = in.bytes(604);

    r.FreqMa = in.f64();
    r.StepFreqMa = in.f32();
    r.VolumeMa = in.i16();
    r.DemodulatoreMa = in.i16();
    r.HoldTimeMaVecchio = in.i16();
    r.HoldTimeMaVecchioRx = in.i16();
    r.DetectorMa = in.i16();
    r.ModoMisuraMa = in.i16();
    r.IngressoMa = in.i16();
    r.LogDatiMa = in.i16();
    r.TempoLogDatiMa = in.i16();
    r.reserved672 = in.bytes(194);
    r.HoldTimeMa = in.f32();
    r.MaxHoldTimeMa = in.f32();
    r.reserved874 = in.bytes(396);

    r.TestoBWIF = in.text(20);
    r.IndiceBWIF = in.i16();
    r.MinAtt = in.i16();
    r.Attenuatore = in.i16();
    r.Preselettore = in.i16();
    r.Preamplificatore = in.i16();
    readI16s(in, r.Linee);
    readI16s(in, r.LimitOn);
    readTexts(in, r.NomeLimit, 60);
    readI16s(in, r.Antenna);
    r.reserved1932 = in.bytes(198);
    r.reserved2130 = in.bytes(404);
    r.Accessorio = in.i16();
    r.MarcaConversione = in.i16();
    r.RefLevel = in.i16();
    r.UscitaRF = in.i16();
    r.LivelloTG = in.f64();
    r.Tracking = in.i16();
    r.FreqTG = in.f64();
    r.PulseLimiter = in.i16();
    readTexts(in, r.NomeFattore, 60);
    readI16s(in, r.FattoreOn);
    r.SommaFattori = in.i16();
    r.UnitaMisura = in.i16();
    r.Dinamica = in.i16();
    r.reserved3002 = in.bytes(200);
    r.reserved3202 = in.bytes(404);

    r.NumeroPicchi = in.i16();
    r.ColonnaDetMultiMK = in.i16();
    r.AvvisoSovrascrittura = in.i16();
    r.OrdinaPerData = in.i16();
    r.CancellaImpExp = in.i16();
    r.UnitaTabella = in.i16();
    r.PassoScroll = in.i16();
    r.ControlloDimArchivio = in.i16();
    r.ModoZoom = in.i16();
    r.TempoTimerSweep = in.i16();
    r.TimerSweep = in.i16();
    r.TriggerSweep = in.i16();
    r.InsertionLoss = in.i16();

    r.ModelloMT = in.i16();
    r.LimiteTavola1 = in.i16();
    r.LimiteTavola2 = in.i16();
    r.MastAbilitato = in.i16();
    r.LimiteMast1 = in.i16();
    r.LimiteMast2 = in.i16();
    readI16s(in, r.IndirizzoGPIB);
    r.Polarizzazione = in.i16();
    r.AutoScanMT = in.i16();
    r.PassoTavola = in.i16();
    r.PassoMast = in.i16();
    r.PrioritaMT = in.i16();
    r.NumFreqLimMT = in.i16();
    r.NumFrequenzeMT = in.i16();
    r.OpzioneMT = in.i16();
    r.NomeLimitMT = in.text(60);
    r.TavolaInversa = in.i16();
    r.SwingMaxTavola = in.i16();
    r.SwingPassoTavola = in.i16();
    r.SwingMaxMast = in.i16();
    r.SwingPassoMast = in.i16();
    readI16s(in, r.DetectorPrescan);
    r.reserved3746 = in.i16();
    r.IndirizzoSingolo = in.i16();

    readI16s(in, r.DetectorSR);
    r.AutoSalvaReport = in.i16();
    r.NumPassiFTSR = in.i16();
    r.SimboliPicchi = in.i16();
    r.reserved3768 = in.bytes(54);
    r.InsertionLossDefault = in.f32();
    r.MargineMT = in.f32();
    r.HoldTimeMT = in.f32();
    r.FattoreIEC62493 = in.f32();
    r.HoldTimeSR = in.f32();
    r.reserved3842 = in.bytes(384);

    r.ReleaseSWMisura = in.text(30);
    r.ReleaseFWMisura = in.text(30);
    r.TestoMisura1 = in.text(10);
    r.TestoMisura2 = in.text(10);
    r.ModoInsertionLoss = in.i16();
    r.TestoMisura3 = in.text(12);
    r.LinkMisura = in.i16();
    r.ModelloMisura = in.i16();
    r.SubRangeMisura = in.i16();
    r.AntennaZF27 = in.i16();
    r.FiltroZF27 = in.i16();
    r.SerialeWin32Misura = in.i16();
    r.MetodoZF27 = in.i16();
    r.LinkMa = in.i16();
    r.LinkAn = in.i16();
    r.PortaETHTavola = in.i32();
    readI16s(in, r.IPTavola);
    r.PortaETHMast = in.i32();
    readI16s(in, r.IPMast);

    r.BassoRumore = in.i16();
    r.GeneratoreImpulsi = in.i16();
    r.reserved4366 = in.i16();
    r.BandaGenImp = in.i16();
    r.ParGenImp1 = in.i16();
    r.ParGenImp2 = in.i16();
    r.ParGenImp3 = in.i16();
    r.PreAmpTQ70 = in.i16();
    r.reserved4378 = in.i16();
    r.ParGenImp4 = in.i16();
    readI16s(in, r.reserved4382);
    r.reserved4390 = in.bytes(134);
    r.reserved4524 = in.bytes(404);
    // The loop count comes from the list's default of 85 entries, so that default has to stay
    // equal to the count the writer uses.
    for (QString& t : r.varTexts)
        t = in.varText();
    return r;
}

// Gives 5098 bytes when the variable texts are empty, and more when some hold text. SalvaFileEAM
// hands this buffer to SalvaRecord as the complete panel.
QByteArray ToBytes(const ParComuniRec& rec) {
    RecordWriter out;
    WriteParComuni(out, rec);
    return out.data();
}

// Drops the short-input flag, so a caller that must tell a cut record from a whole one needs
// DecodeParComuni.
ParComuniRec ParComuniFromBytes(const QByteArray& bytes) {
    return DecodeParComuni(bytes).record;
}

namespace {

// The reader takes over beyondEnd as its source for whatever lies past the end of bytes; an empty
// array leaves zeros and empty texts there.
DecodedRecord<ParComuniRec> decode(const QByteArray& bytes, QByteArray beyondEnd) {
    RecordReader in(bytes, std::move(beyondEnd));
    ParComuniRec record = ReadParComuni(in);
    // Asked only after the whole record has been read, since running out of input shows up during
    // the reads.
    return {std::move(record), in.wasShort()};
}

} // namespace

// With zeros past the end, a record cut before MarcaConversione comes back with mark 0, which
// ConvertiLayoutVecchio takes for an older layout and turns into a Dinamica of 0 + 4 = 4.
DecodedRecord<ParComuniRec> DecodeParComuni(const QByteArray& bytes) {
    return decode(bytes, {});
}

DecodedRecord<ParComuniRec> DecodeParComuni(const QByteArray& bytes,
                                            const ParComuniRec& beyondEnd) {
    // The fallback record is serialized in the same layout, so its fixed fields stand at the same
    // offsets as those missing from bytes. A panel cut at 2536 thus takes the mark -1 that
    // CaricaFileEAM set in its new-panel record, and no conversion follows.
    return decode(bytes, ToBytes(beyondEnd));
}

} // namespace core
