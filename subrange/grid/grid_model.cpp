/*
 * Carries a confirmed cell from its typed text to the shared table core::g::SubRangeRec and back.
 * ConfermaCella stores the accepted text, ControllaAggiuntaRecord commits the row once its four
 * cells are filled, and the table is then sorted, written back to the cells and checked. Committed
 * row i and item i of the table stand for the same sub-range, and committed rows must fill the
 * indexes from 0 without a gap, because the sort takes their number as the end of the used part.
 * RigaCorrente and SpostaFocus must be set beforehand; results are left in focus, the error flags
 * and pulsantiTabella.
 */
#include "subrange/grid/grid_model.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "platform/dialogs.h"
#include "platform/key_codes.h"
#include "sweep/sub_range_calls.h"

#include <cmath>
#include <utility>

namespace subrange {

namespace {

constexpr int MaxPicchiTotali = 100;

void Avviso(const QString& testo) {
    platform::dialogs().MsgBox(testo, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                               core::g::TitoloProgramma);
}

CellaSR& cella(GrigliaSR& g, int riga, int colonna) {
    return g.righe[size_t(riga)][size_t(colonna)];
}

sweep::SubRangeItemRec& item(int i) {
    return core::g::SubRangeRec[size_t(i)];
}

double campo(const sweep::SubRangeItemRec& v, int colonna) {
    switch (colonna) {
    case ColonnaFStart:
        return v.FStart;
    case ColonnaFStop:
        return v.FStop;
    case ColonnaNPicchi:
        return v.NPicchi;
    default:
        return v.Margin;
    }
}

int ContaPresenti(const GrigliaSR& g) {
    int n = 0;
    for (const StatoRigaSR& s : g.stato)
        n += s.RecordPresente ? 1 : 0;
    return n;
}

/// The cell a confirmed column hands the focus to within `riga`.
PosizioneCella CellaSeguente(const GrigliaSR& g, int riga, int colonna, int rigaFine) {
    switch (colonna) {
    case ColonnaFStart:
        return {riga, ColonnaFStop};
    case ColonnaFStop:
        return {riga, ColonnaNPicchi};
    case ColonnaNPicchi:
        // With Margin disabled the count is the row's last usable cell, so the focus goes on to
        // F.Start of the bottom row.
        return g.marginAbilitato ? PosizioneCella{riga, ColonnaMargin}
                                 : PosizioneCella{rigaFine, ColonnaFStart};
    default:
        return {rigaFine, ColonnaFStart};
    }
}

void SvuotaRiga(GrigliaSR& g, int riga) {
    for (CellaSR& c : g.righe[size_t(riga)])
        c.testo.clear();
}

/// The blank row's pre-filled start, untouched by the operator, takes the stop of the row
/// above it again: a stop edited since would otherwise leave a start the operator never typed
/// overlapping it.
void AggiornaStartPrecompilato(GrigliaSR& g) {
    const int last = g.last();
    // Row 0 has no row above it to follow, and a committed bottom row holds a record of its own,
    // not a pre-filled start.
    if (g.startPrecompilato.isEmpty() || last < 1 || g.stato[size_t(last)].RecordPresente)
        return;
    CellaSR& start = cella(g, last, ColonnaFStart);
    if (start.testo != g.startPrecompilato) {
        g.startPrecompilato.clear();
        return;
    }
    start.testo = TestoColonna(ColonnaFStart, item(last - 1).FStop);
    g.startPrecompilato = start.testo;
}

} // namespace

void CreaGridSRVuota(GrigliaSR& g) {
    g.righe.resize(1);
    g.stato = {};
    g.startPrecompilato.clear();
}

void CreaRecordSR(GrigliaSR& g, int r, bool preRiempi) {
    // A row can be appended only after the bottom one, so a second call for the same r adds
    // nothing. With pre-fill, item r must already be committed and sorted, as its stop is copied.
    if (r + 1 >= MaxRigheSR || r != g.last())
        return;
    g.righe.push_back(RigaSR{});
    g.startPrecompilato.clear();
    if (preRiempi) {
        g.startPrecompilato = TestoColonna(ColonnaFStart, item(r).FStop);
        cella(g, r + 1, ColonnaFStart).testo = g.startPrecompilato;
    }
}

void CompilaTabSubRange(GrigliaSR& g, bool forza) {
    for (int i = 0; i <= g.last(); ++i) {
        if (!g.stato[size_t(i)].RecordPresente)
            continue;
        for (int c = 0; c < NumColonneSR; ++c) {
            CellaSR& x = cella(g, i, c);
            // Without forza an empty cell in a committed row stays empty: its last text was
            // refused, and writing the item's old value back would hide that an entry is still
            // due.
            if (forza || !x.testo.isEmpty())
                x.testo = TestoColonna(c, campo(item(i), c));
        }
    }
}

void OridinaFrequenze(GrigliaSR& g, bool forza) {
    const int n = ContaPresenti(g);
    auto& tab = core::g::SubRangeRec;
    // Passes over neighbouring pairs until one makes no swap. Starts 30, 10, 20 become 10, 20, 30
    // in the first pass, and the second ends the loop. Items from n on are unused and must stay
    // out, or their zero starts would move to the front.
    for (bool scambio = true; scambio;) {
        scambio = false;
        for (int j = 0; j + 1 < n; ++j) {
            if (tab[size_t(j)].FStart > tab[size_t(j + 1)].FStart) {
                std::swap(tab[size_t(j)], tab[size_t(j + 1)]);
                scambio = true;
            }
        }
    }
    CompilaTabSubRange(g, forza);
    if (const auto& bande = sweep::subRangeCalls().VisualizzaBandeSR)
        bande();
}

void ControllaStatStopFreqEOverlapFreq(GrigliaSR& g) {
    const int last = g.last();
    for (int i = 0; i <= last; ++i) {
        CellaSR& start = cella(g, i, ColonnaFStart);
        CellaSR& stop = cella(g, i, ColonnaFStop);
        StatoRigaSR& s = g.stato[size_t(i)];
        if (!start.testo.isEmpty() && !stop.testo.isEmpty()) {
            // Equal frequencies are an error too: the stop must be greater than the start.
            if (ValoreCella(stop.testo) > ValoreCella(start.testo)) {
                s.ErroreStartStop = false;
                start.errore = stop.errore = false;
            } else {
                start.errore = stop.errore = true;
                // The flag stays set while the pair is wrong, so repeated checks do not show the
                // message again.
                if (!s.ErroreStartStop) {
                    s.ErroreStartStop = true;
                    Avviso(QStringLiteral("Start/Stop Frequency Error"));
                }
            }
        } else if (i < last) {
            // The blank last row is not marked.
            if (start.testo.isEmpty())
                start.errore = true;
            if (stop.testo.isEmpty())
                stop.errore = true;
        }
    }
    double stopPrecedente = 0;
    if (!g.vuota(0, ColonnaFStart) && !g.vuota(0, ColonnaFStop))
        stopPrecedente = ValoreCella(cella(g, 0, ColonnaFStop).testo);
    for (int i = 1; i <= last; ++i) {
        // A row with a blank frequency is passed over and leaves stopPrecedente alone, so the next
        // row is compared with the nearest complete row above it.
        if (g.vuota(i, ColonnaFStart) || g.vuota(i, ColonnaFStop))
            continue;
        CellaSR& start = cella(g, i, ColonnaFStart);
        CellaSR& stop = cella(g, i, ColonnaFStop);
        StatoRigaSR& s = g.stato[size_t(i)];
        // Ranges may touch: after 10 to 20, a start of 20 passes and 19.9 is an overlap. This
        // relies on the rows being sorted by start.
        if (ValoreCella(start.testo) < stopPrecedente) {
            start.errore = stop.errore = true;
            if (!s.ErroreOverlap) {
                s.ErroreOverlap = true;
                Avviso(QStringLiteral("Warning: Overlapping frequencies."));
            }
        } else {
            s.ErroreOverlap = false;
        }
        // Both errors share the colour of these two cells, so it is removed only when neither
        // holds.
        if (!s.ErroreStartStop && !s.ErroreOverlap)
            start.errore = stop.errore = false;
        stopPrecedente = ValoreCella(stop.testo);
    }
    // Comes last because the table buttons depend on the error flags set above.
    ControllaRecordValido(g);
}

void ControllaRecordValido(GrigliaSR& g) {
    int totale = 0;
    for (int i = 0; i < MaxRigheSR; ++i)
        if (g.stato[size_t(i)].RecordPresente)
            totale += item(i).NPicchi;
    bool picchiOK = true;
    // The total is taken from the committed items, not from the cell texts. Counts of 60 and 40
    // pass; 60 and 41 colour the count of the committed rows.
    if (totale > MaxPicchiTotali) {
        for (int i = 0; i <= g.last(); ++i)
            if (g.stato[size_t(i)].RecordPresente)
                cella(g, i, ColonnaNPicchi).errore = true;
        if (!g.AvvisoPicchiMostrato) {
            g.AvvisoPicchiMostrato = true;
            Avviso(QStringLiteral("Too many peaks") + QChar('\r') + QStringLiteral("Max ") +
                   QString::number(MaxPicchiTotali) + QStringLiteral(" total peaks"));
        }
        picchiOK = false;
    } else {
        for (int i = 0; i < g.last(); ++i)
            cella(g, i, ColonnaNPicchi).errore = g.vuota(i, ColonnaNPicchi);
        g.AvvisoPicchiMostrato = false;
    }
    bool qualcuna = false;
    bool nessunaModifica = true;
    bool nessunErrore = true;
    for (const StatoRigaSR& s : g.stato) {
        qualcuna = qualcuna || s.RecordPresente;
        // Modifica marks a cell whose last text was refused. In a committed row the item still
        // holds the earlier value then, so the table buttons stay off until the cell is confirmed;
        // a row not committed yet does not block them this way.
        if (s.RecordPresente && (s.Modifica[0] || s.Modifica[1] || s.Modifica[2] || s.Modifica[3]))
            nessunaModifica = false;
        if (s.ErroreOverlap || s.ErroreStartStop)
            nessunErrore = false;
    }
    g.pulsantiTabella = nessunaModifica && nessunErrore && picchiOK && qualcuna;
}

bool ControllaRecordVuoto(GrigliaSR& g, int riga) {
    if (riga < 0 || riga > g.last() || !g.stato[size_t(riga)].RecordPresente)
        return false;
    const bool treVuote = g.vuota(riga, ColonnaFStart) && g.vuota(riga, ColonnaFStop) &&
                          g.vuota(riga, ColonnaNPicchi);
    // The operator cannot empty a disabled Margin cell, so it is emptied here; otherwise its
    // leftover text would keep the row from counting as empty.
    if (treVuote && !g.marginAbilitato)
        cella(g, riga, ColonnaMargin).testo.clear();
    if (!treVuote || !g.vuota(riga, ColonnaMargin))
        return false;
    // The removal works on RigaCorrente, not on riga, so both must name the same row here.
    RimuoviRigaCorrente(g);
    return true;
}

void ControllaAggiuntaRecord(GrigliaSR& g, int riga, int colonna) {
    const int last = g.last();
    // A disabled Margin cell cannot be filled in by the operator, so it gets 0; without it the row
    // would never be complete.
    if (!g.vuota(riga, ColonnaFStart) && !g.vuota(riga, ColonnaFStop) &&
        !g.vuota(riga, ColonnaNPicchi) && !g.marginAbilitato && g.vuota(riga, ColonnaMargin))
        cella(g, riga, ColonnaMargin).testo = QStringLiteral("0");
    bool completa = true;
    for (int c = 0; c < NumColonneSR; ++c)
        completa = completa && !g.vuota(riga, c);
    if (completa) {
        // Must be set before the sort, which counts these flags to know how many items to order.
        g.stato[size_t(riga)].RecordPresente = true;
        sweep::SubRangeItemRec& v = item(riga);
        v.FStart = ValoreCella(cella(g, riga, ColonnaFStart).testo);
        v.FStop = ValoreCella(cella(g, riga, ColonnaFStop).testo);
        v.NPicchi = core::CIntOr(ValoreCella(cella(g, riga, ColonnaNPicchi).testo), 0);
        v.Margin = core::CSng(ValoreCella(cella(g, riga, ColonnaMargin).testo));
        OridinaFrequenze(g, false);
        // After the sort, because it copies the stop of the last committed item, and before the
        // checks, because they read the cell texts.
        AggiornaStartPrecompilato(g);
        ControllaStatStopFreqEOverlapFreq(g);
        // The sort may have moved the new record, so the appended row starts at the stop of
        // whichever record is now last. With 10 to 20 in row 0 and 5 to 8 confirmed in row 1, row
        // 1 becomes 10 to 20 and row 2 starts at 20. The new row takes the focus whatever
        // SpostaFocus says.
        if (g.RigaCorrente == last && last < MaxRigheSR - 1) {
            CreaRecordSR(g, last, true);
            g.focus = PosizioneCella{last + 1, ColonnaFStart};
        } else if (g.SpostaFocus) {
            g.focus = CellaSeguente(g, g.RigaCorrente, colonna, last);
        }
        return;
    }
    if (!g.SpostaFocus)
        return;
    // An incomplete row keeps the focus: from Margin it returns to its own F.Start, not to the
    // bottom row.
    if (colonna == ColonnaMargin)
        g.focus = PosizioneCella{riga, ColonnaFStart};
    else
        g.focus = CellaSeguente(g, riga, colonna, last);
}

void RimuoviRigaCorrente(GrigliaSR& g) {
    const int last = g.last();
    const int r = g.RigaCorrente;
    if (r < 0 || r > last)
        return;
    g.startPrecompilato.clear();
    if (!g.stato[size_t(r)].RecordPresente) {
        // The blank row, or a row not committed yet: only its cells are emptied.
        SvuotaRiga(g, r);
        return;
    }
    // The last committed row; with ten committed rows it is the last row itself, which then
    // stays as the blank one.
    int ultimo = 0;
    for (int i = 0; i < MaxRigheSR; ++i)
        if (g.stato[size_t(i)].RecordPresente)
            ultimo = i;
    // One flag fewer at the end, wherever the removed row was: the records below it move up, so
    // the committed rows stay without a gap.
    g.stato[size_t(ultimo)].RecordPresente = false;
    // The blank bottom row goes, and the row emptied below takes its place. With rows 0 to 2
    // committed and row 3 blank, removing row 1 drops row 3, moves item 2 to 1 and leaves row 2
    // blank with the focus.
    if (last > ultimo)
        g.righe.pop_back();
    for (int i = r; i < ultimo; ++i) {
        item(i) = item(i + 1);
        g.stato[size_t(i)].ErroreOverlap = g.stato[size_t(i + 1)].ErroreOverlap;
        g.stato[size_t(i)].ErroreStartStop = g.stato[size_t(i + 1)].ErroreStartStop;
    }
    // The freed item must not keep its start, or RigheDaTabella would take it for a used one.
    item(ultimo) = {};
    SvuotaRiga(g, ultimo);
    cella(g, ultimo, ColonnaFStart).errore = false;
    cella(g, ultimo, ColonnaFStop).errore = false;
    g.stato[size_t(ultimo)].ErroreOverlap = false;
    g.stato[size_t(ultimo)].ErroreStartStop = false;
    // Only the items were moved up, not the cell texts, so forza is needed to rewrite every cell
    // of the committed rows, empty ones included.
    OridinaFrequenze(g, true);
    ControllaStatStopFreqEOverlapFreq(g);
    g.focus = PosizioneCella{g.last(), ColonnaFStart};
}

QString CaptionRemoveRow(int riga) {
    return QStringLiteral("Remove row ") + QString::number(riga + 1);
}

void ConfermaCella(GrigliaSR& g, int riga, int colonna, const QString& digitato) {
    if (riga < 0 || riga > g.last())
        return;
    // The operator's own start from here on, whatever it reads.
    if (riga == g.last() && colonna == ColonnaFStart)
        g.startPrecompilato.clear();
    CellaSR& x = cella(g, riga, colonna);
    const std::optional<QString> testo = TestoConfermato(colonna, digitato);
    const bool frequenza = colonna == ColonnaFStart || colonna == ColonnaFStop;
    // A refused text empties the cell. If that leaves a committed row without any text, the row is
    // removed; otherwise the cell is marked as pending and the row's item stays as it was.
    if (!testo) {
        x.testo.clear();
        if (!ControllaRecordVuoto(g, riga)) {
            g.stato[size_t(riga)].Modifica[size_t(colonna)] = true;
            ControllaRecordValido(g);
            // The colour of the count column is left to ControllaRecordValido, which also uses it
            // for the peak total.
            if (colonna != ColonnaNPicchi)
                cella(g, riga, colonna).errore = true;
        }
        if (frequenza)
            ControllaStatStopFreqEOverlapFreq(g);
        return;
    }
    g.stato[size_t(riga)].Modifica[size_t(colonna)] = false;
    if (colonna != ColonnaNPicchi)
        x.errore = false;
    x.testo = *testo;
    // x must not be used after this call: appending a row can reallocate righe and leave the
    // reference dangling.
    ControllaAggiuntaRecord(g, riga, colonna);
}

std::optional<PosizioneCella> CellaFreccia(const GrigliaSR& g, int riga, int colonna, int tasto,
                                           int cursore, int lunghezza) {
    // Up and down start from RigaCorrente and stop at the first and last row. Left and right act
    // only with the caret at that end of the text, so inside it they still move the caret, and
    // they wrap within the row.
    switch (tasto) {
    case platform::KeyArrowDown:
        if (g.last() >= g.RigaCorrente + 1)
            return PosizioneCella{g.RigaCorrente + 1, colonna};
        return std::nullopt;
    case platform::KeyArrowUp:
        if (g.RigaCorrente - 1 >= 0)
            return PosizioneCella{g.RigaCorrente - 1, colonna};
        return std::nullopt;
    case platform::KeyArrowRight: {
        if (cursore != lunghezza)
            return std::nullopt;
        static constexpr std::array destra{ColonnaFStop, ColonnaNPicchi, ColonnaMargin,
                                           ColonnaFStart};
        // The table is indexed by the current column, which must be 0 to 3. From the count it
        // gives Margin, or F.Start of the same row when Margin is disabled.
        int c = destra[size_t(colonna)];
        if (c == ColonnaMargin && !g.marginAbilitato)
            c = ColonnaFStart;
        return PosizioneCella{riga, c};
    }
    case platform::KeyArrowLeft: {
        if (cursore != 0)
            return std::nullopt;
        static constexpr std::array sinistra{ColonnaMargin, ColonnaFStart, ColonnaFStop,
                                             ColonnaNPicchi};
        // The mirror case: from F.Start it wraps to Margin, or to the count when Margin is
        // disabled.
        int c = sinistra[size_t(colonna)];
        if (c == ColonnaMargin && !g.marginAbilitato)
            c = ColonnaNPicchi;
        return PosizioneCella{riga, c};
    }
    default:
        return std::nullopt;
    }
}

void RigheDaTabella(GrigliaSR& g) {
    g.stato = {};
    // A nonzero start is what marks an item as used. A start confirmed in the grid cannot be zero,
    // since the clamp raises 0 to 0.00001.
    for (int i = 0; i < MaxRigheSR; ++i)
        g.stato[size_t(i)].RecordPresente = item(i).FStart != 0;
    g.righe.resize(1);
    // Each used item appends the row after its own, so three items give rows 0 to 3 with row 3
    // blank, and a tenth adds none. The texts are filled in by the forced refresh below.
    for (int i = 0; i < MaxRigheSR; ++i)
        if (g.stato[size_t(i)].RecordPresente)
            CreaRecordSR(g, i, false);
    OridinaFrequenze(g, true);
    ControllaStatStopFreqEOverlapFreq(g);
    g.focus = PosizioneCella{0, ColonnaFStart};
}

} // namespace subrange
