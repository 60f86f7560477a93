// The acknowledgement of the sweep definition, against the receiver emulator.

#include "core/globals.h"
#include "core/testing/registered_window.h"
#include "link/testing/rxsim_link.h"
#include "link/transport.h"
#include "platform/testing/test_clock.h"
#include "platform/xp_button.h"
#include "sweep/checks/sweep_exchange.h"
#include "sweep/run_calls.h"
#include "tools/rxsim/testing/rxsim_process.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace sweep {
namespace {

using core::False;
using core::True;

const QString Comando = QStringLiteral("#SSFD 150000;30000000;4000;PQA;100;6;10;OFF;ON;0*");

class SweepExchangeTest : public ::testing::Test {
protected:
    void Avvia(const char* model, int16_t varianteF = False, int16_t frontEnd = 0) {
        ASSERT_TRUE(dir.isValid());
        rxlink::testing::PreparaLinkReale(dir.path());
        ASSERT_TRUE(sim.start(model)) << sim.errorString().toStdString();
        rxlink::testing::CollegaRxSimSuCOM1(sim);
        ASSERT_TRUE(rxlink::ApriPortaRx(false));
        core::g::IdentitaRxRec.VarianteF = varianteF;
        core::g::IdentitaRxRec.FrontEnd = frontEnd;
        ContaErroriSFD = 0;
        StepRxRiga = {};
        par = {0.15, 30, 0.004, {}, 0};
        core::mainwin::Register(&w);
        for (const char* name : {"CMBExecuteSweep", "CMBPauseSweep"}) {
            auto* b = new XPButton(&w);
            b->setObjectName(name);
            b->setEnabled(false);
        }
        frame = new QFrame(&w);
        frame->setObjectName("FRMErrore");
        frame->hide();
        label = new QLabel(&w);
        label->setObjectName("LBErrore");
        auto* timer = new QTimer(&w);
        timer->setObjectName("TimerError");
        runCalls().InizArraySweep = [this](ParArraySweepRec& p) {
            reinizializzati.push_back(p.Step);
        };
    }

    void TearDown() override {
        runCalls().InizArraySweep = nullptr;
        rxlink::ChiudiPortaRx();
        sim.stop();
        core::g::AbortRx = False;
        core::g::IdentitaRxRec = {};
    }

    void Istruisci(const QString& instruction) {
        ASSERT_EQ(sim.send(instruction).toStdString(), ("ok " + instruction).toStdString());
    }

    int16_t Invia(const QString& comando = Comando) {
        buffer.clear();
        QString testo = comando;
        rxlink::ScriviComandoRx(testo);
        return ControllaImpostazioneSweep(buffer, &w, true, par);
    }

    QString Caption() const { return label->property("Caption").toString(); }

    QTemporaryDir dir;
    rxsim::testing::RxSimProcess sim;
    core::testing::RegisteredWindow w;
    QFrame* frame = nullptr;
    QLabel* label = nullptr;
    QByteArray buffer;
    ParArraySweepRec par;
    std::vector<double> reinizializzati;
};

TEST(SweepRefusalText, NumbersAndTheirTexts) {
    const struct {
        const char* reply;
        const char* text;
    } cases[] = {
        {"SFD=ERR 1", "set start or stop freq."},
        {"SFD=ERR 2", "set step freq."},
        {"SFD=ERR 5", "set RBW"},
        {"SFD=ERR  8 ", "set Presel."},
        {"SFD=ERR 103", "set Radiated"},
        {"SFD=ERR 9", "set Sweep"},
        {"SFD=ERR", "set Sweep"},
        {"SFD=ERR x5", "set Sweep"},
        {"SFD=ERR 65541", "set Sweep"},
        {"SFD=ERR 99999999999999999999999", "set Sweep"},
        {"SFD=ERR -5", "set Sweep"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TestoErroreSFD(NumeroErroreSFD(c.reply)).toStdString(), c.text) << c.reply;
}

TEST_F(SweepExchangeTest, NothingPendingResetsTheCount) {
    ContaErroriSFD = 3;
    EXPECT_EQ(ControllaImpostazioneSweep(buffer, nullptr, false, par), SweepAccettato);
    EXPECT_EQ(ContaErroriSFD, 0);
}

TEST_F(SweepExchangeTest, BaseFamilyAcceptsAndLeavesTheDataForTheRun) {
    ASSERT_NO_FATAL_FAILURE(Avvia("VR41"));
    Istruisci("fault extrabyte 65 times 1");
    EXPECT_EQ(Invia(), SweepAccettato);
    EXPECT_EQ(buffer, QByteArray("A"));
    EXPECT_EQ(par.Step, 0.004);
    EXPECT_TRUE(reinizializzati.empty());
    for (const char* name : {"CMBExecuteSweep", "CMBPauseSweep"})
        EXPECT_TRUE(w.findChild<QPushButton*>(name)->isEnabled()) << name;
}

TEST_F(SweepExchangeTest, FourthRefusalShowsTheErrorAndAcceptanceClearsIt) {
    ASSERT_NO_FATAL_FAILURE(Avvia("VR41"));
    Istruisci("reply SSFD SFD=ERR 5");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Invia(), SweepDaRinviare);
        EXPECT_FALSE(frame->isVisibleTo(&w));
    }
    EXPECT_EQ(Invia(), SweepDaRinviare);
    EXPECT_TRUE(frame->isVisibleTo(&w));
    EXPECT_EQ(Caption().toStdString(), "Error set RBW\rSFD=ERR 5  ");

    Istruisci("reply SSFD");
    EXPECT_EQ(Invia(), SweepAccettato);
    EXPECT_FALSE(frame->isVisibleTo(&w));
}

TEST_F(SweepExchangeTest, ARefusalWithBothTokensIsStillARefusal) {
    ASSERT_NO_FATAL_FAILURE(Avvia("VR41"));
    Istruisci("reply SSFD SFD=OK SFD=ERR 103");
    ContaErroriSFD = 3;
    EXPECT_EQ(Invia(), SweepDaRinviare);
    EXPECT_EQ(Caption().toStdString(), "Error set Radiated\rSFD=OK SFD=ERR 103  ");
}

TEST_F(SweepExchangeTest, TheOperatorsStopEndsOnTheFirstFailure) {
    ASSERT_NO_FATAL_FAILURE(Avvia("VR41"));
    Istruisci("reply SSFD SFD=ERR 3");
    ContaErroriSFD = 3;
    EXPECT_EQ(Invia(), SweepDaRinviare);
    ASSERT_TRUE(frame->isVisibleTo(&w));
    core::g::AbortRx = True;
    EXPECT_EQ(Invia(), SweepFermato);
    EXPECT_FALSE(frame->isVisibleTo(&w));
}

TEST_F(SweepExchangeTest, ACutReplyIsResentUncountedAndNoiseIsCounted) {
    ASSERT_NO_FATAL_FAILURE(Avvia("VR41"));
    Istruisci("fault partial");
    EXPECT_EQ(Invia(), SweepDaRinviare);
    EXPECT_EQ(ContaErroriSFD, 0);

    Istruisci("fault garbage");
    EXPECT_EQ(Invia(), SweepDaRinviare);
    EXPECT_EQ(ContaErroriSFD, 1);
}

TEST_F(SweepExchangeTest, AStreamThatNeverStopsEndsInBoundedTimeAsAFailure) {
    ASSERT_NO_FATAL_FAILURE(Avvia("VR41F", True));
    // No acknowledgement inside the flood: only the stream's length can end the exchange.
    Istruisci("reply SSFD ZZZ");
    Istruisci("fault flood");
    // The flood starts on its own time: the definition must go out into a running stream.
    for (int i = 0; i < 200 && rxlink::ByteDisponibiliRx() < 4096; ++i)
        QTest::qWait(5);
    ASSERT_GE(rxlink::ByteDisponibiliRx(), 4096);
    platform::testing::ClockWatch watch;
    EXPECT_EQ(Invia(), SweepDaRinviare);
    EXPECT_LE(watch.elapsedMs(), 1500);
    EXPECT_EQ(ContaErroriSFD, 1);
    EXPECT_LT(buffer.size(), 1 << 20);
    Istruisci("fault none");
}

TEST_F(SweepExchangeTest, FVariantTakesTheReportedStep) {
    ASSERT_NO_FATAL_FAILURE(Avvia("VR41F", True));
    Istruisci("sweep data 5");
    EXPECT_EQ(Invia(), SweepAccettato);
    EXPECT_EQ(buffer, QByteArray(5, char(0xA5)));
    EXPECT_EQ(par.Step, 0.004);
    EXPECT_TRUE(reinizializzati.empty());
    EXPECT_EQ(StepRxRiga[0], 4000.0f);

    // Another row whose receiver chose another step: the run's arrays follow it.
    par.IndiceRiga = 1;
    Istruisci("sweep step 5000");
    EXPECT_EQ(Invia(), SweepAccettato);
    EXPECT_EQ(par.Step, 0.005);
    EXPECT_EQ(reinizializzati, std::vector<double>{0.005});
}

TEST_F(SweepExchangeTest, FVariantHeaderSplitOverReadsIsWaitedFor) {
    ASSERT_NO_FATAL_FAILURE(Avvia("TQ70", True));
    core::g::IdentitaRxRec.ModelloTQ70 = True;
    Istruisci("fault chunked 5");
    platform::testing::testClock().setGrace(std::chrono::milliseconds(400));
    EXPECT_EQ(Invia(), SweepAccettato);
    EXPECT_EQ(StepRxRiga[0], 4000.0f);
    EXPECT_EQ(ContaErroriSFD, 0);
    platform::testing::testClock().setGrace(platform::testing::TestClock::DefaultGrace);
}

TEST_F(SweepExchangeTest, FVariantUnusableStepIsCountedAsAStepRefusal) {
    ASSERT_NO_FATAL_FAILURE(Avvia("VR41F", True));
    // Each leaves the run's step alone and is counted like a refusal.
    for (const char* fault : {"sweep step -4000", "sweep step 0", "sweep step nan",
                              "sweep step inf", "sweep step 0.00001"}) {
        ASSERT_NO_FATAL_FAILURE(Istruisci(fault));
        ContaErroriSFD = 3;
        label->setProperty("Caption", QString());
        EXPECT_EQ(Invia(), SweepDaRinviare) << fault;
        EXPECT_EQ(Caption().toStdString(), "Error set step freq.") << fault;
        EXPECT_EQ(par.Step, 0.004) << fault;
        EXPECT_EQ(StepRxRiga[0], 0.0f) << fault;
    }
    Istruisci("sweep step asked");
    Istruisci("sweep header cut 20");
    ContaErroriSFD = 0;
    EXPECT_EQ(Invia(), SweepDaRinviare);
    EXPECT_EQ(ContaErroriSFD, 1);
    EXPECT_EQ(par.Step, 0.004);
}

TEST_F(SweepExchangeTest, FVariantSecondPassWithAnotherStepIsResentUntilStopped) {
    ASSERT_NO_FATAL_FAILURE(Avvia("VR41F", True));
    EXPECT_EQ(Invia(), SweepAccettato);
    ControllaImpostazioneSweep(buffer, &w, false, par);
    Istruisci("sweep step 5000");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Invia(), SweepDaRinviare);
    EXPECT_EQ(Invia(), SweepDaRinviare);
    EXPECT_EQ(Caption().toStdString(), "Error set step freq.");
    core::g::AbortRx = True;
    EXPECT_EQ(Invia(), SweepFermato);
    EXPECT_EQ(par.Step, 0.004);
}

TEST_F(SweepExchangeTest, FrontEndWithNothingAfterTheReplyIsASweepFailure) {
    ASSERT_NO_FATAL_FAILURE(Avvia("ZF27F", True, 3));
    Istruisci("sweep header cut 0");
    ContaErroriSFD = 3;
    EXPECT_EQ(Invia(), SweepDaRinviare);
    EXPECT_EQ(Caption().toStdString(), "Error set Sweep");
}

} // namespace
} // namespace sweep
