// The report windows' columns, cells, layout, frequency lists and report texts worked out from
// the settings, against numbers and bytes worked by hand.

#include "platform/win1252.h"
#include "reports/window/report_cells.h"
#include "reports/window/report_columns.h"
#include "reports/window/report_grid.h"
#include "reports/window/report_layout.h"
#include "reports/window/report_lists.h"
#include "reports/window/report_text.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace reports {
namespace {

// Feeds hand-built settings, measurements and rows to the report calculations and compares the
// results with worked values, with no window opened. ColonneReport turns settings into columns.
// Those columns then drive the cells of RigaCelle, and their widths the swatch positions.
// DimensionaReport sizes a grid window, and its result is the input of the two frame functions.
// TestoReport and TestoReportDSD take the column settings together with the cell settings and give
// the finished bytes. The small builders return fresh values, so a test can alter its copy without
// touching another test. CR parts the lines inside a column heading.
const QChar CR(13);

/// Every character 100 twips wide.
double cento(const QString& t) {
    // A fixed character width replaces real font metrics, so fitting depends on length alone: 19
    // characters measure 1900, and the three dots 300.
    return 100.0 * double(t.size());
}

// Strips the columns to their widths, in column order, which is the form that the swatch positions
// take.
std::vector<int> larghezze(const std::vector<ColonnaReport>& c) {
    std::vector<int> l;
    for (const ColonnaReport& k : c)
        l.push_back(k.larghezza);
    return l;
}

// The fullest set of columns: both limits, two factors, mast and table. The factors sit at slots 1
// and 4, with a gap between them, so that a column's position cannot pass for its factor slot. The
// blanks around LIM_A check that names are trimmed. Detector 1 heads as QPeak and 3 as Avg.
ImpostazioniColonne dueLimiti(LayoutReport layout) {
    ImpostazioniColonne s;
    s.layout = layout;
    s.limite = {true, true};
    s.nomeLimite = {QStringLiteral("  LIM_A  "), QStringLiteral("LIM_B")};
    s.nomeFattore[1] = QStringLiteral("ANT");
    s.nomeFattore[4] = QStringLiteral("CABLE");
    s.fattore[1] = s.fattore[4] = true;
    s.mastTable = true;
    s.detReport = 1;
    s.detDSD = {1, 3};
    s.unita = QStringLiteral("dBµV");
    return s;
}

// The order is row number, frequency, level, a limit and delta pair per line, mast, table, then
// the factors. The full layout widens the level from 1000 to 1200 and puts a second level before
// the second limit, which makes 12 columns instead of 11.
TEST(ReportColumns, EachLayoutHasItsColumnsHeadingsAndWidths) {
    const auto uno = ColonneReport(dueLimiti(LayoutReport::Singolo), cento);
    EXPECT_EQ(larghezze(uno),
              (std::vector<int>{500, 1500, 1000, 2000, 1000, 2000, 1000, 1200, 1200, 2000, 2000}));
    EXPECT_EQ(uno[2].intestazione, "QPeak" + QString(CR) + "[dBµV]");
    EXPECT_EQ(uno[3].intestazione, "Limit [dBµV]" + QString(CR) + "LIM_A");
    EXPECT_EQ(uno[4].intestazione, "Delta" + QString(CR) + "[dB]");
    EXPECT_EQ(uno[7].intestazione, "Mast " + QString(CR) + "[cm]");
    EXPECT_EQ(uno[8].intestazione, "Table " + QString(CR) + "[Deg]");
    EXPECT_EQ(uno[10].intestazione, "Factor [dB]" + QString(CR) + "CABLE");
    // indice holds the slot in the settings, not the place on screen: the last column is the
    // second factor shown, yet it must read slot 4 of a row's factors.
    EXPECT_EQ(uno[10].indice, 4);

    const auto dsd = ColonneReport(dueLimiti(LayoutReport::DSD), cento);
    ASSERT_EQ(dsd.size(), 11u);
    EXPECT_EQ(dsd[2].intestazione, "Peak" + QString(CR) + "[dBµV]");
    // With two limits measured by different detectors, the delta heading gains a middle line
    // naming its detector, here 3, Avg.
    EXPECT_EQ(dsd[6].intestazione, "Delta" + QString(CR) + "Avg" + QString(CR) + "[dB]");

    const auto full = ColonneReport(dueLimiti(LayoutReport::DSDFull), cento);
    EXPECT_EQ(larghezze(full), (std::vector<int>{500, 1500, 1200, 2000, 1000, 1200, 2000, 1000,
                                                 1200, 1200, 2000, 2000}));
    EXPECT_EQ(full[5].intestazione, "Avg" + QString(CR) + "[dBµV]");
    EXPECT_EQ(full[5].ruolo, RuoloColonna::Livello);
    // The second level column carries the detector index from detDSD, 3, so its cells are read
    // from that detector's level.
    EXPECT_EQ(full[5].indice, 3);
}

// Three fixed columns plus two for each limit line give 5 and 7. Factors and positions are left at
// their defaults and add none here.
TEST(ReportColumns, CountsFollowTheLimitsFactorsAndPositions) {
    ImpostazioniColonne s;
    s.limite = {true, false};
    EXPECT_EQ(ColonneReport(s, cento).size(), 5u);
    s.limite = {true, true};
    EXPECT_EQ(ColonneReport(s, cento).size(), 7u);
    // Only limit line 2: its columns take line 1's places.
    s.limite = {false, true};
    const auto solo2 = ColonneReport(s, cento);
    ASSERT_EQ(solo2.size(), 5u);
    EXPECT_EQ(solo2[3].ruolo, RuoloColonna::Limite);
    EXPECT_EQ(solo2[3].indice, 1);
    s.layout = LayoutReport::DSDFull;
    EXPECT_EQ(ColonneReport(s, cento).size(), 5u);
    s.limite = {false, false};
    // With no limit line, the full layout still counts 8 columns, while a single line brings it
    // down to 5.
    EXPECT_EQ(ColonneReport(s, cento).size(), 8u) << "the full layout asks 8 unless one line";
}

TEST(ReportColumns, NamesAreFittedToTheirColumn) {
    ImpostazioniColonne s;
    s.limite = {true, false};
    // 19 characters: 1900 twips, shown whole; 20 are cut before 2000 - 2 x 300.
    s.nomeLimite[0] = QString(19, 'A');
    EXPECT_EQ(ColonneReport(s, cento)[3].intestazione.section(CR, 1), QString(19, 'A'));
    s.nomeLimite[0] = QString(20, 'A');
    // The cut name must stay below 1400: 13 characters measure 1300 and pass, a 14th would reach
    // 1400 exactly and is dropped. Equality also fails in the first test, since 20 characters are
    // as wide as the 2000 column.
    EXPECT_EQ(ColonneReport(s, cento)[3].intestazione.section(CR, 1), QString(13, 'A') + "...");
    // A first character as wide as the room: only the dots.
    const auto largo = [](const QString& t) { return t == "..." ? 300.0 : 1400.0 * t.size(); };
    EXPECT_EQ(TroncaNomeColonna(largo, "WIDE", 2000), "...");
    // TroncaNomeColonna adds the dots even to a text that fits, so the check whether a name needs
    // cutting has to come before the call. ColonneReport leaves 19 characters without dots.
    EXPECT_EQ(TroncaNomeColonna(cento, "AB", 2000), "AB...") << "no stop: the whole text";
}

TEST(ReportColumns, SwatchesLand1300TwipsIntoTheirLimitColumn) {
    const auto uno = ColonneReport(dueLimiti(LayoutReport::Singolo), cento);
    const auto l = larghezze(uno);
    // For the first limit the three columns before it are summed, 500 + 1500 + 1000, and added to
    // the grid's left edge and the 1300 inset.
    EXPECT_EQ(PosizionaLBColorLim(200, l, true, 4), 200 + 1300 + 500 + 1500 + 1000);
    // For the second limit the last argument is the index of the column just before it, and the
    // sum includes that column: columns 0 to 4 make 6000.
    EXPECT_EQ(PosizionaLBColorLim(200, l, false, 4), 200 + 1300 + 6000);
    const auto full = larghezze(ColonneReport(dueLimiti(LayoutReport::DSDFull), cento));
    // The second level column of the full layout moves the limit one place on, so the index is 5
    // and columns 0 to 5 make 7400.
    EXPECT_EQ(PosizionaLBColorLim(0, full, false, 5), 1300 + 7400);
}

// Round measurements that keep the sums easy to follow. The default columns add up to 6000, and
// the buttons with a gap of 200 on both sides need 8000 + 400 = 8400, the narrowest window
// expected below.
MisureReport misure(int righe, std::vector<int> colonne = {500, 1500, 1000, 2000, 1000}) {
    MisureReport m;
    m.righe = righe;
    m.larghezzeColonne = std::move(colonne);
    m.gridTop = 900;
    m.frameTop = 60;
    m.frameHeight = 700;
    m.pbHeight = 300;
    m.pulsanteHeight = 375;
    m.sommaPulsanti = 8000;
    m.gap = 200;
    m.topPulsanti = 1700;
    m.schermoHeight = 11520;
    m.exitWidth = 1000;
    m.saveLeft = 1400;
    return m;
}

TEST(ReportLayout, TheWindowFitsItsGrid) {
    struct Caso {
        int righe;
        double grid, pb, pulsanti, finestra;
    };
    // Grid height is 285 + 315 for each row, so 11 rows give 3750. pbTop is 900 + height + 50 but
    // not less than 4650: 10 rows would give 4385 and are raised, 11 give 4700. The buttons follow
    // 400 lower and the window ends 900 below them. One row has pbTop -1 and leaves the buttons at
    // their own 1700. The 1001 rows are held to 8710 by the screen height.
    const Caso casi[] = {
        {1, 600, -1, 1700, 2600},
        {6, 2175, 4650, 5050, 5950},
        {10, 3435, 4650, 5050, 5950},
        {11, 3750, 4700, 5100, 6000},
        {1001, 11520 - 2810, 900 + 8710 + 50, 9660 + 400, 10060 + 900},
    };
    for (const Caso& c : casi) {
        const DimensioniReport d = DimensionaReport(misure(c.righe));
        EXPECT_EQ(d.gridHeight, c.grid) << c.righe;
        EXPECT_EQ(d.pbTop, c.pb) << c.righe;
        EXPECT_EQ(d.pulsantiTop, c.pulsanti) << c.righe;
        EXPECT_EQ(d.windowHeight, c.finestra) << c.righe;
        // The grid is 110 wider than its columns. The case whose height is held by the screen
        // takes 250 more.
        EXPECT_EQ(d.gridWidth, 6000 + 110 + (c.righe == 1001 ? 250 : 0)) << c.righe;
    }
}

// Two columns make a grid of 2110 in the minimum window of 8400, so it starts at 3145. Four
// columns make 12110, which no longer fits: the grid then starts at saveLeft, 1400, and the window
// becomes 12110 + 300.
TEST(ReportLayout, ANarrowGridIsCentredAndAWideOneWidensTheWindow) {
    const DimensioniReport stretta = DimensionaReport(misure(3, {500, 1500}));
    EXPECT_EQ(stretta.gridLeft, (8400 - 2110) / 2.0);
    EXPECT_EQ(stretta.exitLeft, 7200);
    EXPECT_EQ(stretta.windowWidth, 8400);
    const DimensioniReport larga = DimensionaReport(misure(3, {500, 1500, 5000, 5000}));
    EXPECT_EQ(larga.gridLeft, 1400);
    EXPECT_EQ(larga.exitLeft, 12110 - 1000 + 50);
    EXPECT_EQ(larga.windowWidth, 12410);
    const FrameReport f = FrameFrmReport(larga, {});
    EXPECT_EQ(f.detWidth, 12110 / 2.0 - 50);
    EXPECT_EQ(f.marginLeft, 1400 + f.detWidth + 100);
    // From Save as text's 1400 the halves end beyond the grid's window: it grows to hold them.
    EXPECT_EQ(f.windowWidth, f.marginLeft + f.marginWidth + 100);
    EXPECT_EQ(f.pbWidth, f.windowWidth - 300);
}

TEST(ReportLayout, TheFramesHoldTheirOptionsAndTheMarginBoxInAWindowGrownToHoldThem) {
    // Six detector options need 5600 twips and the margin box 1440: more than a three-column
    // grid's halves, or the 1100 of the margin frame beside two detector frames.
    const BisognoFrame bisogno{5600, 1440};
    // Columns of 4000 make a grid of 4110, centred at 2145. Its halves are 2005 wide: too little
    // for the 5600 of options, enough for the 1440 margin box. The frames therefore end at 7845 +
    // 2005, and the window is 9950 instead of 8400.
    const DimensioniReport stretta = DimensionaReport(misure(3, {500, 1500, 2000}));
    const FrameReport uno = FrameFrmReport(stretta, bisogno);
    EXPECT_EQ(uno.detWidth, 5600);
    EXPECT_EQ(uno.marginLeft, stretta.gridLeft + 5600 + 100);
    EXPECT_EQ(uno.marginWidth, std::max(stretta.gridWidth / 2 - 50, 1440.0));
    EXPECT_EQ(uno.windowWidth, uno.marginLeft + uno.marginWidth + 100);
    EXPECT_GT(uno.windowWidth, stretta.windowWidth);
    EXPECT_EQ(uno.pbWidth, uno.windowWidth - 300);

    // Both detector frames take 5600, so the margin frame starts at 2145 + 2 x 5700 = 13545 and
    // the window grows to 15085.
    const FrameReportDSD due = FrameFrmReportDSD(stretta, true, true, bisogno);
    EXPECT_EQ(due.detWidth, 5600);
    EXPECT_EQ(due.det2Left, stretta.gridLeft + 5700);
    EXPECT_EQ(due.marginLeft, due.det2Left + 5700);
    EXPECT_EQ(due.marginWidth, 1440);
    EXPECT_EQ(due.windowWidth, due.marginLeft + 1440 + 100);

    // A grid wide enough keeps the layout of the halves, and only the second line's frame
    // stands where the first one would.
    const DimensioniReport larga = DimensionaReport(misure(3, {500, 1500, 5000, 9000}));
    const FrameReportDSD solo2 = FrameFrmReportDSD(larga, false, true, bisogno);
    EXPECT_EQ(solo2.det2Left, larga.gridLeft);
    EXPECT_EQ(solo2.detWidth, larga.gridWidth / 2 - 50);
    // With no stated need the margin frame keeps its 1100 and the detector frames share the rest:
    // (16110 - 1100) / 2 - 100 = 7405.
    const FrameReportDSD entrambe = FrameFrmReportDSD(larga, true, true, {});
    EXPECT_EQ(entrambe.marginWidth, 1100);
    EXPECT_EQ(entrambe.detWidth, (larga.gridWidth - 1100) / 2 - 100);
}

/// dBµV: the sample offset that puts the display floor at -70 dB.
ImpostazioniCelle celleDBuV() {
    ImpostazioniCelle s;
    s.riferimentoFreq = 30;
    s.offsetLivello = -10700;
    s.sogliaNoLimite = 163.83f;
    s.margine = 6;
    return s;
}

// Delta is level minus limit, 45.2 - 66 = -20.80. A limit equal to sogliaNoLimite means the row
// has none, and its cell is empty.
TEST(ReportCells, LimitsDeltasFactorsAndTheNoLimitMark) {
    const ImpostazioniCelle s = celleDBuV();
    EXPECT_EQ(CelleLimiteReport(s, 45.2f, 66).limite, "  66.00");
    EXPECT_EQ(CelleLimiteReport(s, 45.2f, 66).delta, " -20.80");
    EXPECT_EQ(CelleLimiteReport(s, 45.2f, 163.83f).limite, "") << "the no-limit mark";
    // A delta of -75 dB is no level: it is written, not cut at the floor.
    EXPECT_EQ(CelleLimiteReport(s, 10, 85).delta, " -75.00");
    // The same -75 that is written as a delta becomes dashes as a level, because the display floor
    // applies to levels. The factor of -80 below is written as well.
    EXPECT_EQ(TestoLivello(s, -75), "---");
    EXPECT_EQ(TestoFattore(s, {-80, archive::FattoreValido}), " -80.00");
    EXPECT_EQ(TestoFattore(s, {1, archive::FattoreMancante}), "UNKNOWN");
    EXPECT_EQ(TestoFattore(s, {1, 0}), "");
    // A factor's value is shown just for the valid mark. The missing mark gives UNKNOWN, and the
    // other states tried, 0 and 3, leave the cell empty.
    EXPECT_EQ(TestoFattore(s, {1, 3}), "");

    // The two-limit margin: limit 40, margin 6.
    EXPECT_FALSE(CelleLimiteDSD(s, 33.9f, 40).inMargine);
    EXPECT_EQ(CelleLimiteDSD(s, 33.9f, 40).delta, "");
    // The edge of the margin counts as inside: 34 - 40 is exactly -6, while 33.9 gives -6.1 and
    // loses its delta text as well as the flag.
    EXPECT_TRUE(CelleLimiteDSD(s, 34, 40).inMargine);
    EXPECT_EQ(CelleLimiteDSD(s, 34, 40).delta, "  -6.00");
    EXPECT_FALSE(CelleLimiteDSD(s, -20000, 40).inMargine) << "a missing level";
    ImpostazioniCelle inversa = s;
    inversa.differenzaInsLoss = true;
    // The insertion-loss difference turns the comparison round: a level qualifies up to limit plus
    // margin, 40 + 6 = 46.
    EXPECT_TRUE(CelleLimiteDSD(inversa, 46, 40).inMargine);
    EXPECT_FALSE(CelleLimiteDSD(inversa, 46.01f, 40).inMargine);
    // The turned comparison makes an explicit check for a missing level necessary, since -20000
    // lies below 46 and would otherwise count as inside the margin.
    EXPECT_FALSE(CelleLimiteDSD(inversa, -20000, 40).inMargine)
        << "a missing level never qualifies, in the text as in the grid";
}

// A cell that cannot show its value must still be present in the list. Leaving it out would shift
// the later cells under the wrong headings.
TEST(ReportCells, BadValuesKeepTheRowAligned) {
    const ImpostazioniCelle s = celleDBuV();
    const auto colonne = ColonneReport(dueLimiti(LayoutReport::Singolo), cento);
    const float valori[] = {std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), -20000};
    for (float v : valori) {
        archive::RigaReportRec r;
        r.Frequenza = double(v);
        r.Livello = v;
        r.Limite = {v, v};
        // 255 is none of the factor states, so an unknown state is tried together with each bad
        // value.
        for (auto& f : r.Fattore)
            f = {v, uint8_t(255)};
        const QStringList celle = RigaCelle(colonne, s, r);
        // One less than the columns, because RigaCelle does not return the row number.
        EXPECT_EQ(celle.size(), qsizetype(colonne.size()) - 1);
    }
}

TEST(ReportText, NamesFullOfSeparatorsAndNulsKeepTheColumns) {
    ImpostazioniColonne s;
    s.limite = {true, true};
    // Separators, line ends and NULs in a name would create extra cells or lines in the text. Each
    // one turns into a blank, so the first name becomes "A B  C" and is padded to the 11
    // characters of a cell.
    s.nomeLimite = {QString("A;B\r\nC"), QString("X") + QChar(0) + QString(";;;;")};
    s.fattore[0] = true;
    s.nomeFattore[0] = QString(";;;;;;;;;;;;;;;;");
    s.unita = "dB";
    TestaReport t;
    int fattori = 0;
    archive::RigaReportRec r;
    r.Limite = {10, 20};
    const QByteArray testo = TestoReport(t, s, celleDBuV(), ";", {r, r}, fattori);
    const QList<QByteArray> l = testo.split('\n');
    // Three head lines (title, margin, blank), three heading lines, a blank, two rows, and the
    // empty piece that split leaves after the last line end. A line break surviving from a name
    // would raise the count.
    ASSERT_EQ(l.size(), 3 + 3 + 1 + 2 + 1);
    for (int i = 3; i < 9; ++i)
        if (!l[i].trimmed().isEmpty()) {
            // Eight cells, from the row number to the one factor, need seven separators. The blank
            // line between headings and rows has none and is skipped.
            EXPECT_EQ(l[i].count(';'), 7) << i << " " << l[i].toStdString();
        }
    EXPECT_TRUE(l[4].contains(";A B  C     ;")) << l[4].toStdString();
    EXPECT_TRUE(l[4].contains(";X          ;"));
}

TEST(ReportText, AValueTooLongForItsCellIsWrittenWhole) {
    // The fuzz finding huge_delta: a delta of some 4e12 dB has 17 characters; the report's cell
    // gives it no blanks and cuts nothing. The widest value a stored sweep holds still fits.
    ImpostazioniColonne s;
    s.limite = {true, false};
    s.unita = "dB";
    TestaReport t;
    int fattori = 0;
    archive::RigaReportRec enorme;
    enorme.Livello = -4.3166e12f;
    enorme.Limite = {0, 500};
    archive::RigaReportRec largo;
    largo.Livello = -327.67f;
    largo.Limite = {160, 500};
    const QList<QByteArray> l =
        TestoReport(t, s, celleDBuV(), ";", {enorme, largo}, fattori).split('\n');
    ASSERT_EQ(l.size(), 3 + 3 + 1 + 2 + 1);
    const QByteArray delta = l[7].split(';')[4].trimmed();
    // Just the start and the end are compared, because a float cannot hold the digits of so large
    // a number exactly.
    EXPECT_TRUE(delta.startsWith("-4316") && delta.endsWith(".00")) << l[7].toStdString();
    EXPECT_EQ(l[7].split(';')[2], QByteArray("---        "));
    // -327.67 - 160 = -487.67 takes 7 of the 11 characters. The CR stays at the end because the
    // text was split at LF.
    EXPECT_EQ(l[8].split(';')[4], QByteArray("-487.67    \r")) << l[8].toStdString();
    EXPECT_EQ(l[8].lastIndexOf(';'), l[3].lastIndexOf(';')) << "the columns stand under the titles";
}

TEST(ReportLists, TheHundredHighestLevelsInFrequencyOrder) {
    std::vector<core::FreqTabMTEntry> cento;
    for (int i = 0; i < 100; ++i)
        cento.push_back({double(100 - i), int16_t(i), 0, 0});
    EXPECT_EQ(ScegliFrequenze(cento), cento) << "100 rows are taken in grid order";

    // 101 rows: the lowest level (row 0, level 0) is dropped; ties at the boundary keep the
    // earlier row.
    std::vector<core::FreqTabMTEntry> voci = cento;
    // This row ties with row 0 at level 0, and one of the two must go. Row 0 comes first and
    // stays, which is why 100.0 is still the last frequency while 0.5 is absent.
    voci.push_back({0.5, 0, 7, 8});
    const auto scelte = ScegliFrequenze(voci);
    ASSERT_EQ(scelte.size(), 100u);
    EXPECT_EQ(scelte.front().Frequenza, 1.0);
    EXPECT_EQ(scelte.back().Frequenza, 100.0);
    EXPECT_TRUE(std::none_of(scelte.begin(), scelte.end(),
                             [](const auto& v) { return v.Frequenza == 0.5; }));
}

// Leading blanks and text after the number are ignored, and a text without a number reads as 0. A
// number beyond the range of float gives nullopt instead, so a caller must handle that case
// separately from zero.
TEST(ReportNumbers, TheMarginBoxReadsADecimalComma) {
    EXPECT_EQ(LeggiNumeroReport("12,5"), 12.5f);
    EXPECT_EQ(LeggiNumeroReport(" -3.5 dB"), -3.5f);
    EXPECT_EQ(LeggiNumeroReport("abc"), 0.0f);
    EXPECT_EQ(LeggiNumeroReport("1e40"), std::nullopt);
}

// Joins the expected lines with CR LF and ends the last one too, so an empty final entry stands
// for a blank line.
QByteArray righe(const QStringList& l) {
    return platform::ToAnsi(l.join("\r\n") + "\r\n");
}

TEST(ReportText, TheOneDetectorTextByteForByte) {
    ImpostazioniColonne s;
    s.limite = {true, false};
    s.nomeLimite[0] = "LIM_A";
    s.unita = QStringLiteral("dBµV");
    TestaReport t;
    t.titolo = "Meas01";
    t.dataOra = "21/03/2024 10:15:02";
    t.margine = 6;
    std::vector<archive::RigaReportRec> r(12);
    for (auto& x : r) {
        x.Frequenza = 0.15;
        x.Livello = 45.2f;
        x.Limite[0] = 66;
    }
    // The last row carries the no-limit mark, so both its limit and its delta are expected as
    // dashes.
    r[11].Limite[0] = 163.83f;
    // Starting from -1 shows that the call itself sets the factor count, even when it is 0.
    int fattori = -1;
    const QByteArray testo = TestoReport(t, s, celleDBuV(), "\t", r, fattori);
    QStringList attese = {"Meas01 21/03/2024 10:15:02",
                          "Margin: 6 dB",
                          "",
                          "  \tFrequency  \tPeak       \tLimit      \tDelta      ",
                          "  \t           \t           \tLIM_A      \t           ",
                          QStringLiteral("  \t[MHz]      \t[dBµV]     \t[dBµV]     \t[dB]       "),
                          ""};
    // Row numbers are right-aligned to the digits of the row count: 12 rows need two places, and
    // the headings begin with two blanks to match.
    for (int i = 1; i <= 11; ++i)
        attese << QString::number(i).rightJustified(2) +
                      "\t 0.15      \t  45.20    \t  66.00    \t -20.80    ";
    attese << "12\t 0.15      \t  45.20    \t   ---     \t   ---     ";
    EXPECT_EQ(testo, righe(attese));
    EXPECT_EQ(fattori, 0);
}

TEST(ReportText, HeadBlockFactorsPositionsAndNoRows) {
    ImpostazioniColonne s = dueLimiti(LayoutReport::Singolo);
    // Twelve characters are one too many for an 11-character cell. The text keeps nine and adds
    // two dots, LIMIT_NAM.., unlike the three dots of the window's headings.
    s.nomeLimite[0] = "LIMIT_NAME12";
    TestaReport t;
    t.titolo = "M";
    t.nodo = "Measure";
    t.dataOra = "D";
    t.relSW = "Rel. SW 2.1";
    // A label with no version after it, just a NUL, yields no line: the expected head goes from
    // the software release straight to the model.
    t.relFW = QString("Rel. FW") + QChar(0);
    t.modello = "VR41";
    t.serie = "123";
    t.margine = -3.5f;
    int fattori = 0;
    // An empty row list still gives the head, the headings and the factor count. This text is also
    // the base for the separator count at the end.
    const QByteArray vuoto = TestoReport(t, s, celleDBuV(), ";", {}, fattori);
    EXPECT_EQ(fattori, 2);
    const QString c = ";" + QString(11, ' ');
    EXPECT_EQ(
        vuoto,
        righe({"M (Measure) D", "Rel. SW 2.1", "VR41   S/N: 123", "Margin: -3.5 dB", "",
               " ;Frequency  ;QPeak      ;Limit      ;Delta      ;Limit      ;Delta      "
               ";Mast       ;Table      ;Factor     ;Factor     ",
               " " + c + c + ";LIMIT_NAM..;           ;LIM_B      " + c + c + c +
                   ";ANT        ;CABLE      ",
               QStringLiteral(" ;[MHz]      ;[dBµV]     ;[dBµV]     ;[dB]       ;[dBµV]    "
                              " ;[dB]       ;[cm]       ;[Deg]      ;[dB]       ;[dB]       "),
               ""}));

    archive::RigaReportRec r;
    r.Frequenza = 1;
    r.Livello = 50;
    r.Limite = {60, 40};
    r.Mast = 45;
    r.Table = 1200;
    r.Fattore[1] = {2.5f, archive::FattoreMancante};
    r.Fattore[4] = {2.5f, archive::FattoreValido};
    // The margin as the operator typed it.
    t.margine = 0.00001f;
    EXPECT_TRUE(
        TestoReport(t, s, celleDBuV(), ";", {}, fattori).contains("\r\nMargin: 0.00001 dB"));
    const QByteArray uno = TestoReport(t, s, celleDBuV(), ";", {r}, fattori);
    EXPECT_TRUE(uno.endsWith("1; 1         ;  50.00    ;  60.00    ; -10.00    ;  40.00    ;  10.00"
                             "    ;   045     ;   1200    ;   UNKNOWN ;   2.50    \r\n"))
        << uno.toStdString();
    // One row of 11 cells adds ten separators. The margin differs between the two texts, but its
    // line contains no separator.
    EXPECT_EQ(uno.count(';') - vuoto.count(';'), 10);
}

TEST(ReportText, TheTwoLimitTextListsTheRowsWithinTheMargin) {
    ImpostazioniColonne s;
    s.layout = LayoutReport::DSD;
    s.limite = {true, true};
    s.nomeLimite = {QString("L1"), QString("L2")};
    s.detDSD = {1, 3};
    s.unita = "dB";
    TestaReport t;
    t.titolo = "M";
    t.dataOra = "D";
    t.margine = 6;
    std::vector<archive::RigaReportDSDRec> r(10);
    for (size_t i = 0; i < r.size(); ++i) {
        r[i].Frequenza = 30.5;
        // The common row lies outside both margins: detector 1 gives 40 - 56 = -16 and detector 3
        // gives 30 - 46 = -16, so it is not listed. The 60 at index 0 fills the level column and
        // does not decide.
        r[i].Livello = {60, 40, 0, 30, 0, 0};
        r[i].Limite = {56, 46};
    }
    // Row 0 qualifies through limit 1 alone: 52 - 56 = -4 is within 6, while 38 - 46 = -8 is not
    // and prints as dashes.
    r[0].Livello[1] = 52;
    r[0].Livello[3] = 38;
    r[0].Frequenza = 30.12345678;
    r[3].Livello[1] = 52;
    ImpostazioniCelle c = celleDBuV();
    c.riferimentoFreq = 1000;
    c.offsetLivello = 0;
    int fattori = 0;
    const QByteArray testo = TestoReportDSD(t, s, c, ",", r, fattori);
    const QList<QByteArray> l = testo.split('\n');
    ASSERT_EQ(l.size(), 10) << testo.toStdString();
    EXPECT_EQ(l[4], "  ,           ,           ,L1         ,QPeak      ,L2         ,Avg        \r");
    // Listed rows are numbered anew, so the fourth input row appears as 2, yet the number keeps
    // two places for the ten rows passed in. The long frequency fills its 11 characters exactly.
    EXPECT_EQ(l[7], " 1,30.12345678,  60.00    ,  56.00    ,  -4.00    ,  46.00    ,   ---     \r");
    EXPECT_EQ(l[8], " 2,  30.5     ,  60.00    ,  56.00    ,  -4.00    ,  46.00    ,   ---     \r");
}

} // namespace
} // namespace reports
