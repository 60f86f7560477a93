// The exchanges over the scripted link: replies, time-outs, the retry patterns and the extra
// reply time of the narrow IF filters.

#include "core/command_line.h"
#include "core/error_frame.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/testing/registered_window.h"
#include "link/error_display.h"
#include "link/exchange.h"
#include "link/rbw_names.h"
#include "link/testing/scripted_transport.h"
#include "link/tests/command_texts.h"
#include "link/traffic_log.h"
#include "link/transport.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/test_clock.h"

#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using rxlink::SecondiRx;
using namespace std::chrono_literals;

// Runs each kind of exchange over a ScriptedTransport instead of a port, so a test decides every
// reply and can count the sends. SetUp resets the shared state, installs the scripted link before
// opening it, and builds a window with the error frame and the mode tabs. A test queues replies,
// calls an exchange and then checks its result, the recorded writes, the flags and the frame.
// Retries that would go on without end are stopped by AbortRx, raised beforehand or by a timer
// that fires inside the exchange. The RbwNames tests at the end need no link, only the receiver's
// identity record.
class ExchangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::Reset();
        core::ImpostaRigaComando({});
        ASSERT_TRUE(dir.isValid());
        core::g::DirBase = dir.path() + "/";
        // The tests run with link type 1; the output queue test alone changes to type 0 and
        // reopens the port.
        core::g::ParStandRec.LinkTypeRx = 1;
        rxlink::ResetTrafficLogsForTests();
        rxlink::BloccaErroreRx = core::False;
        rxlink::ErroreRxAvvenuto = core::False;
        rxlink::ErroreBloccoAFD = core::False;
        // The last analyzer block and the canned reply hook also outlive a test; a leftover hook
        // could answer a command before it reaches the link.
        rxlink::UltimoBloccoAFD = {};
        rxlink::CercaRispostaLT52 = {};
        // Has to come before ApriPortaRx, so that the open goes to the scripted link.
        rxlink::setTransportBackendForTests(&link);
        rxlink::ApriPortaRx(false);

        // The main window as the link sees it: the error frame and the mode tabs.
        window = std::make_unique<core::testing::RegisteredWindow>();
        window->setObjectName("MainForm");
        core::mainwin::Register(window.get());
        core::CreaFrameErrore(window.get());
        tabs = new QTabWidget(window.get());
        tabs->setObjectName("SSTabMode");
        // Starts disabled, so that a test can tell when a failed setting has enabled the tabs.
        tabs->setEnabled(false);
    }

    void TearDown() override {
        // The scripted link is a member of the fixture and is destroyed after this, so the pointer
        // to it must not stay installed.
        rxlink::setTransportBackendForTests(nullptr);
        rxlink::CercaRispostaLT52 = {};
    }

    QWidget* frame() const { return window->findChild<QWidget*>("FRMErrore"); }
    QString caption() const {
        return window->findChild<QWidget*>("LBErrore")->property("Caption").toString();
    }
    // A file that is missing or cannot be opened reads as empty, so a comparison with an expected
    // log text fails instead of crashing.
    QByteArray logFile(const QString& name) const {
        QFile f(dir.path() + "/" + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void setCommandLine(const QStringList& switches) { core::ImpostaRigaComando(switches); }

    QTemporaryDir dir;
    rxlink::testing::ScriptedTransport link;
    std::unique_ptr<core::testing::RegisteredWindow> window;
    QTabWidget* tabs = nullptr;
};

// --- Queries ----------------------------------------------------------------------------------

TEST_F(ExchangeTest, QueryReturnsEverythingReceivedOnceALineEndArrived) {
    struct Case {
        const char* name;
        QList<QByteArray> chunks;
        QByteArray expected;
    };
    // The line end is looked for in all the text gathered so far, not in each piece: in the third
    // case the CR closes the second chunk and the LF comes alone in the third. Whatever surrounds
    // the line end, noise before it or data after it, stays in the result.
    const Case cases[] = {
        {"one line", {"IDN=VR41 1.82\r\n"}, "IDN=VR41 1.82\r\n"},
        {"with the start of the next data", {"CAL=MIS\r\n\xfe?"}, "CAL=MIS\r\n\xfe?"},
        {"line end split across reads", {"BCD=", "1\r", "\n"}, "BCD=1\r\n"},
        {"leading garbage", {"\x01\x02zz", "UHT=5\r\n"}, "\x01\x02zzUHT=5\r\n"},
    };
    for (const Case& c : cases) {
        // Also drops the record of writes, so the count below belongs to this case alone.
        link.clear();
        link.replyChunks(c.chunks);
        const QString reply = rxlink::InviaComandoRx(window.get(), 0.7s, "#?IDN*", true);
        EXPECT_EQ(reply, QString::fromLatin1(c.expected)) << c.name;
        ASSERT_EQ(link.written().size(), 1) << c.name;
        EXPECT_EQ(link.written()[0], "#?IDN*") << c.name;
    }
}

TEST_F(ExchangeTest, QueryWithoutLineEndTimesOutWithError) {
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // None of these holds a CR LF. Text that looks complete, such as "OK", still counts as no
    // reply, and so does a CR without its LF.
    const Case cases[] = {{"silence", {}}, {"a bare OK", "OK"}, {"CR alone", "MIL=N/A\r"}};
    for (const Case& c : cases) {
        link.clear();
        link.reply(c.bytes);
        platform::testing::ClockWatch clock;
        const QString reply =
            rxlink::InviaComandoRx(window.get(), SecondiRx(0.2f), "#?MIL*", false);
        EXPECT_EQ(reply, rxlink::RispostaErroreRx) << c.name;
        // The wait lasts the whole 0.2 s even when some bytes came, less 5 ms of tolerance.
        EXPECT_GE(clock.elapsedMs(), 195) << c.name;
        EXPECT_LT(clock.elapsedMs(), 1000) << c.name;
    }
}

TEST_F(ExchangeTest, PurgeFirstOnlyWhenAsked) {
    link.reply("A=1\r\n");
    rxlink::InviaComandoRx(window.get(), 0.7s, "#?A*", false);
    // Taken as a base, so that only the purge added by the second query counts, whatever purges
    // came earlier.
    const int purgesWithout = link.purges();
    link.reply("A=1\r\n");
    rxlink::InviaComandoRx(window.get(), 0.7s, "#?A*", true);
    EXPECT_EQ(link.purges(), purgesWithout + 1);
}

TEST_F(ExchangeTest, SerialOutputQueueWarnsAndStillSends) {
    core::g::ParStandRec.LinkTypeRx = 0;
    core::g::ParStandRec.PortaCOM = 3;
    // SetUp opened the link as type 1; closing and opening it again makes the port run under type
    // 0 and number 3.
    rxlink::ChiudiPortaRx();
    rxlink::ApriPortaRx(false);
    // Five bytes reported as unsent are what brings up the warning.
    link.setPendingOutput(5);
    link.reply("A=1\r\n");
    // Queued before the call, because the box is answered while the exchange is running.
    platform::testing::fakeDialogs().expectMsgBox("Un recoverable comm port 3",
                                                  platform::MsgResult::OK);
    EXPECT_EQ(rxlink::InviaComandoRx(window.get(), 0.7s, "#?A*", false), "A=1\r\n");
    EXPECT_FALSE(link.written().isEmpty());
}

TEST_F(ExchangeTest, Lt52CannedReplyNeedsNoTraffic) {
    core::g::IdentitaRxRec.ModelloLT52 = core::True;
    // A null string means that there is no canned reply and the command must go to the receiver; a
    // canned one carries its own line end, as a real reply would.
    rxlink::CercaRispostaLT52 = [](const QString& c) {
        return c == "#?MIL*" ? QString("MIL=N/A\r\n") : QString();
    };
    EXPECT_EQ(rxlink::InviaComandoRx(window.get(), 0.7s, "#?MIL*", true), "MIL=N/A\r\n");
    // No reply was queued on the link, so the text returned can only have come from the hook.
    EXPECT_TRUE(link.written().isEmpty());

    link.reply("BCD=0\r\n");
    EXPECT_EQ(rxlink::InviaComandoRx(window.get(), 0.7s, "#?BCD*", true), "BCD=0\r\n");
    EXPECT_EQ(link.written().size(), 1) << "a command without a canned reply goes out";
}

TEST_F(ExchangeTest, QueryLogsTheReplyWithoutItsLineEnd) {
    setCommandLine({"/LOGRISPOSTE"});
    link.reply("CAL=MIS\r\n");
    rxlink::InviaComandoRx(window.get(), 0.7s, "#?CAL*", true);
    // Two bytes without a line end: this query fails after 0.05 s, yet what it received still
    // reaches the log.
    link.reply("CA");
    rxlink::InviaComandoRx(window.get(), SecondiRx(0.05f), "#?CAL*", true);
    EXPECT_EQ(logFile("LOGRISP.TXT"), "\t\tCAL=MIS\r\n\t\tCA\r\n")
        << "a time-out logs what arrived, without the error mark";
}

// --- Two-line, binary and token replies -------------------------------------------------------

TEST_F(ExchangeTest, TwoLineReply) {
    struct Case {
        const char* name;
        QList<QByteArray> chunks;
        QString expected;
    };
    // The second LF completes the reply and is cut off with all that follows: "LNK=1\r\nA
    // 9k-3G\r\nB" loses "\nB" and keeps its last CR. "LNK=N/A" is accepted with no line end at
    // all, while a single complete line is not enough and ends as an error.
    const Case cases[] = {
        {"two lines, cut before the last LF", {"LNK=1\r\nA 9k-3G\r\nB"}, "LNK=1\r\nA 9k-3G\r"},
        {"second line later", {"LNK=2\r\n", "B 1G", "-6G\r\n"}, "LNK=2\r\nB 1G-6G\r"},
        {"negative one-liner", {"LNK=N/A"}, "LNK=N/A"},
        {"one line only", {"LNK=1\r\n"}, "Error"},
    };
    for (const Case& c : cases) {
        link.clear();
        link.replyChunks(c.chunks);
        EXPECT_EQ(rxlink::InviaComandoRxDueRighe(window.get(), SecondiRx(0.2f), "#?LNK*", true),
                  c.expected)
            << c.name;
    }
}

TEST_F(ExchangeTest, BinaryDownloadNeedsTheExactCount) {
    // The chunks of 2 and 3 bytes add up to the 5 asked for, so the download goes on across reads.
    link.replyChunks({"\x01\x02", "\x03\x04\x05"});
    EXPECT_EQ(rxlink::InviaComandoBinRx(window.get(), 5, "#?MEM 1*"), "\x01\x02\x03\x04\x05");
    EXPECT_GE(link.purges(), 1) << "the download always purges first";

    link.clear();
    // Six bytes for a count of five. The result is empty, and it comes only after the 0.3 s wait,
    // of which 295 ms are checked.
    link.reply("\x01\x02\x03\x04\x05\x06");
    platform::testing::ClockWatch clock;
    EXPECT_TRUE(rxlink::InviaComandoBinRx(window.get(), 5, "#?MEM 1*").isEmpty())
        << "one byte too many is a failure";
    EXPECT_GE(clock.elapsedMs(), 295) << "the surplus does not end the wait early";

    link.clear();
    link.reply("\x01\x02");
    EXPECT_TRUE(rxlink::InviaComandoBinRx(window.get(), 5, "#?MEM 1*").isEmpty());
}

TEST_F(ExchangeTest, BinaryFloodKeepsNoMoreThanOneBytePastTheCount) {
    setCommandLine({"/LOGRISPOSTE"});
    // 50 chunks of 2000 bytes offer 100000 bytes for a count of 10. The log shows 11 kept: the one
    // extra byte is enough to tell a surplus from an exact reply.
    link.replyChunks(QList<QByteArray>(50, QByteArray(2000, 'x')));
    EXPECT_TRUE(rxlink::InviaComandoBinRx(window.get(), 10, "#?MEM 1*").isEmpty());
    EXPECT_EQ(logFile("LOGRISP.TXT"), "\t\t" + QByteArray(11, 'x') + "\r\n");
}

TEST_F(ExchangeTest, TokenReplyFromTheTokenOn) {
    // The token is split between the chunks, so it must be searched for in the joined text. The
    // noise before it is dropped, the tail after it is kept, and no line end is needed.
    link.replyChunks({"noise SC", "O6=OK tail"});
    EXPECT_EQ(rxlink::InviaComandoAttesaToken(window.get(), "SCO6", "#SCO6R*"),
              std::optional<QString>("SCO6=OK tail"));
}

TEST_F(ExchangeTest, TokenReplyWithoutTheTokenHasNoValueAfterThreeSeconds) {
    // A complete line with another token does not end the wait; the exchange goes on for its full
    // three seconds.
    link.reply("SCO5=OK\r\n");
    platform::testing::ClockWatch clock;
    EXPECT_FALSE(rxlink::InviaComandoAttesaToken(window.get(), "SCO6", "#SCO6R*").has_value());
    EXPECT_GE(clock.elapsedMs(), 2990);
    EXPECT_LT(clock.elapsedMs(), 4000);
}

// --- The setting exchange ---------------------------------------------------------------------

using rxlink::testing::kTokensAtt;

TEST_F(ExchangeTest, SettingAcknowledgedAtOnce) {
    link.reply("ATT=OK\r\n");
    rxlink::InviaComandoSetRx(window.get(), "#SATT10*", "Set Attenuator", kTokensAtt, true);
    EXPECT_EQ(link.written(), QList<QByteArray>{"#SATT10*"});
    EXPECT_TRUE(frame()->isHidden());
    EXPECT_EQ(rxlink::ErroreRxAvvenuto, core::False);
}

TEST_F(ExchangeTest, SettingNeedsBothTokens) {
    // The first reply has the name without "OK", the second "OK" without the name. Both are
    // refused, and the good reply makes the third send.
    for (const QByteArray& bad : {QByteArray("ATT=ERR 2\r\n"), QByteArray("XYZ=OK\r\n")})
        link.reply(bad);
    link.reply("ATT=OK\r\n");
    rxlink::InviaComandoSetRx(window.get(), "#SATT10*", "Set Attenuator", kTokensAtt, true);
    EXPECT_EQ(link.written().size(), 3);
    EXPECT_EQ(rxlink::ErroreRxAvvenuto, core::False) << "no frame before the fourth failure";
}

TEST_F(ExchangeTest, SettingShowsTheFrameAfterTheFourthFailedSend) {
    // Four refusals bring up the frame and the fifth send is acknowledged, hence five writes. The
    // acknowledgement hides the frame but leaves ErroreRxAvvenuto raised.
    for (int i = 0; i < 4; ++i)
        link.reply("ATT=ERR 1\r\n");
    link.reply("ATT=OK\r\n");
    rxlink::InviaComandoSetRx(window.get(), "#SATT10*", "Set Attenuator", kTokensAtt, true);
    EXPECT_EQ(link.written().size(), 5);
    EXPECT_EQ(rxlink::ErroreRxAvvenuto, core::True);
    EXPECT_TRUE(tabs->isEnabled()) << "the operator may leave the mode";
    EXPECT_TRUE(frame()->isHidden()) << "the acknowledgement clears the frame";
    EXPECT_EQ(caption(), "");
}

TEST_F(ExchangeTest, SettingRepeatsUntilAbortedThenEndsQuietly) {
    // More refusals than the four that bring up the frame, so the exchange is still repeating when
    // the timer fires.
    for (int i = 0; i < 20; ++i)
        link.reply("ATT=ERR 1\r\n");
    QString shown;
    bool frameVisible = false;
    // Fires while the exchange below is waiting. Caption and visibility are read before the abort
    // is raised, because the abort clears the frame.
    QTimer::singleShot(100, [&] {
        shown = caption();
        frameVisible = !frame()->isHidden();
        core::g::AbortRx = core::True;
    });
    rxlink::InviaComandoSetRx(window.get(), "#SATT10*", "Set Attenuator", kTokensAtt, true);
    EXPECT_EQ(shown, "Error Set Attenuator");
    EXPECT_TRUE(frameVisible);
    EXPECT_GT(link.written().size(), 4);
    EXPECT_TRUE(frame()->isHidden()) << "the abort clears the frame";
    EXPECT_EQ(rxlink::ErroreBloccoAFD, core::False);
}

TEST_F(ExchangeTest, SettingWithAbortRaisedGivesUpAfterOneSend) {
    // An abort raised beforehand does not stop the first send; it stops the retries, and no frame
    // is shown.
    core::g::AbortRx = core::True;
    link.reply("ATT=ERR 1\r\n");
    rxlink::InviaComandoSetRx(window.get(), "#SATT10*", "Set Attenuator", kTokensAtt, true);
    EXPECT_EQ(link.written().size(), 1);
    EXPECT_EQ(rxlink::ErroreRxAvvenuto, core::False);
}

TEST_F(ExchangeTest, SettingRetriesWaitOnFVariants) {
    // Both replies are there at once, so the elapsed time is the pause before the second send:
    // about 0.7 s on an F variant, under 0.5 s on the others.
    for (const bool variantF : {false, true}) {
        link.clear();
        core::g::IdentitaRxRec.VarianteF = variantF ? core::True : core::False;
        link.reply("ATT=ERR 1\r\n");
        link.reply("ATT=OK\r\n");
        platform::testing::ClockWatch clock;
        rxlink::InviaComandoSetRx(window.get(), "#SATT10*", "Set Attenuator", kTokensAtt, true);
        EXPECT_EQ(link.written().size(), 2);
        if (variantF)
            EXPECT_GE(clock.elapsedMs(), 695);
        else
            EXPECT_LT(clock.elapsedMs(), 500);
    }
}

TEST_F(ExchangeTest, AModeLeftWithItsLinkClosedGetsNoFurtherExchange) {
    QWidget* w = window.get();
    // Each entry runs one kind of exchange and tells whether it ended in that exchange's own form
    // of failure: the error text, an empty array or no value.
    const struct {
        const char* name;
        std::function<bool()> failed;
    } cases[] = {
        {"query",
         [w] {
             return rxlink::InviaComandoRx(w, 0.7s, "#?IDN*", true) == rxlink::RispostaErroreRx;
         }},
        {"two lines",
         [w] {
             return rxlink::InviaComandoRxDueRighe(w, 0.7s, "#?LNK*", true) ==
                    rxlink::RispostaErroreRx;
         }},
        {"binary", [w] { return rxlink::InviaComandoBinRx(w, 7, "#?MEM 1*").isEmpty(); }},
        {"token", [w] { return !rxlink::InviaComandoAttesaToken(w, "SCO6", "#SCO6R*"); }},
        {"interrogation",
         [w] {
             return !rxlink::InterrogaRx(w, {"#?IDN*", "Read IDN", {}, true}).has_value();
         }},
        {"setting",
         [w] {
             // The setting returns nothing, so the flag is checked instead: it must end without
             // having shown an error.
             rxlink::InviaComandoSetRx(w, "#SATT10*", "Set Attenuator", kTokensAtt, true);
             return rxlink::ErroreRxAvvenuto == core::False;
         }},
    };
    // What a tab click during the retries leaves behind: the abort raised, the link closed.
    core::g::AbortRx = core::True;
    rxlink::ChiudiPortaRx();
    for (const auto& c : cases) {
        link.clear();
        // A reply stands ready, so silence cannot explain a failure: if the write went out, the
        // query would get its line and the download exactly its 7 bytes.
        link.reply("IDN=X\r\n");
        EXPECT_TRUE(c.failed()) << c.name;
        EXPECT_TRUE(link.written().isEmpty()) << c.name << ": nothing reopens the port by a write";
        EXPECT_EQ(link.purges(), 0) << c.name;
    }

    // The abort alone still lets one try go out, and a new open ends the closed state.
    link.clear();
    // AbortRx is still raised here, so the reply below shows that the closed port, not the abort,
    // held the exchanges back.
    ASSERT_TRUE(rxlink::ApriPortaRx(false));
    link.reply("IDN=X\r\n");
    EXPECT_EQ(rxlink::InviaComandoRx(w, 0.7s, "#?IDN*", true), "IDN=X\r\n");
    EXPECT_EQ(link.written(), QList<QByteArray>{"#?IDN*"});
}

TEST_F(ExchangeTest, NoSettingIsWrittenUnderLoadInput) {
    setCommandLine({"/LOADINPUT"});
    // No reply is queued and no abort raised, so the call must return without entering the
    // retries.
    rxlink::InviaComandoSetRx(window.get(), "#SATT10*", "Set Attenuator", kTokensAtt, true);
    EXPECT_TRUE(link.written().isEmpty());
}

TEST_F(ExchangeTest, RefusedAnalyzerBlock) {
    // These values are compared with the last block after a factor of 1e6: 30 matches 30e6, and
    // 1000 matches 1000e6 but not 900e6. The filter index is compared as it is.
    core::g::ParComuniRec.FreqStartAn = 30;
    core::g::ParComuniRec.FreqStopAn = 1000;
    core::g::ParComuniRec.IndiceBWIF = 3;
    const std::array<QString, 2> tokens = {"AFD", "OK"};

    // The operator changed the stop meanwhile: the block is stale, the exchange ends at once.
    rxlink::UltimoBloccoAFD = {30e6, 900e6, 3};
    link.reply("AFD=ERR 4\r\n");
    rxlink::InviaComandoSetRx(window.get(), "#SAFD x*", "Analyzer Mode TQ", tokens, true);
    EXPECT_EQ(link.written().size(), 1);
    EXPECT_EQ(rxlink::ErroreBloccoAFD, core::True);

    // The block still stands: retried like any failed reply.
    link.clear();
    // Lowered by hand, so that the check at the end shows that the retried block did not raise it.
    rxlink::ErroreBloccoAFD = core::False;
    rxlink::UltimoBloccoAFD = {30e6, 1000e6, 3};
    link.reply("AFD=ERR 4\r\n");
    link.reply("AFD=OK\r\n");
    rxlink::InviaComandoSetRx(window.get(), "#SAFD x*", "Analyzer Mode TQ", tokens, true);
    EXPECT_EQ(link.written().size(), 2);
    EXPECT_EQ(rxlink::ErroreBloccoAFD, core::False);
}

TEST_F(ExchangeTest, OemInputSettingWaitsForItsToken) {
    const std::array<QString, 2> tokens = {"SCO6", "OK"};
    core::g::IdentitaRxRec.TipoOEM = 2;
    // The token is split and no line end follows, yet one send is enough because this model's
    // exchange waits for the token itself.
    link.replyChunks({"xx SC", "O6=OK and text without a line end"});
    rxlink::InviaComandoSetRx(window.get(), "#SCO6R*", "Set Input", tokens, false);
    EXPECT_EQ(link.written().size(), 1);

    // Other models judge the same reply as a query: without its line end it never arrives.
    link.clear();
    core::g::IdentitaRxRec.TipoOEM = 0;
    // Limits the exchange to one try; without it the missing line end would lead to retries and
    // then to the frame.
    core::g::AbortRx = core::True;
    link.reply("SCO6=OK");
    rxlink::InviaComandoSetRx(window.get(), "#SCO6R*", "Set Input", tokens, false);
    EXPECT_EQ(link.written().size(), 1);
    EXPECT_EQ(rxlink::ErroreRxAvvenuto, core::False);
}

// --- Retry helpers and the standard query loop ------------------------------------------------

TEST_F(ExchangeTest, ContaTentativi) {
    struct Case {
        bool accepted;
        int16_t counter;
        int16_t result;
        int16_t counterAfter;
    };
    // With a maximum of 3, a refusal gives 2 (try again) and adds one to the counter until it
    // stands at 3; the next refusal gives 1 and leaves it there. Starting from 0 that makes three
    // retries, four sends in all. An accepted reply gives 0 and does not touch the counter, here
    // still 5.
    const Case cases[] = {{true, 5, 0, 5}, {false, 0, 2, 1}, {false, 2, 2, 3}, {false, 3, 1, 3}};
    for (const Case& c : cases) {
        int16_t counter = c.counter;
        EXPECT_EQ(rxlink::ContaTentativiRx(c.accepted, counter, 3), c.result);
        EXPECT_EQ(counter, c.counterAfter);
        int16_t counter2 = c.counter;
        // At the maximum ControllaTentativiRx holds the frame until an abort, and nothing raises
        // one here, so that case is left to the next test.
        if (c.result != 1) {
            EXPECT_EQ(rxlink::ControllaTentativiRx(window.get(), "Read", c.accepted, counter2, 3),
                      c.result);
            EXPECT_EQ(counter2, c.counterAfter);
        }
    }
    EXPECT_EQ(rxlink::ErroreRxAvvenuto, core::False);
}

TEST_F(ExchangeTest, ControllaTentativiAtTheMaximumHoldsTheFrameUntilAbort) {
    QString shown;
    // Must be set before the call, which returns only after the abort; the caption is read first
    // because the frame is gone afterwards.
    QTimer::singleShot(50, [&] {
        shown = caption();
        core::g::AbortRx = core::True;
    });
    int16_t counter = 3;
    EXPECT_EQ(rxlink::ControllaTentativiRx(window.get(), "Read Status", false, counter, 3), 1);
    EXPECT_EQ(shown, "Error Read Status");
    EXPECT_TRUE(frame()->isHidden());
}

TEST_F(ExchangeTest, StandardQuerySendsFourTimesBeforeTheFrame) {
    // Three replies that the check refuses and one that it accepts make four sends, the last
    // chance before the frame.
    for (int i = 0; i < 3; ++i)
        link.reply("XYZ=1\r\n");
    link.reply("BCD=1\r\n");
    // The reply arrives with its line end, but the query's own check also has to accept it;
    // "XYZ=1" counts as a failed try.
    const rxlink::InterrogazioneRx query{"#?BCD*", "Read BCD",
                                         [](const QString& r) { return r.contains("BCD="); }};
    EXPECT_EQ(rxlink::InterrogaRx(window.get(), query), std::optional<QString>("BCD=1\r\n"));
    EXPECT_EQ(link.written().size(), 4);
    EXPECT_EQ(rxlink::ErroreRxAvvenuto, core::False);

    link.clear();
    for (int i = 0; i < 20; ++i)
        link.reply("XYZ=1\r\n");
    QString shown;
    QTimer::singleShot(100, [&] {
        shown = caption();
        core::g::AbortRx = core::True;
    });
    // An abort gives no value rather than the last refused reply.
    EXPECT_EQ(rxlink::InterrogaRx(window.get(), query), std::nullopt);
    EXPECT_EQ(shown, "Error Read BCD");
    EXPECT_TRUE(frame()->isHidden());
}

// --- Extra reply time -------------------------------------------------------------------------

TEST(RbwNames, TableEntries) {
    // Spot checks of fixed positions: an entry added or removed ahead of them shifts the later
    // names and fails here. Places 4, 11 and 16 hold separators of 16 dashes, which take up an
    // index like any filter.
    const auto& t = rxlink::TabNomiRBW();
    EXPECT_EQ(t[0], "1 MHz-C");
    EXPECT_EQ(t[15], "10 Hz Mil");
    EXPECT_EQ(t[39], "10 Hz");
    for (const int sep : {4, 11, 16})
        EXPECT_EQ(t[sep], QString(16, '-'));
}

TEST(RbwNames, ExtraTimeOut) {
    struct Case {
        const char* text;
        bool tq70;
        float seconds;
    };
    // "10 Hz Mil" adds half a second on either model, plain "10 Hz" a full second only with the
    // TQ70 flag. Blanks around the name are ignored, but "100 Hz" and "10 kHz" must not pass for
    // "10 Hz".
    const Case cases[] = {
        {"10 Hz Mil", false, 0.5f}, {"10 Hz Mil", true, 0.5f}, {" 10 Hz ", true, 1.0f},
        {"10 Hz", false, 0.0f},     {"100 Hz", true, 0.0f},    {"10 kHz", true, 0.0f},
    };
    for (const Case& c : cases) {
        // These tests have no fixture to reset the record, so each case starts from an empty one
        // and a flag from earlier cannot count.
        core::g::IdentitaRxRec = {};
        core::g::IdentitaRxRec.ModelloTQ70 = c.tq70 ? core::True : core::False;
        EXPECT_FLOAT_EQ(rxlink::DetTimeOutExtraRBW(c.text).count(), c.seconds) << c.text;
    }
    core::g::IdentitaRxRec = {};
    // The TQ60 flag alone brings the same extra second as TQ70.
    core::g::IdentitaRxRec.ModelloTQ60 = core::True;
    EXPECT_FLOAT_EQ(rxlink::DetTimeOutExtraRBW("10 Hz").count(), 1.0f);
}

} // namespace
