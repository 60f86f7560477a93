// The status queries, the link record and the LT52's local replies against a scripted link.

#include "core/globals.h"
#include "link/exchange.h"
#include "link/lt52_replies.h"
#include "link/rbw_lists.h"
#include "link/status_queries.h"
#include "link/tests/transport_fixture.h"
#include "platform/testing/captured_warnings.h"
#include "platform/testing/fake_dialogs.h"

#include <gtest/gtest.h>

namespace {

using core::True;

// Clears the link globals that these tests change and the shared fixture does not name in its own
// SetUp. They live outside the test object, so without this a link record decoded by one test
// would still be there in the next.
class StatusQueriesTest : public rxlink::testing::TransportFixture {
protected:
    void SetUp() override {
        TransportFixture::SetUp();
        rxlink::g::LinkRFRec = {};
        rxlink::FreqMinRadRx = rxlink::FreqMinRadDefault;
    }
    void TearDown() override {
        // The table of LT52 replies is global too. It is emptied before the base TearDown so that
        // the entries compiled in one test do not outlive it.
        rxlink::CercaRispostaLT52 = {};
        TransportFixture::TearDown();
    }
};

// The first comma splits the two values and the ";" starts the state, so "BAT=78,7,4;1" gives
// "78", then "7,4" with its own comma, then 1. Without a ";" the state becomes 1, as the fourth
// row shows.
TEST_F(StatusQueriesTest, BatteryReplies) {
    struct Case {
        const char* reply;
        const char* first;
        const char* second;
        int16_t state;
    };
    const Case cases[] = {
        {"BAT=a,1.5;2\r\n", "a", "", 2},      // second value below 2.0 is dropped
        {"BAT=78,7,4;1\r\n", "78", "7,4", 1}, // comma decimal of the second value
        {"BAT=7.2;0\r\n", "7.2", "", 0},
        {"BAT= 7.2 \r\n", "7.2", "", 1},
        {"---", "", "", 9}, // no "BAT=": state unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // None of these starting values is expected as a text result, so an output the decoder
        // left alone shows up. The "---" row relies on this: both texts are emptied while the
        // state keeps its 9.
        QString first = "x", second = "y";
        int16_t state = 9;
        rxlink::DecodificaBatteriaRx(c.reply, first, second, state);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
        EXPECT_EQ(state, c.state);
    }
    // The same reply now goes through the whole query, which hands back an optional record instead
    // of filling three references.
    link.reply("BAT=78,7,4;1\r\n");
    const auto read = rxlink::LeggiBatteriaRx(nullptr);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->primoValore, "78");
    EXPECT_EQ(read->secondoValore, "7,4");
    EXPECT_EQ(read->stato, 1);
}

// With release 1.70 and the default thresholds both answers follow from the firmware release
// alone. The empty list of written commands is the proof that the receiver was not asked.
TEST_F(StatusQueriesTest, ThresholdsDecideWithoutTraffic) {
    core::g::ReleaseFWRx = "1.70 Rel. 01/01/2010";
    core::ImpostaSoglieFWDefault(core::g::SoglieFWTab);
    rxlink::ControllaMILRx(nullptr);
    rxlink::ControllaRmsAvgRx(nullptr);
    EXPECT_EQ(rxlink::DisponibileMIL, core::False);
    EXPECT_EQ(rxlink::DisponibileRmsAvg, True);
    EXPECT_TRUE(link.written().isEmpty());

    core::g::IdentitaRxRec.ModelloTQ70 = True; // zeroed thresholds: asked, and True at once
    std::fill_n(core::g::SoglieFWTab.begin(), 5, 0.0f);
    rxlink::ControllaMILRx(nullptr);
    // The flag was False after the first half, so True here can only come from the second call.
    EXPECT_EQ(rxlink::DisponibileMIL, True);
    EXPECT_TRUE(link.written().isEmpty());
}

// Seven queries put nine commands on the wire. The two extra ones are retries: "XYZ" is no answer
// to #?CRA*, and the "x" in "MAT=AUTO;x" is no number, so each is asked again and the next
// scripted reply is taken.
TEST_F(StatusQueriesTest, QueriesParseTheirReplies) {
    link.reply("MIL=N/A\r\n");
    EXPECT_EQ(rxlink::LeggiAbilitazioneMIL(nullptr), core::False);
    link.reply("XYZ\r\n");
    link.reply("CRA=OK\r\n");
    EXPECT_EQ(rxlink::LeggiAbilitazioneRmsAvg(nullptr), True);
    link.reply("UPP=12\r\n");
    EXPECT_EQ(rxlink::LeggiUserPortRx(nullptr), 12);
    link.reply("UHT= 10 \r\n");
    // The hold time is returned as text: the blank before it is dropped, but the blank and the
    // line end after it stay.
    EXPECT_EQ(rxlink::LeggiHoldTimeRx(nullptr), QStringLiteral("10 \r\n"));
    link.reply("HT=10\r\n");
    EXPECT_EQ(rxlink::LeggiHoldTimeRx(nullptr), std::nullopt) << "no UHT=: no value, no retry";
    link.reply("MAA= 54.5\r\n");
    EXPECT_EQ(rxlink::LeggiAttMaxTQ(nullptr), 54);
    link.reply("MAT=AUTO;x\r\n");
    link.reply("MAT=AUTO;20\r\n");
    EXPECT_EQ(rxlink::LeggiAttRx(nullptr), 20);
    EXPECT_EQ(link.written(), (QList<QByteArray>{"#?MIL*", "#?CRA*", "#?CRA*", "#?UPP*", "#?UHT*",
                                                 "#?UHT*", "#?MAA*", "#?MAT*", "#?MAT*"}));
}

// The hook fires only when a read succeeds after a failed attempt. The first read gets its 10 at
// once and raises nothing; the second meets an empty reply, asks again, gets 10 and raises the
// request once.
TEST_F(StatusQueriesTest, AttenuationRecoveringFromATroubledReadRaisesTheInitialSettings) {
    int raised = 0;
    rxlink::statusHooks().AlzaRichiestaImpIniziale = [&] { ++raised; };
    link.reply("MAT=AUTO;10\r\n");
    rxlink::LeggiAttRx(nullptr);
    EXPECT_EQ(raised, 0);
    link.reply("");
    link.reply("MAT=AUTO;10\r\n");
    rxlink::LeggiAttRx(nullptr);
    EXPECT_EQ(raised, 1);
    // The hook holds a reference to the local counter, so it must be removed before this test
    // returns.
    rxlink::statusHooks().AlzaRichiestaImpIniziale = {};
}

// With the abort flag set, a query whose reply is unusable sends its command once and returns no
// value. Neither a retry nor a result left from an earlier read may take its place.
TEST_F(StatusQueriesTest, AnAbortedQueryGivesNoValue) {
    link.reply("MAT=AUTO;10\r\n");
    ASSERT_EQ(rxlink::LeggiAttRx(nullptr), 10);
    // The operator aborts while the receiver answers what does not convert: the 10 read before
    // is not this read's value.
    core::g::AbortRx = True;
    link.reply("MAT=AUTO;x\r\n");
    EXPECT_EQ(rxlink::LeggiAttRx(nullptr), std::nullopt);
    link.reply("MAA\r\n");
    EXPECT_EQ(rxlink::LeggiAttMaxTQ(nullptr), std::nullopt);
    link.reply("PORT\r\n");
    EXPECT_EQ(rxlink::LeggiUserPortRx(nullptr), std::nullopt);
    link.reply("");
    EXPECT_EQ(rxlink::LeggiHoldTimeRx(nullptr), std::nullopt);
    link.reply("");
    EXPECT_FALSE(rxlink::LeggiBatteriaRx(nullptr)) << "not the empty texts of a decoded reply";
    // The first #?MAT* belongs to the good read and the second to the aborted one. Every aborted
    // query appears once, which shows that none of them retried.
    EXPECT_EQ(link.written(),
              (QList<QByteArray>{"#?MAT*", "#?MAT*", "#?MAA*", "#?UPP*", "#?UHT*", "#?BAT*"}));
}

// MascheraLink has one bit for each calibrated link, 1 for link 1 and 2 for link 2. With link 2
// answering UNC the mask is 1; once both give a range it is 3.
TEST_F(StatusQueriesTest, LinkReplyFillsTheRecord) {
    auto& rec = rxlink::g::LinkRFRec;
    // A value that no reply in this test contains, so that keeping the field can be told from
    // writing it again.
    rec.Link2FMin = 111;
    rxlink::DecodificaLinkRx("LNK=1;30,6000;(VX26)\r\nLNK=2;UNC\r\n");
    EXPECT_EQ(rec.MascheraLink, 1);
    EXPECT_EQ(rec.Link1FMin, 30);
    EXPECT_EQ(rec.Link1FMax, 6000);
    EXPECT_EQ(rec.NomeLink1, "VX26");
    EXPECT_EQ(rec.DescrLink1, "LINK1");
    EXPECT_EQ(rec.Link2FMin, 111) << "an uncalibrated link keeps its fields";
    EXPECT_EQ(rec.DescrLink2, "");
    EXPECT_EQ(rxlink::FreqMinRadRx, 30.0f);

    // The blanks around 18000 are ignored. The lowest radiated frequency stays at 30, the lower
    // bound of link 1, although link 2 now counts as well.
    rxlink::DecodificaLinkRx("LNK=1;30,6000;(VX26)\r\nLNK=2;6000, 18000 ;(VX28)\r\n");
    EXPECT_EQ(rec.MascheraLink, 3);
    EXPECT_EQ(rec.Link2FMax, 18000);
    EXPECT_EQ(rec.NomeLink2, "VX28");
    EXPECT_EQ(rxlink::FreqMinRadRx, 30.0f);
}

// A link 2 record counts only with two numbers in rising order. The five variants lack both
// numbers, the second number, the text after the comma, digits, and the right order. Each leaves
// the mask at 1 and the old bounds in place, and logs a warning.
TEST_F(StatusQueriesTest, AGarbledLinkRecordIsNotCalibratedKeepsItsFieldsAndIsLogged) {
    auto& rec = rxlink::g::LinkRFRec;
    for (const char* second : {"LNK=2\r\n", "LNK=2;6000\r\n", "LNK=2;6000,\r\n",
                               "LNK=2;x,y;(VX28)\r\n", "LNK=2;18000,6000;(VX28)\r\n"}) {
        SCOPED_TRACE(second);
        rec.Link2FMin = 111;
        rec.Link2FMax = 222;
        // A new capture for each variant, so a warning from the variant before cannot satisfy this
        // one.
        platform::testing::CapturedWarnings warnings;
        rxlink::DecodificaLinkRx(QStringLiteral("LNK=1;30,6000;(VX26)\r\n") + second);
        EXPECT_EQ(rec.MascheraLink, 1);
        EXPECT_EQ(rec.Link2FMin, 111);
        EXPECT_EQ(rec.Link2FMax, 222);
        EXPECT_TRUE(warnings.any({"without a frequency range"}));
    }
    platform::testing::CapturedWarnings warnings;
    rxlink::DecodificaLinkRx("LNK=1;30,6000;(VX26)\r\nLNK=2;UNC\r\n");
    EXPECT_TRUE(warnings.all().isEmpty()) << "an uncalibrated link is no fault";
}

// The result is the link to change to, and 0 means no change. At 6000 both links cover the
// frequency and the current one is kept; at 6000.5 link 1 no longer reaches, so 2 is returned. The
// 0 for 20000 means that neither link covers it, so 0 alone does not prove coverage.
TEST_F(StatusQueriesTest, CoveringLinkBoundsAreInclusive) {
    auto& rec = rxlink::g::LinkRFRec;
    rec.MascheraLink = 3;
    rec.LinkCorrente = 1;
    rec.Link1FMin = 30;
    rec.Link1FMax = 6000;
    rec.Link2FMin = 6000;
    rec.Link2FMax = 18000;
    EXPECT_EQ(rxlink::DeterminaLinkPerFreq(6000), 0);
    EXPECT_EQ(rxlink::DeterminaLinkPerFreq(6000.5), 2);
    rec.LinkCorrente = 2;
    EXPECT_EQ(rxlink::DeterminaLinkPerFreq(100), 1);
    EXPECT_EQ(rxlink::DeterminaLinkPerFreq(20000), 0);
}

// Only a reply naming the requested link ends the switch. Link 1 in the first reply and the error
// in the second each cause another #SLNK2*, and the third reply is accepted, so three commands go
// out.
TEST_F(StatusQueriesTest, LinkSwitchAnsweredWithTheOtherLinkIsSentAgain) {
    link.reply("LNK=1;30,6000;(VX26)\r\n");
    link.reply("SERR\r\n");
    link.reply("LNK=2;6000,18000;(VX28)\r\n");
    rxlink::ImpostaLinkRx(nullptr, 2);
    EXPECT_EQ(link.written(), (QList<QByteArray>{"#SLNK2*", "#SLNK2*", "#SLNK2*"}));
    EXPECT_EQ(rxlink::g::LinkRFRec.LinkCorrente, 2);
    EXPECT_EQ(core::g::EstensioneRxRec.UnitaLink18, True);
}

// An empty result from the lookup means that the command has no local reply and has to go to the
// receiver.
TEST_F(StatusQueriesTest, LT52RepliesLocallyOnlyForItsKeys) {
    rxlink::CompilaRisposteLT52();
    EXPECT_EQ(rxlink::RispostaLT52PerComando("#?MIL*"), "MIL=N/A");
    EXPECT_EQ(rxlink::RispostaLT52PerComando("#SPLM1*"), "PLM =OK");
    EXPECT_EQ(rxlink::RispostaLT52PerComando("#?MPA*"), "") << "sent to the receiver";
    // This command contains two keys. The entry that comes first in the table decides, so the
    // reply is "---" and not "MIL=N/A".
    EXPECT_EQ(rxlink::RispostaLT52PerComando("#?BAT?MIL*"), "---") << "lower index wins";

    // A base receiver asks; an LT52 knows at once.
    link.reply("MIL=OK\r\n");
    EXPECT_EQ(rxlink::LeggiAbilitazioneMIL(nullptr), True);
    core::g::IdentitaRxRec.ModelloLT52 = True;
    EXPECT_EQ(rxlink::LeggiAbilitazioneMIL(nullptr), core::False);
    link.reply("MPA=ON\r\n");
    EXPECT_EQ(rxlink::InviaComandoRx(nullptr, rxlink::TimeOutStandardRx, "#?MPA*", true),
              "MPA=ON\r\n");
    // One #?MIL* for two queries: the second was answered from the table and never reached the
    // wire. #?MPA* has no entry there, so it was sent even with the LT52 flag set.
    EXPECT_EQ(link.written(), (QList<QByteArray>{"#?MIL*", "#?MPA*"}));
}

// The check reads the identification, refuses with a message that names the function, and still
// hands the reply text back to the caller.
TEST_F(StatusQueriesTest, FeatureCheckRefusesAnLT52ThatAnswers) {
    link.reply("IDN=LT52-FW - 1.05 Rel. 09/09/2015\r\n");
    platform::testing::fakeDialogs().expectMsgBox("Retrieve not available with LT52",
                                                  platform::MsgResult::OK);
    QString reply;
    EXPECT_FALSE(rxlink::ControllaFunzioneDisponibile(reply, "Retrieve"));
    EXPECT_TRUE(reply.startsWith("IDN=LT52"));
    platform::testing::fakeDialogs().verifyAllConsumed();

    link.reply("IDN=TQ70-FW - Opt.1 - 1.20 Rel. 04/05/2021\r\n");
    EXPECT_TRUE(rxlink::ControllaIDNTQ70Store(reply, nullptr));
}

// Four CRs give five parts. The separate test for LF is needed because a CR LF pair would also
// split into five.
TEST_F(StatusQueriesTest, ZF27WarningIsFiveSentencesJoinedByCR) {
    const QStringList parts = rxlink::DetMsgRFOutZF27().split(QChar(13));
    ASSERT_EQ(parts.size(), 5);
    EXPECT_EQ(parts.first(), "The generator's RF out will be activated.");
    EXPECT_FALSE(rxlink::DetMsgRFOutZF27().contains('\n'));
}

} // namespace
