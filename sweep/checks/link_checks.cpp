/*
 * Compares each used row's link with its frequencies and with what the receiver's link record
 * holds, and shows the outcome on the grid. The overloads taking records do the work; the
 * one-argument overloads pass them the program's globals. Marking takes a column but no row, so
 * the loops make the row current first, and a guard object puts the grid's current cell back on
 * return. The link check may rewrite the table while the range check leaves it unchanged, so the
 * range check sees corrected links if it runs second.
 */
#include "sweep/checks/link_checks.h"

#include "core/globals.h"
#include "core/identity_rec.h"
#include "core/number_text.h"
#include "core/scan_tab_rec.h"
#include "link/status_queries.h"
#include "platform/flex_grid.h"
#include "scantab/cell_texts.h"
#include "scantab/grid_columns.h"
#include "scantab/main_window_controls.h"
#include "scantab/rows.h"
#include "sweep/checks/check_messages.h"
#include "sweep/checks/error_marks.h"
#include "sweep/checks/grid_cell_guard.h"

namespace sweep {

namespace {

using core::False;
using core::True;
using namespace scantab::colonne;

/// Sets the row's link to 0 and shows it in its L cell, which the caller made current.
void AzzeraLink(core::ScanTabRec& tab, int16_t r, FlexGrid& grid) {
    tab.RigheScanTab[size_t(r)].LinkRiga = 0;
    scantab::VisCellaLinkScanTab(r, grid);
}

// Both ends of a range pass through here, so the refusal text writes them in the same form.
QString NumeroLink(double mhz) {
    return core::NormalizzaSepDec(core::CStrDbl(mhz));
}

} // namespace

// A row from 0.15 to 30 MHz is conducted; one from 25 to 35 MHz is not, since its stop lies above
// 30, and so it needs a link on a dual-link receiver.
bool RigaCondotta(const core::ScanTabRangeRec& riga) {
    // The single nearest to 0.00001 lies slightly below it, so a frequency of exactly 0.00001
    // still passes.
    const double minimo = double(0.00001f);
    const auto dentro = [minimo](double f) { return f >= minimo && f <= 30; };
    return dentro(riga.FreqStartRiga) && dentro(riga.FreqStopRiga);
}

// A mask other than exactly 3 takes the receiver out of the dual-link rules: the link check then
// clears the links and the range check passes at once.
bool RicevitoreDualLink(const core::IdentitaRxRec& id, const rxlink::LinkRFRec& link) {
    return (id.TipoOEM >= 2 || id.ComandiLinkFW == True) && link.MascheraLink == 3;
}

void ControllaLink12Sweep(int16_t& ok, core::ScanTabRec& tab, const core::IdentitaRxRec& id,
                          const rxlink::LinkRFRec& link, FlexGrid& grid) {
    ok = True;
    const CellaCorrenteGrid cella(grid);
    grid.SetCol(ColLink);
    if (RicevitoreDualLink(id, link)) {
        // Collected over the whole loop, so that all rows lacking a link are marked before the
        // single message.
        bool manca = false;
        for (int16_t r = 0; r < core::ScanTabRec::Righe; ++r) {
            const core::ScanTabRangeRec& riga = tab.RigheScanTab[size_t(r)];
            if (!scantab::RigaUsata(riga))
                continue;
            grid.SetRow(r + 1);
            if (!RigaCondotta(riga)) {
                if (riga.LinkRiga != 0) {
                    EvidenziaErroreScanTab(grid, False, ColLink);
                } else {
                    EvidenziaErroreScanTab(grid, True, ColLink);
                    manca = true;
                }
            } else if (riga.LinkRiga > 0) {
                EvidenziaErroreScanTab(grid, False, ColLink);
                AzzeraLink(tab, r, grid);
            }
        }
        if (manca) {
            AvvisoControllo(QStringLiteral("Optical link not set") + QChar(13) +
                            QStringLiteral("Please select a link"));
            ok = False;
        }
        return;
    }

    // This pass marks the rows holding a link before the notice; the second pass removes marks and
    // links after it. The flag stays True, so the notice does not stop the sweep.
    bool conLink = false;
    for (int16_t r = 0; r < core::ScanTabRec::Righe; ++r) {
        const core::ScanTabRangeRec& riga = tab.RigheScanTab[size_t(r)];
        if (!scantab::RigaUsata(riga))
            continue;
        grid.SetRow(r + 1);
        const bool haLink = riga.LinkRiga > 0;
        EvidenziaErroreScanTab(grid, haLink ? True : False, ColLink);
        conLink = conLink || haLink;
    }
    if (!conLink)
        return;
    AvvisoControllo(QStringLiteral("      No dual link available") + QChar(13) +
                    QStringLiteral("The default link will be used"));
    for (int16_t r = 0; r < core::ScanTabRec::Righe; ++r) {
        if (!scantab::RigaUsata(tab.RigheScanTab[size_t(r)]))
            continue;
        grid.SetRow(r + 1);
        EvidenziaErroreScanTab(grid, False, ColLink);
        AzzeraLink(tab, r, grid);
    }
}

void ControllaLink12RangeFreqSweep(int16_t& ok, const core::ScanTabRec& tab,
                                   const core::IdentitaRxRec& id, const rxlink::LinkRFRec& link,
                                   FlexGrid& grid) {
    ok = True;
    if (!RicevitoreDualLink(id, link))
        return;
    const CellaCorrenteGrid cella(grid);
    grid.SetCol(ColLink);
    QString dettaglio;
    bool fuori = false;
    for (int16_t r = 0; r < core::ScanTabRec::Righe; ++r) {
        const core::ScanTabRangeRec& riga = tab.RigheScanTab[size_t(r)];
        if (!scantab::RigaUsata(riga))
            continue;
        grid.SetRow(r + 1);
        // Old marks go first, so a row corrected since the last check loses them even when it has
        // no link now.
        for (int16_t col : {ColStart, ColStop, ColLink})
            EvidenziaErroreScanTab(grid, False, col);
        double fMin = 0;
        double fMax = 0;
        if (riga.LinkRiga == 1) {
            fMin = link.Link1FMin;
            fMax = link.Link1FMax;
        } else if (riga.LinkRiga == 2) {
            fMin = link.Link2FMin;
            fMax = link.Link2FMax;
        } else {
            // Without link 1 or 2 there is no range to compare, which is also the case of
            // conducted rows whose link was reset.
            continue;
        }
        // The limits themselves are allowed. With a link range of 30 to 1000, a row from 800 to
        // 1200 fails on its stop alone.
        if (riga.FreqStartRiga >= fMin && riga.FreqStopRiga <= fMax)
            continue;
        for (int16_t col : {ColStart, ColStop, ColLink})
            EvidenziaErroreScanTab(grid, True, col);
        if (!fuori) {
            dettaglio = QChar(13) + QStringLiteral("Link ") + QString::number(riga.LinkRiga) +
                        QStringLiteral(": (") + NumeroLink(fMin) + QStringLiteral(" MHz - ") +
                        NumeroLink(fMax) + QStringLiteral(" MHz)");
            fuori = true;
        }
    }
    if (fuori) {
        AvvisoControllo(QStringLiteral("Link settings do not match frequency range ") + dettaglio);
        ok = False;
    }
}

void ControllaLink12Sweep(int16_t& ok) {
    // The overload called below sets the flag True on entry, so this value remains when there is
    // no grid.
    ok = False;
    if (FlexGrid* grid = scantab::mw::GridScanTab())
        ControllaLink12Sweep(ok, core::g::ScanTabRec, core::g::IdentitaRxRec, rxlink::g::LinkRFRec,
                             *grid);
}

void ControllaLink12RangeFreqSweep(int16_t& ok) {
    ok = False;
    if (FlexGrid* grid = scantab::mw::GridScanTab())
        ControllaLink12RangeFreqSweep(ok, core::g::ScanTabRec, core::g::IdentitaRxRec,
                                      rxlink::g::LinkRFRec, *grid);
}

} // namespace sweep
