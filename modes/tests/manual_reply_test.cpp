// The Manual reading's pure parts: the fields of a detector reply, the plausibility check, the
// mast-table levels, and the time-limited max hold.

#include "modes/manual_hold_history.h"
#include "modes/manual_reading_state.h"
#include "modes/manual_reply.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace modes;

const QString Reply = QStringLiteral("DET=67.00;66.00;65,50; 64.00 ;--.--;62.00;\r\n");

TEST(ManualReply, FieldsAreCutAtTheEqualsSignAndTheSemicolons) {
    struct Case {
        QString reply;
        int16_t n;
        QString field;
    };
    const Case cases[] = {
        {Reply, 1, "67.00"},
        {Reply, 3, "65,50"},
        {Reply, 4, " 64.00 "},
        {Reply, 5, "--.--"},
        {Reply, 6, "62.00"},
        {Reply, 7, "Error"},
        {Reply, 0, "Error"},
        // The last field requested has no ";" after it.
        {"DET=67.00;66.00;65.00;64.00\r\n", 4, "Error"},
        {"DET=67.00;66.00;65.00;64.00\r\n", 3, "65.00"},
        {"DETA=1;2;", 1, "1"},
        {"DET67.00;", 1, "Error"},
        {"67.00;DET=66.00;", 1, "Error"},
        {"Error", 1, "Error"},
        {"", 2, "Error"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeterminaPQPAR(c.n, c.reply), c.field) << c.reply.toStdString() << " " << c.n;
}

TEST(ManualReply, AFieldTextIsLoggedAsReceivedAndReadAsALevel) {
    EXPECT_EQ(TestoCampoDet(3, Reply), "65.50") << "a decimal comma becomes a point";
    EXPECT_EQ(TestoCampoDet(4, Reply), "64.00") << "blanks are trimmed";
    EXPECT_EQ(TestoCampoDet(5, Reply), "--.--") << "a field without a value keeps its text";
    EXPECT_FLOAT_EQ(LivelloCampoDet("65.50"), 65.5f);
    EXPECT_FLOAT_EQ(LivelloCampoDet("-12.25"), -12.25f);
    EXPECT_FLOAT_EQ(LivelloCampoDet("--.--"), -1000);
    EXPECT_FLOAT_EQ(LivelloCampoDet("--"), -1000);
}

TEST(ManualReply, AReplyWithALevelBelowMinus70IsNotYetSettled) {
    struct Case {
        QString reply;
        bool settled;
    };
    const Case cases[] = {
        {"DET=67.00;66.00;65.00;64.00;63.00;62.00;\r\n", true},
        {"DET=67.00;-75.00;65.00;64.00;63.00;62.00;\r\n", false},
        {"DET=-70.00;-70.00;-70;-70;-70;-70;\r\n", true},
        {"DET=1;2;3;4;5;-70,5;\r\n", false},
        // Past the sixth field, or after the last ";", nothing counts.
        {"DET=1;2;3;4;5;6;-80;\r\n", true},
        {"DET=1;2;-80\r\n", true},
        {"DET=;;--.--;--.--;1;2;OVER\r\n", true},
        // Only a reply that holds "DET=" is judged.
        {"DETA=-80;-80;-80;-80;-80;-80;\r\n", true},
        {"Error", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ControllaDetUguali(c.reply), c.settled) << c.reply.toStdString();
}

TEST(ManualReply, MastTableLevelsAreHundredthsBelow107Decibels) {
    EXPECT_EQ(LivelloMisuraMT("72.00", 0), -3500);
    EXPECT_EQ(LivelloMisuraMT("72.00", 2.5f), -3250);
    EXPECT_EQ(LivelloMisuraMT("-75.00", 0), -18200);
    EXPECT_EQ(LivelloMisuraMT("0.125", 0), -10688) << "a half hundredth to the even one";
    EXPECT_EQ(LivelloMisuraMT("0.375", 0), -10662);
    EXPECT_EQ(LivelloMisuraMT("--.--", 0), LivelloMTVuoto);
    EXPECT_EQ(LivelloMisuraMT("Error", 0), LivelloMTVuoto);
    EXPECT_EQ(LivelloMisuraMT("", 0), LivelloMTVuoto);
    EXPECT_EQ(LivelloMisuraMT("72.00OVER", 0), LivelloMTVuoto);
    // Beyond 16 bits there is no level to give.
    EXPECT_EQ(LivelloMisuraMT("400", 0), LivelloMTVuoto);
    EXPECT_EQ(LivelloMisuraMT("-300", 0), LivelloMTVuoto);
}

TEST(ManualMaxHold, TheMaxHoldTimeGivesTheSlotsAndTheReadingsPerSlot) {
    struct Case {
        float ms;
        int16_t lastSlot;
        int16_t readingsPerSlot;
    };
    const Case cases[] = {
        {0, -1, 0},    // off
        {25, 0, 0},    // CInt(-0.5) = 0 slots beyond the first, CInt(0.5) = 0 readings: off
        {50, 0, 1},    // 1 slot of 1 reading
        {75, 0, 2},    // CInt(1.5) = 2
        {100, 1, 1},   // 2 slots of 1 reading
        {500, 9, 1},   // 10 slots of 1 reading
        {10000, 9, 20} // 10 slots of 20 readings
    };
    for (const Case& c : cases) {
        const GeometriaMaxHoldRec g = GeometriaMaxHold(c.ms);
        EXPECT_EQ(g.UltimoSlot, c.lastSlot) << c.ms;
        EXPECT_EQ(g.LettureSlot, c.readingsPerSlot) << c.ms;
    }
}

/// One reading of detector 0 as the Manual reading takes it: counted, entered, slot advanced.
float Read(StatoLetturaMaRec& s, const GeometriaMaxHoldRec& g, float level) {
    ++s.LettureInSlot;
    const float held = AggiornaStoriaMaxHold(s, g, 0, level);
    AvanzaSlotMaxHold(s, g, {0});
    return held;
}

TEST(ManualMaxHold, AMaximumIsHeldUntilItsSlotIsReusedAndNegativeLevelsShowFromTheStart) {
    StatoLetturaMaRec s;
    const GeometriaMaxHoldRec g = GeometriaMaxHold(100);
    // A fresh history holds no level: a level below 0 dB shows at once, not 0.
    EXPECT_FLOAT_EQ(Read(s, g, -10), -10);
    EXPECT_FLOAT_EQ(Read(s, g, -30), -10);
    EXPECT_FLOAT_EQ(Read(s, g, -30), -10) << "still in the history's other slot";
    EXPECT_FLOAT_EQ(Read(s, g, -30), -30) << "its slot was emptied for reuse";
    EXPECT_FLOAT_EQ(Read(s, g, -20), -20) << "a rise shows at once";
}

TEST(ManualMaxHold, EmptyingTheHistoryForgetsTheMaximaOfAnEarlierVisit) {
    StatoLetturaMaRec s;
    const GeometriaMaxHoldRec g = GeometriaMaxHold(500);
    for (int i = 0; i < 4; ++i)
        Read(s, g, 90);
    SvuotaStoriaMaxHold(s);
    EXPECT_EQ(s.SlotMaxHold, 0);
    EXPECT_EQ(s.LettureInSlot, 0);
    EXPECT_FLOAT_EQ(Read(s, g, -40), -40);
}

TEST(ManualMaxHold, OnlyTheDetectorsReadAreEmptiedInTheNewSlot) {
    StatoLetturaMaRec s;
    const GeometriaMaxHoldRec g = GeometriaMaxHold(100);
    s.StoriaMaxHold[1][5] = 12;
    s.LettureInSlot = 2;
    AvanzaSlotMaxHold(s, g, {0, 2, 3});
    EXPECT_EQ(s.SlotMaxHold, 1);
    EXPECT_EQ(s.LettureInSlot, 1);
    EXPECT_FLOAT_EQ(s.StoriaMaxHold[1][5], 12);
    EXPECT_FLOAT_EQ(s.StoriaMaxHold[1][2], MaxHoldVuoto);
}

} // namespace
