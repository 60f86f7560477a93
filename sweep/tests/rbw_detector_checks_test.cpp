/*
 * Runs the RBW and detector rules for scan rows, first as plain functions on hand-built rows, then
 * through the grid check that can rewrite a row's RBW index, mark cells and raise message boxes.
 * The grid tests set global receiver flags, TQ lists and rows, then call controlla(), which runs
 * the check and returns its code. Expected dialogs have to be queued before that call. Afterwards
 * the tests read the rows, cell marks and recorded dialogs. Receiver state lives in globals, so
 * the fixture sets it up and clears it around each test.
 */
#include "sweep/checks/rbw_detector_checks.h"

#include "core/command_line.h"
#include "link/rbw_lists.h"
#include "sweep/tests/scan_grid_fixture.h"

namespace {

using platform::MsgResult;
using sweep::ConfigRBWBase;

// Builds a row with frequencies in MHz and an RBW given as a table index, not as a bandwidth.
// Without a detector argument just slot 0 is set, which none of the detector rules below object
// to.
core::ScanTabRangeRec RigaRBW(double start, double stop, int16_t rbw,
                              std::array<int16_t, 6> det = {1, 0, 0, 0, 0, 0}) {
    core::ScanTabRangeRec riga;
    riga.FreqStartRiga = start;
    riga.FreqStopRiga = stop;
    riga.IndiceRBWRiga = rbw;
    riga.DetectorRiga = det;
    return riga;
}

// Slots 1, 4 and 5 are the ones the messages call Qpeak, Rms-Avg and C-Avg. Slot 0 is set beside
// them in QP and RA to show that it does not mask the rule.
constexpr std::array<int16_t, 6> QP{1, 1, 0, 0, 0, 0};
constexpr std::array<int16_t, 6> RA{1, 0, 0, 0, 1, 0};
constexpr std::array<int16_t, 6> RACA{0, 0, 0, 0, 1, 1};

TEST(RegolaRBWRigaBase, RulesInOrderWithTheirMessages) {
    ConfigRBWBase vr41F;
    vr41F.varianteF = true;
    vr41F.milDisponibile = true;
    ConfigRBWBase lt52;
    lt52.lt52 = true;
    // Copied after the flags of vr41F are set, so it differs from it in the front end alone. The
    // 10 Hz Mil case is refused with this setup and accepted once noCmilFrFast is added, which
    // pins the refusal to that pair of fields.
    ConfigRBWBase zf27f = vr41F;
    zf27f.frontEnd = 3;
    ConfigRBWBase zf27fSwitch = zf27f;
    zf27fSwitch.noCmilFrFast = true;
    ConfigRBWBase vr41;
    struct Case {
        const char* nome;
        core::ScanTabRangeRec riga;
        int16_t banda;
        ConfigRBWBase cfg;
        int16_t codice;
        const char* messaggio;
    };
    // Neighbouring cases change one input to show which rule answers. Qpeak with index 2 passes
    // from 0.15 MHz but gives 3 from 0.01 MHz. Qpeak with index 0 gives 6 on 30-1000 MHz and 4 on
    // 1000-3000 MHz. With band 0 the same index and detectors give 0, because an unassigned band
    // is not judged. Index -3 must come back as code 1 like any other unavailable RBW.
    const Case cases[] = {
        {"qpeak 9k conducted", RigaRBW(0.15, 30, 2, QP), 1, vr41F, 0, ""},
        {"qpeak 200Hz conducted", RigaRBW(0.15, 30, 3, QP), 1, vr41F, 3,
         "Qpeak detector not available with this setup"},
        {"qpeak from 0.01 needs 200Hz", RigaRBW(0.01, 30, 2, QP), 1, vr41F, 3,
         "Qpeak detector not available with this setup"},
        {"120k on conducted", RigaRBW(0.15, 30, 1), 1, vr41F, 1, "RBW not available"},
        {"avg needs cispr", RigaRBW(0.15, 30, 8, RA), 1, vr41F, 2, "RBW not suitable"},
        {"mil with slow dets", RigaRBW(0.15, 30, 12, {0, 1, 0, 0, 1, 1}), 1, vr41F, 5,
         "QPeak, Rms-Avg, C-Avg detector not suitable with this setup"},
        {"mil unavailable", RigaRBW(0.15, 30, 12), 1, vr41, 1, "RBW not available"},
        {"qpeak 1M 30-1000", RigaRBW(30, 1000, 0, QP), 2, vr41F, 6,
         "Qpeak detector not suitable with selected RBW"},
        {"qpeak above 1000", RigaRBW(1000, 3000, 0, QP), 2, vr41F, 4,
         "Qpeak detector not suitable with this setup"},
        {"rms-avg 300k radiated", RigaRBW(30, 1000, 5, {0, 0, 0, 0, 1, 0}), 2, vr41F, 6,
         "Rms-Avg detector not suitable with selected RBW"},
        {"both averages named", RigaRBW(30, 1000, 5, RACA), 2, vr41F, 6,
         "Rms-Avg, C-Avg detector not suitable with selected RBW"},
        {"200Hz radiated", RigaRBW(30, 1000, 3), 2, vr41F, 1, "RBW not available"},
        {"band 0 not judged", RigaRBW(0.15, 30, 0, QP), 0, vr41F, 0, ""},
        {"lt52 9k radiated", RigaRBW(30, 1000, 2), 2, lt52, 1, "RBW not available"},
        {"lt52 120k conducted", RigaRBW(0.15, 30, 1), 1, lt52, 1, "RBW not available"},
        {"plain vr41 1 kHz", RigaRBW(30, 1000, 10), 2, vr41, 1, "RBW not available"},
        {"zf27f 10Hz Mil", RigaRBW(0.15, 30, 15), 1, zf27f, 1, "RBW not available"},
        {"zf27f switch 10Hz Mil", RigaRBW(0.15, 30, 15), 1, zf27fSwitch, 0, ""},
        {"index out of table", RigaRBW(0.15, 30, -3), 1, vr41F, 1, "RBW not available"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        const sweep::EsitoRBW esito = sweep::RegolaRBWRigaBase(c.riga, c.banda, c.cfg);
        EXPECT_EQ(esito.codice, c.codice);
        // Code 6 is shared by three different messages in the table, so the code alone would not
        // show that the right detectors were named.
        EXPECT_EQ(esito.messaggio, QString::fromLatin1(c.messaggio));
    }
}

// The RBW under judgement is the name passed as second argument. The index in the row is 0 in
// every case and plays no part in the expected results.
TEST(RegolaDetRBWTQ, RequiredNamesBySpan) {
    struct Case {
        core::ScanTabRangeRec riga;
        const char* rbw;
        bool superata;
        bool oltre1000;
        const char* det;
    };
    // The name must suit the span: "200 Hz-C" passes with Qpeak on 0.01-0.15 MHz and fails on
    // 0.15-30 MHz. The 10-50 MHz row crosses 30 MHz and passes even with "3 MHz". Qpeak on
    // 2000-6000 MHz fails with its own flag raised, although "1 MHz-C" suits the averages above
    // 1000 MHz. With both averages set, nomeDet carries the first name, "Rms-Avg"; with none of
    // the three it stays empty.
    const Case cases[] = {
        {RigaRBW(0.01, 0.15, 0, QP), "200 Hz-C", true, false, "Qpeak"},
        {RigaRBW(0.15, 30, 0, QP), "200 Hz-C", false, false, "Qpeak"},
        {RigaRBW(30, 1000, 0, QP), "120 kHz-C", true, false, "Qpeak"},
        {RigaRBW(2000, 6000, 0, QP), "1 MHz-C", false, true, "Qpeak"},
        {RigaRBW(10, 50, 0, QP), "3 MHz", true, false, "Qpeak"},
        {RigaRBW(30, 300, 0, RA), "9 kHz-C", true, false, "Rms-Avg"},
        {RigaRBW(300, 1000, 0, {0, 0, 0, 0, 0, 1}), "9 kHz-C", false, false, "C-Avg"},
        {RigaRBW(1000, 3000, 0, RACA), "1 MHz-C", true, false, "Rms-Avg"},
        {RigaRBW(1000, 3000, 0), "3 MHz", true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rbw);
        const sweep::EsitoDetTQ e = sweep::RegolaDetRBWTQ(c.riga, QString::fromLatin1(c.rbw));
        EXPECT_EQ(e.superata, c.superata);
        EXPECT_EQ(e.qpeakOltre1000, c.oltre1000);
        EXPECT_EQ(e.nomeDet, QString::fromLatin1(c.det));
    }
}

class RbwCheckTest : public sweep::testing::ScanGridTest {
protected:
    // The base set-up runs first, and the receiver flags and the three rows are laid over it. The
    // empty command line keeps start switches out of the results.
    void SetUp() override {
        ScanGridTest::SetUp();
        core::ImpostaRigaComando({});
        core::g::IdentitaRxRec.VarianteF = core::True;
        rxlink::DisponibileMIL = core::True;
        // Radiated rows 30-40, 40-50, 50-60 MHz: the plain receiver's radiated input starts at
        // 30 MHz.
        for (int r = 0; r < 3; ++r)
            usata(r, 10.0 * (r + 3), 10.0 * (r + 4));
    }
    // The TQ lists and the MIL flag are globals outside the fixture object, so a list set by one
    // test would otherwise still be there for the next.
    void TearDown() override {
        rxlink::ListaRBWTQRiportata = {};
        rxlink::ListaRBWTQ = {};
        rxlink::DisponibileMIL = 0;
        ScanGridTest::TearDown();
    }
    // Runs the check on the current rows and returns its code. The cursor is parked on row 3,
    // column 2 beforehand, since the check must leave the current cell where it found it even when
    // it marks others.
    int16_t controlla() {
        riempi();
        griglia().SetRow(3);
        griglia().SetCol(2);
        // No test expects -7, so a check that returns without writing its result is caught.
        int16_t result = -7;
        sweep::ControllaRBWScanTab(result, griglia());
        EXPECT_EQ(griglia().Row(), 3);
        EXPECT_EQ(griglia().Col(), 2);
        return result;
    }
    // Gives each name its position as code: in {"3 MHz", "1 MHz"} they get 0 and 1. These
    // positions are a separate numbering from a row's IndiceRBWRiga, where "3 MHz" is 17.
    void listaTQ(const QStringList& nomi) {
        rxlink::ListaRBWTQRiportata.Nomi = nomi;
        rxlink::ListaRBWTQRiportata.Codici.clear();
        for (int i = 0; i < nomi.size(); ++i)
            rxlink::ListaRBWTQRiportata.Codici.append(int16_t(i));
        // Copied after the loop, so that both lists hold the same names and codes.
        rxlink::ListaRBWTQ = rxlink::ListaRBWTQRiportata;
    }
};

TEST_F(RbwCheckTest, BaseFamilyMapsTqNamesAndRefusesThoseWithoutEquivalent) {
    // 120 kHz-C passes on radiated rows.
    for (int r = 0; r < 3; ++r)
        riga(r).IndiceRBWRiga = 1;
    // Index 21 has an equivalent in the base family, so the row is silently rewritten to 5 and the
    // check returns 0.
    riga(0).IndiceRBWRiga = 21; // "300 kHz"
    EXPECT_EQ(controlla(), 0);
    EXPECT_EQ(riga(0).IndiceRBWRiga, 5);

    // Neither name has a base equivalent. Both rows are marked under a single message box, unlike
    // a detector fault, which stops at the first failing row.
    riga(1).IndiceRBWRiga = 17; // "3 MHz"
    riga(2).IndiceRBWRiga = 18; // "2 MHz"
    platform::testing::fakeDialogs().expectMsgBox("RBW available only with TQ", MsgResult::OK);
    EXPECT_EQ(controlla(), 1);
    EXPECT_TRUE(pulita(1, 6));
    EXPECT_TRUE(marcata(2, 6));
    EXPECT_TRUE(marcata(3, 6));
}

TEST_F(RbwCheckTest, BaseFamilyMarksOnlyTheFirstFailingRow) {
    for (int r = 0; r < 3; ++r) {
        riga(r).IndiceRBWRiga = 0;
        riga(r).DetectorRiga[1] = 1;
    }
    // Row 0 moves to 120 kHz-C, which suits Qpeak at 30-40 MHz. Rows 1 and 2 share the same fault,
    // yet row 2 must stay unmarked. The failing row is marked in both the Detector and RBW
    // columns, 4 and 6.
    riga(0).IndiceRBWRiga = 1;
    platform::testing::fakeDialogs().expectMsgBox("Qpeak detector not suitable with selected RBW",
                                                  MsgResult::OK);
    EXPECT_EQ(controlla(), 6);
    EXPECT_TRUE(pulita(1, 4));
    EXPECT_TRUE(marcata(2, 4));
    EXPECT_TRUE(marcata(2, 6));
    EXPECT_TRUE(pulita(3, 6));
    ASSERT_EQ(platform::testing::fakeDialogs().calls().size(), 1);
    EXPECT_EQ(platform::testing::fakeDialogs().calls()[0].icon, platform::MsgIcon::Exclamation);
}

TEST_F(RbwCheckTest, MastTablePrescanDetectorsAreJudgedInTheAncillaryColumn) {
    for (int r = 0; r < 3; ++r)
        riga(r).IndiceRBWRiga = 1;
    core::g::ParComuniRec.Accessorio = 5;
    core::g::ParComuniRec.DetectorPrescan = {0, 0, 0, 0, 1, 0};
    // The row's own detectors hold slot 0 alone and could not produce an Rms-Avg message. Getting
    // one proves that the prescan set was judged in their place.
    riga(0).IndiceRBWRiga = 5;
    riga(0).DetectorRiga = {1, 0, 0, 0, 0, 0};
    platform::testing::fakeDialogs().expectMsgBox("Rms-Avg detector not suitable with selected RBW",
                                                  MsgResult::OK);
    EXPECT_EQ(controlla(), 6);
    EXPECT_TRUE(marcata(1, 11));
    // The row keeps its own detectors: the run takes them as the measure's.
    EXPECT_EQ(riga(0).DetectorRiga, (std::array<int16_t, 6>{1, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(pulita(1, 4));
}

TEST_F(RbwCheckTest, Tq70QpeakAbove1000IsRefusedUnlessItsRbwHeadsTheList) {
    core::g::IdentitaRxRec.ModelloTQ70 = core::True;
    listaTQ({"3 MHz", "1 MHz", "1 MHz-C", "120 kHz-C", "9 kHz-C"});
    riga(0).FreqStartRiga = 2000;
    riga(0).FreqStopRiga = 6000;
    riga(0).DetectorRiga[1] = 1;
    // Qpeak on 2000-6000 MHz with "1 MHz-C" is the case that raises qpeakOltre1000 in
    // RegolaDetRBWTQ, and here it surfaces as code 4.
    riga(0).IndiceRBWRiga = 0;  // "1 MHz-C"
    riga(1).IndiceRBWRiga = 18; // "2 MHz": not reported, not refused
    riga(2).IndiceRBWRiga = 19; // "1 MHz" at position 1, where index 18 is "2 MHz"
    platform::testing::fakeDialogs().expectMsgBox("Qpeak detector not suitable with this setup",
                                                  MsgResult::OK);
    EXPECT_EQ(controlla(), 4);
    EXPECT_TRUE(pulita(1, 6));
    EXPECT_EQ(riga(2).IndiceRBWRiga, 19);

    riga(0).IndiceRBWRiga = 17; // "3 MHz", first entry: no detector rule
    EXPECT_EQ(controlla(), 0);
    EXPECT_EQ(riga(1).IndiceRBWRiga, 18);
}

TEST_F(RbwCheckTest, Tq70ListInAnotherOrderNeverChangesTheBandwidth) {
    core::g::IdentitaRxRec.ModelloTQ70 = core::True;
    // The list has four entries, so indices 17 and 19 lie beyond its positions. The check has to
    // match by name and leave the stored index alone; taking one numbering for the other would
    // sweep with a different bandwidth.
    listaTQ({"9 kHz-C", "120 kHz-C", "1 MHz", "3 MHz"});
    riga(0).IndiceRBWRiga = 19; // "1 MHz" at position 2; index 19 already
    riga(1).IndiceRBWRiga = 17; // "3 MHz" at position 3; index 20 would be "500 kHz"
    riga(2).IndiceRBWRiga = 1;
    EXPECT_EQ(controlla(), 0);
    EXPECT_EQ(riga(0).IndiceRBWRiga, 19);
    EXPECT_EQ(riga(1).IndiceRBWRiga, 17);
}

TEST_F(RbwCheckTest, Tq60MilFiltersAreReplacedAndTenHertzRefused) {
    core::g::IdentitaRxRec.ModelloTQ60 = core::True;
    listaTQ({"1 MHz", "10 kHz", "9 kHz-C", "120 kHz-C", "10 Hz"});
    for (int r = 0; r < 3; ++r)
        riga(r).IndiceRBWRiga = 1;
    // The replacement is a notice and not a refusal: index 12 becomes 8, the grid text follows,
    // and the result is still 0.
    riga(1).IndiceRBWRiga = 12; // "10 kHz Mil"
    platform::testing::fakeDialogs().expectMsgBox(
        QStringLiteral("Specified MIL Filter replaced.\rStandard filters are MIL compliant with "),
        MsgResult::OK);
    EXPECT_EQ(controlla(), 0);
    EXPECT_EQ(riga(1).IndiceRBWRiga, 8);
    EXPECT_EQ(griglia().TextMatrix(2, 6), QStringLiteral("10 kHz"));

    // Two dialogs are due, in this order: the replacement, then the refusal. The list does contain
    // "10 Hz", so the refusal does not come from a missing name. The row keeps the replaced index
    // 39 even though the check fails.
    riga(2).IndiceRBWRiga = 15; // "10 Hz Mil" becomes "10 Hz", which the TQ60 cannot sweep
    platform::testing::fakeDialogs().expectMsgBox("Specified MIL Filter", MsgResult::OK);
    platform::testing::fakeDialogs().expectMsgBox(
        QStringLiteral("TQ60 connected\rRBW not available"), MsgResult::OK);
    EXPECT_EQ(controlla(), 1);
    EXPECT_EQ(riga(2).IndiceRBWRiga, 39);
    EXPECT_TRUE(marcata(3, 6));
}

TEST(DetIDMacLocRBWScanTab, Bands) {
    // There is no fixture here, so the globals left by earlier tests are reset by hand.
    core::g::Reset();
    struct Case {
        double start, stop;
        int16_t atteso;
    };
    // A span has to fit wholly inside one band. 30 MHz closes band 1 as a stop and opens band 2 as
    // a start, while 10-50 crosses it and gets 0. The upper end is inclusive: 3000 is still band
    // 2, 3001 is not.
    for (const Case c : {Case{0, 10, 0}, Case{0.15, 30, 1}, Case{10, 50, 0}, Case{30, 50, 2},
                         Case{30, 3000, 2}, Case{30, 3001, 0}, Case{0.000001, 1, 0}}) {
        SCOPED_TRACE(c.stop);
        int16_t result = -1;
        sweep::DetIDMacLocRBWScanTab(c.start, c.stop, 1, 2, result);
        EXPECT_EQ(result, c.atteso);
    }
}

} // namespace
