/*
 * Judges the attenuation, preamplifier and preselector settings of the used rows against the
 * limits of the receiver's front end and its extension unit, and marks the cells at fault. The
 * versions that take a table and a grid do the work, reading the receiver's data from the globals;
 * the short overloads run them on the global table and the main window's grid. `Banda` tells the
 * checks which side a row is measured on, and `EsaminataVX28` picks the rows for the two VX28
 * checks. Only the VX28 preselector check changes the table.
 */
#include "sweep/checks/frontend_checks.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/scan_tab_rec.h"
#include "link/vocabulary.h"
#include "platform/flex_grid.h"
#include "scantab/grid_columns.h"
#include "scantab/main_window_controls.h"
#include "scantab/rows.h"
#include "settings/rules/model_checks.h"
#include "settings/rules/model_texts.h"
#include "sweep/checks/check_messages.h"
#include "sweep/checks/error_marks.h"
#include "sweep/checks/grid_cell_guard.h"
#include "sweep/checks/rbw_detector_checks.h"

namespace sweep {

namespace {

using core::False;
using core::True;
using namespace scantab::colonne;
constexpr int16_t EstensioneVX28 = 2;

// The marking reacts to exactly -1. A bool passed straight on would arrive as 1 and clear the mark
// instead of setting it.
int16_t Marca(bool errata) {
    return errata ? True : False;
}

/// `DetIDMacLocRBWScanTab` of a row with the given ids.
int16_t Banda(const core::ScanTabRangeRec& riga, int16_t idCondotto, int16_t idRadiato) {
    // The caller chooses the two ids, so each check has to compare the result with its own: the
    // attenuation check passes 0 and 1, the 30P check 1 and 2.
    int16_t banda = 0;
    DetIDMacLocRBWScanTab(riga.FreqStartRiga, riga.FreqStopRiga, idCondotto, idRadiato, banda);
    return banda;
}

// On front end 1, and on 2 and 3 with `VarianteF`, this lowers the attenuation limit from 30 to
// 10.
bool IngressoHiZ() {
    return core::g::ParComuniRec.AntennaZF27 == 1;
}

/// The rows the 18 GHz unit's checks examine; false for every row when they pass at once.
bool EsaminataVX28(const core::ScanTabRangeRec& riga, bool nonMisto) {
    if (core::g::IdentitaRxRec.Famiglia30P != False)
        return false;
    // The attached unit matters only for an unmixed table, where all used rows are then examined.
    // In a mixed table a row counts by its start alone: one from 1000 to 18000 MHz is left out,
    // and so is one starting at exactly 6000.
    if (nonMisto && core::g::EstensioneRxRec.TipoEstensione != EstensioneVX28)
        return false;
    return scantab::RigaUsata(riga) && (nonMisto || riga.FreqStartRiga > 6000);
}

} // namespace

// The order of the tests is the rule: a TQ60 or TQ70 uses its own limit whatever is attached, then
// the extension unit decides, and only then the front end. An unknown front end gives no limit at
// all.
std::optional<int16_t> AttMinMassimaRiga(const core::IdentitaRxRec& id,
                                         const core::EstensioneRxRec& est, bool usaEstensione,
                                         bool ingressoHiZ, int16_t attMaxTQ) {
    if (id.ModelloTQ60 != False || id.ModelloTQ70 != False)
        return attMaxTQ;
    if (usaEstensione)
        return est.TipoEstensione == EstensioneVX28 ? 40 : 50;
    switch (id.FrontEnd) {
    case 0:
        return 30;
    case 1:
        return ingressoHiZ ? 10 : 30;
    case 2:
    case 3:
        // The condition covers both tests before the `?`, so 30 applies only with `VarianteF` set
        // and without the high-impedance input.
        return id.VarianteF == False || ingressoHiZ ? 10 : 30;
    default:
        return std::nullopt;
    }
}

void ControllaMinAttMax(int16_t& notMixed, int16_t& ok, const core::ScanTabRec& tab,
                        FlexGrid& grid) {
    const core::IdentitaRxRec& id = core::g::IdentitaRxRec;
    const core::EstensioneRxRec& est = core::g::EstensioneRxRec;
    ok = True;
    const CellaCorrenteGrid cella(grid);
    grid.SetCol(ColMinAtt);
    // For the 30P family or a mixed table the side is decided row by row, so radiated rows take
    // the unit's limit and conducted ones the front end's. Otherwise the attached unit settles it
    // for the whole table.
    const bool perRiga = id.Famiglia30P != False || notMixed == False;
    for (int r = 0; r < core::ScanTabRec::Righe; ++r) {
        const core::ScanTabRangeRec& riga = tab.RigheScanTab[size_t(r)];
        if (!scantab::RigaUsata(riga))
            continue;
        grid.SetRow(r + 1);
        EvidenziaErroreScanTab(grid, False, ColMinAtt);
        const bool usaEstensione = perRiga ? Banda(riga, 0, 1) == 1 : est.EstensionePresente == 1;
        const std::optional<int16_t> massima =
            AttMinMassimaRiga(id, est, usaEstensione, IngressoHiZ(), core::g::AttMaxTQ10);
        const int16_t indice = riga.MinAttRiga;
        // An index outside the table names no attenuation the receiver could set.
        const bool fuoriTabella = indice < 0 || size_t(indice) >= rxlink::TabMinAttRx.size();
        // The range test comes first because the lookup after it needs a valid index. The limit
        // itself is allowed: with a limit of 30, an attenuation of 30 passes and 40 is refused.
        // Without a limit, each index inside the table passes.
        if (fuoriTabella || (massima && rxlink::TabMinAttRx[size_t(indice)] > *massima)) {
            EvidenziaErroreScanTab(grid, True, ColMinAtt);
            ok = False;
        }
    }
}

// Gives the limit as text, in the same order of cases as `AttMinMassimaRiga` but for the attached
// unit only, not row by row. A limit changed there has to be changed here too, or the text and the
// check would disagree. An unknown front end gives an empty text.
QString DetStAttMaxSweep() {
    const core::IdentitaRxRec& id = core::g::IdentitaRxRec;
    const core::EstensioneRxRec& est = core::g::EstensioneRxRec;
    if (settings::RicevitoreTQ())
        return QString::number(core::g::AttMaxTQ10);
    if (est.EstensionePresente == 1)
        return est.TipoEstensione == EstensioneVX28 ? QStringLiteral("40") : QStringLiteral("50");
    const QString hiZ = IngressoHiZ() ? QStringLiteral("10") : QStringLiteral("30");
    switch (id.FrontEnd) {
    // The 10 dB steps make 35 refuse the same values as the check's 30.
    case 0:
        return QStringLiteral("35");
    case 1:
        return hiZ;
    case 2:
    case 3:
        return id.VarianteF == False ? QStringLiteral("10") : hiZ;
    default:
        return QString();
    }
}

void ControlloPreSelPreAmp30P(int16_t& ok, const core::ScanTabRec& tab, FlexGrid& grid) {
    const core::IdentitaRxRec& id = core::g::IdentitaRxRec;
    ok = True;
    if (id.Famiglia30P == False)
        return;
    const CellaCorrenteGrid cella(grid);
    const bool lt52 = id.ModelloLT52 != False;
    // For these models both settings count as off below, so the pass only clears old marks and
    // `ok` stays True.
    const bool soloPulizia = id.OEM60 != False || (id.TipoOEM >= 1 && id.TipoOEM <= 3);
    bool preAmp = false;
    bool preSel = false;
    for (int r = 0; r < core::ScanTabRec::Righe; ++r) {
        const core::ScanTabRangeRec& riga = tab.RigheScanTab[size_t(r)];
        // An LT52 has all its used rows examined, other models only the radiated ones.
        if (!scantab::RigaUsata(riga) || (!lt52 && Banda(riga, 1, 2) != 2))
            continue;
        grid.SetRow(r + 1);
        const bool ampOn = !soloPulizia && riga.PreampRiga == 1;
        const bool selOn = !soloPulizia && riga.PreselRiga == 1;
        EvidenziaErroreScanTab(grid, Marca(ampOn), ColPreAmp);
        EvidenziaErroreScanTab(grid, Marca(selOn), ColPreSel);
        // The findings of all rows are collected, so a single notice after the loop can name one
        // setting or both.
        preAmp = preAmp || ampOn;
        preSel = preSel || selOn;
    }
    if (!preAmp && !preSel)
        return;
    const QString soggetto = preAmp && preSel ? QStringLiteral("Pre Amp and Pre Sel")
                             : preAmp         ? QStringLiteral("Pre Amp")
                                              : QStringLiteral("Pre Sel");
    QString mezzo;
    if (lt52)
        mezzo = QStringLiteral(" not available with ");
    else if (id.Opzione60P != False || soloPulizia)
        mezzo = QStringLiteral(" not available for Frequency Range 30-6000 MHz with ");
    else
        mezzo = QStringLiteral(" not available for Frequency Range 30-3000 MHz with ");
    AvvisoControllo(soggetto + mezzo + settings::DetNomeModelloRx(false));
    ok = False;
}

// Refuses the preamplifier together with a high attenuation. The 3 is an index into the
// attenuation table, not a value in dB: index 2 passes and index 3 is refused. Both cells are
// marked, since changing either one resolves the conflict.
void ControlloPreAmpVX28(int16_t& notMixed, int16_t& ok, const core::ScanTabRec& tab,
                         FlexGrid& grid) {
    ok = True;
    const CellaCorrenteGrid cella(grid);
    for (int r = 0; r < core::ScanTabRec::Righe; ++r) {
        const core::ScanTabRangeRec& riga = tab.RigheScanTab[size_t(r)];
        if (!EsaminataVX28(riga, notMixed == True))
            continue;
        grid.SetRow(r + 1);
        const bool errata = riga.PreampRiga == 1 && riga.MinAttRiga >= 3;
        EvidenziaErroreScanTab(grid, Marca(errata), ColPreAmp);
        EvidenziaErroreScanTab(grid, Marca(errata), ColMinAtt);
        if (errata)
            ok = False;
    }
}

// Works in two passes: the first marks all rows whose preselector is off, and after one notice the
// second switches them on. `ok` stays False after the correction, so here it means that rows were
// changed, not that they are still wrong.
void ControlloPreSelPerFreqVX28(int16_t& notMixed, int16_t& ok, core::ScanTabRec& tab,
                                FlexGrid& grid) {
    ok = True;
    const CellaCorrenteGrid cella(grid);
    const bool nonMisto = notMixed == True;
    for (int r = 0; r < core::ScanTabRec::Righe; ++r) {
        const core::ScanTabRangeRec& riga = tab.RigheScanTab[size_t(r)];
        if (!EsaminataVX28(riga, nonMisto))
            continue;
        grid.SetRow(r + 1);
        const bool spento = riga.PreselRiga == 0;
        EvidenziaErroreScanTab(grid, Marca(spento), ColPreSel);
        if (spento)
            ok = False;
    }
    if (ok == True)
        return;
    MessaggioControllo(QStringLiteral("Pre Selector is always ON"), platform::MsgIcon::Information);
    for (int r = 0; r < core::ScanTabRec::Righe; ++r) {
        core::ScanTabRangeRec& riga = tab.RigheScanTab[size_t(r)];
        // The same row filter as in the first pass keeps the correction to the rows that were
        // marked.
        if (!EsaminataVX28(riga, nonMisto) || riga.PreselRiga != 0)
            continue;
        grid.SetRow(r + 1);
        // The cell text and the record's field are set together so that grid and table keep
        // showing the same state.
        grid.SetTextMatrix(r + 1, ColPreSel, QStringLiteral("ON"));
        EvidenziaErroreScanTab(grid, False, ColPreSel);
        riga.PreselRiga = 1;
    }
}

void ControlloPreSelPerFreq(float& threshold, int16_t& ok, const core::ScanTabRec& tab,
                            FlexGrid& grid) {
    ok = True;
    if (core::g::IdentitaRxRec.Famiglia30P != False)
        return;
    const CellaCorrenteGrid cella(grid);
    for (int r = 0; r < core::ScanTabRec::Righe; ++r) {
        const core::ScanTabRangeRec& riga = tab.RigheScanTab[size_t(r)];
        if (!scantab::RigaUsata(riga))
            continue;
        grid.SetRow(r + 1);
        // Both ends must lie at or below the threshold for the preselector to stay off; with a
        // threshold of 30, a row from 10 to 100 needs it on. The frequencies are reduced to single
        // precision like the threshold, because 0.7 as a double is greater than 0.7 as a float and
        // would miss an equal limit.
        const bool sotto = core::CSng(riga.FreqStartRiga) <= threshold &&
                           core::CSng(riga.FreqStopRiga) <= threshold;
        const bool errata = !sotto && riga.PreselRiga == 0;
        EvidenziaErroreScanTab(grid, Marca(errata), ColPreSel);
        if (errata)
            ok = False;
    }
}

namespace {

template <class Check> void SuGridScanTab(int16_t& ok, Check check) {
    // Without the main window's grid no check runs and the caller gets False; otherwise the check
    // sets its own result, starting from True.
    ok = False;
    if (FlexGrid* grid = scantab::mw::GridScanTab())
        check(*grid);
}

} // namespace

void ControllaMinAttMax(int16_t& notMixed, int16_t& ok) {
    SuGridScanTab(
        ok, [&](FlexGrid& grid) { ControllaMinAttMax(notMixed, ok, core::g::ScanTabRec, grid); });
}

void ControlloPreSelPreAmp30P(int16_t& ok) {
    SuGridScanTab(ok,
                  [&](FlexGrid& grid) { ControlloPreSelPreAmp30P(ok, core::g::ScanTabRec, grid); });
}

void ControlloPreAmpVX28(int16_t& notMixed, int16_t& ok) {
    SuGridScanTab(
        ok, [&](FlexGrid& grid) { ControlloPreAmpVX28(notMixed, ok, core::g::ScanTabRec, grid); });
}

void ControlloPreSelPerFreqVX28(int16_t& notMixed, int16_t& ok) {
    SuGridScanTab(ok, [&](FlexGrid& grid) {
        ControlloPreSelPerFreqVX28(notMixed, ok, core::g::ScanTabRec, grid);
    });
}

void ControlloPreSelPerFreq(float& threshold, int16_t& ok) {
    SuGridScanTab(ok, [&](FlexGrid& grid) {
        ControlloPreSelPerFreq(threshold, ok, core::g::ScanTabRec, grid);
    });
}

} // namespace sweep
