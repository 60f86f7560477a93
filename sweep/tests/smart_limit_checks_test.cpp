/*
 * Checks that scan rows using a smart detector name limits that exist on disk and are not linear.
 * Small limit files are written to a temporary folder, rows are set to name them, and the two
 * checks are run on the global scan table. The outcome is read from the result flag, the marks in
 * the Detector column and the recorded dialogs.
 */
#include "sweep/checks/smart_limit_checks.h"

#include "core/globals.h"
#include "core/startup.h"
#include "platform/testing/fake_dialogs.h"
#include "sweep/tests/check_fixture.h"
#include "tables/lim_fac_rec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using core::False;
using core::True;
using platform::MsgResult;
using platform::testing::fakeDialogs;
using sweep::testing::row;

class SmartLimitChecksTest : public sweep::testing::CheckGridTest {
protected:
    QTemporaryDir dir;

    // The order matters: the reset comes first, InizializzaCostanti then points DirBase at the
    // temporary folder, and only after that can the limit files be written beneath it.
    void SetUp() override {
        core::g::Reset();
        core::InizializzaCostanti(dir.path());
        QDir(core::g::DirBase).mkpath("Limits");
        writeLimit("EN55011", 0);
        writeLimit("LINEAR", 1);
        openGrid();
    }

    void writeLimit(const QString& name, int16_t lineare) {
        tables::LimFacRec rec;
        rec.Lineare = lineare;
        QFile f(core::g::DirBase + "Limits/" + name + ".VSL");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tables::ScriviLimFacRec(rec));
    }
    /// A smart-detector row; `doppio` makes it a double smart detector (Peak, QPeak, Avg).
    void setRow(int r, int16_t smart, bool doppio, const QString& lim1, const QString& lim2 = {}) {
        row(r).FreqStartRiga = 30 + r;
        row(r).FreqStopRiga = 200;
        row(r).SmartDetRiga = smart;
        row(r).DetectorRiga = doppio ? std::array<int16_t, 6>{1, 1, 0, 1, 0, 0}
                                     : std::array<int16_t, 6>{1, 0, 0, 1, 0, 0};
        row(r).NomeLimitRiga = lim1;
        row(r).NomeLimit2Riga = lim2;
    }
    /// The mark in the Detector column.
    bool marked(int line) const { return CheckGridTest::marked(line, 4); }
};

TEST_F(SmartLimitChecksTest, SmartDetectorRowsNeedExistingLimitFiles) {
    struct Case {
        int16_t smart;
        bool doppio;
        QString lim1;
        QString lim2;
        bool fails;
    };
    // A row without smart detector may name a missing limit. Lower case still finds EN55011, but a
    // path is refused even though it leads to an existing file. A double smart detector needs both
    // limits. LINEAR passes here because linearity is judged by ControllaLimLinSD.
    const Case cases[] = {
        {0, false, "MISSING", "", false},
        {1, false, "en55011", "", false},
        {1, false, "", "", true},
        {1, false, "../Limits/EN55011", "", true},
        {1, true, "EN55011", "MISSING", true},
        {1, true, "EN55011", "LINEAR", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lim1.toStdString() + " / " + c.lim2.toStdString());
        // Called again by hand so that marks and rows of the previous case do not leak into this
        // one.
        SetUp();
        setRow(0, c.smart, c.doppio, c.lim1, c.lim2);
        if (c.fails)
            fakeDialogs().expectMsgBox("Smart detector must have\ra Limit (enabled)",
                                       MsgResult::OK);
        // Starts at the failing value, so a pass has to be written by the check.
        int16_t ok = False;
        sweep::ControllaLimitiConSDeDSD(ok, grid);
        EXPECT_EQ(ok, c.fails ? False : True);
        EXPECT_EQ(marked(1), c.fails);
        fakeDialogs().verifyAllConsumed();
    }
}

TEST_F(SmartLimitChecksTest, NamesAreStoredTrimmedAndTwoFailingRowsGiveOneMessage) {
    setRow(0, 1, false, "  EN55011  ");
    setRow(1, 1, false, "MISSING");
    setRow(2, 1, true, "MISSING", "EN55011");
    fakeDialogs().expectMsgBox("Smart detector must have", MsgResult::OK);
    int16_t ok = True;
    sweep::ControllaLimitiConSDeDSD(ok, grid);
    EXPECT_EQ(ok, False);
    EXPECT_EQ(row(0).NomeLimitRiga, "EN55011");
    EXPECT_EQ(fakeDialogs().calls().size(), 1);
    EXPECT_FALSE(marked(1));
    EXPECT_TRUE(marked(2));
    EXPECT_TRUE(marked(3));
}

TEST_F(SmartLimitChecksTest, LinearLimitRefusesAndLaterRowsAreNotExamined) {
    setRow(0, 1, false, "EN55011");
    int16_t ok = False;
    sweep::ControllaLimLinSD(ok);
    EXPECT_EQ(ok, True);

    setRow(0, 1, true, "EN55011", "LINEAR");
    // The padded name is a witness: it is still untrimmed at the end, which shows that the check
    // stopped at row 0.
    setRow(1, 1, false, " EN55011 ");
    fakeDialogs().expectMsgBox("Linear limit not suitable with smart detector", MsgResult::OK);
    sweep::ControllaLimLinSD(ok);
    EXPECT_EQ(ok, False);
    // Slot 1 holds row 0's second limit, the linear one, so the refusal came after both files were
    // loaded.
    EXPECT_EQ(core::g::LimFacTab[1].Lineare, 1);
    EXPECT_EQ(row(1).NomeLimitRiga, " EN55011 ");
}

} // namespace
