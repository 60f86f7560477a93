// The ancillary checks on the scan-table test window: which rows suit each ancillary
// selection and the insertion-loss measurement, the marks of the Ancillary column, the
// operator's adjustment (rows, file read back, grid refilled), and the pulse limiter switched
// off through its handler where a radiated input is used.

#include "sweep/checks/lisn_checks.h"

#include "core/globals.h"
#include "core/scan_tab_rec.h"
#include "settings/controls/option_handlers.h"
#include "settings/queue/pending_queue.h"
#include "settings/rules/model_texts.h"
#include "sweep/tests/scan_grid_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <array>

namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;

using core::False;
using core::True;
constexpr int ColAncillary = 11;
using Linee = std::array<int16_t, 4>;
using Pol = std::array<int16_t, 2>;

// Compared with the box's text character by character, so the \r and the padding spaces count.
const QString Domanda =
    QStringLiteral("Ancillary settings does not match.\r      Press yes to adjust them");

// Gives each test its own temporary folder, because a confirmed adjustment saves the scan table
// under Panels.
class LisnChecksTest : public sweep::testing::ScanGridTest {
protected:
    void SetUp() override {
        ScanGridTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        core::InizializzaCostanti(dir.path());
        QDir(dir.path()).mkpath("Panels");
        core::g::ParStandRec.NomeScanTab = QStringLiteral("Prova.EST");
        // A start of 0 makes a row empty, so rows 1 and 2 drop out and the verdict depends on row
        // 0.
        for (int r = 1; r < 3; ++r)
            riga(r).FreqStartRiga = 0;
    }
    // A missing file reads as an empty array, so the comparison with the saved record fails
    // instead of the read.
    QByteArray fileScanTab() const {
        QFile f(dir.path() + "/Panels/Prova.EST");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

TEST_F(LisnChecksTest, RowsThatDoNotSuitAreMarkedAndYesAdjustsSavesAndRefills) {
    // In linee the first three flags are N, L1 and L2; in pol the first is V and the second H. The
    // fields lineeDopo and polDopo are read only where ok is False, so passing cases leave them
    // empty.
    struct Case {
        const char* name;
        int16_t accessorio;
        int16_t insertionLoss;
        Linee linee;
        Pol pol;
        const char* testo; // written over the filled cell; nullptr keeps the fill's
        int16_t ok;
        bool marked;
        Linee lineeDopo;
        Pol polDopo;
    };
    using namespace settings;
    // A failed check and a marked cell are separate results: "2-line LISN shows V" and "general
    // shows H" fail without a mark. The adjustment drops what does not suit and fills in what is
    // needed. With insertion loss, {1, 1, 1, 0} loses N and becomes {0, 1, 1, 0}; an antenna with
    // no polarisation gets both, while one with V alone keeps {1, 0}. Where only the cell text is
    // wrong, as in "3-line LISN shows W", the row's flags stay as they were and the refill puts
    // the text right.
    const Case cases[] = {
        {"loss L1 L2", AncillareGeneral, 1, {0, 1, 1, 0}, {}, nullptr, True, false, {}, {}},
        {"loss L1 only",
         AncillareGeneral,
         1,
         {0, 1, 0, 0},
         {},
         nullptr,
         False,
         true,
         {0, 1, 1, 0},
         {}},
        {"loss with N",
         AncillareL2Zorvik,
         1,
         {1, 1, 1, 0},
         {},
         nullptr,
         False,
         true,
         {0, 1, 1, 0},
         {}},
        {"2-line LISN L1", AncillareL2Zorvik, 0, {0, 1, 0, 0}, {}, nullptr, True, false, {}, {}},
        {"2-line LISN N",
         AncillareL2Zorvik,
         0,
         {1, 0, 0, 0},
         {},
         nullptr,
         False,
         true,
         {0, 1, 1, 0},
         {}},
        {"TQ LISN N L2",
         AncillareL2TQ,
         0,
         {1, 0, 1, 0},
         {},
         nullptr,
         False,
         true,
         {0, 0, 1, 0},
         {}},
        {"2-line LISN shows V",
         AncillareL2Zorvik,
         0,
         {0, 1, 1, 0},
         {},
         "V",
         False,
         false,
         {0, 1, 1, 0},
         {}},
        {"antenna none", AncillareAntenna, 0, {}, {0, 0}, nullptr, False, true, {}, {1, 1}},
        {"antenna V", AncillareAntenna, 0, {}, {1, 0}, nullptr, True, false, {}, {}},
        {"antenna shows L1", AncillareAntenna, 0, {}, {1, 0}, "V, L1", False, true, {}, {1, 0}},
        {"general shows H",
         AncillareGeneral,
         0,
         {1, 1, 0, 1},
         {1, 1},
         "H",
         False,
         false,
         {0, 0, 0, 0},
         {1, 1}},
        {"SWB9 shows N", AncillareSWB9, 0, {}, {}, "N", False, true, {1, 1, 1, 1}, {}},
        {"3-line LISN shows W",
         AncillareL3Zorvik,
         0,
         {0, 1, 0, 0},
         {},
         "W",
         False,
         true,
         {0, 1, 0, 0},
         {}},
        {"mast shows H", AncillareTableMast, 0, {1, 0, 0, 1}, {0, 1}, "H", False, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::g::ParComuniRec.Accessorio = c.accessorio;
        core::g::ParComuniRec.InsertionLoss = c.insertionLoss;
        riga(0).LineeRiga = c.linee;
        riga(0).PolarizzazioneRiga = c.pol;
        riempi();
        // Must follow riempi, which would write over it. The row's flags stay untouched, so the
        // check has to read the cell: "antenna V" and "antenna shows L1" have the same flags {1,
        // 0}, but only the second fails.
        if (c.testo)
            griglia().SetTextMatrix(1, ColAncillary, QString::fromLatin1(c.testo));
        // The cursor is parked away from the judged cell (1, 11), so the check has to restore it
        // after marking.
        griglia().SetRow(2);
        griglia().SetCol(4);
        // Removes the previous case's file, so that the bytes compared below can only come from
        // this case's save.
        QFile::remove(dir.path() + "/Panels/Prova.EST");

        // Starts from 7 so that the check has to write its answer whether the row suits or not.
        int16_t ok = 7;
        sweep::ControllaLineScanTab(ok);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(marcata(1, ColAncillary), c.marked);
        EXPECT_EQ(griglia().Row(), 2);
        EXPECT_EQ(griglia().Col(), 4);
        if (ok == True)
            continue;

        fakeDialogs().expectMsgBox(Domanda, MsgResult::Yes);
        sweep::CorreggiLineScanTab(ok);
        EXPECT_EQ(ok, True);
        EXPECT_EQ(riga(0).LineeRiga, c.lineeDopo);
        EXPECT_EQ(riga(0).PolarizzazioneRiga, c.polDopo);
        // The file must hold the adjusted record, so the save has to come after the rows are
        // changed.
        EXPECT_EQ(fileScanTab(), core::ToBytes(core::g::ScanTabRec));
        // Only an overwritten text can show the refill: without one the cell would still read as
        // the case wrote it.
        if (c.testo) {
            EXPECT_NE(griglia().TextMatrix(1, ColAncillary), QString::fromLatin1(c.testo))
                << "the grid is refilled";
        }
        ASSERT_EQ(fakeDialogs().calls().size(), 1);
        EXPECT_EQ(fakeDialogs().calls()[0].text, Domanda);
        EXPECT_EQ(fakeDialogs().calls()[0].buttons, platform::MsgButtons::YesNo);
        EXPECT_EQ(fakeDialogs().calls()[0].icon, platform::MsgIcon::Exclamation);
        // Keeps the count of one call valid for the next case.
        fakeDialogs().clear();
    }
}

TEST_F(LisnChecksTest, NoKeepsTheRowsAndTheFileAndEmptyRowsAreSkipped) {
    core::g::ParComuniRec.Accessorio = settings::AncillareAntenna;
    riga(0).PolarizzazioneRiga = {0, 0};
    riga(4).PolarizzazioneRiga = {0, 0}; // empty row: never judged nor adjusted
    riempi();
    int16_t ok = True;
    sweep::ControllaLineScanTab(ok);
    ASSERT_EQ(ok, False);
    // Grid row 5 is table row 4, which has no polarisation either but is empty.
    EXPECT_TRUE(pulita(5, ColAncillary));

    // A copy of the whole record, so that a change to any row after No shows up, not just one in
    // row 0.
    const core::ScanTabRec prima = core::g::ScanTabRec;
    fakeDialogs().expectMsgBox(Domanda, MsgResult::No);
    sweep::CorreggiLineScanTab(ok);
    EXPECT_EQ(ok, False);
    EXPECT_EQ(core::g::ScanTabRec, prima);
    EXPECT_FALSE(QFile::exists(dir.path() + "/Panels/Prova.EST"));

    // After No, ok is still False, so the same call can ask again and this time adjust.
    fakeDialogs().expectMsgBox(Domanda, MsgResult::Yes);
    sweep::CorreggiLineScanTab(ok);
    EXPECT_EQ(riga(0).PolarizzazioneRiga, (Pol{1, 1}));
    EXPECT_EQ(riga(4).PolarizzazioneRiga, (Pol{0, 0}));
}

class PulseLimTest : public LisnChecksTest {
protected:
    // The box is connected to the real handlers, so that a change to its state runs them as it
    // would on the settings window.
    void SetUp() override {
        LisnChecksTest::SetUp();
        settings::AzzeraCodaImpRx();
        win->tabs->setCurrentIndex(1);
        box = win->add<XPOption>("OptPulseLim");
        QObject::connect(box, &XPOption::Change, [] { settings::OptPulseLimChange(); });
        QObject::connect(box, &XPOption::Click, [] { settings::OptPulseLimClick(); });
    }
    XPOption* box = nullptr;
};

TEST_F(PulseLimTest, TheLimiterGoesOffThroughItsHandlerWhereARadiatedInputIsUsed) {
    struct Case {
        const char* name;
        int16_t frontEnd;
        int16_t estensione;
        int16_t notMixed;
        double start1; // second row, 0 = empty
        double stop1;
        bool spento;
    };
    // When notMixed is True the receiver decides: front end 1 or an extension switches the limiter
    // off. When it is False the rows decide: 30 to 1000 is radiated and switches it off, while
    // 0.009 to 0.15 is conducted and leaves it on.
    const Case cases[] = {
        {"ZF27 front end", 1, 0, True, 0, 0, true},
        {"VR41 with extension, not mixed", 0, 1, True, 0, 0, true},
        {"VR41 alone, not mixed", 0, 0, True, 0, 0, false},
        {"mixed, a radiated row", 0, 1, False, 30, 1000, true},
        {"mixed, conducted rows only", 0, 1, False, 0.009, 0.15, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::g::IdentitaRxRec.FrontEnd = c.frontEnd;
        core::g::EstensioneRxRec.EstensionePresente = c.estensione;
        core::g::EstensioneRxRec.TipoEstensione = 1;
        // Row 0 is conducted in every case, so in the mixed cases the second row alone makes the
        // difference.
        usata(0, 0.15, 30);
        riga(1).FreqStartRiga = c.start1;
        riga(1).FreqStopRiga = c.stop1;
        box->setChecked(true);
        // Written after the box is ticked, so the record starts at 1 whatever the handlers did
        // with the tick.
        core::g::ParComuniRec.PulseLimiter = 1;

        int16_t notMixed = c.notMixed;
        sweep::ControllaPulseLim(notMixed);
        // Box and record must agree; a limiter cleared in only one of them fails here.
        EXPECT_EQ(box->isChecked(), !c.spento);
        EXPECT_EQ(core::g::ParComuniRec.PulseLimiter, c.spento ? 0 : 1);
    }
}

} // namespace
