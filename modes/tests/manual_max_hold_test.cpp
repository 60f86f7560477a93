// The Manual max-hold time: its box's handlers, the clamp to the band, the coupling with the
// hold time both ways (an edit lowers the hold time, a read-back raises the max hold), and the
// layout request of a running mode.

#include "modes/tests/manual_fixture.h"

#include "core/number_text.h"
#include "link/freq_limits.h"
#include "modes/manual_max_hold.h"
#include "platform/xp_text.h"
#include "settings/controls/controls_helpers.h"
#include "settings/entry_fields/entry_fields.h"

#include <QTest>

namespace {

using core::True;

// Uses the light test window with just the two time boxes. Coda() shows the whole queue, so each
// comparison also proves that nothing else was queued.
class ManualMaxHoldTest : public modes::testing::ManualTest {
protected:
    void SetUp() override {
        ManualTest::SetUp();
        // The clamp takes its limits from band 0, so they are fixed here: 50 to 100000 ms for the
        // max hold, 10 to 60000 for the hold time.
        auto& banda = rxlink::LimitiFreqRxTab[0];
        banda.MaxHoldMaMin = 50;
        banda.MaxHoldMaMax = 100000;
        banda.HoldTimeMaMin = 10;
        banda.HoldTimeMaMax = 60000;
        // An older firmware reports no hold time back, and there is no link to read the
        // bandwidth from.
        core::g::SoglieFWTab[1] = 2.08f;
        // Release 2.00 lies below the 2.08 set in the threshold table just above.
        core::g::ReleaseFWRx = "2.00";
        core::g::AbortRx = True;
        maxHold = w.add<XPText>("TBMaxHoldMa");
        holdTime = w.add<XPText>("TBHoldTimeMa");
        // The boxes have to be in the window before this call, which connects their handlers.
        settings::CollegaCampiImmissione();
    }

    /// The operator types `testo` into the max-hold box and presses Enter.
    void Digita(const QString& testo) {
        maxHold->setFocus();
        // Selecting everything makes the typed text replace the old value.
        maxHold->selectAll();
        QTest::keyClicks(maxHold, testo);
        QTest::keyClick(maxHold, Qt::Key_Return);
    }

    XPText* maxHold = nullptr;
    XPText* holdTime = nullptr;
};

TEST_F(ManualMaxHoldTest, TheTypedTimeIsClampedShownInWholeMillisecondsSavedAndQueued) {
    auto& par = core::g::ParComuniRec;
    // The parameter keeps the fraction while the box and the queue carry whole milliseconds. A
    // half goes to the even neighbour: 1500.5 shows 1500 and 1501.5 shows 1502. Values outside the
    // band take its limits, and unreadable text takes the lower one.
    const struct {
        const char* digitato;
        const char* mostrato;
        float tempo;
    } casi[] = {
        {"2500", "2500", 2500}, {"1500,5", "1500", 1500.5f}, {"1501.5", "1502", 1501.5f},
        {"20", "50", 50},       {"nothing", "50", 50},       {"250000", "100000", 100000},
    };
    for (const auto& c : casi) {
        // 20 ms lies below the smallest max hold, 50, so no case here can touch the hold time.
        par.HoldTimeMa = 20;
        settings::AzzeraCodaImpRx();
        Digita(c.digitato);
        EXPECT_EQ(maxHold->text(), c.mostrato) << c.digitato;
        EXPECT_EQ(par.MaxHoldTimeMa, c.tempo) << c.digitato;
        EXPECT_EQ(Coda(), (std::vector<std::pair<int16_t, double>>{
                              {settings::TabIDParRx.IDParMaxHoldMa, core::Val(c.mostrato)}}))
            << c.digitato << ": only the max hold, the hold time is shorter";
        EXPECT_EQ(maxHold->backColor(), settings::ColoreBoxModificato)
            << "marked until the queue entry is applied";
    }
    // Applying the time also saves the working panel, in the temporary folder of the test.
    EXPECT_TRUE(QFile::exists(dir.path() + "/Panels/Untitled.EAM"));
}

TEST_F(ManualMaxHoldTest, AMaxHoldTimeBelowTheHoldTimeBringsTheHoldTimeDown) {
    auto& par = core::g::ParComuniRec;
    // The hold time may not exceed the max hold. Going from 3000 to 1200 therefore lowers both,
    // and the queue keeps them in the order hold time, then max hold.
    par.HoldTimeMa = 3000;
    holdTime->setText("3000");
    Digita("1200");
    EXPECT_EQ(par.MaxHoldTimeMa, 1200);
    EXPECT_EQ(par.HoldTimeMa, 1200);
    EXPECT_EQ(holdTime->text(), "1200");
    const auto coda = Coda();
    ASSERT_EQ(coda.size(), 2u);
    EXPECT_EQ(coda[0], std::make_pair(settings::TabIDParRx.IDParHoldTime, 1200.0))
        << "the hold time goes to the receiver first";
    EXPECT_EQ(coda[1], std::make_pair(settings::TabIDParRx.IDParMaxHoldMa, 1200.0));
}

TEST_F(ManualMaxHoldTest, ABoxLeftAsTheTabChangesKeepsTheAnalyzerHoldTime) {
    auto& par = core::g::ParComuniRec;
    par.HoldTimeAn = 100;
    par.HoldTimeMa = 3000;
    holdTime->setText("3000");
    maxHold->setText("1200");
    // The tab changes before the box reports that it was left. The Manual hold time still follows
    // the max hold, but its entry is not queued and the Analyzer's own hold time stays at 100.
    w.setTab(core::mainwin::TabAnalyzer);
    emit maxHold->LostFocus();
    EXPECT_EQ(par.HoldTimeMa, 1200);
    EXPECT_EQ(holdTime->text(), "1200");
    EXPECT_EQ(par.HoldTimeAn, 100);
    EXPECT_EQ(Coda(), (std::vector<std::pair<int16_t, double>>{
                          {settings::TabIDParRx.IDParMaxHoldMa, 1200}}));
}

TEST_F(ManualMaxHoldTest, AHoldTimeReadBackAboveTheMaxHoldTimeRaisesIt) {
    auto& par = core::g::ParComuniRec;
    par.MaxHoldTimeMa = 1000;
    maxHold->setText("1000");
    par.HoldTimeMa = 2500;
    holdTime->setText("2500");
    // The settings code reaches this handler through the table of calls, which InstallCalls filled
    // in SetUp. Here the max hold gives way and the hold time stands, the reverse of an edit.
    settings::upperCalls().VariazioneMaxHoldMaRiLetHT();
    EXPECT_EQ(par.MaxHoldTimeMa, 2500);
    EXPECT_EQ(maxHold->text(), "2500");
    EXPECT_EQ(par.HoldTimeMa, 2500) << "the hold time stays as read";
    EXPECT_EQ(holdTime->text(), "2500");
    EXPECT_EQ(Coda(), (std::vector<std::pair<int16_t, double>>{
                          {settings::TabIDParRx.IDParMaxHoldMa, 1000}}))
        << "the entry only marks the box applied; it keeps the edited value";

    // A read-back below the max-hold time changes nothing of it.
    holdTime->setText("400");
    // Neither the 400 in the box nor the stored 2500 exceeds the max hold of 2500, so nothing is
    // raised.
    settings::upperCalls().VariazioneMaxHoldMaRiLetHT();
    EXPECT_EQ(par.MaxHoldTimeMa, 2500);
    EXPECT_EQ(maxHold->text(), "2500");
}

TEST_F(ManualMaxHoldTest, ARunningModeLaysTheBarsOutAgain) {
    settings::ModoAnMaPronto = True;
    // Any height other than 0 would do: it makes the reset to 0 visible. The entry for the bars
    // comes after the one for the time.
    settings::AltezzaBarreMa = 250;
    maxHold->setText("700");
    modes::VariazioneMaxHoldMa();
    EXPECT_EQ(settings::AltezzaBarreMa, 0) << "measured again at the next layout";
    EXPECT_EQ(Coda(),
              (std::vector<std::pair<int16_t, double>>{{settings::TabIDParRx.IDParMaxHoldMa, 700},
                                                       {settings::TabIDParRx.IDParBarreMa, 0}}));
}

TEST_F(ManualMaxHoldTest, TheKeypadAndLeavingTheEditedBoxApplyIt) {
    auto& par = core::g::ParComuniRec;
    {
        // The fake keypad registers itself when built and withdraws when destroyed, so the inner
        // block limits it to this double click.
        modes::testing::FakeKeypad pad({false, 800.0f});
        emit maxHold->DblClick();
        EXPECT_EQ(pad.layout, 1) << "the time keypad, in ms";
        EXPECT_EQ(par.MaxHoldTimeMa, 800);
    }
    // Marking the old value as applied first shows that the new text alone turns the box to the
    // edited colour, which is what makes leaving it apply the value.
    settings::MarkApplied(maxHold);
    maxHold->setText("900");
    EXPECT_EQ(maxHold->backColor(), settings::ColoreBoxModificato);
    emit maxHold->LostFocus();
    EXPECT_EQ(par.MaxHoldTimeMa, 900);

    // A box left unedited applies nothing.
    settings::MarkApplied(maxHold);
    settings::AzzeraCodaImpRx();
    emit maxHold->LostFocus();
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);
}

} // namespace
