/*
 * Judges the bandwidth of each used scan-table row, and the detectors that go with it, against the
 * connected receiver. TQ60 and TQ70 are judged by bandwidth name against a list built for each
 * row; the other receivers by index, through a rule that sees only the row, its band and a set of
 * receiver facts. Both paths may rewrite a row's bandwidth index in the global scan table before
 * they give a verdict, and those corrections stay even if the check then fails. A fault marks
 * cells, puts the current cell back, shows a message and gives a nonzero code; 0 lets the sequence
 * go on.
 */
#include "sweep/checks/rbw_detector_checks.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "core/scan_tab_rec.h"
#include "link/rbw_lists.h"
#include "link/rbw_names.h"
#include "link/vocabulary.h"
#include "platform/flex_grid.h"
#include "scantab/cell_texts.h"
#include "scantab/grid_columns.h"
#include "scantab/main_window_controls.h"
#include "scantab/rows.h"
#include "settings/rules/freq_range_rules.h"
#include "settings/rules/model_texts.h"
#include "sweep/checks/check_messages.h"
#include "sweep/checks/error_marks.h"
#include "sweep/checks/grid_cell_guard.h"
#include "sweep/checks/mast_table_detectors.h"
#include "sweep/checks/sweep_rbw.h"

#include <QStringList>

namespace sweep {

namespace {

using core::False;
using core::True;

using namespace scantab::colonne;
// These values index both a row's `DetectorRiga` and `rxlink::TabNomiDet`, so the two must keep
// the same order.
constexpr int16_t DetQPeak = 1;
constexpr int16_t DetRmsAvg = 4;
constexpr int16_t DetCAvg = 5;
/// The first index of the TQ60/TQ70 bandwidths in the name table; below it the base family's.
constexpr int16_t PrimoRBWTQ = 17;

bool IndiceValido(int16_t indice) {
    return indice >= 0 && indice < rxlink::NumNomiRBW;
}

QString NomeRBW(int16_t indice) {
    return scantab::EntryOrQuestionMark(rxlink::TabNomiRBW(), indice);
}

bool Selezionato(const core::ScanTabRangeRec& riga, int16_t det) {
    return riga.DetectorRiga[size_t(det)] == 1;
}

// Compares with False, not True, so any nonzero flag counts as set.
bool Vero(int16_t flag) {
    return flag != False;
}

/// The first index in [da, a] whose name is `nome`; -1 when none is.
int16_t PrimoIndiceConNome(const QString& nome, int16_t da, int16_t a) {
    for (int16_t k = da; k <= a; ++k)
        if (rxlink::TabNomiRBW()[size_t(k)] == nome)
            return k;
    return -1;
}

/// The selected detectors among `dets`, by their base-family names, joined by ", ".
QString NomiSelezionati(const core::ScanTabRangeRec& riga, std::initializer_list<int16_t> dets) {
    QStringList nomi;
    for (int16_t d : dets)
        if (Selezionato(riga, d))
            nomi.append(QString(rxlink::TabNomiDet[size_t(d)].Nome));
    return nomi.join(QStringLiteral(", "));
}

/// Base family, one pass with the detector faults in `colDet`; result 0 when every row passes.
int16_t PassataBase(FlexGrid& grid, const CellaCorrenteGrid& cella, int16_t colDet) {
    auto& righe = core::g::ScanTabRec.RigheScanTab;
    bool senzaEquivalente = false;
    for (int16_t r = 0; r < core::ScanTabRec::Righe; ++r) {
        core::ScanTabRangeRec& riga = righe[size_t(r)];
        if (!scantab::RigaUsata(riga))
            continue;
        grid.SetRow(r + 1);
        EvidenziaErroreScanTab(grid, False, ColRBW);
        // Indices 0 to 16 need no translation. A negative index also passes here and is refused
        // later by RegolaRBWRigaBase.
        if (riga.IndiceRBWRiga <= PrimoRBWTQ - 1)
            continue;
        // A TQ bandwidth the base family also has takes the base index of the same name.
        const int16_t base =
            IndiceValido(riga.IndiceRBWRiga)
                ? PrimoIndiceConNome(NomeRBW(riga.IndiceRBWRiga), 0, PrimoRBWTQ - 1)
                : -1;
        if (base >= 0) {
            // Only the index changes; the name is the same, so the cell text needs no update.
            riga.IndiceRBWRiga = base;
        } else {
            EvidenziaErroreScanTab(grid, True, ColRBW);
            senzaEquivalente = true;
        }
    }
    if (senzaEquivalente) {
        cella.Ripristina();
        AvvisoControllo(QStringLiteral("RBW available only with TQ"));
        return 1;
    }

    const ConfigRBWBase cfg = ConfigRBWBaseRx();
    for (int16_t r = 0; r < core::ScanTabRec::Righe; ++r) {
        const core::ScanTabRangeRec& riga = righe[size_t(r)];
        if (!scantab::RigaUsata(riga))
            continue;
        // 1 stands for conducted and 2 for radiated. A row in neither range keeps 0 and meets only
        // the rules that do not depend on the band.
        int16_t banda = 0;
        DetIDMacLocRBWScanTab(riga.FreqStartRiga, riga.FreqStopRiga, 1, 2, banda);
        grid.SetRow(r + 1);
        EvidenziaErroreScanTab(grid, False, ColRBW);
        const EsitoRBW esito = RegolaRBWRigaBase(riga, banda, cfg);
        if (esito.codice == 0)
            continue;
        // Code 1 blames the bandwidth alone; the higher codes come from its combination with a
        // detector, so that cell is marked as well.
        if (esito.codice > 1)
            EvidenziaErroreScanTab(grid, True, colDet);
        EvidenziaErroreScanTab(grid, True, ColRBW);
        cella.Ripristina();
        AvvisoControllo(esito.messaggio);
        return esito.codice;
    }
    return 0;
}

int16_t ControlloBase(FlexGrid& grid, const CellaCorrenteGrid& cella) {
    // Row 0 keeps its own detectors afterwards, or the run would take the prescan set for them.
    core::ScanTabRangeRec& riga0 = core::g::ScanTabRec.RigheScanTab[0];
    // The whole row is copied, but only detectors and hold time are put back at the end. Restoring
    // everything would undo a bandwidth index that PassataBase has translated on row 0.
    const core::ScanTabRangeRec salvata = riga0;
    int16_t colDet = ColDetector;
    int16_t esito = 0;
    for (;;) {
        esito = PassataBase(grid, cella, colDet);
        // Leaves the loop rather than the function, so row 0 gets its detectors back after a fault
        // too.
        if (esito != 0)
            break;
        int16_t prossima = 0;
        // The loop ends without a fault only when the column named after the one just judged is
        // not ColAncillary.
        DeterminaIDColDetMT(colDet, prossima);
        if (prossima != ColAncillary)
            break;
        // The mast-table prescan runs on row 0 with the prescan detectors: judge them too.
        DeterminaDetPreScanMT();
        colDet = ColAncillary;
    }
    riga0.DetectorRiga = salvata.DetectorRiga;
    riga0.HoldTimeRiga = salvata.HoldTimeRiga;
    return esito;
}

/// TQ70: a list in the table's own order from index 17 names the index 17 + j. The index moves
/// only to an entry of the same name, so a list in another order never changes the bandwidth.
void MappaIndiceTQ(core::ScanTabRangeRec& riga, int j, bool tq70) {
    const QString nome = NomeRBW(riga.IndiceRBWRiga);
    // On a TQ70 list position 3 points at index 20. On the other model the position, counted from
    // 21, never becomes the index; it only tells whether the end of the table is passed, in which
    // case the name is looked up among the first five entries.
    const int diretto = (tq70 ? PrimoRBWTQ : PrimoRBWTQ + 4) + j;
    if (diretto > rxlink::NumNomiRBW - 1) {
        const int16_t cispr = PrimoIndiceConNome(nome, 0, 4);
        if (cispr >= 0)
            riga.IndiceRBWRiga = cispr;
    } else if (tq70 && rxlink::TabNomiRBW()[size_t(diretto)] == nome) {
        riga.IndiceRBWRiga = int16_t(diretto);
    }
}

/// "10 kHz Mil" becomes "10 kHz": the first name without "MIL" that the row's name begins with.
bool SostituisciMIL(core::ScanTabRangeRec& riga, FlexGrid& grid) {
    EvidenziaErroreScanTab(grid, False, ColRBW);
    const QString nome = NomeRBW(riga.IndiceRBWRiga);
    const QString mil = QStringLiteral("MIL");
    if (!nome.toUpper().contains(mil))
        return false;
    for (int16_t k = 0; k < rxlink::NumNomiRBW; ++k) {
        const QString& candidato = rxlink::TabNomiRBW()[size_t(k)];
        if (!candidato.toUpper().contains(mil) && nome.startsWith(candidato)) {
            riga.IndiceRBWRiga = k;
            // The cell is rewritten with the index so that grid and table keep showing the same
            // bandwidth. The caller must already have set the grid to this row.
            grid.SetTextMatrix(grid.Row(), ColRBW, candidato);
            return true;
        }
    }
    return false;
}

int16_t ControlloTQ(FlexGrid& grid, const CellaCorrenteGrid& cella) {
    const auto& id = core::g::IdentitaRxRec;
    const bool tq70 = Vero(id.ModelloTQ70);
    auto& righe = core::g::ScanTabRec.RigheScanTab;
    bool difetto = false;
    bool difettoDet = false;
    bool qpeakOltre1000 = false;
    QString nomeDet;
    for (int16_t r = 0; r < core::ScanTabRec::Righe; ++r) {
        core::ScanTabRangeRec& riga = righe[size_t(r)];
        if (!scantab::RigaUsata(riga))
            continue;
        grid.SetRow(r + 1);
        EvidenziaErroreScanTab(grid, False, ColRBW);
        // Refills the shared `rxlink::ListaRBWTQ` from this row's stop frequency, so it has to run
        // before the list is read and again for each row.
        InizializzaRBWTQSweep(riga.FreqStopRiga);
        const QStringList& lista = rxlink::ListaRBWTQ.Nomi;
        const QString nome = NomeRBW(riga.IndiceRBWRiga);
        const qsizetype j = lista.indexOf(nome);
        // The detector rule judges the row unless its bandwidth heads the list.
        bool rigaDifettosa = false;
        // An empty list skips the detector rule, but the row is still faulty because the name was
        // not found and j is -1.
        if (j != 0 && !lista.isEmpty()) {
            const EsitoDetTQ det = RegolaDetRBWTQ(riga, nome);
            if (!det.nomeDet.isEmpty())
                nomeDet = det.nomeDet;
            if (!det.superata) {
                difettoDet = true;
                qpeakOltre1000 = qpeakOltre1000 || det.qpeakOltre1000;
                rigaDifettosa = true;
            }
        }
        // Only a row that passed has its index moved; a refused row keeps the one it came with.
        if (!rigaDifettosa && j >= 0)
            MappaIndiceTQ(riga, int(j), tq70);
        if (j < 0 || rigaDifettosa) {
            EvidenziaErroreScanTab(grid, True, ColRBW);
            difetto = true;
        }
    }
    if (!difetto)
        return 0;

    bool sostituita = false;
    for (int16_t r = 0; r < core::ScanTabRec::Righe; ++r) {
        if (!scantab::RigaUsata(righe[size_t(r)]))
            continue;
        grid.SetRow(r + 1);
        // The call stands on the left of `||` on purpose: the other way round, the first
        // replacement would short-circuit the rest and leave later rows with their MIL filter.
        sostituita = SostituisciMIL(righe[size_t(r)], grid) || sostituita;
    }
    if (sostituita) {
        cella.Ripristina();
        AvvisoControllo(QStringLiteral("Specified MIL Filter replaced.") + QChar(13) +
                        QStringLiteral("Standard filters are MIL compliant with "));
    }

    if (Vero(id.ModelloTQ60)) {
        for (int16_t r = 0; r < core::ScanTabRec::Righe; ++r) {
            const core::ScanTabRangeRec& riga = righe[size_t(r)];
            // The name is read again from the index, so a filter replaced just above is judged by
            // its new name.
            if (!scantab::RigaUsata(riga) ||
                !NomeRBW(riga.IndiceRBWRiga).contains(QStringLiteral("10 Hz")))
                continue;
            grid.SetRow(r + 1);
            EvidenziaErroreScanTab(grid, True, ColRBW);
            cella.Ripristina();
            AvvisoControllo(settings::DetNomeModelloRx(false) + QStringLiteral(" connected") +
                            QChar(13) + QStringLiteral("RBW not available"));
            return 1;
        }
    }

    // Settled in the first loop with the names of that moment, so replacing a MIL filter does not
    // lift a detector fault; the new name is judged when the check runs again.
    if (difettoDet) {
        cella.Ripristina();
        // One such row is enough to give code 4, even if other rows failed for their bandwidth.
        if (qpeakOltre1000) {
            AvvisoControllo(QStringLiteral("Qpeak detector not suitable with this setup"));
            return 4;
        }
        AvvisoControllo(nomeDet + QStringLiteral(" detector not suitable with selected RBW"));
        return 6;
    }
    return 0;
}

} // namespace

void DetIDMacLocRBWScanTab(double start, double stop, int16_t conductedId, int16_t radiatedId,
                           int16_t& result) {
    result = 0;
    // A start of 0 belongs to no band, whatever the stop.
    if (start == 0)
        return;
    const double minimo = double(0.00001f);
    const auto condotto = [minimo](double f) { return f >= minimo && f <= 30; };
    // Conducted is tried first, so 0.15 to 30 gets the conducted id even if the radiated range
    // reaches down there. A row 20 to 40 fails this test and is radiated only if the model's range
    // starts at 20 or lower.
    if (condotto(start) && condotto(stop)) {
        result = conductedId;
        return;
    }
    float startMin = 0;
    float stopMax = 0;
    settings::DeterminaLMinFStartLMaxFStop(startMin, stopMax);
    const float s = float(start);
    const float e = float(stop);
    if (s >= startMin && s <= stopMax && e >= startMin && e <= stopMax)
        result = radiatedId;
}

// Collects the global receiver facts in one place, so that the rule itself depends on nothing but
// its arguments.
ConfigRBWBase ConfigRBWBaseRx() {
    const auto& id = core::g::IdentitaRxRec;
    ConfigRBWBase cfg;
    cfg.lt52 = Vero(id.ModelloLT52);
    cfg.lt52Var01 = Vero(id.LT52Var01);
    cfg.lt52Var02 = Vero(id.LT52Var02);
    cfg.lt52Var03 = Vero(id.LT52Var03);
    cfg.varianteF = Vero(id.VarianteF);
    cfg.frontEnd = id.FrontEnd;
    cfg.milDisponibile = Vero(rxlink::DisponibileMIL);
    cfg.noCmilFrFast = core::SwitchPresente(QStringLiteral("/NOCMILFRFAST"));
    return cfg;
}

// The first rule that matches gives the verdict, so the order sets which message the user sees:
// what the receiver lacks comes first, then what the band and the detectors exclude. A row that
// meets no rule returns the default result, which the caller takes as a pass.
EsitoRBW RegolaRBWRigaBase(const core::ScanTabRangeRec& riga, int16_t banda,
                           const ConfigRBWBase& cfg) {
    const int16_t i = riga.IndiceRBWRiga;
    const EsitoRBW nonDisponibile{1, QStringLiteral("RBW not available")};
    if (!IndiceValido(i))
        return nonDisponibile;
    const bool mil = i >= 12 && i <= 15;
    const bool cispr9Rad = i == 2 && banda == 2;
    if (cfg.lt52Var03 && (cispr9Rad || mil))
        return nonDisponibile;
    if ((cfg.lt52Var01 || cfg.lt52Var02) && (i == 0 || cispr9Rad || mil))
        return nonDisponibile;
    if (cfg.lt52 && !cfg.lt52Var01 && !cfg.lt52Var02 && !cfg.lt52Var03 &&
        (i == 0 || cispr9Rad || i == 3 || i == 10 || mil))
        return nonDisponibile;
    if (cfg.lt52 && i == 1 && banda == 1)
        return nonDisponibile;
    // The /NOCMILFRFAST switch lifts this rule only; indices 14 and 15 still face the other tests
    // on the 12 to 15 group.
    if (!cfg.noCmilFrFast && ((cfg.frontEnd == 2 && cfg.varianteF) || cfg.frontEnd == 3) &&
        (i == 14 || i == 15))
        return nonDisponibile;
    // Index 10 needs `varianteF`, one of the three LT52 variants, or front end 1.
    if (!cfg.varianteF && !cfg.lt52Var01 && !cfg.lt52Var02 && !cfg.lt52Var03 && cfg.frontEnd != 1 &&
        i == 10)
        return nonDisponibile;

    const double start = riga.FreqStartRiga;
    const double stop = riga.FreqStopRiga;
    const bool qpeak = Selezionato(riga, DetQPeak);
    const bool medie = Selezionato(riga, DetRmsAvg) || Selezionato(riga, DetCAvg);
    if (banda == 1) {
        if (i == 0 || i == 1)
            return nonDisponibile;
        if (mil && !cfg.milDisponibile)
            return nonDisponibile;
        if (mil && (qpeak || medie))
            return {5, NomiSelezionati(riga, {DetQPeak, DetRmsAvg, DetCAvg}) +
                           QStringLiteral(" detector not suitable with this setup")};
        const EsitoRBW qpNonDisponibile{
            3, QStringLiteral("Qpeak detector not available with this setup")};
        // Qpeak needs index 3 below 0.15 and index 2 above it. The lower part is tested first: 0.1
        // to 10 starts there and needs index 3, although it ends in the upper part, while 0.15 to
        // 30 needs index 2. A row 0.001 to 0.005 touches neither part and is not restricted.
        if (qpeak && ((start >= 0.009 && start < 0.15) || (stop >= 0.009 && stop <= 0.15))) {
            if (i != 3)
                return qpNonDisponibile;
        } else if (qpeak && ((start >= 0.15 && start < 30) || (stop >= 0.15 && stop <= 30))) {
            if (i != 2)
                return qpNonDisponibile;
        }
        if (medie && i != 2 && i != 3)
            return {2, QStringLiteral("RBW not suitable")};
    } else if (banda == 2) {
        if (i == 3 || mil)
            return nonDisponibile;
        // Must precede the next test, which would catch the same rows with code 6. With Qpeak and
        // index 5, a row 30 to 2000 gives 4, while 30 to 1000 gives 6 because a stop of exactly
        // 1000 does not count as above.
        if (qpeak && (start >= 1000 || stop > 1000) && i != 1)
            return {4, QStringLiteral("Qpeak detector not suitable with this setup")};
        if (qpeak && i != 1)
            return {6, QStringLiteral("Qpeak detector not suitable with selected RBW")};
        if (medie && i != 0 && i != 1)
            return {6, NomiSelezionati(riga, {DetRmsAvg, DetCAvg}) +
                           QStringLiteral(" detector not suitable with selected RBW")};
    }
    return {};
}

EsitoDetTQ RegolaDetRBWTQ(const core::ScanTabRangeRec& riga, const QString& nomeRBW) {
    const double start = riga.FreqStartRiga;
    const double stop = riga.FreqStopRiga;
    const auto richiede = [&nomeRBW](std::initializer_list<const char*> nomi) {
        for (const char* n : nomi)
            if (nomeRBW == QLatin1String(n))
                return true;
        return false;
    };
    // A row that crosses one of the limits, such as 0.1 to 10, matches no branch below and keeps
    // the default `superata`; only rows wholly inside one part have a required bandwidth.
    EsitoDetTQ esito;
    // Qpeak is judged first and alone: when it is selected together with an average detector, the
    // bandwidths of the average are not looked at.
    if (Selezionato(riga, DetQPeak)) {
        esito.nomeDet = QStringLiteral("Qpeak");
        if (start < 0.15 && stop <= 0.15)
            esito.superata = richiede({"200 Hz-C"});
        else if (start >= 0.15 && stop <= 30)
            esito.superata = richiede({"9 kHz-C"});
        else if (start >= 30 && stop <= 1000)
            esito.superata = richiede({"120 kHz-C"});
        else if (start >= 1000 && stop > 1000)
            esito = {false, true, esito.nomeDet};
        return esito;
    }
    if (!Selezionato(riga, DetRmsAvg) && !Selezionato(riga, DetCAvg))
        return esito;
    // Both averages accept the same bandwidths, so the choice only affects the name in the
    // message; Rms-Avg wins when both are selected.
    esito.nomeDet =
        Selezionato(riga, DetRmsAvg) ? QStringLiteral("Rms-Avg") : QStringLiteral("C-Avg");
    if (start < 0.15 && stop <= 0.15)
        esito.superata = richiede({"200 Hz-C"});
    else if (start >= 0.15 && stop <= 30)
        esito.superata = richiede({"9 kHz-C"});
    else if (start >= 30 && stop <= 300)
        esito.superata = richiede({"120 kHz-C", "9 kHz-C"});
    else if (start >= 300 && stop <= 1000)
        esito.superata = richiede({"120 kHz-C"});
    else if (start >= 1000 && stop > 1000)
        esito.superata = richiede({"1 MHz-C"});
    return esito;
}

void ControllaRBWScanTab(int16_t& result, FlexGrid& grid) {
    const CellaCorrenteGrid cella(grid);
    grid.SetCol(ColRBW);
    const auto& id = core::g::IdentitaRxRec;
    // Either model flag is enough to take the path by names; both paths share the guard that keeps
    // the current cell.
    result = Vero(id.ModelloTQ60) || Vero(id.ModelloTQ70) ? ControlloTQ(grid, cella)
                                                          : ControlloBase(grid, cella);
}

void ControllaRBWScanTab(int16_t& result) {
    // Stays 1, a refusal, when there is no grid to judge and mark.
    result = 1;
    if (FlexGrid* grid = scantab::mw::GridScanTab())
        ControllaRBWScanTab(result, *grid);
}

} // namespace sweep
