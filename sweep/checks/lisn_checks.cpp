/*
 * Judges whether the rows' lines and polarisations suit the selected ancillary, adjusts them if
 * the operator agrees, and switches the pulse limiter off under certain receiver and row
 * conditions. The check looks at both the text in the grid and the flags in the table. The
 * adjustment changes the flags, then saves the table and refills the grid, so it belongs after a
 * failed check. The pulse limiter step is separate and takes as input the result of the conducted
 * and radiated check.
 */
#include "sweep/checks/lisn_checks.h"

#include "core/globals.h"
#include "core/identity_rec.h"
#include "core/main_window.h"
#include "core/scan_tab_rec.h"
#include "link/vocabulary.h"
#include "platform/dialogs.h"
#include "platform/flex_grid.h"
#include "scantab/cell_editors.h"
#include "scantab/grid_columns.h"
#include "scantab/grid_fill.h"
#include "scantab/main_window_controls.h"
#include "scantab/rows.h"
#include "settings/main_window_controls.h"
#include "settings/rules/frontend_availability.h"
#include "settings/rules/model_texts.h"
#include "sweep/checks/error_marks.h"
#include "sweep/checks/grid_cell_guard.h"
#include "sweep/checks/rbw_detector_checks.h"

namespace sweep {

namespace {

using core::False;
using core::True;
using namespace scantab::colonne;
// The same positions index the row's line flags and the table of line names, so the two orders
// must stay equal.
constexpr size_t LineaN = 0;
constexpr size_t LineaL1 = 1;
constexpr size_t LineaL2 = 2;
constexpr size_t LineaL3 = 3;

/// The stored names carry a trailing blank ("N ", "V "), which the search leaves out.
bool Contiene(const QString& testo, QLatin1String nome) {
    // A case-sensitive search anywhere in the text: the stored "N " is found wherever an "N"
    // stands.
    return testo.contains(QString(nome).trimmed());
}

template <typename Nomi> bool ContieneUno(const QString& testo, const Nomi& nomi) {
    for (QLatin1String nome : nomi)
        if (Contiene(testo, nome))
            return true;
    return false;
}

bool Polarizzazione(const QString& t) {
    return ContieneUno(t, rxlink::TabPolarizzazione);
}
bool UscitaSWB9(const QString& t) {
    return ContieneUno(t, rxlink::TabNomiUsciteSWB9);
}
bool Linea(const QString& t) {
    return ContieneUno(t, rxlink::TabNomiLinee);
}
bool TavolaMast(const QString& t) {
    return Contiene(t, rxlink::TitoloTavolaMast);
}

// For these selections the check refuses N and L3, and the adjustment clears them.
bool LisnDueLinee(int16_t accessorio) {
    using namespace settings;
    return accessorio == AncillareL2Zorvik || accessorio == AncillareL2LT52 ||
           accessorio == AncillareLN33 || accessorio == AncillareL2TQ;
}

/// Through its handlers: the setting is stored off, the panel saved and the change queued.
void SpegniPulseLim() {
    if (XPOption* box = settings::mw::OptPulseLim())
        box->setChecked(false);
}

} // namespace

// Works by exclusion: outside the insertion loss a text is wrong when it names something foreign
// to the selection, so a cell naming nothing passes. The insertion loss also requires both L1 and
// L2, so there the same cell fails.
bool TestoAncillaryErrato(const QString& testo, int16_t accessorio, bool insertionLoss) {
    const QString l1 = QString(rxlink::TabNomiLinee[LineaL1]);
    const QString l2 = QString(rxlink::TabNomiLinee[LineaL2]);
    if (insertionLoss)
        return Polarizzazione(testo) || UscitaSWB9(testo) ||
               Contiene(testo, rxlink::TabNomiLinee[LineaN]) || !testo.contains(l1) ||
               !testo.contains(l2) || Contiene(testo, rxlink::TabNomiLinee[LineaL3]);
    switch (accessorio) {
    case settings::AncillareAntenna:
        return UscitaSWB9(testo) || Linea(testo) || TavolaMast(testo);
    case settings::AncillareSWB9:
        return Polarizzazione(testo) || Linea(testo) || TavolaMast(testo);
    case settings::AncillareTableMast:
        return UscitaSWB9(testo) || Polarizzazione(testo) || Linea(testo);
    // The remaining selections, LISNs and General among them, accept any line name here; which
    // lines a two-line LISN may use is judged from the flags in ControllaLineScanTab.
    default:
        return Polarizzazione(testo) || UscitaSWB9(testo) || TavolaMast(testo);
    }
}

void CorreggiRigaLinee(core::ScanTabRangeRec& riga, int16_t accessorio, bool insertionLoss) {
    auto& linee = riga.LineeRiga;
    auto& pol = riga.PolarizzazioneRiga;
    if (insertionLoss) {
        // L1 and L2 on, N and L3 off: the combination the text check demands for this measurement,
        // whatever ancillary is selected.
        linee = {0, 1, 1, 0};
        return;
    }
    if (LisnDueLinee(accessorio)) {
        // A single chosen line is kept; both go on when neither was. So {1,0,0,0} ends as
        // {0,1,1,0}, while {1,1,0,0} ends as {0,1,0,0}.
        if (linee[LineaL1] == 0 && linee[LineaL2] == 0)
            linee[LineaL1] = linee[LineaL2] = 1;
        if (linee[LineaN] == 1 || linee[LineaL3] == 1)
            linee[LineaN] = linee[LineaL3] = 0;
        return;
    }
    switch (accessorio) {
    case settings::AncillareGeneral:
        for (int16_t& l : linee)
            if (l == 1)
                l = 0;
        break;
    case settings::AncillareL3Zorvik:
    case settings::AncillareSWB9:
        // Filled when all four are off; a partial choice such as {0,1,0,0} is left as the operator
        // set it.
        if (linee == std::array<int16_t, 4>{})
            linee = {1, 1, 1, 1};
        break;
    case settings::AncillareAntenna:
        if (pol[0] == 0 && pol[1] == 0)
            pol = {1, 1};
        break;
    case settings::AncillareTableMast:
        // Lines and polarisations are both cleared, since the text check accepts neither with this
        // selection.
        linee = {};
        pol = {};
        break;
    default:
        break;
    }
}

// Each used row is judged by its text first and then, outside the insertion loss, by its flags.
// The flags may change the mark, but nothing in the loop sets the result back to True, so one
// unsuitable row decides it.
void ControllaLineScanTab(int16_t& ok, const core::ScanTabRec& tab, int16_t accessorio,
                          bool insertionLoss, FlexGrid& grid, const QWidget& form) {
    const CellaCorrenteGrid cella(grid);
    grid.SetCol(ColAncillary);
    ok = True;
    bool riscriviColonna = false;
    for (int16_t r = 0; r < core::ScanTabRec::Righe; ++r) {
        const core::ScanTabRangeRec& riga = tab.RigheScanTab[size_t(r)];
        if (!scantab::RigaUsata(riga))
            continue;
        grid.SetRow(r + 1);
        const QString testo = grid.TextMatrix(r + 1, ColAncillary);
        const bool errata = TestoAncillaryErrato(testo, accessorio, insertionLoss);
        EvidenziaErroreScanTab(grid, errata ? True : False, ColAncillary);
        if (errata)
            ok = False;
        if (insertionLoss)
            continue;
        // An abbreviated text does not fail the row; it asks for a refresh of the column, done
        // after the loop so that the rows are judged on the texts they had.
        if (accessorio == settings::AncillareTableMast && testo.trimmed().contains("..."))
            riscriviColonna = true;
        if (accessorio == settings::AncillareGeneral) {
            EvidenziaErroreScanTab(grid, False, ColAncillary);
        } else if (LisnDueLinee(accessorio)) {
            // The mark now follows the flags: {0,1,1,0} leaves the cell unmarked, {1,1,0,0} marks
            // it again.
            EvidenziaErroreScanTab(grid, False, ColAncillary);
            if (riga.LineeRiga[LineaN] == 1 || riga.LineeRiga[LineaL3] == 1) {
                EvidenziaErroreScanTab(grid, True, ColAncillary);
                ok = False;
            }
        } else if (accessorio == settings::AncillareAntenna && riga.PolarizzazioneRiga[0] == 0 &&
                   riga.PolarizzazioneRiga[1] == 0) {
            EvidenziaErroreScanTab(grid, True, ColAncillary);
            ok = False;
        }
    }
    if (riscriviColonna)
        scantab::AggiornaColAncillaryGridScanTab(grid, form);
}

void ControllaLineScanTab(int16_t& ok) {
    ok = False;
    FlexGrid* grid = scantab::mw::GridScanTab();
    const QWidget* form = core::mainwin::Window();
    if (grid && form)
        ControllaLineScanTab(ok, core::g::ScanTabRec, core::g::ParComuniRec.Accessorio,
                             core::g::ParComuniRec.InsertionLoss == 1, *grid, *form);
}

void CorreggiLineScanTab(int16_t& ok) {
    const auto risposta = platform::dialogs().MsgBox(
        QStringLiteral("Ancillary settings does not match.") + QChar(13) +
            QStringLiteral("      Press yes to adjust them"),
        platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation, QString());
    if (risposta != platform::MsgResult::Yes) {
        ok = False;
        return;
    }
    const bool insertionLoss = core::g::ParComuniRec.InsertionLoss == 1;
    for (core::ScanTabRangeRec& riga : core::g::ScanTabRec.RigheScanTab)
        if (scantab::RigaUsata(riga))
            CorreggiRigaLinee(riga, core::g::ParComuniRec.Accessorio, insertionLoss);
    // Saved after all rows are adjusted and before the refill. Without a grid or window the
    // adjusted table is still saved and the result is still True.
    scantab::SalvaScanTabCorrente();
    FlexGrid* grid = scantab::mw::GridScanTab();
    const QWidget* form = core::mainwin::Window();
    if (grid && form)
        scantab::CompilaGridScanTab(*grid, scantab::FrameSweep, *form, scantab::ColoreSelRiga());
    ok = True;
}

// The first condition that applies decides: a front end, then the 30P or 03P fields, then the rows
// or the extension. Moving a test changes which receivers reach the later ones.
void ControllaPulseLim(int16_t& notMixed) {
    const core::IdentitaRxRec& id = core::g::IdentitaRxRec;
    if (id.FrontEnd > 0) {
        SpegniPulseLim();
        return;
    }
    if (id.Famiglia30P != 0 || id.Opzione03P != 0) {
        settings::VisPLSweepArchiveIniz();
        return;
    }
    // With a False result the rows are examined one by one, and a single row classed in band 1 is
    // enough to switch the limiter off.
    if (notMixed == False) {
        for (const core::ScanTabRangeRec& riga : core::g::ScanTabRec.RigheScanTab) {
            if (!scantab::RigaUsata(riga))
                continue;
            int16_t banda = 0;
            DetIDMacLocRBWScanTab(riga.FreqStartRiga, riga.FreqStopRiga, 0, 1, banda);
            if (banda == 1)
                SpegniPulseLim();
        }
        return;
    }
    // Here no row is examined: the presence of the extension is enough.
    if (core::g::EstensioneRxRec.EstensionePresente != 0)
        SpegniPulseLim();
}

} // namespace sweep
