// The archive tree on a bare tree control: the two layouts built from the result-set titles the
// runs write, the node each click, key or wheel step resolves to and the title and caption it
// gives, and, for titles of any characters, builds and walks that always end.

#include "archive/tree/node_resolution.h"
#include "archive/tree/tree_build.h"
#include "archive/tree/tree_titles.h"
#include "platform/tree_view.h"

#include <QStringList>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace archive {
namespace {

/// One node as a line: indented by depth, its text, "#" and its picture.
std::vector<std::string> Righe(const platform::TreeView& tv) {
    // Turns a tree into lines that can be compared at once: depth, text and picture. A leaf of
    // mast 100 below the root gives "    T. 000#12", two blanks for each of its two ancestors.
    std::vector<std::string> righe;
    for (int i = 1; i <= tv.Count(); ++i) {
        std::string rientro;
        // Climbs to the root, whose parent is 0, adding one step of indent per ancestor.
        for (int p = tv.Parent(i); p != 0; p = tv.Parent(p))
            rientro += "  ";
        righe.push_back(rientro + tv.Text(i).toStdString() + "#" + std::to_string(tv.Image(i)));
    }
    return righe;
}

// A tree built once from a list of titles, with no window or program around it. Calls to risolvi()
// move its selection but add no nodes.
struct Albero {
    QTreeWidget widget;
    // Bound to `widget`, which therefore has to be declared, and so constructed, before it.
    platform::TreeView& tv = platform::TreeView::Of(widget);

    Albero(const QStringList& elenco, const ParAlbero& par) { RiempiAlbero(tv, elenco, par); }
    /// Selects node i and resolves it in the direction given.
    RisoluzioneNodo risolvi(int i, bool avanti, int16_t priorita = 0) {
        // RisolviNodo() works on the selected node and may move the selection, so each call
        // selects its own start and does not depend on the call before.
        tv.SetSelected(i, true);
        return RisolviNodo(tv, avanti, priorita, 1);
    }
};

// Priority 0 expects titles with the mast first (PSM..._PST...), 1 with the table first
// (PST..._PSM...).
ParAlbero MastTable(int16_t priorita = 0) {
    ParAlbero p;
    p.mastTable = true;
    p.prioritaMT = priorita;
    p.ancillare = 5;
    return p;
}

// Mode 0 builds a tree without worst groups. The accessory code decides which picture a suffix
// such as L1 gets.
ParAlbero WorstLine(int16_t modoWorst, int16_t ancillare = 0) {
    ParAlbero p;
    p.modoWorst = modoWorst;
    p.ancillare = ancillare;
    return p;
}

// Built mast first it gives nine nodes: 1 Envelope Measure, 2 Measure, 3 Envelope Pre Scan, 4
// Mast: 100, 5 and 6 its tables 000 and 090, 7 Mast: 150, 8 and 9 its tables. The mast-table tests
// below count on these numbers.
const QStringList SweepModeMastFirst = {"Envelope",      "ENVMEASMT",     "MEASMT",
                                        "PSM100_PST000", "PSM100_PST090", "PSM150_PST000",
                                        "PSM150_PST090"};

// `nodi` is written in the form Righe() gives, in the order of the node numbers.
struct CasoLayout {
    const char* nome;
    QStringList elenco;
    ParAlbero par;
    std::vector<std::string> nodi;
};

// The order of the list is not always that of the tree: "Envelope" comes first in the list, but in
// a mast-table tree it follows the measure roots as Envelope Pre Scan. A title may also leave no
// node, as W_01 does among manual positions. With worst lines W_01 is a child of the root, while
// W_03-L2 and W_03-L3 share a group.
TEST(ArchiveTreeTest, EachMeasureKindBuildsItsLayoutInCreationOrder) {
    const std::vector<CasoLayout> casi = {
        {"mast first",
         SweepModeMastFirst,
         MastTable(0),
         {"Envelope Measure#1", "Measure#1", "Envelope Pre Scan#1", "  Mast: 100#13",
          "    T. 000#12", "    T. 090#12", "  Mast: 150#13", "    T. 000#12", "    T. 090#12"}},
        {"table first",
         {"Envelope", "ENVMEASMT", "MEASMT", "PST000_PSM100", "PST000_PSM150", "PST090_PSM100",
          "PST090_PSM150"},
         MastTable(1),
         {"Envelope Measure#1", "Measure#1", "Envelope Pre Scan#1", "  Table: 000#12",
          "    M. 100#13", "    M. 150#13", "  Table: 090#12", "    M. 100#13", "    M. 150#13"}},
        {"envelope measure without prescan sets",
         {"Envelope", "ENVMEASMT"},
         MastTable(),
         {"Envelope Measure#1", "Envelope Pre Scan#1"}},
        {"manual-mode positions without prescan: no group root to expand or fill",
         {"Envelope", "MEASMT", "MEM100_MET000", "MEM100_MET090", "W_01", "W_01^M"},
         MastTable(),
         {"Measure#1", "  Mast: 100#13", "    T. 000#12", "    T. 090#12"}},
        {"worst lines over LISN lines",
         {"Envelope", "W_01", "W_03-L2", "W_03-L3", "W_04-L1"},
         WorstLine(1),
         {"Envelope#1", "  Worst: 1 #2", "  Worst: 3 #2", "    L2#5", "    L3#5", "  Worst: 4 #2",
          "    L1#5"}},
        {"kind and suffix children without worst lines",
         {"Envelope", "W_01^M", "W_01^E", "W_01^R-L1", "W_01-V", "W_01-H"},
         WorstLine(0, 3),
         {"Envelope#1", "  Meas.#3", "  Env.#1", "  Ref. L1#3", "  V#6", "  H#7"}},
        {"insertion loss", {"Difference"}, WorstLine(0), {"Difference#8"}},
    };
    for (const CasoLayout& c : casi) {
        Albero a(c.elenco, c.par);
        EXPECT_EQ(Righe(a.tv), c.nodi) << c.nome;
    }
}

// Expansion is checked apart from the layout, as Righe() does not show it.
TEST(ArchiveTreeTest, RootsOpenForPositionsAndSuffixHoldersFoldOnceTwelveNodesExist) {
    Albero posizioni(SweepModeMastFirst, MastTable());
    EXPECT_FALSE(posizioni.tv.Expanded(1));
    EXPECT_TRUE(posizioni.tv.Expanded(3));
    EXPECT_FALSE(posizioni.tv.Expanded(4)) << "position groups keep their folded state";

    // The holder is set by the last suffix title added: open while fewer than 12 nodes exist.
    for (const int n : {10, 11, 12}) {
        // The suffixes repeat as L1, L2, L3, L1 and so on. Equal titles still make a node each, so
        // n titles give n children.
        QStringList elenco = {"Envelope"};
        for (int k = 0; k < n; ++k)
            elenco << QStringLiteral("W_01-L%1").arg(k % 3 + 1);
        Albero radice(elenco, WorstLine(0));
        // Before the last title is added the tree has the root and n - 1 children, so n nodes: 11
        // leaves the root open, 12 folds it.
        EXPECT_EQ(radice.tv.Expanded(1), n < 12) << n << " suffix children under the root";

        Albero gruppo(elenco, WorstLine(1));
        // The next checks speak of node 2 as the group, so the test stops here if it is something
        // else.
        ASSERT_EQ(gruppo.tv.Text(2), "Worst: 1 ");
        EXPECT_TRUE(gruppo.tv.Expanded(1));
        // The group is one node more, so the limit comes one title earlier: with 10 members 11
        // nodes stand before the last and it stays open, with 11 members there are 12 and it
        // folds.
        EXPECT_EQ(gruppo.tv.Expanded(2), n + 1 < 12) << n << " members of one worst group";
    }
}

TEST(ArchiveTreeTest, TitlesGiveTheirPicturesPartsAndPositions) {
    // Besides the title, the expected answers of TitoloConSuffisso(), TitoloConCodice(),
    // NumeroWorst() and TestoDopoTrattino(), in this order.
    struct Caso {
        QString titolo;
        bool suffisso;
        bool codice;
        int worst;
        QString dopoTrattino;
    };
    // The edges: the W may be in either case, and what follows the dash comes back in capitals (n
    // gives N). A title without a dash comes back whole, while a lone "-" gives an empty text. A
    // title with no worst number, such as "W_", gives 0.
    const std::vector<Caso> casi = {
        {"W_03-L2", true, false, 3, "L2"},
        {"w_12-n", true, false, 12, "N"},
        {"W_01^R-L1", true, true, 1, "L1"},
        {"W_01^M", false, true, 1, "W_01^M"},
        {"W_02-V", true, false, 2, "V"},
        {"W_05-z", true, false, 5, "Z"},
        {"PSM100_PST090", false, false, 0, "PSM100_PST090"},
        {"W_", false, false, 0, "W_"},
        {"-", false, false, 0, ""},
        {"^", false, false, 0, "^"},
        {"", false, false, 0, ""},
    };
    for (const Caso& c : casi) {
        const std::string t = c.titolo.toStdString();
        EXPECT_EQ(TitoloConSuffisso(c.titolo), c.suffisso) << t;
        EXPECT_EQ(TitoloConCodice(c.titolo), c.codice) << t;
        EXPECT_EQ(NumeroWorst(c.titolo), c.worst) << t;
        EXPECT_EQ(TestoDopoTrattino(c.titolo), c.dopoTrattino) << t;
    }
    // The digits after the three-letter code, as text, so the leading zero of 090 is kept. A title
    // with a single part has no second position and gives an empty text.
    EXPECT_EQ(PrimaPosizione("PST090_PSM150"), "090");
    EXPECT_EQ(SecondaPosizione("PST090_PSM150"), "150");
    EXPECT_EQ(SecondaPosizione("PSM1"), "");

    // Pairs of accessory code and picture for the same title, since the picture of an L1 suffix
    // depends on the accessory alone.
    const std::vector<std::pair<int16_t, int16_t>> perAncillare = {
        {0, 5}, {1, 3}, {6, 3}, {7, 3}, {8, 3}, {2, 4}, {4, 11}, {5, 0}, {9, 0}};
    for (const auto& [ancillare, icona] : perAncillare)
        EXPECT_EQ(DetIconaNodoFileTV("W_01-L1", ancillare), icona) << ancillare;
    // With accessory 3 the suffix decides: V gives 6, H gives 7 and another one 0.
    EXPECT_EQ(DetIconaNodoFileTV("W_01-V", 3), 6);
    EXPECT_EQ(DetIconaNodoFileTV("W_01-H", 3), 7);
    EXPECT_EQ(DetIconaNodoFileTV("W_01-L1", 3), 0);
    // Both searches tell capitals from small letters, unlike the reading of the worst titles
    // above.
    EXPECT_TRUE(FinisceCon("W_01-L1", "L1"));
    EXPECT_FALSE(FinisceCon("W_01-l1", "L1"));
    EXPECT_TRUE(ContieneStringa("PSM100", "SM1"));
    EXPECT_FALSE(ContieneStringa("psm100", "SM1"));
}

// `nodo` is the node acted on and `selezionato` the one it must end on; they differ when `nodo` is
// a group. `avanti` is true for a click or a step down, false for a step up.
struct CasoRisoluzione {
    const char* nome;
    int nodo;
    bool avanti;
    int selezionato;
    QString titolo;
    QString caption;
    int16_t tipoVista;
    int16_t ordine;
};

// A group has no set, so the direction decides where it leads: group 7 gives its own first leaf 8
// going forward, and leaf 6, the last of the group above, going backward.
TEST(ArchiveTreeTest, EveryNodeOfTheMastTableTreeResolvesToItsSetAndCaption) {
    Albero a(SweepModeMastFirst, MastTable(0));
    const std::vector<CasoRisoluzione> casi = {
        {"Envelope Measure", 1, true, 1, "ENVMEASMT", "", 3, 0},
        {"Measure", 2, true, 2, "MEASMT", "", 2, 0},
        {"Envelope Pre Scan", 3, true, 3, "Envelope", "", 1, 0},
        {"a leaf", 6, true, 6, "PSM100_PST090", "Mast: 100 Table: 090", 1, 1},
        {"a group clicked: its first leaf", 7, true, 8, "PSM150_PST000", "Mast: 150 Table: 000", 1,
         1},
        {"Up onto a group: the last leaf above", 7, false, 6, "PSM100_PST090",
         "Mast: 100 Table: 090", 1, 1},
        {"Up onto the first group: the prescan root", 4, false, 3, "Envelope", "", 1, 0},
    };
    for (const CasoRisoluzione& c : casi) {
        const RisoluzioneNodo r = a.risolvi(c.nodo, c.avanti);
        EXPECT_EQ(r.indice, c.selezionato) << c.nome;
        // The selection itself must have moved, not just the index returned.
        EXPECT_EQ(a.tv.SelectedItem(), c.selezionato) << c.nome;
        EXPECT_EQ(r.titolo, c.titolo) << c.nome;
        EXPECT_EQ(r.caption, c.caption) << c.nome;
        EXPECT_EQ(r.tipoVista, c.tipoVista) << c.nome;
        EXPECT_EQ(r.ordine, c.ordine) << c.nome;
    }
    // The flag is set for the Measure node and, in the manual tree below, for positions under it;
    // the positions of a prescan do not set it.
    EXPECT_EQ(a.risolvi(1, true).nodoMeasure, 0);
    EXPECT_EQ(a.risolvi(2, true).nodoMeasure, 1);
    EXPECT_EQ(a.risolvi(5, true).nodoMeasure, 0);

    Albero tavola({"Envelope", "PST090_PSM150"}, MastTable(1));
    // With no measure results the prescan root is node 1, so node 3 is the leaf M. 150 under
    // Table: 090. The priority given here must match the one the tree was built with.
    const RisoluzioneNodo r = tavola.risolvi(3, true, 1);
    EXPECT_EQ(r.titolo, "PST090_PSM150");
    EXPECT_EQ(r.caption, "Table: 090 Mast: 150");
    EXPECT_EQ(r.ordine, 2);

    Albero manuale({"Envelope", "MEASMT", "MEM100_MET000"}, MastTable(0));
    // Without prescan sets the positions hang under Measure: node 1 is Measure, 2 the group Mast:
    // 100 and 3 its leaf.
    const RisoluzioneNodo m = manuale.risolvi(3, true);
    EXPECT_EQ(m.titolo, "MEM100_MET000");
    EXPECT_EQ(m.nodoMeasure, 1);
    // The answer is 1 for a node somewhere below Measure and 0 for the Measure root itself.
    EXPECT_EQ(ControllaNodoSottoMeasure(manuale.tv, 3), 1);
    EXPECT_EQ(ControllaNodoSottoMeasure(manuale.tv, 1), 0);

    Albero soloPrescan({"Envelope", "PSM100_PST000"}, MastTable(0));
    // Going backward from the first group there is no leaf above, so the step ends on the root.
    EXPECT_EQ(soloPrescan.risolvi(2, false).indice, 1) << "the only root's first group, backward";
}

// The nodes are 1 Envelope, 2 Worst: 1 with a set of its own, 3 the group Worst: 3 and 4 and 5 its
// lines. Node 3 going backward gives node 2, as the nearest set above is not in a group.
TEST(ArchiveTreeTest, WorstKindAndDifferenceNodesResolveToTheirTitles) {
    Albero worst({"Envelope", "W_01", "W_03-L2", "W_03-L3"}, WorstLine(1));
    const std::vector<CasoRisoluzione> casi = {
        {"the root", 1, true, 1, "Envelope", "", 1, 0},
        {"a worst child", 2, true, 2, "W_01", "Worst: 1", 1, 0},
        {"a worst group, forward", 3, true, 4, "W_03-L2", "Worst: 3  L2", 1, 0},
        {"a worst group, backward", 3, false, 2, "W_01", "Worst: 1", 1, 0},
        {"a member", 5, true, 5, "W_03-L3", "Worst: 3  L3", 1, 0},
    };
    for (const CasoRisoluzione& c : casi) {
        const RisoluzioneNodo r = worst.risolvi(c.nodo, c.avanti);
        EXPECT_EQ(r.indice, c.selezionato) << c.nome;
        EXPECT_EQ(r.titolo, c.titolo) << c.nome;
        EXPECT_EQ(r.caption, c.caption) << c.nome;
    }

    // The kind code and the line suffix both have to come back, since the title is what names the
    // set's files.
    Albero tipi({"Envelope", "W_01^M-L1", "W_01-L3"}, WorstLine(0));
    EXPECT_EQ(tipi.risolvi(2, true).titolo, "W_01^M-L1");
    EXPECT_EQ(tipi.risolvi(3, true).titolo, "W_01-L3");

    Albero differenza({"Difference"}, WorstLine(0));
    const RisoluzioneNodo d = differenza.risolvi(1, true);
    EXPECT_EQ(d.titolo, "Difference");
    EXPECT_TRUE(d.differenza);
    EXPECT_EQ(d.caption, "");
}

// The two directions are listed apart because they are not mirror images: going back the walk
// stops on the prescan root (node 3 in the first case), going forward it passes from node 2
// straight to leaf 5.
TEST(ArchiveTreeTest, SteppingVisitsTheTraceNodesInBuildOrderAndStopsAtTheEnds) {
    struct Caso {
        const char* nome;
        QStringList elenco;
        ParAlbero par;
        std::vector<int> avanti;
        std::vector<int> indietro;
    };
    const std::vector<Caso> casi = {
        {"Sweep-mode mast table",
         SweepModeMastFirst,
         MastTable(),
         {1, 2, 5, 6, 8, 9},
         {9, 8, 6, 5, 3, 2, 1}},
        {"worst lines",
         {"Envelope", "W_01", "W_03-L2", "W_03-L3", "W_04-L1"},
         WorstLine(1),
         {1, 2, 4, 5, 7},
         {7, 5, 4, 2, 1}},
        {"a Measure root without Envelope Measure",
         {"Envelope", "MEASMT", "PSM100_PST000", "PSM150_PST000"},
         MastTable(),
         {1, 4, 6},
         {6, 4, 2, 1}},
    };
    for (const Caso& c : casi) {
        Albero a(c.elenco, c.par);
        const int n = a.tv.Count();
        for (const bool avanti : {true, false}) {
            const std::vector<int>& atteso = avanti ? c.avanti : c.indietro;
            int i = atteso.front();
            std::vector<int> visitati = {i};
            // The bound is more than a walk of the tree can need. If the steps ran in a circle,
            // the loop would still end and the comparison would fail instead of hanging.
            for (int passo = 0; passo < n + 2; ++passo) {
                // A step that returns the node it was given marks the end of the walk.
                const int j = NodoAdiacente(a.tv, i, avanti);
                if (j == i)
                    break;
                visitati.push_back(i = j);
            }
            EXPECT_EQ(visitati, atteso) << c.nome << (avanti ? " forward" : " backward");
        }
    }
    // The prescan root's trace is the list's first: forward from it goes to its first leaf, and
    // to node 1 when it has none.
    Albero a(SweepModeMastFirst, MastTable());
    EXPECT_EQ(NodoAdiacente(a.tv, 3, true), 5);
    Albero vuoto({"Envelope", "ENVMEASMT"}, MastTable());
    EXPECT_EQ(NodoAdiacente(vuoto.tv, 2, true), 1);
}

/// Titles of any characters and length, from the pieces the runs write and stray ones.
QStringList TitoliCasuali(std::mt19937& rng) {
    // Whole prefixes, codes and suffixes mixed with stray characters and with the node texts
    // themselves, so the titles are often nearly right and get deep into the parsing.
    static const std::vector<QString> pezzi = {
        "W_",  "PSM",      "PST",     "MEM",        "MET", "MEASMT", "ENVMEASMT", "^R",     "^M",
        "^E",  "^D",       "-",       "L1",         "L2",  "N",      "V",         "H",      "X",
        "0",   "1",        "00",      "_",          "^",   " ",      "Worst: ",   "Mast: ", "T. ",
        "M. ", "Envelope", "Measure", "Difference", "é",   "\t",     "100",       "090"};
    // The first entry is always one of the two that open a real list, the difference in about one
    // list of four.
    QStringList elenco = {std::uniform_int_distribution<int>(0, 3)(rng) == 0 ? "Difference"
                                                                             : "Envelope"};
    const int n = std::uniform_int_distribution<int>(0, 30)(rng);
    for (int k = 0; k < n; ++k) {
        QString titolo;
        // Zero pieces are allowed and give an empty title.
        const int parti = std::uniform_int_distribution<int>(0, 6)(rng);
        for (int p = 0; p < parti; ++p)
            titolo +=
                pezzi[size_t(std::uniform_int_distribution<size_t>(0, pezzi.size() - 1)(rng))];
        elenco << titolo;
    }
    return elenco;
}

TEST(ArchiveTreeTest, RandomTitlesAndClickAndKeySequencesAlwaysEndOnANodeOfTheTree) {
    // A fixed seed makes a failing case come back on the next run. One more draw anywhere shifts
    // all the later cases.
    std::mt19937 rng(31);
    for (int prova = 0; prova < 300; ++prova) {
        const QStringList elenco = TitoliCasuali(rng);
        ParAlbero par;
        // The parameters are drawn apart from the titles, so mast-table titles also meet a
        // worst-line tree and the other way round.
        par.mastTable = std::uniform_int_distribution<int>(0, 1)(rng) == 1;
        par.prioritaMT = int16_t(std::uniform_int_distribution<int>(0, 1)(rng));
        par.modoWorst = int16_t(std::uniform_int_distribution<int>(0, 2)(rng));
        par.ancillare = int16_t(std::uniform_int_distribution<int>(0, 9)(rng));
        Albero a(elenco, par);
        const int n = a.tv.Count();
        const std::string caso = elenco.join('|').toStdString();
        // The draws below pick a node from 1 to n and need at least one.
        if (n == 0)
            continue;
        // Every node, resolved either way, lands on a node; a trace node resolves to itself.
        for (int i = 1; i <= n; ++i) {
            for (const bool avanti : {true, false}) {
                const RisoluzioneNodo r = a.risolvi(i, avanti, par.prioritaMT);
                ASSERT_TRUE(a.tv.Exists(r.indice)) << caso;
                // In a group the result depends on the direction, so the node itself is required
                // just for the others.
                if (!NodoGruppo(a.tv, i)) {
                    EXPECT_EQ(r.indice, i) << caso;
                }
                // Asked from i and not from the selection, which the call above may have moved to
                // another node.
                const int j = NodoAdiacente(a.tv, i, avanti);
                ASSERT_TRUE(a.tv.Exists(j)) << caso;
            }
        }
        // A walk either way from any node reaches its end within one step per node (and the
        // one jump from the prescan root back to node 1).
        for (const bool avanti : {true, false}) {
            int i = 1 + std::uniform_int_distribution<int>(0, n - 1)(rng);
            int passi = 0;
            // Ends when a step stays where it is. The limit of 2 * n stops a walk in a circle,
            // which the check below then reports as more than n steps.
            for (int j = NodoAdiacente(a.tv, i, avanti); j != i && passi <= 2 * n;
                 j = NodoAdiacente(a.tv, i, avanti)) {
                i = j;
                ++passi;
            }
            EXPECT_LE(passi, n) << caso;
        }
        // An operator's sequence of clicks and arrows, each resolved as the handlers do.
        int selezionato = 1;
        // Action 0 clicks a random node, 1 steps forward and 2 steps back.
        for (int passo = 0; passo < 40; ++passo) {
            const int azione = std::uniform_int_distribution<int>(0, 2)(rng);
            if (azione == 0)
                selezionato = 1 + std::uniform_int_distribution<int>(0, n - 1)(rng);
            else
                selezionato = NodoAdiacente(a.tv, selezionato, azione == 1);
            // A click resolves forward, as a step down does; just the step back resolves backward.
            const RisoluzioneNodo r = a.risolvi(selezionato, azione != 2, par.prioritaMT);
            ASSERT_TRUE(a.tv.Exists(r.indice)) << caso;
            // The next action starts from the node reached, not from the one asked for, as it does
            // for an operator when a click on a group selects a member.
            selezionato = r.indice;
        }
    }
}

} // namespace
} // namespace archive
