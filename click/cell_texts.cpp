/*
 * Turns click records into the strings the click grids show, with no access to widgets or global
 * state. For each grid a `Forma...` function builds the titles, headings and widths, and a
 * matching `Riga...` function builds one record's cells; the two agree only by position, so a
 * column added, moved or dropped in one must change in the other, for both layouts. The small
 * formatters in the unnamed namespace are shared by the rows, and the verdict functions read flag
 * bits in a fixed order where pass wins over fail. The time check compares against values rounded
 * the same way as the grid texts.
 */
#include "click/cell_texts.h"

#include "core/number_text.h"
#include "core/text_entry.h"

#include <cmath>

namespace click {

namespace {

using core::Format;
using core::FormatSng;
using core::StrInt;

// `FlagEsito` bits, in the order the verdicts test them.
constexpr uint16_t BitPass = 0x0008;
// Both verdict functions treat this bit exactly like `BitPass`; only `BitPassE3` gets a text of
// its own, and only in the Lq grid.
constexpr uint16_t BitPassBis = 0x0040;
constexpr uint16_t BitPassE3 = 0x0080;
// One of the three is enough to fail, since `ha` looks for any common bit, not for all of them.
constexpr uint16_t BitsFail = 0x0800 | 0x1000 | 0x2000;
constexpr uint16_t BitLqValido = 0x0400;
// Tested on `FlagLinea`, not on `FlagEsito`, so having the same value as one of the fail bits
// causes no clash.
constexpr uint16_t BitLineeTrifase = 0x1000;

const QString CR = QStringLiteral("\r");

QString limiteDBuV() {
    return QStringLiteral("Limit") + CR + QStringLiteral("dB") + core::DetSimboloMicro() +
           QStringLiteral("V");
}

/// Headings and widths of the normal layout that the three grids share from column 2 on.
void colonneComuni(FormaTabella& f) {
    // Text and width sit side by side so that the two parallel lists filled below stay equally
    // long.
    const struct {
        QString testo;
        int32_t larghezza;
    } colonne[] = {
        {QStringLiteral("<=10ms"), 800},
        {QStringLiteral("<=20ms"), 800},
        {QStringLiteral("<=0.2s"), 800},
        {QStringLiteral("From") + CR + QStringLiteral("Exception") + CR + QStringLiteral("E4"),
         1000},
        {QStringLiteral("Other") + CR + QStringLiteral("than click") + CR + QStringLiteral("ms"),
         1000},
        {QStringLiteral("Total") + CR + QStringLiteral("Clicks"), 800},
        {QStringLiteral("Time") + CR + QStringLiteral("min."), 800},
    };
    for (const auto& c : colonne) {
        f.intestazioni << c.testo;
        f.larghezze << c.larghezza;
    }
}

/// The switching-operation layout's columns 1 to 5 (the threshold to the rate).
void colonneCommutazione(FormaTabella& f) {
    f.intestazioni << QStringLiteral("Switchig") + CR + QStringLiteral("Threshold")
                   << QStringLiteral("Switchig") + CR + QStringLiteral("Operation")
                   << QStringLiteral("f") + CR + QStringLiteral("factor")
                   << QStringLiteral("Time") + CR + QStringLiteral("min.")
                   << QStringLiteral("N") + CR + QStringLiteral("rate");
    f.larghezze << 1000 << 1000 << 800 << 800 << 800;
}

// Must be appended last: the rows end with the record index, and the 0 width keeps that cell out
// of sight while code can still read it.
void colonnaIndice(FormaTabella& f) {
    f.intestazioni << QString();
    f.larghezze << 0;
}

// A negative count is shown as its absolute value in parentheses: 3 gives "3", -3 gives "(3)".
// Widening to int first lets even -32768 be negated without overflow.
QString eccezioniTraParentesi(int16_t e4) {
    return e4 < 0 ? QStringLiteral("(") + StrInt(std::abs(int(e4))) + QStringLiteral(")")
                  : StrInt(e4);
}

// The field counts half milliseconds and the cell shows whole ones, rounded down: 7 is 3.5 ms and
// gives "3". The lower bound turns negative values into "0", as -1 would otherwise floor to -1.
QString durataAltro(int16_t mezziMs) {
    return StrInt(std::max(0LL, static_cast<long long>(std::floor(mezziMs / 2.0))));
}

// Seconds to minutes with one decimal. The added 0.001 lifts values lying on a half tenth, so that
// 3 s, which is 0.05 min, becomes 0.051 and shows as "0.1" whatever the binary rounding of 0.05.
QString minutiOsservazione(int16_t secondi) {
    return Format(secondi / 60.0 + 0.001, QStringLiteral("0.0"));
}

// Two decimals of a MHz, so frequencies less than 10 kHz apart can give the same text;
// `FreqLqDaRecord` builds on this rounding.
QString frequenzaMHz(float hz) {
    return Format(double(hz) / 1000000.0, QStringLiteral("0.00"));
}

// Only a negative rate means there is none; 0 is a real value and is formatted with the mask.
QString rateOppureTrattini(float rate, const QString& maschera) {
    return rate < 0 ? QStringLiteral("---") : FormatSng(rate, maschera);
}

// True when at least one of the bits is set, so a mask of several bits works as an "or".
bool ha(uint16_t flag, uint16_t bits) {
    return (flag & bits) != 0;
}

/// The pass, pass-by-exception and Lq-value chain of the Lq grid, with or without the fail bits.
QString catenaLq(const ClickFreqRec& r, bool conFail) {
    const uint16_t f = r.FlagEsito;
    if (ha(f, BitPass | BitPassBis))
        return QStringLiteral("PASS");
    // Pass bits are tested before the fail bits, so a record with both, such as 0x0808, reads
    // "PASS".
    if (ha(f, BitPassE3))
        return QStringLiteral("Pass E3");
    // Without `conFail` a failed record falls through to its Lq value, or to "***" when that is
    // not marked valid.
    if (conFail && ha(f, BitsFail))
        return QStringLiteral("FAIL");
    if (ha(f, BitLqValido))
        return FormatSng(r.ValoreLq, QStringLiteral("0.0"));
    return QStringLiteral("***");
}

} // namespace

// Written as a negated comparison so that a NaN frequency, like 0 or a negative one, also selects
// the switching layout.
bool LayoutCommutazione(const ClickTestaRec& primo) {
    return !(primo.FrequenzaHz > 0);
}

// Gives 8 columns in the switching layout and 12 in the normal one, the index included;
// `RigaWorstLineSearch` must fill the same number.
FormaTabella FormaWorstLineSearch(bool commutazione) {
    FormaTabella f;
    f.intestazioni << QStringLiteral("Line");
    f.larghezze << 800;
    if (commutazione) {
        f.titolo = QStringLiteral("Switching Operation Worst Line Search");
        f.altezzaIntestazioni = 500;
        colonneCommutazione(f);
    } else {
        f.titolo = QStringLiteral("Worst Line Search");
        f.intestazioni << limiteDBuV();
        f.larghezze << 800;
        colonneComuni(f);
        f.intestazioni << QStringLiteral("N") + CR + QStringLiteral("rate");
        f.larghezze << 800;
    }
    f.intestazioni << QStringLiteral("Worst");
    f.larghezze << 800;
    colonnaIndice(f);
    return f;
}

FormaTabella FormaLqCalculation(bool commutazione) {
    FormaTabella f;
    if (commutazione) {
        f.titolo = QStringLiteral("Switching Operation Lq Calculation");
        f.altezzaIntestazioni = 500;
        // The first column has no heading here, and `RigaLqCalculation` puts an empty cell under
        // it, which keeps the shared switching columns at positions 1 to 5.
        f.intestazioni << QString();
        f.larghezze << 800;
        colonneCommutazione(f);
    } else {
        f.titolo = QStringLiteral("Lq Calculation");
        f.intestazioni << QStringLiteral("Frequency") + CR + QStringLiteral("MHz") << limiteDBuV();
        f.larghezze << 1000 << 800;
        colonneComuni(f);
        f.intestazioni << QStringLiteral("N") + CR + QStringLiteral("rate");
        f.larghezze << 800;
    }
    f.intestazioni << QStringLiteral("+Lq") + CR + QStringLiteral("dB");
    f.larghezze << 800;
    colonnaIndice(f);
    return f;
}

// There is a single layout of 12 columns, as this report has no switching form.
FormaTabella FormaFinalTestReport() {
    FormaTabella f;
    f.titolo = QStringLiteral("Final Test Report");
    f.intestazioni << QStringLiteral("Frequency") + CR + QStringLiteral("MHz")
                   << QStringLiteral("Limit") + CR + QStringLiteral("Quartile") + CR +
                          QStringLiteral("dB") + core::DetSimboloMicro() + QStringLiteral("V");
    f.larghezze << 1000 << 800;
    colonneComuni(f);
    f.intestazioni << QStringLiteral("Max Click") + CR + QStringLiteral("Allowed")
                   << QStringLiteral("Pass") + CR + QStringLiteral("Fail");
    f.larghezze << 800 << 800;
    colonnaIndice(f);
    return f;
}

QString NomeLinea(int16_t indice, uint16_t flagLinea) {
    const int n = indice - 5;
    if (ha(flagLinea, BitLineeTrifase))
        return n > 3 ? QStringLiteral("L3-N") : QStringLiteral("L3-") + StrInt(n);
    return QStringLiteral("L2-") + StrInt(n);
}

RigaTabella RigaWorstLineSearch(const ClickFreqRec& r, int16_t indice, bool commutazione,
                                const std::array<QString, 10>& nomiSoglia) {
    RigaTabella riga;
    riga.grassetto = r.LineaPeggiore > 0;
    const QString segno = riga.grassetto ? QStringLiteral("X") : QStringLiteral(".");
    riga.celle << NomeLinea(indice, r.FlagLinea);
    if (commutazione) {
        // The threshold index comes from the record, so it is checked against the ten names, and
        // one out of range leaves the cell empty. In this layout `Click200ms` fills the operations
        // column and `Limite` the f factor, with two decimals instead of one.
        riga.celle << (r.IndiceSoglia >= 0 && r.IndiceSoglia < 10
                           ? nomiSoglia[size_t(r.IndiceSoglia)]
                           : QString())
                   << StrInt(r.Click200ms) << FormatSng(r.Limite, QStringLiteral("0.00"))
                   << minutiOsservazione(r.TempoOsservazione)
                   << FormatSng(r.RateN, QStringLiteral("0.0"));
    } else {
        riga.celle << FormatSng(r.Limite, QStringLiteral("0.0")) << StrInt(r.Click10ms)
                   << StrInt(r.Click20ms) << StrInt(r.Click200ms)
                   << eccezioniTraParentesi(r.EccezioniE4) << durataAltro(r.DurataAltro)
                   << StrInt(r.ClickTotali) << minutiOsservazione(r.TempoOsservazione)
                   << FormatSng(r.RateN, QStringLiteral("0.0"));
    }
    // The mark follows the bold flag, and the index closes the row under the 0-wide column.
    riga.celle << segno << StrInt(indice);
    return riga;
}

// Records other than 10 and 11 take the full chain, fail included. For those two "FAIL" never
// appears: the chain without it is used when `ModoLq` is 2 or shares a pass bit with record 2, and
// otherwise the bare Lq value is shown whatever the record's own flags say.
QString EsitoLq(const ClickFreqRec& r, int16_t indice, uint16_t flagEsitoRecord2) {
    if (indice != 10 && indice != 11)
        return catenaLq(r, true);
    if (r.ModoLq == 2)
        return catenaLq(r, false);
    // 0x48 is `BitPass` and `BitPassBis` together. With `ModoLq` 0x08 and record 2 flagged 0x0408
    // the result is 0x08 and the chain is used; with record 2 at 0x0400 it is 0 and the value is
    // shown.
    const int g = (r.ModoLq & 0xFF) & (flagEsitoRecord2 & 0xFF) & 0x48;
    if (g != 0)
        return catenaLq(r, false);
    return FormatSng(r.ValoreLq, QStringLiteral("0.0"));
}

RigaTabella RigaLqCalculation(const ClickFreqRec& r, int16_t indice, bool commutazione,
                              uint16_t flagEsitoRecord2,
                              const std::array<QString, 10>& nomiSoglia) {
    RigaTabella riga;
    const QString esito = EsitoLq(r, indice, flagEsitoRecord2);
    if (commutazione) {
        riga.celle << QString()
                   << (r.IndiceSoglia >= 0 && r.IndiceSoglia < 10
                           ? nomiSoglia[size_t(r.IndiceSoglia)]
                           : QString())
                   << StrInt(r.Click200ms) << FormatSng(r.Limite, QStringLiteral("0.00"))
                   << minutiOsservazione(r.TempoOsservazione)
                   << rateOppureTrattini(r.RateN, QStringLiteral("0.0"));
    } else {
        riga.celle << frequenzaMHz(r.FrequenzaHz) << FormatSng(r.Limite, QStringLiteral("0.0"))
                   << StrInt(r.Click10ms) << StrInt(r.Click20ms) << StrInt(r.Click200ms)
                   << eccezioniTraParentesi(r.EccezioniE4) << durataAltro(r.DurataAltro)
                   << StrInt(r.ClickTotali) << minutiOsservazione(r.TempoOsservazione)
                   << rateOppureTrattini(r.RateN, QStringLiteral("0.0"));
    }
    riga.celle << esito << StrInt(indice);
    return riga;
}

// All three pass bits give one text here, and they are tested before the fail bits, as in the Lq
// chain. A record with neither kind reads "***".
QString EsitoFinalTest(uint16_t f) {
    if (ha(f, BitPass | BitPassBis | BitPassE3))
        return QStringLiteral("Pass");
    if (ha(f, BitsFail))
        return QStringLiteral("FAIL");
    return QStringLiteral("***");
}

// Unlike the other two grids, a negative `EccezioniE4` keeps its sign here instead of going in
// parentheses, and the rate is shown without decimals.
RigaTabella RigaFinalTestReport(const ClickFreqRec& r, int16_t indice) {
    RigaTabella riga;
    riga.celle << frequenzaMHz(r.FrequenzaHz) << FormatSng(r.Limite, QStringLiteral("0.0"))
               << StrInt(r.Click10ms) << StrInt(r.Click20ms) << StrInt(r.Click200ms)
               << StrInt(r.EccezioniE4) << durataAltro(r.DurataAltro) << StrInt(r.ClickTotali)
               << minutiOsservazione(r.TempoOsservazione)
               << rateOppureTrattini(r.RateN, QStringLiteral("0")) << EsitoFinalTest(r.FlagEsito)
               << StrInt(indice);
    return riga;
}

// Going through the text drops the digits the grid does not show: 150000 Hz and 152000 Hz both
// give 0.15, so they compare equal in `ControllaTimeFinalTestRep`.
float FreqLqDaRecord(const ClickTestaRec& r) {
    return core::CSng(core::Val(frequenzaMHz(r.FrequenzaHz)));
}

// The 0.001 min taken over from the grid adds 0.06 s: 120 s becomes 120.06, which leaves a small
// margin over the nominal time.
float TempoLqDaRecord(const ClickTestaRec& r) {
    return core::CSng((r.TempoOsservazione / 60.0 + 0.001) * 60.0);
}

// The frequencies are compared with ==, so `freqLqMHz` must hold values made by `FreqLqDaRecord`.
// Only its first position is compared, and any other frequency is judged by `tempoLqSec[1]`; the
// remaining positions are not read.
bool ControllaTimeFinalTestRep(const ClickFreqRec& r, const std::array<float, 4>& freqLqMHz,
                               const std::array<float, 4>& tempoLqSec) {
    const float f = FreqLqDaRecord(r);
    const float limite = f == freqLqMHz[0] ? tempoLqSec[0] : tempoLqSec[1];
    for (const ClickSingoloRec& c : r.Click) {
        // An entry without an interval is not a click, by the same rule as `ContaClick`; the loop
        // goes on, as later entries may still be clicks.
        if (c.Intervallo <= 0)
            continue;
        // `Tempo` counts tenths of a second. Against a limit of 120.06 a click at 1200 (120.0 s)
        // passes and one at 1201 (120.1 s) makes the check fail.
        const float t = core::CSng(core::Val(Format(c.Tempo / 10.0, QStringLiteral("0.0"))));
        if (t > limite)
            return false;
    }
    return true;
}

int ContaClick(const ClickFreqRec& r) {
    int n = 0;
    for (const ClickSingoloRec& c : r.Click)
        n += c.Intervallo > 0 ? 1 : 0;
    return n;
}

// Returns 5 cells with the time column and 4 without, which must match the headings set by
// `ImpostaIntestazioniDettagli`.
QStringList CelleDettaglio(const ClickSingoloRec& c, int n, bool colonnaTempo, bool mostraTempo) {
    QStringList celle;
    celle << StrInt(n) << Format(c.Durata / 2.0, QStringLiteral("0.0"));
    // Intervals are half milliseconds rounded to whole ones, ties to even: 5 is 2.5 ms and shows
    // "2.0". The largest value still shown as a number is 1999, whose 999.5 rounds to "1000.0";
    // from 2000 on the cell reads "> 1000".
    celle << (c.Intervallo > 1999
                  ? QStringLiteral("> 1000")
                  : Format(core::RoundHalfEven(c.Intervallo / 2.0), QStringLiteral("0.0")));
    // The top bit and 32767 are markers, not levels, so both are sorted out before the division;
    // other values are hundredths of a dB, 150 giving "1.50".
    if ((uint16_t(c.DeltaLivello) & 0x8000) != 0)
        celle << QStringLiteral("---");
    else if (c.DeltaLivello == 32767)
        celle << QStringLiteral("***");
    else
        celle << Format(c.DeltaLivello / 100.0, QStringLiteral("0.00"));
    if (colonnaTempo) {
        // Tested before `mostraTempo`, so a click without a time stays blank even while times are
        // hidden.
        if (c.Tempo < 0)
            celle << QString();
        else
            celle << (mostraTempo ? Format(c.Tempo / 10.0, QStringLiteral("0.0"))
                                  : QStringLiteral("---"));
    }
    return celle;
}

} // namespace click
