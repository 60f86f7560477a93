/*
 * Compares the frequencies of the used scan-table rows with what the connected receiver can sweep,
 * and with each other, and marks the faulty cells on the grid. Table row r is shown on grid row r
 * + 1, so a check sets the grid row before it clears or paints the Start and Stop cells. The
 * general check also remembers the kind of the rows already seen, so an earlier row can decide the
 * verdict on a later one. The shorter overloads only pass the program's records and the main
 * window's grid to the full versions, which hold the rules.
 */
#include "sweep/checks/range_checks.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "core/scan_tab_rec.h"
#include "link/setting_commands.h"
#include "link/status_queries.h"
#include "platform/dialogs.h"
#include "platform/flex_grid.h"
#include "scantab/grid_columns.h"
#include "scantab/main_window_controls.h"
#include "scantab/rows.h"
#include "settings/rules/freq_range_rules.h"
#include "settings/rules/model_checks.h"
#include "settings/rules/model_texts.h"
#include "sweep/checks/error_marks.h"
#include "sweep/checks/grid_cell_guard.h"
#include "sweep/checks/link_checks.h"

#include <algorithm>

namespace sweep {

namespace {

using core::False;
using core::True;
using namespace scantab::colonne;

// Works on the grid's current row, so the caller sets the row first; True paints the cells, False
// clears them.
void Marca(FlexGrid& grid, int16_t mark, std::initializer_list<int16_t> colonne) {
    for (int16_t col : colonne)
        EvidenziaErroreScanTab(grid, mark, col);
}

platform::MsgResult Avviso(const QString& testo, platform::MsgButtons pulsanti) {
    return platform::dialogs().MsgBox(testo, pulsanti, platform::MsgIcon::Exclamation, QString());
}

/// Neither a combined unit, nor an OEM type, nor a TQ60/TQ70.
bool RicevitoreSemplice(const core::IdentitaRxRec& id) {
    return id.Famiglia30P == False && id.TipoOEM == 0 && !settings::RicevitoreTQ();
}

// A closed interval in single precision. Start and stop are narrowed with CSng before the
// comparison, because a double such as 0.009 differs from its float bound and a value exactly on a
// limit could otherwise fall outside. The order of start and stop is not tested here.
struct Intervallo {
    float min = 0;
    float max = 0;
    bool contiene(double start, double stop) const {
        const float s = core::CSng(start);
        const float t = core::CSng(stop);
        return s >= min && s <= max && t >= min && t <= max;
    }
};

/// The radiated range a single row is judged against, chosen from the row itself.
Intervallo IntervalloDaRiga(const core::ScanTabRangeRec& riga, Intervallo radiato) {
    // The cases are tried from the lowest span up: 2000 to 5000 takes 30 to 6000, and 7000 to 9000
    // takes 6000 to 18000. A row that fits none, such as 5000 to 7000, is judged against the range
    // passed in.
    const float s = core::CSng(riga.FreqStartRiga);
    const double t = riga.FreqStopRiga;
    if (s >= rxlink::FreqMinRadRx && t <= 3000)
        return {rxlink::FreqMinRadRx, 3000};
    if (s >= 30 && t >= 3000 && t <= 6000)
        return {30, 6000};
    if (s >= 6000 && t <= 18000)
        return {6000, 18000};
    return radiato;
}

// The span of each extension type. Another type gives 0 to 0, in which no row with ascending
// positive frequencies lies.
Intervallo IntervalloEstensione(int16_t tipo) {
    switch (tipo) {
    case 0:
        return {rxlink::FreqMinRadRx, 3000};
    case 1:
        return {30, 6000};
    case 2:
        return {6000, 18000};
    default:
        return {0, 0};
    }
}

} // namespace

// `tipo` holds the kind of row seen so far: 0 none, 1 conducted, 2 radiated, -1 once a row fitted
// neither range. Faults of order or kind mark the row and let the loop go on, so one call can mark
// several rows; span and range faults return at once. A later good row never puts RangeOk back.
void ControllaFstartFstopScanTab(int16_t& notMixed, int16_t& firstRow, int16_t& lastRow,
                                 int16_t& result, core::ScanTabRec& tab, FlexGrid& grid) {
    const core::IdentitaRxRec& id = core::g::IdentitaRxRec;
    const core::EstensioneRxRec& est = core::g::EstensioneRxRec;
    Intervallo radiato;
    settings::DeterminaLMinFStartLMaxFStop(radiato.min, radiato.max);
    const QString modello = settings::DetNomeModelloRx(false);
    CellaCorrenteGrid cella(grid);
    grid.SetCol(ColStart);
    result = RangeOk;
    int16_t tipo = 0;

    const bool tq = settings::RicevitoreTQ();
    const bool semplice = RicevitoreSemplice(id);
    const bool combinato = id.Famiglia30P != False;
    const bool estensione = est.EstensionePresente == 1;
    const bool nonMisto = notMixed == True;
    const bool singola = firstRow == lastRow;
    // Both limits narrow to a float slightly below their decimal value, so a double start of
    // exactly 0.009 or 0.00001 still passes the `>=` further down.
    const double minCondotto = double(core::CSng(id.FrontEnd > 0 ? 0.009 : 0.00001));
    const QString testoSpan = QStringLiteral("*** Zorvik ") + modello +
                              QStringLiteral(" Connected ***") + QChar(13) +
                              QStringLiteral("  This span cannot be swept");

    // A span fault or a range fault ends the check where it stands, on the faulty row.
    const auto span = [&] {
        cella.Lascia();
        Marca(grid, True, {ColStart, ColStop});
        // For a single row the pressed button itself becomes the result. Cancel has the value of
        // RangeErratoMostrato, 2, so only Retry, 4, stands apart for the caller.
        result = singola ? int16_t(Avviso(testoSpan, platform::MsgButtons::RetryCancel))
                         : (Avviso(testoSpan, platform::MsgButtons::OK), RangeErratoMostrato);
    };
    const auto fuoriRange = [&](const core::ScanTabRangeRec& riga) {
        cella.Lascia();
        // With a range of 30 to 3000, a row 10 to 1000 blames Start and 1000 to 4000 blames Stop,
        // each with its message. 10 to 4000 fails at both ends and shows none, which RangeErrato
        // tells the caller.
        const bool sottoStart = core::CSng(riga.FreqStartRiga) < radiato.min;
        const bool sopraStop = core::CSng(riga.FreqStopRiga) > radiato.max;
        if (sottoStart && !sopraStop) {
            EvidenziaErroreScanTab(grid, True, ColStart);
            Avviso(QStringLiteral("Start Frequency Error"), platform::MsgButtons::OK);
            result = RangeErratoMostrato;
        } else if (sopraStop && !sottoStart) {
            EvidenziaErroreScanTab(grid, True, ColStop);
            Avviso(QStringLiteral("Stop Frequency Error"), platform::MsgButtons::OK);
            result = RangeErratoMostrato;
        } else {
            Marca(grid, True, {ColStart, ColStop});
            result = RangeErrato;
        }
    };

    // The bounds are clamped so that a row number outside the table cannot index past the array.
    const int prima = std::max<int>(firstRow, 0);
    const int ultima = std::min<int>(lastRow, core::ScanTabRec::Righe - 1);
    for (int r = prima; r <= ultima; ++r) {
        core::ScanTabRangeRec& riga = tab.RigheScanTab[size_t(r)];
        if (tq) {
            // Cut before any comparison, so the values judged are the values kept. Two frequencies
            // that differ only in the dropped decimals become equal and then fail the start < stop
            // test.
            riga.FreqStartRiga = settings::RoundsaFreqTQ60TQ70(riga.FreqStartRiga);
            riga.FreqStopRiga = settings::RoundsaFreqTQ60TQ70(riga.FreqStopRiga);
        }
        if (singola)
            radiato = IntervalloDaRiga(riga, radiato);
        if (!scantab::RigaUsata(riga))
            continue;
        grid.SetRow(r + 1);
        Marca(grid, False, {ColStart, ColStop});
        const double start = riga.FreqStartRiga;
        const double stop = riga.FreqStopRiga;
        // Equal frequencies fail too, not only reversed ones.
        if (!(start < stop)) {
            Marca(grid, True, {ColStart, ColStop});
            result = RangeErrato;
            continue;
        }
        if (tq) {
            if (radiato.contiene(start, stop))
                continue;
            fuoriRange(riga);
            return;
        }
        // The kind of the first used row is the one the others of an unmixed table must share
        // (an empty first row must not make every later row a fault).
        const bool primaDelTipo = singola || tipo == 0;
        // Tested before the radiated range, so a row that fits both counts as conducted. 0.15 to
        // 30 is conducted; 20 to 40 is not, since both ends must stay within 30.
        const bool condotta =
            start >= minCondotto && start <= 30 && stop >= minCondotto && stop <= 30;
        if (condotta) {
            if (estensione && semplice && nonMisto) {
                span();
                return;
            }
            if (!estensione && id.ModelloLT52 != False && core::CSng(start) < radiato.min) {
                fuoriRange(riga);
                return;
            }
            // After a row that fitted neither range there is no kind left to compare with, so the
            // remaining rows skip the comparison.
            if (tipo == -1)
                continue;
            if (primaDelTipo) {
                tipo = 1;
                continue;
            }
            // A conducted row after a radiated one is accepted on a combined unit or when the
            // table may be mixed.
            if (tipo == 1 || combinato || !nonMisto)
                continue;
            Marca(grid, True, {ColStart, ColStop});
            result = RangeErrato;
        } else if (radiato.contiene(start, stop)) {
            if (!estensione && semplice && nonMisto) {
                span();
                return;
            }
            if (tipo == -1)
                continue;
            if (primaDelTipo) {
                tipo = 2;
                // A lone row must also fit the fitted extension. With type 0 a row 2000 to 5000
                // passes the range chosen from the row, 30 to 6000, but exceeds 3000 and raises
                // the Retry/Cancel question.
                if (singola && !IntervalloEstensione(est.TipoEstensione).contiene(start, stop)) {
                    Marca(grid, True, {ColStart, ColStop});
                    result = int16_t(Avviso(testoSpan, platform::MsgButtons::RetryCancel));
                }
                continue;
            }
            if (tipo == 2 || !semplice || !nonMisto)
                continue;
            Marca(grid, True, {ColStart, ColStop});
            result = RangeErrato;
        } else {
            if (id.ModelloLT52 != False) {
                fuoriRange(riga);
                return;
            }
            tipo = -1;
            if (nonMisto) {
                Marca(grid, True, {ColStart, ColStop});
                result = RangeErrato;
            }
        }
    }
}

void ControllaFstartFStopRadJN55FKP3C(double& start, double& stop, int16_t& inRange,
                                      const rxlink::LinkRFRec& link) {
    const auto dentro = [&](double min, double max) { return start >= min && stop <= max; };
    const bool link1 = dentro(link.Link1FMin, link.Link1FMax);
    const bool link2 = dentro(link.Link2FMin, link.Link2FMax);
    bool esito = false;
    switch (link.MascheraLink) {
    case 1:
        esito = link1;
        break;
    case 2:
        esito = link2;
        break;
    case 3:
        // One link must hold the whole span. With links of 30 to 1000 and 1000 to 6000, a row 500
        // to 2000 fails even with both links enabled.
        esito = link1 || link2;
        break;
    default:
        break;
    }
    inRange = esito ? True : False;
}

void ControllaFstartFstopScanTabJN55FKP3C(int16_t& result, const core::ScanTabRec& tab,
                                          FlexGrid& grid) {
    const core::IdentitaRxRec& id = core::g::IdentitaRxRec;
    CellaCorrenteGrid cella(grid);
    grid.SetCol(ColStart);
    result = RangeOk;

    const bool conRadiate = std::any_of(tab.RigheScanTab.begin(), tab.RigheScanTab.end(),
                                        [&](const core::ScanTabRangeRec& riga) {
                                            return scantab::RigaUsata(riga) && !RigaCondotta(riga);
                                        });
    // Sent once, before any row is judged, so it takes place even when a row is then refused.
    if (id.TipoOEM >= 2 && id.ComandiLinkFW == False && conRadiate)
        rxlink::ImpostaCondRadRx(core::mainwin::Window(), 1);

    for (int r = 0; r < core::ScanTabRec::Righe; ++r) {
        const core::ScanTabRangeRec& riga = tab.RigheScanTab[size_t(r)];
        if (!scantab::RigaUsata(riga))
            continue;
        grid.SetRow(r + 1);
        Marca(grid, False, {ColStart, ColStop});
        // This fault ends the check on the spot, while a radiated row outside the links is only
        // marked and the loop goes on to the next row.
        if (!(riga.FreqStartRiga < riga.FreqStopRiga)) {
            Marca(grid, True, {ColStart, ColStop});
            result = RangeErrato;
            cella.Lascia();
            return;
        }
        if (!RigaCondotta(riga)) {
            double start = riga.FreqStartRiga;
            double stop = riga.FreqStopRiga;
            int16_t dentro = False;
            ControllaFstartFStopRadJN55FKP3C(start, stop, dentro, rxlink::g::LinkRFRec);
            if (dentro != True) {
                Marca(grid, True, {ColStart, ColStop});
                result = RangeErrato;
            }
        } else if (id.ComandiLinkFW == True) {
            Marca(grid, True, {ColStart, ColStop});
            result = RangeErrato;
            break;
        }
    }
}

void ControllaSovrapposizioniFreq(int16_t& ok, const core::ScanTabRec& tab, FlexGrid& grid) {
    const CellaCorrenteGrid cella(grid);
    grid.SetCol(ColStart);
    ok = True;
    const auto& righe = tab.RigheScanTab;
    // All old marks are cleared in a pass of their own; clearing inside the comparison would wipe
    // marks just set on rows further down.
    for (int r = 0; r < core::ScanTabRec::Righe; ++r) {
        if (!scantab::RigaUsata(righe[size_t(r)]))
            continue;
        grid.SetRow(r + 1);
        Marca(grid, False, {ColStart, ColStop});
    }
    for (int i = 0; i < core::ScanTabRec::Righe; ++i) {
        if (!scantab::RigaUsata(righe[size_t(i)]))
            continue;
        for (int j = 0; j < core::ScanTabRec::Righe; ++j) {
            if (j == i || !scantab::RigaUsata(righe[size_t(j)]))
                continue;
            // Strict comparisons let neighbours touch: 30 to 1000 and 1000 to 3000 pass, 30 to
            // 1000 and 900 to 3000 do not. Only row j is marked, and since each pair is met in
            // both orders the other row gets its marks in its own turn.
            if (righe[size_t(j)].FreqStartRiga < righe[size_t(i)].FreqStopRiga &&
                righe[size_t(j)].FreqStopRiga > righe[size_t(i)].FreqStartRiga) {
                grid.SetRow(j + 1);
                Marca(grid, True, {ColStart, ColStop});
                ok = False;
            }
        }
    }
}

void ControllaFstartFstopScanTab(int16_t& notMixed, int16_t& firstRow, int16_t& lastRow,
                                 int16_t& result) {
    // The fault is set first because the full check, which would replace it, runs only when the
    // grid exists.
    result = RangeErrato;
    if (FlexGrid* grid = scantab::mw::GridScanTab())
        ControllaFstartFstopScanTab(notMixed, firstRow, lastRow, result, core::g::ScanTabRec,
                                    *grid);
}

void ControllaFstartFstopScanTabJN55FKP3C(int16_t& result) {
    result = RangeErrato;
    if (FlexGrid* grid = scantab::mw::GridScanTab())
        ControllaFstartFstopScanTabJN55FKP3C(result, core::g::ScanTabRec, *grid);
}

void ControllaFstartFStopRadJN55FKP3C(double& start, double& stop, int16_t& inRange) {
    ControllaFstartFStopRadJN55FKP3C(start, stop, inRange, rxlink::g::LinkRFRec);
}

void ControllaSovrapposizioniFreq(int16_t& ok) {
    ok = False;
    if (FlexGrid* grid = scantab::mw::GridScanTab())
        ControllaSovrapposizioniFreq(ok, core::g::ScanTabRec, *grid);
}

} // namespace sweep
