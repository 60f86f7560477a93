// The click records read from their bytes: the layout's offsets, the three forms chosen by the
// file length, and the conversions of the older forms.
#include "click/click_records.h"
#include "click/tests/click_bytes.h"

#include <gtest/gtest.h>

namespace {

using namespace click;
using namespace click::testing;

// Both windows include their ends: 7800 to 7900 gives Vecchia and 12600 to 12700 gives Media.
// Every other length tried, from 0 to 20161, falls through to Corrente, so the current form is the
// default and not a window of its own.
TEST(ClickRecords, TheFormFollowsTheLengthWindows) {
    // Each edge is tried with the length just outside it, so a < swapped for a <= in either window
    // fails here.
    const std::pair<int64_t, FormaClick> casi[] = {
        {7799, FormaClick::Corrente},  {7800, FormaClick::Vecchia},   {7801, FormaClick::Vecchia},
        {7900, FormaClick::Vecchia},   {7901, FormaClick::Corrente},  {12599, FormaClick::Corrente},
        {12600, FormaClick::Media},    {12601, FormaClick::Media},    {12700, FormaClick::Media},
        {12701, FormaClick::Corrente}, {20161, FormaClick::Corrente}, {0, FormaClick::Corrente},
    };
    // The length is streamed because all cases share one expectation; without it a failure would
    // not say which one broke.
    for (const auto& [lunghezza, forma] : casi)
        EXPECT_EQ(FormaDaLunghezza(lunghezza), forma) << lunghezza;
}

// Numbers are stored low byte first, so the bytes 35 12 read as 0x1235 and 00 00 c0 3f as the
// float 1.5. Each reserved field holds its own offset as its value, so a field read from the wrong
// place shows where it was read from.
TEST(ClickRecords, ACurrentRecordReadsEveryFieldAtItsOffset) {
    // The head written byte by byte as the layout's table gives it.
    const QByteArray testa = QByteArray::fromHex("3512"       // Marcatore 0x1235
                                                 "0100"       // LineaPeggiore 1
                                                 "0400"       // Riservato4 4
                                                 "0300"       // ClickTotali 3
                                                 "0100"       // Click10ms 1
                                                 "0200"       // Click20ms 2
                                                 "0300"       // Click200ms 3
                                                 "0900"       // DurataAltro 9
                                                 "feff"       // EccezioniE4 -2
                                                 "1200"       // Riservato18 18
                                                 "1400"       // Riservato20 20
                                                 "b400"       // TempoOsservazione 180
                                                 "4804"       // FlagEsito 0x0448
                                                 "1a00"       // Riservato26 26
                                                 "0000c03f"   // RateN 1.5
                                                 "00f01b48"   // FrequenzaHz 159680
                                                 "00002442"   // Limite 41
                                                 "0000a040"   // ValoreLq 5
                                                 "0010"       // FlagLinea 0x1000
                                                 "0700"       // IndiceSoglia 7
                                                 "0200"       // ModoLq 2
                                                 "3200"       // Riservato50 50
                                                 "34000000"   // Riservato52 52
                                                 "38000000"); // Riservato56 56
    // fromHex skips characters that are not hex digits, so a slip in the table would shift every
    // later field. Stopping here keeps that from looking like a reader error.
    ASSERT_EQ(testa.size(), 60);
    QByteArray record = testa + QByteArray(1200, '\0');
    // The first and last of the 120 slots are filled. At 10 bytes a click, slot 119 starts at 60 +
    // 119 * 10 = 1250 and ends at 1260, the end of the record.
    scriviClick(record, 0, 0, 123456, 7, 2001, -5);
    scriviClick(record, 0, 119, -1, 1, 2, 0x7FFF);

    const ClickFreqRec r = LeggiClickFreqRec(record);
    EXPECT_EQ(r.Marcatore, 0x1235);
    EXPECT_TRUE(RecordValido(r));
    EXPECT_EQ(r.LineaPeggiore, 1);
    EXPECT_EQ(r.Riservato4, 4);
    EXPECT_EQ(r.ClickTotali, 3);
    EXPECT_EQ(r.Click10ms, 1);
    EXPECT_EQ(r.Click20ms, 2);
    EXPECT_EQ(r.Click200ms, 3);
    EXPECT_EQ(r.DurataAltro, 9);
    EXPECT_EQ(r.EccezioniE4, -2);
    EXPECT_EQ(r.Riservato18, 18);
    EXPECT_EQ(r.Riservato20, 20);
    EXPECT_EQ(r.TempoOsservazione, 180);
    EXPECT_EQ(r.FlagEsito, 0x0448);
    EXPECT_EQ(r.Riservato26, 26);
    EXPECT_FLOAT_EQ(r.RateN, 1.5f);
    EXPECT_FLOAT_EQ(r.FrequenzaHz, 159680.0f);
    EXPECT_FLOAT_EQ(r.Limite, 41.0f);
    EXPECT_FLOAT_EQ(r.ValoreLq, 5.0f);
    EXPECT_EQ(r.FlagLinea, 0x1000);
    EXPECT_EQ(r.IndiceSoglia, 7);
    EXPECT_EQ(r.ModoLq, 2);
    EXPECT_EQ(r.Riservato50, 50);
    EXPECT_EQ(r.Riservato52, 52);
    EXPECT_EQ(r.Riservato56, 56);
    EXPECT_EQ(r.Click[0], (ClickSingoloRec{123456, 7, 2001, -5}));
    EXPECT_EQ(r.Click[119], (ClickSingoloRec{-1, 1, 2, 0x7FFF}));
    // A slot of zero bytes equals a default click, so an unused slot in a current record has Tempo
    // 0, not the -1 that marks a missing time.
    EXPECT_EQ(r.Click[1], ClickSingoloRec{});

    ClickTestaRec vuoto;
    vuoto.Marcatore = 0x1236;
    EXPECT_FALSE(RecordValido(vuoto));
}

// The old form reaches the current one in two steps, through the middle form. The first step fills
// in the missing times and the second drops the value at 48.
TEST(ClickRecords, TheOlderFormsConvertToTheCurrentOneWithoutTimes) {
    QByteArray vecchio(OldRecord, '\0');
    Testa t;
    t.clickTotali = 2;
    // The low half goes at offset 48 and the high half, riservato50, at 50, so the older reader
    // sees the single value 0x22221111.
    t.modoLq = 0x1111; // the older forms' 32-bit value at 48: dropped
    t.riservato50 = 0x2222;
    t.riservato52 = -7;
    t.riservato56 = 99;
    t.frequenza = 150000;
    scriviTesta(vecchio, 0, t);
    scriviClickVecchio(vecchio, 0, 0, 3, 101, 150);
    scriviClickVecchio(vecchio, 0, 119, 9, 8, -1);

    const ClickFreqRecVecchio v = LeggiClickFreqRecVecchio(vecchio);
    EXPECT_EQ(v.Valore48, 0x22221111);
    ClickFreqRecMedio medio;
    ConvertiClickFreqRecVecchio(v, medio);
    EXPECT_EQ(medio.Click[0], (ClickSingoloRec{-1, 3, 101, 150}));
    EXPECT_EQ(medio.Click[119], (ClickSingoloRec{-1, 9, 8, -1}));
    // Slot 5 was never written and the count is only 2, yet its time is -1: the conversion marks
    // slots whatever ClickTotali says.
    EXPECT_EQ(medio.Click[5].Tempo, -1);
    EXPECT_EQ(medio.Valore48, 0x22221111);

    ClickFreqRec corrente;
    ConvertiClickFreqRecMedio(medio, corrente);
    EXPECT_EQ(corrente.ClickTotali, 2);
    EXPECT_FLOAT_EQ(corrente.FrequenzaHz, 150000.0f);
    // ModoLq and Riservato50 occupy the bytes of Valore48. Copying them across would turn 0x1111
    // into a mode, so both become 0, while the fields at 52 and 56 keep their values.
    EXPECT_EQ(corrente.ModoLq, 0);
    EXPECT_EQ(corrente.Riservato50, 0);
    EXPECT_EQ(corrente.Riservato52, -7);
    EXPECT_EQ(corrente.Riservato56, 99);
    EXPECT_EQ(corrente.Click[0], (ClickSingoloRec{-1, 3, 101, 150}));
}

TEST(ClickRecords, AMiddleRecordReadsItsTimesAsNone) {
    QByteArray medio(Record, '\0');
    Testa t;
    t.modoLq = 5;
    scriviTesta(medio, 0, t);
    // The time 77 is really in the bytes, yet must come out as -1; the other three values pass
    // unchanged.
    scriviClick(medio, 0, 0, 77, 3, 101, 150);
    const ClickFreqRecMedio m = LeggiClickFreqRecMedio(medio);
    ClickFreqRec c;
    ConvertiClickFreqRecMedio(m, c);
    EXPECT_EQ(c.Click[0], (ClickSingoloRec{-1, 3, 101, 150}));
    EXPECT_EQ(c.ModoLq, 0);
}

TEST(ClickRecords, ADecodedFileReadsOnlyWhatItsFormHolds) {
    // A 20,161-byte file: records 0 to 11; records 12 to 15 are never read.
    QByteArray corrente(20161, '\0');
    // Sixteen records of 1260 bytes take 20160 of the 20161. Each count is its index plus one, so
    // a record decoded into the wrong place is noticed.
    for (int r = 0; r < 16; ++r) {
        Testa t;
        t.clickTotali = r + 1;
        scriviTesta(corrente, r * Record, t);
    }
    EXPECT_EQ(ByteDaLeggere(20161), 12 * Record);
    // The buffer holds only the 15120 bytes to be read, while the second argument is the length of
    // the whole file.
    const ContenutoClick c = DecodificaClick(corrente.left(12 * Record), 20161);
    EXPECT_EQ(c.forma, FormaClick::Corrente);
    EXPECT_TRUE(c.conTempo);
    for (int r = 0; r < 12; ++r)
        EXPECT_EQ(c.records[size_t(r)].ClickTotali, r + 1);

    // A ten-record middle file leaves records 10 and 11 empty.
    const QByteArray medio = corrente.left(12600);
    const ContenutoClick m = DecodificaClick(medio, 12600);
    EXPECT_EQ(m.forma, FormaClick::Media);
    EXPECT_EQ(m.records[9].ClickTotali, 10);
    // Records beyond the tenth stay default, with click times of 0; only records the file holds
    // get the -1 checked below.
    EXPECT_EQ(m.records[10], ClickFreqRec{});
    EXPECT_EQ(m.records[0].Click[0].Tempo, -1);

    // A short current file: what it lacks reads as zeros.
    for (int r = 0; r < 2; ++r)
        putFloat(corrente, r * Record + 32, 150000);
    // The cut falls 30 bytes into record 1. Its marker at 0 and count at 6 survive, but
    // FrequenzaHz at 32 is lost and reads 0 despite the 150000 written there.
    const ContenutoClick corto = DecodificaClick(corrente.left(Record + 30), Record + 30);
    EXPECT_FLOAT_EQ(corto.records[0].FrequenzaHz, 150000.0f);
    EXPECT_EQ(corto.records[1].Marcatore, 0x1234);
    EXPECT_EQ(corto.records[1].ClickTotali, 2);
    EXPECT_FLOAT_EQ(corto.records[1].FrequenzaHz, 0.0f);
    EXPECT_EQ(corto.records[2], ClickFreqRec{});

    const ContenutoClick vecchio = DecodificaClick(QByteArray(7801, '\0'), 7801);
    EXPECT_EQ(vecchio.forma, FormaClick::Vecchia);
    EXPECT_FALSE(vecchio.conTempo);
}

} // namespace
