/*
 * Tests how the frequency step of scan rows is judged against the span, the automatic step, the
 * RBW and the number of points. GiudicaStepRiga is tried alone on a table of limits. The grid
 * check is then run for its questions, marks and automatic steps, and last the check that caps
 * steps at 400 kHz and saves the table. That one writes files, so its fixture redirects the
 * program's folders to a temporary one first.
 */
#include "sweep/checks/step_checks.h"

#include "core/measure_files.h"
#include "core/scan_tab_rec.h"
#include "sweep/tests/scan_grid_fixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using platform::MsgResult;

core::ScanTabRangeRec RigaStep(double start, double stop, double step) {
    core::ScanTabRangeRec riga;
    riga.FreqStartRiga = start;
    riga.FreqStopRiga = stop;
    riga.FreqStepRiga = step;
    return riga;
}

// In tipo, 0 is accepted, 1 too small a step, 2 too big a step and 3 too small a span. The RBW
// warning is separate, because the operator may override it.
TEST(GiudicaStepRiga, KindsOfFault) {
    struct Case {
        const char* nome;
        core::ScanTabRangeRec riga;
        double stepAuto;
        float rbw;
        bool tq;
        int16_t tipo;
        bool avviso;
    };
    // The least step is a hundredth of the automatic one: 0.01 gives 0.0001, refused when equal.
    // The greatest is half the span, 5 of 10 MHz, or a fortieth on TQ, 0.25. The RBW warning
    // starts above 5/6 of 0.009, that is 0.0075. For the points, 29.85 MHz / 0.00001 gives
    // 2,985,000, over the limit of 1,000,000 but under the 10,000,000 used for TQ. An RBW of 100
    // keeps the warning out of the other cases.
    const Case cases[] = {
        {"equal to the least step", RigaStep(10, 20, 0.0001), 0.01, 100, false, 1, false},
        {"just above the least step", RigaStep(10, 20, 0.00011), 0.01, 100, false, 0, false},
        {"zero step", RigaStep(10, 20, 0), 0, 100, false, 1, false},
        {"half the span", RigaStep(10, 20, 5), 0.01, 100, false, 0, false},
        {"above half the span", RigaStep(10, 20, 5.1), 0.01, 100, false, 2, false},
        {"tq fortieth of the span", RigaStep(10, 20, 0.25), 0.01, 100, true, 0, false},
        {"tq above a fortieth", RigaStep(10, 20, 0.26), 0.01, 100, true, 2, false},
        {"span below twice the least step", RigaStep(10, 10.0001, 0.01), 0.01, 100, false, 3,
         false},
        {"above 5/6 of 9 kHz", RigaStep(10, 20, 0.1), 0.005, 0.009f, false, 0, true},
        {"5/6 of 9 kHz exactly", RigaStep(10, 20, 0.0075), 0.005, 0.009f, false, 0, false},
        {"2,985,000 points", RigaStep(0.15, 30, 0.00001), 0.0005, 0.009f, false, 1, false},
        {"2,985,000 points on tq", RigaStep(0.15, 30, 0.00001), 0.0005, 0.009f, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        const sweep::EsitoStep e =
            sweep::GiudicaStepRiga(c.riga, c.stepAuto, c.rbw, c.tq, c.tq ? 10000000 : 1000000);
        EXPECT_EQ(e.tipo, c.tipo);
        EXPECT_EQ(e.avvisoRBW, c.avviso);
    }
}

class StepCheckTest : public sweep::testing::ScanGridTest {
protected:
    int16_t controlla() {
        riempi();
        griglia().SetRow(2);
        griglia().SetCol(5);
        int16_t result = 7;
        sweep::ControlloStepScanTab(result, griglia());
        EXPECT_EQ(griglia().Row(), 2);
        EXPECT_EQ(griglia().Col(), 5);
        return result;
    }
};

// Fixture rows 10-20, 20-30, 30-40 MHz with "9 kHz-C" and a 1 kHz step.
TEST_F(StepCheckTest, RbwQuestionYesClearsTheMarksNoRefuses) {
    // 0.1 MHz is above 0.0075, 5/6 of 9 kHz, but well below half the 10 MHz span, so it raises the
    // question and not a fault.
    riga(1).FreqStepRiga = 0.1;
    const QString domanda = QStringLiteral(
        "   *** Step Error ***\r        Too big step with this RBW\r        Proceed anyway?");
    platform::testing::fakeDialogs().expectMsgBox(domanda, MsgResult::No);
    EXPECT_EQ(controlla(), core::False);
    EXPECT_TRUE(marcata(2, 3));
    EXPECT_TRUE(marcata(2, 6));
    EXPECT_TRUE(pulita(1, 3));

    // The marks left by the refused run must go once the operator accepts, in both the step and
    // RBW columns.
    platform::testing::fakeDialogs().expectMsgBox(domanda, MsgResult::Yes);
    EXPECT_EQ(controlla(), core::True);
    EXPECT_TRUE(pulita(2, 3));
    EXPECT_TRUE(pulita(2, 6));
    EXPECT_EQ(platform::testing::fakeDialogs().calls().back().buttons, platform::MsgButtons::YesNo);
}

TEST_F(StepCheckTest, AFaultOutranksThePendingQuestionAndAutoStepStays) {
    // Row 0 alone would raise the RBW question. Row 2's step of 6 exceeds half its 10 MHz span,
    // and that fault must be the one dialog shown.
    riga(0).FreqStepRiga = 0.1;
    riga(1).StepAuto = 1;
    riga(1).FreqStepRiga = 3;
    riga(2).FreqStepRiga = 6;
    platform::testing::fakeDialogs().expectMsgBox(
        QStringLiteral("   *** Step Error ***\r        Too big step"), MsgResult::OK);
    EXPECT_EQ(controlla(), core::False);
    // The 3 typed into an automatic row is replaced by the computed step and is not judged as a
    // fault.
    EXPECT_DOUBLE_EQ(riga(1).FreqStepRiga, 0.005);
    EXPECT_TRUE(marcata(3, 3));
    EXPECT_EQ(platform::testing::fakeDialogs().calls().size(), 1);
}

TEST_F(StepCheckTest, TooSmallSpanMarksStartAndStop) {
    // The span is 0.00005 MHz. The step of 0.001 is also more than half of it, but the span fault
    // takes precedence and marks columns 1 and 2, not the step.
    riga(2).FreqStopRiga = 30.00005;
    riga(2).FreqStepRiga = 0.001;
    platform::testing::fakeDialogs().expectMsgBox(
        QStringLiteral("   *** Start/Stop Frequency Error ***\r            Too small Span"),
        MsgResult::OK);
    riga(2).FreqStartRiga = 30;
    EXPECT_EQ(controlla(), core::False);
    EXPECT_TRUE(marcata(3, 1));
    EXPECT_TRUE(marcata(3, 2));
    EXPECT_TRUE(pulita(3, 3));
}

class Step400Test : public StepCheckTest {
protected:
    void SetUp() override {
        StepCheckTest::SetUp();
        ASSERT_TRUE(cartella.isValid());
        core::InizializzaCostanti(cartella.path());
        // The blanks around the name are deliberate: the saved file is expected as PROVA.EST,
        // without them.
        core::g::ParStandRec.NomeScanTab = QStringLiteral(" PROVA.EST ");
        core::g::ParStandRec.NomeMisura = QStringLiteral("M1");
    }
    void controlla400() {
        riempi();
        griglia().SetRow(1);
        griglia().SetCol(4);
        sweep::ControlloStepScanTab30P60P(griglia(), win->window);
        EXPECT_EQ(griglia().Row(), 1);
        EXPECT_EQ(griglia().Col(), 4);
    }
    // A file that is missing or cannot be opened reads as empty, so the comparison with the
    // expected bytes fails.
    static QByteArray leggi(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir cartella;
};

TEST_F(Step400Test, StepsAbove400kHzAreSetTo400AndTheTableSaved) {
    core::g::IdentitaRxRec.Famiglia30P = core::True;
    // Three sides of the limit: 0.5 MHz is cut to 0.4, exactly 0.4 stays, and row 2 keeps its
    // 0.001.
    riga(0).FreqStepRiga = 0.5;
    riga(1).FreqStepRiga = 0.4;
    platform::testing::fakeDialogs().expectMsgBox(
        QStringLiteral("Too high Step (Highest 400 kHz)\r      Step will be set to 400 kHz"),
        MsgResult::OK);
    controlla400();
    EXPECT_EQ(platform::testing::fakeDialogs().calls().back().icon, platform::MsgIcon::Information);
    EXPECT_DOUBLE_EQ(riga(0).FreqStepRiga, 0.4);
    EXPECT_DOUBLE_EQ(riga(2).FreqStepRiga, 0.001);
    EXPECT_TRUE(griglia().TextMatrix(1, 3).contains(QStringLiteral("400")));
    EXPECT_TRUE(pulita(1, 3));
    EXPECT_TRUE(pulita(2, 3));

    // Serialized after the check, so it contains the corrected step. The panel file must equal it,
    // and the sweep header must begin with the same bytes.
    const QByteArray tabella = core::ToBytes(core::g::ScanTabRec);
    EXPECT_EQ(leggi(cartella.path() + "/Panels/PROVA.EST"), tabella);
    const QByteArray header = leggi(cartella.path() + "/Sweep/M1/M1.ZEH");
    ASSERT_EQ(header.size(), core::SweepHeaderSize);
    EXPECT_EQ(header.left(core::ScanTabRec::Size), tabella);
}

TEST_F(Step400Test, OtherReceiversAndSmallStepsAreLeftAlone) {
    riga(0).FreqStepRiga = 0.5;
    controlla400(); // a plain VR41
    EXPECT_DOUBLE_EQ(riga(0).FreqStepRiga, 0.5);

    core::g::IdentitaRxRec.ModelloLT52 = core::True;
    // Exactly 400 kHz is not above the limit, so no dialog is queued.
    riga(0).FreqStepRiga = 0.4;
    controlla400();
    EXPECT_DOUBLE_EQ(riga(0).FreqStepRiga, 0.4);
    // The absent file shows that neither call saved the table.
    EXPECT_FALSE(QFile::exists(cartella.path() + "/Panels/PROVA.EST"));
}

} // namespace
