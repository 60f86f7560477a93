// Reading the preselector and the IF-bandwidth code back, and the byte conversions.

#include "core/command_line.h"
#include "core/error_frame.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/testing/registered_window.h"
#include "link/error_display.h"
#include "link/setting_commands.h"
#include "link/settings_readback.h"
#include "link/status_queries.h"
#include "link/testing/scripted_transport.h"
#include "link/traffic_log.h"
#include "link/transport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Fixture that runs the real query code against a scripted link: a test queues replies in order,
// calls a read function and compares the result and the queries written. The registered window
// carries the error frame that a failed read could show.
class SettingsReadbackTest : public ::testing::Test {
protected:
    // The order matters. Reset comes before the globals are filled in, the scripted backend is
    // installed before the port is opened, and the window exists before the error frame is created
    // on it. RBWInviato is set because without it LeggiRBWRx sends no query.
    void SetUp() override {
        core::g::Reset();
        core::ImpostaRigaComando({});
        // A fatal failure here keeps the test body from running without a usable folder.
        ASSERT_TRUE(dir.isValid());
        core::g::DirBase = dir.path() + "/";
        core::g::ParStandRec.LinkTypeRx = 1;
        rxlink::ResetTrafficLogsForTests();
        rxlink::RBWInviato = core::True;
        rxlink::UltimoCodiceRBWRx = 0;
        rxlink::setTransportBackendForTests(&link);
        rxlink::ApriPortaRx(false);
        window = std::make_unique<core::testing::RegisteredWindow>();
        window->setObjectName("MainForm");
        core::mainwin::Register(window.get());
        core::CreaFrameErrore(window.get());
    }
    // link is a member and dies with the fixture, so the transport layer must let go of its
    // address first.
    void TearDown() override { rxlink::setTransportBackendForTests(nullptr); }

    QTemporaryDir dir;
    rxlink::testing::ScriptedTransport link;
    // Declared last and therefore destroyed first, while link and dir still exist.
    std::unique_ptr<core::testing::RegisteredWindow> window;
};

TEST_F(SettingsReadbackTest, BandwidthCodeFromTheReply) {
    struct Case {
        QByteArray reply;
        int16_t code;
    };
    // AUTO is one character longer than MAN, and 7 is padded with a space instead of a zero; both
    // forms must give the plain number.
    const Case cases[] = {{"RBW=AUTO 05\r\n", 5}, {"RBW=MAN 12\r\n", 12}, {"RBW=MAN  7\r\n", 7}};
    for (const Case& c : cases) {
        // Clears the record of the previous case, so that written() must hold exactly one query.
        link.clear();
        link.reply(c.reply);
        EXPECT_EQ(rxlink::LeggiRBWRx(window.get()), c.code) << c.reply.toStdString();
        EXPECT_EQ(link.written(), QList<QByteArray>{"#?RBW *"});
    }
}

// A reply without a number leads to a new query, not to a code of 0.
TEST_F(SettingsReadbackTest, BandwidthReplyWithoutACodeIsAskedAgain) {
    link.reply("RBW=MAN xx\r\n");
    link.reply("RBW=MAN 03\r\n");
    EXPECT_EQ(rxlink::LeggiRBWRx(window.get()), 3);
    EXPECT_EQ(link.written().size(), 2);

    // The abort ends it with 0 and no frame.
    link.clear();
    link.reply("garbage\r\n");
    // Set before the call, yet one query is still written: the abort stops the repetition, not the
    // first attempt.
    core::g::AbortRx = core::True;
    EXPECT_EQ(rxlink::LeggiRBWRx(window.get()), 0);
    EXPECT_EQ(link.written().size(), 1);
    // isHidden looks at the frame's own state, so the parent window, which is not shown here,
    // cannot make this pass by itself.
    EXPECT_TRUE(window->findChild<QWidget*>("FRMErrore")->isHidden());
}

// A read that succeeds at once raises nothing. One that succeeds after trouble asks for the
// initial settings again, once per recovery and not once per failed attempt: two bad replies give
// a count of 1.
TEST_F(SettingsReadbackTest, BandwidthRecoveringFromATroubledReadRaisesTheInitialSettings) {
    int raised = 0;
    rxlink::statusHooks().AlzaRichiestaImpIniziale = [&] { ++raised; };
    link.reply("RBW=MAN 03\r\n");
    EXPECT_EQ(rxlink::LeggiRBWRx(window.get()), 3);
    EXPECT_EQ(raised, 0) << "a first-time read leaves the settings as they are";
    // A time-out, then a code that does not read, then the code.
    link.reply("");
    link.reply("RBW=MAN xx\r\n");
    link.reply("RBW=MAN 03\r\n");
    EXPECT_EQ(rxlink::LeggiRBWRx(window.get()), 3);
    EXPECT_EQ(raised, 1);
    // The hook refers to the local counter, and TearDown does not clear it, so it has to be
    // removed before this test returns.
    rxlink::statusHooks().AlzaRichiestaImpIniziale = {};
}

// The last known code, 9, is returned as it stands and the link stays silent.
TEST_F(SettingsReadbackTest, NoQueryWhenNoBandwidthCommandWasSent) {
    rxlink::RBWInviato = core::False;
    rxlink::UltimoCodiceRBWRx = 9;
    EXPECT_EQ(rxlink::LeggiRBWRx(window.get()), 9);
    EXPECT_TRUE(link.written().isEmpty());
}

// Two characters are read after the key and one separator. In "RBW=MAN 12" the key fills positions
// 1 to 7, the space is 8, and "12" is at 9 and 10.
TEST(SettingsReadbackDecode, CodeIsReadOnePastTheKey) {
    EXPECT_EQ(rxlink::DecodificaRBWRx("RBW=MAN 12\r\n"), 12);
    EXPECT_EQ(rxlink::DecodificaRBWRx("xRBW=AUTO 05\r\n"), 5);
    EXPECT_EQ(rxlink::DecodificaRBWRx("RBW=MAN ab\r\n"), std::nullopt);
    // Without the key the code is read at position length("RBW=MAN") + 1, counting from 1.
    EXPECT_EQ(rxlink::DecodificaRBWRx("1234567890"), 89);
    EXPECT_EQ(rxlink::DecodificaRBWRx(""), std::nullopt);
}

// The state is upper-cased and freed of leading blanks, but what follows it is kept: " APS= on
// \r\n" becomes "ON \r\n". Comparing the result with a bare "ON" would therefore fail.
TEST_F(SettingsReadbackTest, PreselectorStateKeepsItsLineEnd) {
    link.reply("junk\r\n");
    link.reply(" APS= on \r\n");
    EXPECT_EQ(rxlink::LeggiPreselettoreRx(window.get()), "ON \r\n");
    EXPECT_EQ(link.written(), (QList<QByteArray>{"#?APS*", "#?APS*"}));

    link.clear();
    link.reply("APS=on\r\n");
    const QString state = rxlink::LeggiPreselettoreRx(window.get());
    EXPECT_TRUE(state.startsWith("ON"));
    EXPECT_TRUE(state.endsWith("\r\n"));

    link.clear();
    link.reply("nothing\r\n");
    // With the abort set, an unusable reply gives an empty state instead of another query.
    core::g::AbortRx = core::True;
    EXPECT_EQ(rxlink::LeggiPreselettoreRx(window.get()), "");
}

// The low byte comes first: 0x34, 0x12 is 0x1234, or 4660. The other pairs cover the sign and both
// ends of the 16-bit range.
TEST(SettingsReadbackConvert, BytesToNumbers) {
    EXPECT_EQ(rxlink::ConvertiByteInInt(0xFE, 0xFF), -2);
    EXPECT_EQ(rxlink::ConvertiByteInInt(0x34, 0x12), 4660);
    EXPECT_EQ(rxlink::ConvertiByteInInt(0xFF, 0x7F), 32767);
    EXPECT_EQ(rxlink::ConvertiByteInInt(0x00, 0x80), -32768);

    EXPECT_EQ(rxlink::ConvertiByteInSingle(QByteArray::fromHex("0000803F")), 1.0f);
    // The first four bytes, low byte first, form 0xC1200000, which is -10; the two extra bytes are
    // ignored.
    EXPECT_EQ(rxlink::ConvertiByteInSingle(QByteArray::fromHex("000020C1FFFF")), -10.0f);
    EXPECT_EQ(rxlink::ConvertiByteInSingle(QByteArray()), 0.0f) << "short input never crashes";

    // The conversion is done in memory: no scratch file appears.
    QTemporaryDir folder;
    const QString before = QDir::currentPath();
    // A file created under a relative name would land in this empty folder, where the check below
    // would find it.
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    EXPECT_EQ(rxlink::Str2Flt(QByteArray::fromHex("0000C03F")), 1.5f);
    EXPECT_FALSE(QFile::exists("str2flt"));
    // The current directory belongs to the whole process, so it is restored before the temporary
    // folder is removed at the end of the test.
    QDir::setCurrent(before);
}

} // namespace
