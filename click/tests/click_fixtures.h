#pragma once

// The click files the window tests open, written from the record layout (click_bytes.h).

#include "click/tests/click_bytes.h"

namespace click::testing {

/// The report of report_golden.h: the worst line search's lines 1 and 2 (records 6 and 7,
/// three-phase, line 2 the worst) and the final test at 150 kHz (record 1); no Lq record. In
/// the current form (20,161 bytes) or the old one (7,801 bytes, no click times).
inline QByteArray FileFixture(bool vecchio) {
    const int passo = vecchio ? OldRecord : Record;
    QByteArray b(vecchio ? 7801 : 20161, '\0');
    const auto click = [&](int r, int j, long tempo, int durata, int intervallo, int delta) {
        if (vecchio)
            scriviClickVecchio(b, r * passo, j, durata, intervallo, delta);
        else
            scriviClick(b, r * passo, j, tempo, durata, intervallo, delta);
    };
    Testa sei;
    sei.limite = 46.5f;
    sei.click10 = 1;
    sei.eccezioni = -2;
    sei.durataAltro = 13;
    sei.clickTotali = 1;
    sei.osservazione = 420;
    sei.rate = 6.5f;
    sei.frequenza = 150000;
    sei.flagLinea = 0x1000;
    scriviTesta(b, 6 * passo, sei);
    click(6, 0, 125, 3, 101, 150);

    Testa sette;
    sette.lineaPeggiore = 1;
    sette.limite = 47.5f;
    sette.click10 = 2;
    sette.click20 = 1;
    sette.clickTotali = 2;
    sette.osservazione = 480;
    sette.rate = 7.5f;
    sette.frequenza = 150000;
    sette.flagLinea = 0x1000;
    scriviTesta(b, 7 * passo, sette);
    click(7, 0, 10, 5, 2001, 32767);
    click(7, 1, 1234, 4, 601, -1);

    Testa uno;
    uno.limite = 40.5f;
    uno.click20 = 1;
    uno.eccezioni = 3;
    uno.durataAltro = 4;
    uno.clickTotali = 1;
    uno.osservazione = 120;
    uno.rate = 3;
    uno.frequenza = 150000;
    uno.esito = 0x0008;
    scriviTesta(b, 1 * passo, uno);
    click(1, 0, 50, 7, 201, 1234);
    return b;
}

/// A current report whose twelve records all hold results: record r at 150 kHz (0, 1, 6 to
/// 9), 500 kHz (2, 3), 1.4 MHz (4, 10) or 30 MHz (5, 11), with r + 1 clicks whose times are
/// 10 (j + 1) + r tenths; records 0, 2, 10, 11 valid Lq values, 1, 3, 4, 5 passed.
inline QByteArray FileCompleto(int lunghezza = 20161) {
    static const float hz[12] = {150e3f, 150e3f, 500e3f, 500e3f, 1.4e6f, 30e6f,
                                 150e3f, 150e3f, 150e3f, 150e3f, 1.4e6f, 30e6f};
    QByteArray b(lunghezza, '\0');
    const int record = lunghezza < 8000 ? OldRecord : Record;
    for (int r = 0; r < 12 && (r + 1) * record <= lunghezza; ++r) {
        Testa t;
        t.lineaPeggiore = r == 7 ? 1 : 0;
        t.clickTotali = r + 1;
        t.click10 = r;
        t.osservazione = 60 * (r + 1);
        t.esito = (r == 0 || r == 2 || r == 10 || r == 11) ? 0x0400 : 0x0008;
        t.frequenza = hz[r];
        t.limite = 40.5f + float(r);
        t.lq = 2.5f + float(r);
        t.rate = float(r) + 0.5f;
        t.flagLinea = 0x1000;
        t.soglia = r % 10;
        scriviTesta(b, r * record, t);
        for (int j = 0; j <= r; ++j) {
            if (record == OldRecord)
                scriviClickVecchio(b, r * record, j, 2 * j + 3, 100 * (j + 1) + 1, 150 + 10 * j);
            else
                scriviClick(b, r * record, j, 10 * (j + 1) + r, 2 * j + 3, 100 * (j + 1) + 1,
                            150 + 10 * j);
        }
    }
    return b;
}

} // namespace click::testing
