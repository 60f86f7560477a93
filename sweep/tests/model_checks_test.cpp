/*
 * Runs the checks that compare the scan table and the common parameters with what the connected
 * receiver can do. Each test sets identity flags and rows, queues the message boxes it expects in
 * the fake dialogs, and then calls one check. A check reports through an ok argument passed by
 * reference, by marking grid cells, or by changing the settings itself. Dialogs have to be queued
 * before the call, because the check asks for them while it runs.
 */
#include "sweep/checks/model_checks.h"

#include "core/globals.h"
#include "core/startup.h"
#include "platform/testing/fake_dialogs.h"
#include "sweep/tests/check_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using core::False;
using core::True;
using platform::MsgIcon;
using platform::MsgResult;
using platform::testing::fakeDialogs;
using sweep::testing::row;

// Makes a plain row with AUTO step and the first detector on. The index is zero-based, while
// marked() and TextMatrix() count grid rows from one, so row(4) is grid row 5.
void setRow(int r, double start, double stop) {
    row(r).FreqStartRiga = start;
    row(r).FreqStopRiga = stop;
    row(r).StepAuto = 1;
    row(r).DetectorRiga = {1, 0, 0, 0, 0, 0};
}

class ModelChecksTest : public sweep::testing::CheckGridTest {
protected:
    QTemporaryDir dir;
    XPCombo* lisn = nullptr;
    XPOption* rfOut = nullptr;
    XPOption* tracking = nullptr;

    // Also called by the table-driven tests to start each case from fresh globals and a new grid.
    // The temporary folder is a member and outlives these calls, so files saved by one case are
    // still there in the next.
    void SetUp() override {
        core::g::Reset();
        core::InizializzaCostanti(dir.path());
        QDir(core::g::DirBase).mkpath("Panels");
        // Must agree with tableFile(), which looks for the saved table under this name.
        core::g::ParStandRec.NomeScanTab = "CHECKS.EST";
        openGrid();
        lisn = win->add<XPCombo>("CBXLisn");
        lisn->addItems({"General", "L2 LT52"});
        rfOut = win->add<XPOption>("OptRFOut");
        tracking = win->add<XPOption>("OptTracking");
        // The main window's generator options are free-standing, as there.
        rfOut->setAutoExclusive(false);
        // Qt's auto-exclusion would uncheck one option when a sibling is checked; with it off,
        // both can be on.
        tracking->setAutoExclusive(false);
    }

    QString tableFile() const { return core::g::DirBase + "Panels/CHECKS.EST"; }
};

TEST_F(ModelChecksTest, FrequencyTableRowIsRefusedWithTheMastTable) {
    setRow(0, 30, 200);
    setRow(4, 200, 1000);
    int16_t ok = False;
    // Accessory 5 alone is no reason to refuse: the first call passes because no row steps from a
    // table yet.
    core::g::ParComuniRec.Accessorio = 5;
    sweep::ControllaFreqTableMT(ok);
    EXPECT_EQ(ok, True);

    row(4).StepDaTabella = 1;
    fakeDialogs().expectMsgBox("Cannot scan through frequency table", MsgResult::OK);
    sweep::ControllaFreqTableMT(ok);
    EXPECT_EQ(ok, False);
    // The offending row has index 4, so the mark is on grid row 5.
    EXPECT_TRUE(marked(5, 3));
    EXPECT_EQ(fakeDialogs().calls().at(0).icon, MsgIcon::Exclamation);
}

TEST_F(ModelChecksTest, LT52LosesRFOutputAndTrackingSilently) {
    core::g::IdentitaRxRec.ModelloLT52 = True;
    core::g::ParComuniRec.UscitaRF = 1;
    core::g::ParComuniRec.Tracking = 1;
    // The option is checked as well as the parameter, since the check has to bring both back to
    // off.
    rfOut->setChecked(true);
    sweep::ControllaRFOutTrackingLT52Sweep();
    EXPECT_EQ(core::g::ParComuniRec.UscitaRF, 0);
    EXPECT_EQ(core::g::ParComuniRec.Tracking, 0);
    EXPECT_FALSE(rfOut->isChecked());
}

TEST_F(ModelChecksTest, ZF27ClearsTheLinesAndSavesTheTable) {
    struct Case {
        int16_t frontEnd;
        int16_t ancillary;
        QString message;
        int16_t ok;
        bool cleared;
    };
    // The first case expects no saved table, so it must run before the cases that write one into
    // the shared folder. The last shows that a refusal for ancillary 6 still clears the line
    // flags.
    const Case cases[] = {
        {0, 0, "", True, false},
        {1, 0, "    ZF27 connected\rAncillary is not available", True, true},
        {1, 6, "L2 LT52 not available with this setup", False, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        SetUp();
        core::g::IdentitaRxRec.FrontEnd = c.frontEnd;
        core::g::ParComuniRec.Accessorio = c.ancillary;
        lisn->setCurrentIndex(c.ancillary == 6 ? 1 : 0);
        setRow(0, 0.15, 30);
        setRow(1, 30, 200);
        row(1).LineeRiga = {0, 1, 0, 0};
        if (!c.message.isEmpty())
            fakeDialogs().expectMsgBox(c.message, MsgResult::OK);
        // Starting from 5 makes a check that returns without writing ok fail the comparison.
        int16_t ok = 5;
        sweep::ControllaAncyllaryZF27Sweep(ok);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(row(1).LineeRiga[1], c.cleared ? 0 : 1);
        EXPECT_EQ(QFile::exists(tableFile()), c.cleared);
        fakeDialogs().verifyAllConsumed();
    }
}

TEST_F(ModelChecksTest, L2LisnsOnlyOnTheirReceiversAndNotAboveThirtyMegahertz) {
    struct Case {
        int16_t lt52;
        int16_t tq60;
        int16_t tq70;
        int16_t ancillary;
        double stop;
        QString message;
        bool marked;
    };
    // A stop of exactly 30 is accepted and 200 is refused. Only the frequency refusal marks a
    // cell; an ancillary that belongs to another receiver gives a message and leaves the row
    // unmarked.
    const Case cases[] = {
        {True, 0, 0, 0, 30, "", false},
        {True, 0, 0, 0, 200, "L2 LT52 not available with this setup", true},
        {0, True, 0, 0, 200, "L2 TQ not available with this setup", true},
        {0, True, 0, 6, 30, "L2 LT52 Available only with ZorvikLT52 connected", false},
        {0, 0, True, 8, 30, "L2 TQ Available only with Zorvik TQ60 connected", false},
        {0, 0, 0, 3, 200, "", false},
    };
    for (const Case& c : cases) {
        // Two cases have no message, so the stop frequency is added to tell them apart.
        SCOPED_TRACE(c.message.toStdString() + " stop " + std::to_string(c.stop));
        SetUp();
        core::g::IdentitaRxRec.ModelloLT52 = c.lt52;
        core::g::IdentitaRxRec.ModelloTQ60 = c.tq60;
        core::g::IdentitaRxRec.ModelloTQ70 = c.tq70;
        core::g::ParComuniRec.Accessorio = c.ancillary;
        setRow(0, 0.15, c.stop);
        row(0).LineeRiga = {0, 1, 0, 0};
        if (!c.message.isEmpty())
            fakeDialogs().expectMsgBox(c.message, MsgResult::OK);
        int16_t ok = False;
        sweep::ControllaL2LT52L2TQSweep(ok);
        // In this check a message goes with a refusal, so the expected ok follows from the message
        // text.
        EXPECT_EQ(ok, c.message.isEmpty() ? True : False);
        EXPECT_EQ(marked(1, 11), c.marked);
        fakeDialogs().verifyAllConsumed();
    }
}

TEST_F(ModelChecksTest, VR41FOldFirmwareGetsAutoStepsAndLosesSmartDetectorAndExtras) {
    core::g::IdentitaRxRec.VarianteF = True;
    // The test supplies both the firmware text and the thresholds it is judged by; changing the
    // default thresholds can change whether the step notice is due.
    core::g::ReleaseFWRx = "1.43 x";
    core::g::SoglieFWTab = core::SoglieFWDefault;
    core::g::ParComuniRec.Tracking = 1;
    core::g::ParComuniRec.InsertionLoss = 1;
    setRow(0, 0.15, 30);
    row(0).SmartDetRiga = 1;
    setRow(1, 30, 1000);
    // Only this row has a manual step; row 0 is already on AUTO and gives no cause for the step
    // notice.
    row(1).StepAuto = 0;
    row(1).FreqStepRiga = 0.5;
    row(1).SmartDetRiga = 1;
    // Four notices are queued. The smart detector is on in two rows, yet its notice is expected
    // once.
    fakeDialogs().expectMsgBox("Tracking not available", MsgResult::OK);
    fakeDialogs().expectMsgBox("Step will be set to AUTO", MsgResult::OK);
    fakeDialogs().expectMsgBox("Smart detector unnecessary.\r   Detector ON all time long",
                               MsgResult::OK);
    fakeDialogs().expectMsgBox("Insertion Loss not available", MsgResult::OK);
    int16_t ok = False;
    sweep::ControllaVR41F(ok);
    // The check corrects the settings and lets the sweep go on, so ok becomes True despite the
    // notices.
    EXPECT_EQ(ok, True);
    EXPECT_EQ(core::g::ParComuniRec.Tracking, 0);
    EXPECT_EQ(core::g::ParComuniRec.InsertionLoss, 0);
    EXPECT_EQ(row(1).StepAuto, 1);
    // The grid text has to follow the record, otherwise the user would still see the manual step.
    EXPECT_EQ(grid->TextMatrix(2, 3), "AUTO");
    EXPECT_EQ(row(0).SmartDetRiga, 0);
    EXPECT_EQ(row(1).SmartDetRiga, 0);
    EXPECT_FALSE(marked(1, 4));
    EXPECT_FALSE(grid->TextMatrix(2, 4).isEmpty());
}

TEST_F(ModelChecksTest, VR41FRefusesFrequencyTablesUpToThirtyMegahertz) {
    core::g::IdentitaRxRec.VarianteF = True;
    // Starting at 30 is high enough for a table row; the refused row below stops at 30.
    setRow(0, 30, 1000);
    row(0).StepDaTabella = 1;
    row(0).SmartDetRiga = 1;
    int16_t ok = False;
    sweep::ControllaFreqTableVR41F(ok);
    EXPECT_EQ(ok, True);
    // A table row above 30 MHz loses the smart detector without a notice.
    sweep::ControllaSmartDetectorVR41F(ok);
    EXPECT_EQ(row(0).SmartDetRiga, 0);

    // Row 0 keeps its table step and stays acceptable, so the mark must land on grid row 2 and not
    // on the first table row found.
    setRow(1, 0.15, 30);
    row(1).StepDaTabella = 1;
    fakeDialogs().expectMsgBox("Cannot scan through frequency table", MsgResult::OK);
    sweep::ControllaFreqTableVR41F(ok);
    EXPECT_EQ(ok, False);
    EXPECT_TRUE(marked(2, 3));
}

} // namespace
