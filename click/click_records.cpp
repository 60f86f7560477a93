/*
 * Turns the bytes of a click report into the twelve records of the current form. DecodificaClick
 * picks the form from the file's length alone, cuts the bytes into records and reads each with the
 * reader of its form. Old records then pass through the middle form on their way to the current
 * one, so each converter bridges a single step. ByteDaLeggere applies the same length rule
 * beforehand, so that a loader fetches just the bytes the decoder uses.
 */
#include "click/click_records.h"

#include "core/record_io.h"

namespace click {

namespace {

constexpr uint16_t MarcatoreRisultato = 0x1234;
constexpr uint16_t MarcatoreRisultatoBis = 0x1235;

// Takes 48 bytes in all. The order of the reads is the file layout, so a field moved or added here
// shifts whatever is read after it.
ClickTestaRec leggiTesta(core::RecordReader& in) {
    ClickTestaRec t;
    t.Marcatore = in.u16();
    t.LineaPeggiore = in.i16();
    t.Riservato4 = in.i16();
    t.ClickTotali = in.i16();
    t.Click10ms = in.i16();
    t.Click20ms = in.i16();
    t.Click200ms = in.i16();
    t.DurataAltro = in.i16();
    t.EccezioniE4 = in.i16();
    t.Riservato18 = in.i16();
    t.Riservato20 = in.i16();
    t.TempoOsservazione = in.i16();
    t.FlagEsito = in.u16();
    t.Riservato26 = in.u16();
    t.RateN = in.f32();
    t.FrequenzaHz = in.f32();
    t.Limite = in.f32();
    t.ValoreLq = in.f32();
    t.FlagLinea = in.u16();
    t.IndiceSoglia = in.i16();
    return t;
}

ClickSingoloRec leggiClick(core::RecordReader& in) {
    ClickSingoloRec c;
    c.Tempo = in.i32();
    c.Durata = in.i16();
    c.Intervallo = in.i16();
    c.DeltaLivello = in.i16();
    return c;
}

/// The middle and old forms share their 60-byte head.
template <typename Record> void leggiCoda60(core::RecordReader& in, Record& r) {
    r.Valore48 = in.i32();
    r.Riservato52 = in.i32();
    r.Riservato56 = in.i32();
}

} // namespace

FormaClick FormaDaLunghezza(int64_t lunghezza) {
    if (lunghezza >= 7800 && lunghezza <= 7900)
        return FormaClick::Vecchia;
    if (lunghezza >= 12600 && lunghezza <= 12700)
        return FormaClick::Media;
    return FormaClick::Corrente;
}

bool RecordValido(const ClickTestaRec& record) {
    // An all-zero record fails this test, so slots that no file bytes reached count as empty.
    return record.Marcatore == MarcatoreRisultato || record.Marcatore == MarcatoreRisultatoBis;
}

ClickFreqRec LeggiClickFreqRec(const QByteArray& bytes) {
    core::RecordReader in(bytes);
    ClickFreqRec r;
    // The cast assigns only the shared head. The fields from byte 48 on differ by form and are
    // read next, then 120 entries of 10 bytes: 60 + 1,200 = 1,260.
    static_cast<ClickTestaRec&>(r) = leggiTesta(in);
    r.ModoLq = in.i16();
    r.Riservato50 = in.i16();
    r.Riservato52 = in.i32();
    r.Riservato56 = in.i32();
    for (ClickSingoloRec& c : r.Click)
        c = leggiClick(in);
    return r;
}

ClickFreqRecMedio LeggiClickFreqRecMedio(const QByteArray& bytes) {
    core::RecordReader in(bytes);
    ClickFreqRecMedio r;
    static_cast<ClickTestaRec&>(r) = leggiTesta(in);
    leggiCoda60(in, r);
    for (ClickSingoloRec& c : r.Click)
        c = leggiClick(in);
    return r;
}

ClickFreqRecVecchio LeggiClickFreqRecVecchio(const QByteArray& bytes) {
    core::RecordReader in(bytes);
    ClickFreqRecVecchio r;
    static_cast<ClickTestaRec&>(r) = leggiTesta(in);
    leggiCoda60(in, r);
    // leggiClick would not do here: it takes 10 bytes an entry where the old form has 6 (60 + 120
    // * 6 = 780).
    for (ClickSingoloVecchioRec& c : r.Click) {
        c.Durata = in.i16();
        c.Intervallo = in.i16();
        c.DeltaLivello = in.i16();
    }
    return r;
}

void ConvertiClickFreqRecVecchio(const ClickFreqRecVecchio& vecchio, ClickFreqRecMedio& medio) {
    static_cast<ClickTestaRec&>(medio) = vecchio;
    medio.Valore48 = vecchio.Valore48;
    medio.Riservato52 = vecchio.Riservato52;
    medio.Riservato56 = vecchio.Riservato56;
    for (int k = 0; k < NumClickPerRecord; ++k) {
        const ClickSingoloVecchioRec& v = vecchio.Click[size_t(k)];
        medio.Click[size_t(k)] = {-1, v.Durata, v.Intervallo, v.DeltaLivello};
    }
}

void ConvertiClickFreqRecMedio(const ClickFreqRecMedio& medio, ClickFreqRec& corrente) {
    static_cast<ClickTestaRec&>(corrente) = medio;
    // Bytes 48 to 51 are one 32-bit value in the middle form but two 16-bit fields here, so
    // copying them across would put half of that value into `ModoLq`.
    corrente.ModoLq = 0;
    corrente.Riservato50 = 0;
    corrente.Riservato52 = medio.Riservato52;
    corrente.Riservato56 = medio.Riservato56;
    for (int k = 0; k < NumClickPerRecord; ++k) {
        const ClickSingoloRec& m = medio.Click[size_t(k)];
        // The time read from the middle record is replaced, whatever it held.
        corrente.Click[size_t(k)] = {-1, m.Durata, m.Intervallo, m.DeltaLivello};
    }
}

int64_t ByteDaLeggere(int64_t lunghezza) {
    switch (FormaDaLunghezza(lunghezza)) {
    case FormaClick::Vecchia:
        return int64_t(NumRecordClickVecchio) * DimensioneRecordClickVecchio;
    case FormaClick::Media:
        return int64_t(NumRecordClickVecchio) * DimensioneRecordClick;
    case FormaClick::Corrente:
        break;
    }
    // A full dump of 20,160 bytes is read up to 12 * 1,260 = 15,120; a file of 5,000 bytes gives
    // 5,000.
    return std::min<int64_t>(lunghezza, int64_t(NumRecordClick) * DimensioneRecordClick);
}

ContenutoClick DecodificaClick(const QByteArray& inizio, int64_t lunghezza) {
    ContenutoClick c;
    c.forma = FormaDaLunghezza(lunghezza);
    const auto record = [&inizio](int k, int dimensione) {
        // Past the end mid gives fewer bytes or none: record 3 of a 5,000-byte current file gets
        // the 1,220 bytes from 3,780 on.
        return inizio.mid(qsizetype(k) * dimensione, dimensione);
    };
    switch (c.forma) {
    case FormaClick::Vecchia:
        // Ten records are filled; slots 10 and 11 keep marker 0 and so fail RecordValido.
        for (int k = 0; k < NumRecordClickVecchio; ++k) {
            ClickFreqRecMedio medio;
            ConvertiClickFreqRecVecchio(
                LeggiClickFreqRecVecchio(record(k, DimensioneRecordClickVecchio)), medio);
            ConvertiClickFreqRecMedio(medio, c.records[size_t(k)]);
        }
        c.conTempo = false;
        break;
    case FormaClick::Media:
        for (int k = 0; k < NumRecordClickVecchio; ++k)
            ConvertiClickFreqRecMedio(LeggiClickFreqRecMedio(record(k, DimensioneRecordClick)),
                                      c.records[size_t(k)]);
        break;
    case FormaClick::Corrente:
        // A file shorter than twelve records reads as zeros where it ends.
        for (int k = 0; k < NumRecordClick; ++k)
            c.records[size_t(k)] = LeggiClickFreqRec(record(k, DimensioneRecordClick));
        break;
    }
    return c;
}

} // namespace click
