// The IF-bandwidth lists of each model, input and mode, the conversion between list positions
// and receiver codes, and the newer receivers' list read over the scripted link and from rxsim.

#include "core/command_line.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "core/testing/registered_window.h"
#include "link/rbw_lists.h"
#include "link/recording_file.h"
#include "link/tests/transport_fixture.h"
#include "link/transport.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_check.h"
#include "platform/xp_combo.h"
#include "tools/rxsim/testing/rxsim_process.h"

#include <QDir>
#include <QFile>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using core::True;
using rxlink::TabModoAnalyzer;
using rxlink::TabModoManual;

// Puts back the lists and the AUTO CISPR memory that the conversions share. A last frequency of -1
// means that no frequency has been chosen yet, which is the start value the hysteresis cases below
// also use.
void azzeraListe() {
    rxlink::ListaRBWRx.clear();
    rxlink::ListaRBWTQRiportata = {};
    rxlink::ListaRBWTQ = {};
    rxlink::DisponibileMIL = core::False;
    rxlink::UltimaFreqAutoCispr = -1;
    rxlink::UltimoCodiceAutoCispr = 0;
}

// Reads the codes back through DetCodiceRBW, one per position of the shared ListaRBWRx, so the
// list must be compiled for the same tab before the call. The size is read from that list, so a
// missing or extra entry shows up as a difference in length.
QList<int16_t> codiciDellaLista(int16_t tab) {
    QList<int16_t> codici;
    for (qsizetype i = 0; i < rxlink::ListaRBWRx.size(); ++i)
        codici << rxlink::DetCodiceRBW(static_cast<int16_t>(i), tab);
    return codici;
}

/// The names a TQ receiver reports, as rxsim and the built-in list have them (codes 0-26).
const QStringList NomiTQ = {"3 MHz",     "2 MHz",   "1 MHz",   "500 kHz", "300 kHz", "200 kHz",
                            "100 kHz",   "50 kHz",  "30 kHz",  "20 kHz",  "10 kHz",  "5 kHz",
                            "3 kHz",     "2 kHz",   "1 kHz",   "500 Hz",  "300 Hz",  "200 Hz",
                            "100 Hz",    "50 Hz",   "30 Hz",   "20 Hz",   "10 Hz",   "1 MHz-C",
                            "120 kHz-C", "9 kHz-C", "200 Hz-C"};

// Builds the reply as one record per name, with the position as the code: "#TQ&BWL 0; 3 MHz*",
// "#TQ&BWL 1; 2 MHz*" and so on up to 26, closed by an END record that carries no filter.
QString rispostaTQ() {
    QString r;
    for (qsizetype i = 0; i < NomiTQ.size(); ++i)
        r += "#TQ&BWL " + core::StrInt(i) + "; " + NomiTQ[i] + "*";
    return r + "#TQ&BWL END\r\n";
}

// Consecutive codes from primo: codiciDa(0, 27) gives 0 to 26, the codes of the full TQ list.
QList<int16_t> codiciDa(int16_t primo, qsizetype quanti) {
    QList<int16_t> c;
    for (qsizetype i = 0; i < quanti; ++i)
        c << static_cast<int16_t>(primo + i);
    return c;
}

// Starts each test from a known identity, an empty command line and empty lists, because the code
// under test keeps all of these in globals. The table tests also call SetUp inside their loops, so
// that one row cannot inherit the model or switches of the row before.
class RbwLists : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::Reset();
        core::ImpostaRigaComando({});
        azzeraListe();
    }
    // Clears the switches again, since one left behind, such as /LOADINPUT, would change the
    // conversions of whatever test runs next in the process.
    void TearDown() override { core::ImpostaRigaComando({}); }
};

// --- Base family -------------------------------------------------------------------------------

TEST_F(RbwLists, BaseFamilyListsAndTheirCodes) {
    using Id = core::IdentitaRxRec;
    // One receiver set-up with the list it must show. The entries of lista and codici correspond
    // by position, so they must have the same length and order.
    struct Caso {
        const char* nome;
        std::function<void(Id&)> identita;
        // Chooses the builder: CompilaListaRBWLink2 when true, CompilaListaRBWLink1 when false.
        bool estensione;
        int16_t tab;
        bool mil;
        const char* riga; ///< command line
        QStringList lista;
        QList<int16_t> codici;
    };
    const auto vr41 = [](Id&) {};
    const auto vr41f = [](Id& id) { id.VarianteF = True; };
    const auto lt52 = [](Id& id) {
        id.ModelloLT52 = True;
        id.Famiglia30P = True;
    };
    // Builds the identity change for one LT52 variant: 1 sets LT52Var01, 2 sets LT52Var02 and any
    // other number sets LT52Var03. The number is captured by value because the returned function
    // runs later, in the loop.
    const auto lt52v = [](int variante) {
        return [variante](Id& id) {
            id.ModelloLT52 = True;
            id.Famiglia30P = True;
            (variante == 1 ? id.LT52Var01 : variante == 2 ? id.LT52Var02 : id.LT52Var03) = True;
        };
    };
    // The five filters that every base list below contains, always in this order and with codes 1
    // to 5.
    const QStringList piane = {"300 kHz", "100 kHz", "30 kHz", "10 kHz", "3 kHz"};
    const QList<int16_t> codiciPiane = {1, 2, 3, 4, 5};
    // The Mil filters have scattered codes, 11 and then 22 to 24, so a position can't be turned
    // into a code by adding an offset.
    const QStringList mil4 = {"10 kHz Mil", "1 kHz Mil", "100 Hz Mil", "10 Hz Mil"};
    const QList<int16_t> codiciMil4 = {11, 22, 23, 24};
    // With an extension, 1 MHz comes before the plain filters although its code is 9, and 120 kHz
    // CISPR, code 10, follows them. In Analyzer, 300 kHz therefore moves to position 1 but keeps
    // code 1.
    const QStringList estesa = QStringList{"1 MHz"} + piane + QStringList{"120 kHz CISPR"};
    const QList<int16_t> codiciEstesa = QList<int16_t>{9} + codiciPiane + QList<int16_t>{10};

    // The rows cross model, input, tab and Mil. Manual puts AUTO CISPR, code 0, in front and so
    // shifts the other positions by one. The optional 1 kHz sits before the CISPR filters but has
    // code 8: in the VR41F Manual row, position 6 is 1 kHz with code 8 and position 7 is 9 kHz
    // CISPR with code 6.
    const Caso casi[] = {
        {"VR41 Analyzer", vr41, false, TabModoAnalyzer, false, "",
         piane + QStringList{"9 kHz CISPR", "200 Hz CISPR"}, codiciPiane + QList<int16_t>{6, 7}},
        {"VR41 Manual, Mil", vr41, false, TabModoManual, true, "",
         QStringList{"AUTO CISPR"} + piane + QStringList{"9 kHz CISPR", "200 Hz CISPR"} + mil4,
         QList<int16_t>{0} + codiciPiane + QList<int16_t>{6, 7} + codiciMil4},
        {"VR41F with a QA9 by BCD, Manual, Mil: the narrow Mil filters are held back",
         [](Id& id) {
             // Both settings are needed to hold back 100 Hz Mil and 10 Hz Mil: a later row with
             // FrontEnd 2 but without the F variant shows all four Mil filters.
             id.VarianteF = True;
             id.FrontEnd = 2;
         },
         false, TabModoManual, true, "",
         QStringList{"AUTO CISPR"} + piane +
             QStringList{"1 kHz", "9 kHz CISPR", "200 Hz CISPR", "10 kHz Mil", "1 kHz Mil"},
         QList<int16_t>{0} + codiciPiane + QList<int16_t>{8, 6, 7, 11, 22}},
        {"the same with /NOCMILFRFAST",
         [](Id& id) {
             // Same identity as the row above, so the two extra Mil filters at the end of the list
             // can come from the switch alone.
             id.VarianteF = True;
             id.FrontEnd = 2;
         },
         false, TabModoManual, true, "/NOCMILFRFAST",
         QStringList{"AUTO CISPR"} + piane + QStringList{"1 kHz", "9 kHz CISPR", "200 Hz CISPR"} +
             mil4,
         QList<int16_t>{0} + codiciPiane + QList<int16_t>{8, 6, 7} + codiciMil4},
        {"VR41F Analyzer, Mil, FrontEnd 2",
         [](Id& id) {
             // The same restriction in Analyzer, which shows that it does not depend on the tab.
             id.VarianteF = True;
             id.FrontEnd = 2;
         },
         false, TabModoAnalyzer, true, "",
         piane + QStringList{"1 kHz", "9 kHz CISPR", "200 Hz CISPR", "10 kHz Mil", "1 kHz Mil"},
         codiciPiane + QList<int16_t>{8, 6, 7, 11, 22}},
        {"VR41 with a QA9 by BCD, not F: all Mil filters", [](Id& id) { id.FrontEnd = 2; }, false,
         TabModoAnalyzer, true, "", piane + QStringList{"9 kHz CISPR", "200 Hz CISPR"} + mil4,
         codiciPiane + QList<int16_t>{6, 7} + codiciMil4},
        {"ZF27F, Mil",
         [](Id& id) {
             // FrontEnd 3 with the F variant loses the two narrow Mil filters as well, while
             // FrontEnd 1 without it, in the next row, keeps all four and still gets the 1 kHz
             // filter.
             id.VarianteF = True;
             id.FrontEnd = 3;
         },
         false, TabModoAnalyzer, true, "",
         piane + QStringList{"1 kHz", "9 kHz CISPR", "200 Hz CISPR", "10 kHz Mil", "1 kHz Mil"},
         codiciPiane + QList<int16_t>{8, 6, 7, 11, 22}},
        {"ZF27, Mil", [](Id& id) { id.FrontEnd = 1; }, false, TabModoAnalyzer, true, "",
         piane + QStringList{"1 kHz", "9 kHz CISPR", "200 Hz CISPR"} + mil4,
         codiciPiane + QList<int16_t>{8, 6, 7} + codiciMil4},
        {"VR41F, no Mil", vr41f, false, TabModoAnalyzer, false, "",
         piane + QStringList{"1 kHz", "9 kHz CISPR", "200 Hz CISPR"},
         codiciPiane + QList<int16_t>{8, 6, 7}},
        {"LT52 Manual: no Mil even when offered", lt52, false, TabModoManual, true, "",
         QStringList{"AUTO CISPR"} + piane + QStringList{"9 kHz CISPR"},
         QList<int16_t>{0} + codiciPiane + QList<int16_t>{6}},
        {"LT52/01 Analyzer", lt52v(1), false, TabModoAnalyzer, false, "",
         piane + QStringList{"1 kHz", "9 kHz CISPR", "200 Hz CISPR"},
         codiciPiane + QList<int16_t>{8, 6, 7}},
        {"LT52/02 Manual", lt52v(2), false, TabModoManual, false, "",
         QStringList{"AUTO CISPR"} + piane + QStringList{"1 kHz", "9 kHz CISPR", "200 Hz CISPR"},
         QList<int16_t>{0} + codiciPiane + QList<int16_t>{8, 6, 7}},
        {"VR41 + VX23 Manual: 9 kHz CISPR is 12 here", vr41, true, TabModoManual, true, "",
         QStringList{"AUTO CISPR"} + estesa + QStringList{"9 kHz CISPR"},
         QList<int16_t>{0} + codiciEstesa + QList<int16_t>{12}},
        {"VR41F + VX26 Analyzer", vr41f, true, TabModoAnalyzer, false, "",
         estesa + QStringList{"9 kHz CISPR"}, codiciEstesa + QList<int16_t>{12}},
        {"LT52 radiated Analyzer", lt52, true, TabModoAnalyzer, false, "",
         piane + QStringList{"120 kHz CISPR"}, codiciPiane + QList<int16_t>{10}},
        {"LT52/03 radiated Manual", lt52v(3), true, TabModoManual, false, "",
         QStringList{"AUTO CISPR"} + estesa, QList<int16_t>{0} + codiciEstesa},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Undoes the previous row first. The identity, Mil flag and switches set next must all be
        // in place before the list is compiled, because the builder reads them from globals.
        SetUp();
        c.identita(core::g::IdentitaRxRec);
        rxlink::DisponibileMIL = c.mil ? True : core::False;
        // An empty riga must give an empty argument list. Without SkipEmptyParts, the split would
        // yield one empty argument.
        core::ImpostaRigaComando(QString(c.riga).split(' ', Qt::SkipEmptyParts));
        if (c.estensione)
            rxlink::CompilaListaRBWLink2(c.tab);
        else
            rxlink::CompilaListaRBWLink1(c.tab);
        EXPECT_EQ(rxlink::ListaRBWRx, c.lista);
        // Checks position to code over the whole list. The loop below then checks the reverse, so
        // the two conversions must be exact inverses for each filter offered.
        EXPECT_EQ(codiciDellaLista(c.tab), c.codici);
        for (qsizetype i = 0; i < c.codici.size(); ++i)
            EXPECT_EQ(rxlink::DetIDListaRBW(c.codici[i], c.tab), i) << "code " << c.codici[i];
    }
}

TEST_F(RbwLists, OtherTabsLeaveTheListAndConvertToZero) {
    // A filled list comes first, so that "unchanged" can be told apart from "emptied" when the
    // other tabs are tried.
    rxlink::CompilaListaRBWLink1(TabModoAnalyzer);
    const QStringList prima = rxlink::ListaRBWRx;
    // Tab numbers that are neither Analyzer nor Manual, including a negative one.
    for (int16_t tab : {int16_t(0), int16_t(1), int16_t(-1), int16_t(4)}) {
        rxlink::CompilaListaRBWLink1(tab);
        rxlink::CompilaListaRBWLink2(tab);
        EXPECT_EQ(rxlink::ListaRBWRx, prima);
        // In the Analyzer list still loaded, position 2 is 30 kHz with code 3, so a real
        // conversion would give 3 here and 2 on the next line. Zero shows that the tab is checked
        // before the list is looked at.
        EXPECT_EQ(rxlink::DetCodiceRBW(2, tab), 0);
        EXPECT_EQ(rxlink::DetIDListaRBW(3, tab), 0);
    }
}

// When a code belongs to no entry shown, the conversion falls back to counting positions and keeps
// the result inside the list, so a combo box can be given the index as it is.
TEST_F(RbwLists, CodesTheListDoesNotOfferLandOnThePlainNumbering) {
    struct Caso {
        const char* nome;
        bool lt52;
        bool estensione;
        int16_t tab;
        int16_t codice;
        int16_t indice;
    };
    // The rows cover both ends of the range. In receiver input Analyzer the list has seven
    // entries, so code 9 is lowered to index 6. Extension Manual has nine entries, and code 7
    // lands on index 8. A negative code is raised to 0.
    const Caso casi[] = {
        // AUTO, 300, 100, 30, 10, 3, 9 kHz CISPR: code 10 shows the last entry.
        {"LT52/00 Manual, code 10", true, false, TabModoManual, 10, 6},
        {"receiver input Analyzer, code 0", false, false, TabModoAnalyzer, 0, 0},
        {"receiver input Analyzer, code 9: lowered to the last", false, false, TabModoAnalyzer, 9,
         6},
        {"extension Manual, code 7", false, true, TabModoManual, 7, 8},
        {"extension Analyzer, code 22", false, true, TabModoAnalyzer, 22, 7},
        {"negative code", false, false, TabModoManual, -5, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        SetUp();
        if (c.lt52) {
            core::g::IdentitaRxRec.ModelloLT52 = True;
            core::g::IdentitaRxRec.LT52Var00 = True;
        }
        if (c.estensione)
            rxlink::CompilaListaRBWLink2(c.tab);
        else
            rxlink::CompilaListaRBWLink1(c.tab);
        EXPECT_EQ(rxlink::DetIDListaRBW(c.codice, c.tab), c.indice);
    }
    // The list is still the Manual one from the last row. One position before its start and one
    // past its end both give code 0 and read nothing outside the list.
    EXPECT_EQ(rxlink::DetCodiceRBW(-1, TabModoManual), 0);
    EXPECT_EQ(rxlink::DetCodiceRBW(static_cast<int16_t>(rxlink::ListaRBWRx.size()), TabModoManual),
              0);
}

// While a recording is replayed, code to position gives 0 whatever the code. Without the switch,
// code 4 would be 10 kHz at position 4 of this Manual list.
TEST_F(RbwLists, ReplayConvertsEveryCodeToTheFirstEntry) {
    rxlink::CompilaListaRBWLink1(TabModoManual);
    core::ImpostaRigaComando({"/LOADINPUT"});
    EXPECT_EQ(rxlink::DetIDListaRBW(4, TabModoManual), 0);
    // The TQ family converts by its own list and the main window, neither of which is set up here,
    // yet the replay rule still gives 0.
    core::g::IdentitaRxRec.ModelloTQ70 = True;
    EXPECT_EQ(rxlink::DetIDListaRBW(4, TabModoManual), 0);
}

// --- AM in Manual --------------------------------------------------------------------------------

TEST_F(RbwLists, AmListsConvertByTheNamesShown) {
    // An AM set-up in Manual with the shorter list it must show. There is no tab field because the
    // AM list belongs to Manual.
    struct Caso {
        const char* nome;
        bool varianteF;
        // A value of 1 on an F-variant receiver takes the extra 1 kHz filter out of the list, as
        // the OEM row shows.
        int16_t tipoOEM;
        bool estensione;
        bool mil;
        QStringList lista;
        QList<int16_t> codici;
    };
    // The AM list has no AUTO CISPR and starts at 30 kHz, so code 3 is at position 0. Of the Mil
    // filters it takes 10 kHz, and with an extension attached it stops at 3 kHz even when Mil is
    // available.
    const Caso casi[] = {
        {"VR41",
         false,
         0,
         false,
         false,
         {"30 kHz", "10 kHz", "3 kHz", "9 kHz CISPR"},
         {3, 4, 5, 6}},
        {"VR41, Mil",
         false,
         0,
         false,
         true,
         {"30 kHz", "10 kHz", "3 kHz", "9 kHz CISPR", "10 kHz Mil"},
         {3, 4, 5, 6, 11}},
        // The F-variant's extra 1 kHz keeps its own code, 8, and shifts no other entry.
        {"VR41F, Mil",
         true,
         0,
         false,
         true,
         {"30 kHz", "10 kHz", "3 kHz", "1 kHz", "9 kHz CISPR", "10 kHz Mil"},
         {3, 4, 5, 8, 6, 11}},
        {"OEM VR41F",
         true,
         1,
         false,
         false,
         {"30 kHz", "10 kHz", "3 kHz", "9 kHz CISPR"},
         {3, 4, 5, 6}},
        {"extension attached", true, 0, true, true, {"30 kHz", "10 kHz", "3 kHz"}, {3, 4, 5}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        SetUp();
        core::g::IdentitaRxRec.VarianteF = c.varianteF ? True : core::False;
        core::g::IdentitaRxRec.TipoOEM = c.tipoOEM;
        // This field is set to 1 or 0 here, not to core::True like the flags beside it.
        core::g::EstensioneRxRec.EstensionePresente = c.estensione ? 1 : 0;
        // AM has to be the stored demodulator, because the list and both conversions depend on it.
        core::g::ParComuniRec.DemodulatoreMa = 1;
        rxlink::DisponibileMIL = c.mil ? True : core::False;
        rxlink::CompilaListaRBWAM();
        EXPECT_EQ(rxlink::ListaRBWRx, c.lista);
        EXPECT_EQ(codiciDellaLista(TabModoManual), c.codici);
        for (qsizetype i = 0; i < c.codici.size(); ++i)
            EXPECT_EQ(rxlink::DetIDListaRBW(c.codici[i], TabModoManual), i);
        // Absent codes count from 30 kHz = 3, lowered to the last entry.
        EXPECT_EQ(rxlink::DetIDListaRBW(2, TabModoManual), 0);
        // Counting from 30 kHz gives 24 - 3 = 21, far past the end, so the last entry is returned.
        // Code 2, on the line above, would give -1 and is raised to 0.
        EXPECT_EQ(rxlink::DetIDListaRBW(24, TabModoManual), c.lista.size() - 1);
    }
}

TEST_F(RbwLists, TheNormalListShownWhileAmIsStoredConvertsByItsOwnNames) {
    // The LT52 never shows the AM list, and a configuration read rebuilds the normal list with
    // AM still stored: converting such a list by AM positions would send another filter.
    core::g::ParComuniRec.DemodulatoreMa = 1;
    // Mil is offered as well, so the LT52 is seen to build its normal list even with the flag that
    // could lengthen it.
    rxlink::DisponibileMIL = True;
    core::g::IdentitaRxRec.ModelloLT52 = True;
    rxlink::CompilaListaRBWLink1(TabModoManual);
    // Position 1 is 300 kHz, code 1. Read by AM positions it would be 10 kHz, code 4, and the
    // receiver would get the wrong filter.
    EXPECT_EQ(rxlink::DetCodiceRBW(1, TabModoManual), 1);
    EXPECT_EQ(rxlink::DetIDListaRBW(1, TabModoManual), 1);

    // Drops the LT52 identity, so the second half tests a plain receiver in Analyzer with AM still
    // stored.
    SetUp();
    core::g::ParComuniRec.DemodulatoreMa = 1;
    rxlink::CompilaListaRBWLink1(TabModoAnalyzer);
    EXPECT_EQ(rxlink::DetCodiceRBW(0, TabModoAnalyzer), 1);
    // Code 6 is 9 kHz CISPR, at position 5 of the normal list. In the AM list it would be at
    // position 3.
    EXPECT_EQ(rxlink::DetIDListaRBW(6, TabModoAnalyzer), 5);
}

// --- Newer receivers -----------------------------------------------------------------------------

TEST_F(RbwLists, DecodingTheReportedList) {
    // A raw reply with the names and codes it must decode to, entry by entry.
    struct Caso {
        const char* nome;
        QString risposta;
        QStringList nomi;
        QList<int16_t> codici;
    };
    // A record counts only once its closing '*' has arrived, so the unfinished 6 Hz record in the
    // last row adds nothing. A code that is not a number, or does not fit 16 bits such as 70000,
    // becomes 0, and 2.5 becomes 2. Bad codes do not drop the entry, so the names and codes stay
    // paired.
    const Caso casi[] = {
        {"a hidden entry is skipped, codes kept",
         "#TQ&BWL 0; 3 MHz*#TQ&BWL 1; ---*#TQ&BWL 2; 1 MHz*#TQ&BWL END\r\n",
         {"3 MHz", "1 MHz"},
         {0, 2}},
        {"the whole list", rispostaTQ(), NomiTQ, codiciDa(0, 27)},
        {"garbage before the first record", "\x01zz#TQ&BWL 7; 10 kHz*#TQ&BWL END", {"10 kHz"}, {7}},
        {"non-numeric and oversized codes are 0",
         "#TQ&BWL x; 5 kHz*#TQ&BWL 70000; 2 kHz*#TQ&BWL 2.5; 1 kHz*",
         {"5 kHz", "2 kHz", "1 kHz"},
         {0, 0, 2}},
        {"malformed records give empty fields",
         "#TQ&BWL;x*#TQ&BWL 5;*#TQ&BWL 6; 6 Hz",
         {"", ""},
         {0, 5}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Needed before each row, because a reply without usable records leaves the old lists in
        // place and could let a row pass on the results of the previous one.
        azzeraListe();
        rxlink::DecodificaListaRBWTQ(c.risposta);
        EXPECT_EQ(rxlink::ListaRBWTQRiportata.Nomi, c.nomi);
        EXPECT_EQ(rxlink::ListaRBWTQRiportata.Codici, c.codici);
        // Decoding fills two lists: the one reported by the receiver and the one offered to the
        // user. They start out equal, and only compiling for an input can narrow the second.
        EXPECT_EQ(rxlink::ListaRBWTQ, rxlink::ListaRBWTQRiportata);
    }
}

TEST_F(RbwLists, AReplyWithoutRecordsKeepsTheLists) {
    rxlink::DecodificaListaRBWTQ(rispostaTQ());
    const rxlink::ListaRBWTQRec prima = rxlink::ListaRBWTQRiportata;
    // An error reply, an END record alone, a reply whose one entry is hidden, and no reply at all.
    // None of them yields a filter, so each must leave the earlier list usable.
    for (const QString& r : {QString("SERR\r\n"), QString("#TQ&BWL END\r\n"),
                             QString("#TQ&BWL 0; ---*#TQ&BWL END"), QString()}) {
        rxlink::DecodificaListaRBWTQ(r);
        EXPECT_EQ(rxlink::ListaRBWTQRiportata, prima) << r.toStdString();
        EXPECT_EQ(rxlink::ListaRBWTQ, prima);
    }
}

TEST_F(RbwLists, TheBuiltInListIsTheReportedOneOfAnyTq) {
    rxlink::DecodificaListaRBWTQ(rxlink::ListaRBWTQPredefinita());
    EXPECT_EQ(rxlink::ListaRBWTQRiportata.Nomi, NomiTQ);
    EXPECT_EQ(rxlink::ListaRBWTQRiportata.Codici, codiciDa(0, 27));
    EXPECT_TRUE(rxlink::ListaRBWTQPredefinita().startsWith("#TQ&BWL 0; 3 MHz*#TQ&BWL 1; 2 MHz*"));
    // The built-in text ends with its last record and has no END record, so the decoder must not
    // rely on one.
    EXPECT_TRUE(rxlink::ListaRBWTQPredefinita().endsWith("#TQ&BWL 26; 200 Hz-C*"));
}

TEST_F(RbwLists, BandwidthOfAName) {
    struct Caso {
        const char* nome;
        float kHz;
    };
    // The unit decides the scale and suffixes such as "-C" or "Mil" do not matter: 500 Hz is 0.5
    // kHz and 10 Hz Mil is 0.01. Units are case-sensitive, so "1 mhz" matches neither MHz nor kHz
    // and counts as 1 Hz, 0.001 kHz. Text without a number gives 0.
    const Caso casi[] = {{"3 MHz", 3000.0f}, {"1 MHz-C", 1000.0f}, {"120 kHz-C", 120.0f},
                         {"9 kHz", 9.0f},    {"500 Hz", 0.5f},     {"10 Hz Mil", 0.01f},
                         {"1 mhz", 0.001f},  {"---", 0.0f}};
    for (const Caso& c : casi)
        EXPECT_FLOAT_EQ(rxlink::ConvertiTestoRBW(c.nome), c.kHz) << c.nome;
}

TEST_F(RbwLists, TheTq60RadiatedInputOffersOneKilohertzAndWider) {
    core::g::IdentitaRxRec.ModelloTQ60 = True;
    rxlink::DecodificaListaRBWTQ(rispostaTQ());
    // Input 2 is the radiated one. It is set after decoding because the narrowing happens when the
    // list is compiled, not when it is read.
    core::g::IdentitaRxRec.Ingresso = 2;
    rxlink::CompilaListaRBWLink2(TabModoAnalyzer);
    // The first 15 names run from 3 MHz down to 1 kHz. Of the four "-C" filters, 200 Hz-C is too
    // narrow, which leaves 18 entries. The codes stay those of the receiver, so they jump from 14
    // to 23.
    const QStringList larghi = NomiTQ.mid(0, 15) + QStringList{"1 MHz-C", "120 kHz-C", "9 kHz-C"};
    EXPECT_EQ(rxlink::ListaRBWRx, larghi);
    EXPECT_EQ(rxlink::ListaRBWTQ.Codici, (codiciDa(0, 15) + QList<int16_t>{23, 24, 25}));

    // Back on input 1 the full list returns without asking the receiver again, because it is
    // rebuilt from the reported list, which the narrowing left alone.
    core::g::IdentitaRxRec.Ingresso = 1;
    rxlink::CompilaListaRBWLink1(TabModoManual);
    EXPECT_EQ(rxlink::ListaRBWRx, QStringList{"AUTO CISPR"} + NomiTQ);
    EXPECT_EQ(rxlink::ListaRBWTQ, rxlink::ListaRBWTQRiportata);

    // The sweep set-up only prepares the offered list.
    core::g::IdentitaRxRec.Ingresso = 2;
    // With tab -1 the offered list is narrowed but ListaRBWRx, the one shown, still holds the 28
    // Manual entries compiled above.
    rxlink::CompilaListaRBWTQ(-1);
    EXPECT_EQ(rxlink::ListaRBWTQ.Nomi, larghi);
    EXPECT_EQ(rxlink::ListaRBWRx, QStringList{"AUTO CISPR"} + NomiTQ);
}

TEST_F(RbwLists, ATq60RadiatedListWithNothingWideEnoughStaysAsItWas) {
    core::g::IdentitaRxRec.ModelloTQ60 = True;
    // Both filters are below 1 kHz, so narrowing would leave nothing to choose from. The list is
    // kept whole in that case.
    rxlink::DecodificaListaRBWTQ("#TQ&BWL 0; 100 Hz*#TQ&BWL 1; 10 Hz*");
    core::g::IdentitaRxRec.Ingresso = 2;
    rxlink::CompilaListaRBWTQ(TabModoAnalyzer);
    EXPECT_EQ(rxlink::ListaRBWRx, (QStringList{"100 Hz", "10 Hz"}));
}

TEST_F(RbwLists, TheTq70KeepsItsWholeListOnEitherInput) {
    core::g::IdentitaRxRec.ModelloTQ70 = True;
    rxlink::DecodificaListaRBWTQ(rispostaTQ());
    // The same input value that narrows the TQ60 list has no effect on this model.
    core::g::IdentitaRxRec.Ingresso = 2;
    rxlink::CompilaListaRBWLink2(TabModoAnalyzer);
    EXPECT_EQ(rxlink::ListaRBWRx, NomiTQ);
}

// The band edges are 0.15, 30 and 1000 MHz. Exactly on an edge the choice depends on which side
// the previous frequency was, so tuning onto the edge does not switch the filter.
TEST_F(RbwLists, AutomaticCisprChoiceWithItsHysteresis) {
    rxlink::DecodificaListaRBWTQ(rispostaTQ());
    // Codes of the four "-C" filters in the reported list. The choice returns a receiver code, not
    // a position.
    constexpr int16_t c1MHz = 23, c120k = 24, c9k = 25, c200 = 26;
    struct Passo {
        // One tuning step: frequency and input going in, then the code expected and the remembered
        // frequency afterwards.
        double f;
        int16_t ingresso;
        int16_t codice;
        double ultimaDopo;
    };
    struct Caso {
        const char* nome;
        double ultima;
        std::vector<Passo> passi;
    };
    // A frequency on an edge is not remembered: after 0.1, tuning to 0.15 keeps 200 Hz-C and
    // leaves 0.1 stored. With nothing remembered (-1), an edge counts as the band above it, so 30
    // first gives 120 kHz-C. Close to 30 the input decides instead: 30.05 on input 1 gives 9
    // kHz-C, while 29.9 on input 2 gives 120 kHz-C.
    const Caso casi[] = {
        {"0.1 then 0.15: from below", -1, {{0.1, 1, c200, 0.1}, {0.15, 1, c200, 0.1}}},
        {"0.2 then 0.15: from above", -1, {{0.2, 1, c9k, 0.2}, {0.15, 1, c9k, 0.2}}},
        {"0.15 first", -1, {{0.15, 1, c9k, -1}}},
        {"28 to 30.1 by input",
         -1,
         {{28, 1, c9k, 28},
          {29.9, 2, c120k, 29.9},
          {30.05, 1, c9k, 30.05},
          {30.1, 2, c120k, 30.1}}},
        {"30 from below and from above",
         29,
         {{30, 1, c9k, 29}, {31, 1, c120k, 31}, {30, 1, c120k, 31}}},
        {"30 first", -1, {{30, 1, c120k, -1}}},
        {"1000 from below, then above",
         500,
         {{1000, 1, c120k, 500}, {1000.5, 1, c1MHz, 1000.5}, {1000, 1, c1MHz, 1000.5}}},
        {"1000 first", -1, {{1000, 2, c1MHz, -1}}},
        {"30.2 .. 999", -1, {{30.2, 1, c120k, 30.2}, {999, 1, c120k, 999}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Carried through all the steps of a case, since the function updates it by reference and
        // the next step depends on it.
        double ultima = c.ultima;
        for (const Passo& p : c.passi) {
            core::g::IdentitaRxRec.Ingresso = p.ingresso;
            EXPECT_EQ(rxlink::DetCodiceAutoCispr(p.f, ultima), p.codice) << p.f;
            EXPECT_EQ(ultima, p.ultimaDopo) << p.f;
        }
    }
    // With no list there is no filter to name, so the choice is code 0 even for a frequency well
    // inside a band.
    rxlink::ListaRBWTQ = {};
    double ultima = -1;
    EXPECT_EQ(rxlink::DetCodiceAutoCispr(0.1, ultima), 0);
}

/// The main window's bandwidth combo and coupling check box, which the TQ conversions read.
class RbwListsTq : public RbwLists {
protected:
    // The controls need exactly these object names. The two raw pointers belong to the window,
    // their Qt parent, and die with it.
    void SetUp() override {
        RbwLists::SetUp();
        window = std::make_unique<core::testing::RegisteredWindow>();
        window->setObjectName("MainForm");
        core::mainwin::Register(window.get());
        combo = new XPCombo(window.get());
        combo->setObjectName("CBXBWIF");
        coupled = new XPCheck(window.get());
        coupled->setObjectName("ChKCoupled");
        core::g::IdentitaRxRec.ModelloTQ70 = True;
        core::g::IdentitaRxRec.Ingresso = 1;
        // A short list with gaps: code 1 is hidden, so positions 0 to 3 stand for codes 0, 4, 7
        // and 8. Because nearly every position differs from its code, a mix-up of the two is
        // noticed.
        rxlink::DecodificaListaRBWTQ("#TQ&BWL 0; 3 MHz*#TQ&BWL 1; ---*#TQ&BWL 4; 30 kHz*"
                                     "#TQ&BWL 7; 9 kHz-C*#TQ&BWL 8; 200 Hz-C*#TQ&BWL END");
    }
    // Shows the list the way the main window would: compile, fill the combo, select by text. The
    // list must come first, as the combo is filled from it. A text that is not in the list selects
    // nothing and fails the check, but ASSERT leaves only this helper, so the calling test carries
    // on.
    void mostra(int16_t tab, const QString& testo) {
        rxlink::CompilaListaRBWTQ(tab);
        combo->clear();
        combo->addItems(rxlink::ListaRBWRx);
        combo->setCurrentIndex(combo->findText(testo));
        ASSERT_EQ(combo->currentText(), testo);
    }

    std::unique_ptr<core::testing::RegisteredWindow> window;
    XPCombo* combo = nullptr;
    XPCheck* coupled = nullptr;
};

TEST_F(RbwListsTq, AnalyzerCoupledConvertsCodesItself) {
    mostra(TabModoAnalyzer, "30 kHz");
    // When coupled, the argument is itself a receiver code and the combo is ignored. The combo
    // shows 30 kHz, code 4 at position 1, and none of the results below are 4 or 1. Code 7 stays
    // 7, the hidden code 1 becomes 0, code 8 is at position 3 and the absent code 5 gives 0.
    coupled->setChecked(true);
    EXPECT_EQ(rxlink::DetCodiceRBW(7, TabModoAnalyzer), 7);
    EXPECT_EQ(rxlink::DetCodiceRBW(1, TabModoAnalyzer), 0);
    EXPECT_EQ(rxlink::DetIDListaRBW(8, TabModoAnalyzer), 3);
    EXPECT_EQ(rxlink::DetIDListaRBW(5, TabModoAnalyzer), 0);
}

TEST_F(RbwListsTq, AnalyzerFollowsTheComboText) {
    // Uncoupled, the text shown decides and the argument is ignored: both calls pass 0 and get
    // code 7 and position 2, those of 9 kHz-C.
    mostra(TabModoAnalyzer, "9 kHz-C");
    EXPECT_EQ(rxlink::DetCodiceRBW(0, TabModoAnalyzer), 7);
    EXPECT_EQ(rxlink::DetIDListaRBW(0, TabModoAnalyzer), 2);
    // A fixed combo can hold only its own items. Making it editable allows a text that matches no
    // filter, for which both conversions give 0.
    combo->setEditable(true);
    combo->setEditText("1 Hz");
    EXPECT_EQ(rxlink::DetCodiceRBW(0, TabModoAnalyzer), 0);
    EXPECT_EQ(rxlink::DetIDListaRBW(7, TabModoAnalyzer), 0);
}

TEST_F(RbwListsTq, ManualCountsAutoCisprInFront) {
    mostra(TabModoManual, "30 kHz");
    // AUTO CISPR takes position 0, so 30 kHz moves from 1 to 2. Its receiver code is still 4.
    EXPECT_EQ(rxlink::DetCodiceRBW(2, TabModoManual), 4);
    EXPECT_EQ(rxlink::DetIDListaRBW(4, TabModoManual), 2);
}

TEST_F(RbwListsTq, ManualAutoCisprChoosesByFrequency) {
    mostra(TabModoManual, "AUTO CISPR");
    // 0.1 MHz is below the 0.15 edge, so 200 Hz-C, code 8, is chosen. The code and the frequency
    // are both remembered, and the position is 4 because AUTO CISPR is counted in front.
    core::g::ParComuniRec.FreqMa = 0.1;
    EXPECT_EQ(rxlink::DetCodiceRBW(0, TabModoManual), 8);
    EXPECT_EQ(rxlink::UltimoCodiceAutoCispr, 8);
    EXPECT_EQ(rxlink::UltimaFreqAutoCispr, 0.1);
    EXPECT_EQ(rxlink::DetIDListaRBW(0, TabModoManual), 4);

    // Inside the 0.15 to 30 band the choice moves to 9 kHz-C, code 7, at position 3.
    core::g::ParComuniRec.FreqMa = 10;
    EXPECT_EQ(rxlink::DetCodiceRBW(0, TabModoManual), 7);
    EXPECT_EQ(rxlink::DetIDListaRBW(0, TabModoManual), 3);

    // Without a 120 kHz-C the choice is code 0, which this receiver gives its 3 MHz filter.
    core::g::ParComuniRec.FreqMa = 100;
    EXPECT_EQ(rxlink::DetCodiceRBW(0, TabModoManual), 0);
    EXPECT_EQ(rxlink::DetIDListaRBW(0, TabModoManual), 1);
}

// --- The list read
// --------------------------------------------------------------------------------

class RbwListRead : public rxlink::testing::TransportFixture {
protected:
    // The base fixture comes first, since it sets up the scripted link that the port opened here
    // talks to. The model must be a TQ one for the list query to apply.
    void SetUp() override {
        TransportFixture::SetUp();
        azzeraListe();
        core::g::IdentitaRxRec.ModelloTQ60 = True;
        rxlink::ApriPortaRx(false);
    }
};

TEST_F(RbwListRead, AsksUntilTheReceiverAnswers) {
    // The first query gets silence and the second the full list, so exactly two identical queries
    // must be written.
    link.reply({});
    link.reply(rispostaTQ().toLatin1());
    rxlink::LeggiListaRBWTQ(nullptr);
    ASSERT_EQ(link.written().size(), 2);
    EXPECT_EQ(link.written()[0], "#?BWL*");
    EXPECT_EQ(link.written()[1], "#?BWL*");
    EXPECT_EQ(rxlink::ListaRBWTQRiportata.Nomi, NomiTQ);
    EXPECT_EQ(rxlink::ListaRBWTQ.Codici, codiciDa(0, 27));
}

TEST_F(RbwListRead, AnAbortLeavesTheListsAsTheyWere) {
    rxlink::DecodificaListaRBWTQ("#TQ&BWL 3; 30 kHz*");
    const rxlink::ListaRBWTQRec prima = rxlink::ListaRBWTQ;
    // Set before the read starts. One query still goes out, but the silence after it ends the read
    // instead of causing another try.
    core::g::AbortRx = True;
    link.reply({});
    rxlink::LeggiListaRBWTQ(nullptr);
    EXPECT_EQ(link.written().size(), 1);
    EXPECT_EQ(rxlink::ListaRBWTQ, prima);
    EXPECT_EQ(rxlink::ListaRBWTQRiportata, prima);
}

TEST_F(RbwListRead, ReplayTakesTheListFromTheRecording) {
    ASSERT_TRUE(QDir().mkpath(rxlink::CartellaRegistrazione()));
    QFile file(rxlink::PercorsoRegistrazione());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The list sits in the middle of other traffic: a data frame and an identification come before
    // it. The record after END must be left out, so the result stops at code 4.
    file.write("\xfe?data\xfd?IDN=TQ60-FW - Opt.1 - 1.20 x\r\n#TQ&BWL 0; 3 MHz*#TQ&BWL 4; 30 kHz*"
               "#TQ&BWL END#TQ&BWL 9; 1 Hz*\r\n");
    // Closed before the read, so the data is flushed and the reader sees the complete file.
    file.close();
    switches("/LOADINPUT");
    rxlink::LeggiListaRBWTQ(nullptr);
    // In replay nothing may be sent to the link.
    EXPECT_TRUE(link.written().isEmpty());
    EXPECT_EQ(rxlink::ListaRBWTQRiportata.Nomi, (QStringList{"3 MHz", "30 kHz"}));
    EXPECT_EQ(rxlink::ListaRBWTQRiportata.Codici, (QList<int16_t>{0, 4}));
}

TEST_F(RbwListRead, AReplayWithoutAListUsesTheBuiltInOneAndSaysSo) {
    switches("/LOADINPUT");
    auto& dialogs = platform::testing::fakeDialogs();
    dialogs.clear();
    // The expected text covers the start of the message up to the first record. The check further
    // down makes sure that it goes on to the end of the built-in list.
    dialogs.expectMsgBox(QString::fromUtf8("Nel file simulato non è presente la lista di RBW; "
                                           "verranno utilizzate le seguenti:\r\r#TQ&BWL 0; 3 MHz*"),
                         platform::MsgResult::OK);
    rxlink::LeggiListaRBWTQ(nullptr);
    dialogs.verifyAllConsumed();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].buttons, platform::MsgButtons::OK);
    EXPECT_TRUE(dialogs.calls()[0].text.endsWith(rxlink::ListaRBWTQPredefinita()));
    // After the message the built-in list goes through the normal decoding, so the result equals a
    // receiver's own report.
    EXPECT_EQ(rxlink::ListaRBWTQRiportata.Nomi, NomiTQ);
    EXPECT_TRUE(link.written().isEmpty());
}

// --- Against the emulator
// --------------------------------------------------------------------------

class RbwListRxSim : public rxlink::testing::TransportFixture {
protected:
    // Removes the scripted link installed by the base fixture, so the port opens over the real
    // transport. The COM number must match the one the emulator is exported as in avvia.
    void SetUp() override {
        TransportFixture::SetUp();
        azzeraListe();
        rxlink::setTransportBackendForTests(nullptr);
        core::g::ParStandRec.LinkTypeRx = 0;
        core::g::ParStandRec.PortaCOM = 1;
    }
    // The port closes before the emulator behind it stops, and the base fixture is torn down last.
    void TearDown() override {
        rxlink::ChiudiPortaRx();
        sim.stop();
        TransportFixture::TearDown();
    }
    // The order matters: the emulator must be running and exported before the port can open. As in
    // mostra, a failed ASSERT returns from this helper only.
    void avvia(const char* modello) {
        ASSERT_TRUE(sim.start(modello)) << sim.errorString().toStdString();
        sim.exportAsComPort(1);
        ASSERT_TRUE(rxlink::ApriPortaRx(false));
    }

    rxsim::testing::RxSimProcess sim;
};

TEST_F(RbwListRxSim, Tq60ReportsItsListAndNarrowsItOnTheRadiatedInput) {
    avvia("TQ60");
    core::g::IdentitaRxRec.ModelloTQ60 = True;
    rxlink::LeggiListaRBWTQ(nullptr);
    // The emulator is a separate process, so its record of received commands may lag behind the
    // reply.
    ASSERT_TRUE(sim.waitForCommands(1));
    // A receiver that answers at once is asked exactly once.
    EXPECT_EQ(sim.receivedCommands(), QList<QByteArray>{"#?BWL*"});
    EXPECT_EQ(rxlink::ListaRBWTQRiportata.Nomi, NomiTQ);
    EXPECT_EQ(rxlink::ListaRBWTQRiportata.Codici, codiciDa(0, 27));

    core::g::IdentitaRxRec.Ingresso = 2;
    rxlink::CompilaListaRBWLink2(TabModoManual);
    // AUTO CISPR plus the 18 filters of 1 kHz and wider.
    EXPECT_EQ(rxlink::ListaRBWRx.size(), 1 + 18);
    EXPECT_FALSE(rxlink::ListaRBWRx.contains("500 Hz"));
    EXPECT_TRUE(rxlink::ListaRBWRx.contains("9 kHz-C"));
}

TEST_F(RbwListRxSim, Tq70ReportsItsList) {
    avvia("TQ70");
    core::g::IdentitaRxRec.ModelloTQ70 = True;
    rxlink::LeggiListaRBWTQ(nullptr);
    ASSERT_TRUE(sim.waitForCommands(1));
    EXPECT_EQ(sim.receivedCommands(), QList<QByteArray>{"#?BWL*"});
    // No input is set for this model here, as the TQ70 list is the same on either one.
    rxlink::CompilaListaRBWTQ(TabModoAnalyzer);
    EXPECT_EQ(rxlink::ListaRBWRx, NomiTQ);
}

} // namespace
